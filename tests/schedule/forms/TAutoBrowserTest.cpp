// "Auto scheduled sets browser" worked through its buttons: the sets one at a time with
// their descriptions, New and Edit through the set editor's window (confirmed and
// cancelled), Delete after asking, and an empty list.
#include "CalendarWindowDriver.h"
#include "PickerTyping.h"
#include "ShownDateTimes.h"

#include "platform/sys/Clock.h"
#include "platform/sys/FormRegistry.h"
#include "platform/sys/Prompter.h"
#include "schedule/calendar/TAutoScheduleEditor.h"
#include "schedule/calendar/TAutoSetBrowser.h"
#include "schedule/forms/ScheduleWindows.h"
#include "schedule/forms/TAutoBrowser.h"
#include "schedule/forms/TfrmAutoSchedule.h"
#include "widgets/lists/TAHListBox.h"
#include "widgets/lists/core/TAHListItems.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {
// These are set lines as the browser stores them: the schedule ids separated by tabs, then after
// "=" the start date, end date and further fields. The tests read this one back as every 2 weeks
// on Monday and Friday. Changing the week count to 3 turns its fourth field from 2 to 3.
const QString kWeekly = QStringLiteral("A\tB=9/1/2001,12/31/2001,2,2,0100010");
// Read back as the 23rd day of each month.
const QString kMonthly = QStringLiteral("C=9/27/2001,10/27/2001,3,23");
// Read back as every day, over a one-day range.
const QString kDaily = QStringLiteral("B=9/27/2001,9/27/2001,1,1");

class TAutoBrowserTest : public ::testing::Test {
protected:
  TAutoBrowserTest() {
    RegisterScheduleForms();
    // These are the schedules the set editor offers, listed in this order in its window.
    browser.SetSchedules({"A", "B", "C"});
  }
  void Open() {
    window = std::make_unique<TAutoBrowser>(browser);
    window->show();
    // A window that is not shown is recorded as a failure, but the test goes on.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  // What the browser shows: "Set n of m", the schedules, the description.
  QStringList Shown() const {
    return QStringList{window->edtCurrentSet->text()} + window->lstSchedulesInSet->Items().Strings() +
           window->mmoDescription->toPlainText().split(QLatin1Char('\n'));
  }
  // Enabled state of Prev, Next and Delete, in that order.
  std::vector<bool> Buttons() const {
    return {window->btnPrev->isEnabled(), window->btnNext->isEnabled(), window->btnDelete->isEnabled()};
  }

  ScriptedPrompter prompter;
  ScopedPrompter scopedPrompter{prompter};
  FakeClock clock{QDateTime(QDate(2001, 9, 27), QTime(10, 0))};
  ScopedClock scopedClock{clock};
  // Declared before editor and browser, which are built over it, so it exists before them. Tests
  // read the browser's changes back from this list.
  QStringList sets{kWeekly, kMonthly, kDaily};
  TAutoScheduleEditor editor{sets};
  TAutoSetBrowser browser{sets, editor};
  // Scripts, through When, the set-editor windows that a click opens modally.
  ModalSteps modal;
  // Only Open creates the window, so a test may change the sets first, as the empty-list test
  // does.
  std::unique_ptr<TAutoBrowser> window;
};

TEST_F(TAutoBrowserTest, TheSetsAreShownOneAtATimeWithTheirDescriptions) {
  Open();
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Auto scheduled sets browser"));
  EXPECT_EQ(window->size(), QSize(374, 271));
  EXPECT_FALSE(window->lstAllSchedules->isVisible());
  EXPECT_EQ(Shown(), (QStringList{"Set 1 of 3", "A", "B", "Date range for this set: ", "9/1/2001 to 12/31/2001.",
                                  "Performed every 2 weeks on the following days:", "Monday, Friday."}));
  // As the later checks show, Prev is disabled only on the first set and Next only on the last.
  // Delete stays enabled while any set exists.
  EXPECT_EQ(Buttons(), (std::vector<bool>{false, true, true}));
  Click(window->btnNext);
  EXPECT_EQ(Shown(), (QStringList{"Set 2 of 3", "C", "Date range for this set: ", "9/27/2001 to 10/27/2001.",
                                  "Performed every 23-rd day of the month."}));
  EXPECT_EQ(Buttons(), (std::vector<bool>{true, true, true}));
  Click(window->btnNext);
  EXPECT_EQ(Shown(), (QStringList{"Set 3 of 3", "B", "Date range for this set: ", "9/27/2001 to 9/27/2001.",
                                  "Performed every day."}));
  EXPECT_EQ(Buttons(), (std::vector<bool>{true, false, true}));
  Click(window->btnPrev);
  EXPECT_EQ(window->edtCurrentSet->text(), QStringLiteral("Set 2 of 3"));
}

// With no sets, Edit stays enabled but only tells the user there is nothing to edit.
TEST_F(TAutoBrowserTest, AnEmptyListOffersOnlyNew) {
  sets.clear();
  Open();
  // The counter reads 0 of 0, no schedule lines follow, and the description is one empty line.
  EXPECT_EQ(Shown(), (QStringList{"Set 0 of 0", ""}));
  EXPECT_EQ(Buttons(), (std::vector<bool>{false, false, false}));
  EXPECT_TRUE(window->btnEdit->isEnabled());
  Click(window->btnEdit);
  EXPECT_EQ(prompter.Texts(), QStringList{"No sets available!"});
}

TEST_F(TAutoBrowserTest, NewAppendsTheSetTheEditorMakes) {
  Open();
  modal.When<TfrmAutoSchedule>([](TfrmAutoSchedule& d) {
    EXPECT_TRUE(d.lstSchedulesInSet->Items().Strings().isEmpty());
    EXPECT_EQ(d.lstAllSchedules->Items().Strings(), (QStringList{"A", "B", "C"}));
    EXPECT_TRUE(d.rgpWeekdays->isChecked());
    // Clicks the third of all schedules, C, so that Add moves it into the set.
    QTest::mouseClick(d.lstAllSchedules->viewport(), Qt::LeftButton, {}, d.lstAllSchedules->ItemRect(2).center());
    QTest::mouseClick(d.btnAddSchedule, Qt::LeftButton);
    // cbxWeekday[6] becomes the last place of the weekday field, shown as Saturday.
    QTest::mouseClick(d.cbxWeekday[6], Qt::LeftButton);
    QTest::mouseClick(d.btnOK, Qt::LeftButton);
  });
  Click(window->btnNew);
  EXPECT_EQ(window->edtCurrentSet->text(), QStringLiteral("Set 4 of 4"));
  // Both dates are the fake clock's day, because the test touched neither picker. Only the seventh
  // place of the weekday field is set.
  EXPECT_EQ(sets.last(), QStringLiteral("C=9/27/2001,9/27/2001,1,0,0000001"));
  // mid(3) skips the counter, the schedule and the range heading.
  EXPECT_EQ(Shown().mid(3), (QStringList{"9/27/2001 to 9/27/2001.", "Performed every week on the following days:",
                                         "Saturday."}));
}

TEST_F(TAutoBrowserTest, AnEditedSetMovesToTheEndAndACancelledEditLeavesItWhereItWas) {
  Open();
  modal.When<TfrmAutoSchedule>([](TfrmAutoSchedule& d) {
    // The weekly set opens with its two schedules, a two-week interval, and places 1 and 5 of the
    // weekday field checked.
    EXPECT_EQ(d.lstSchedulesInSet->Items().Strings(), (QStringList{"A", "B"}));
    EXPECT_TRUE(d.rgpWeekly->isChecked());
    EXPECT_EQ(d.spnNumWeeks->value(), 2);
    EXPECT_TRUE(d.cbxWeekday[1]->isChecked());
    EXPECT_TRUE(d.cbxWeekday[5]->isChecked());
    d.spnNumWeeks->setValue(3);
    QTest::mouseClick(d.btnOK, Qt::LeftButton);
  });
  Click(window->btnEdit);
  // A confirmed edit takes the set out of its place and appends it, so the browser now shows it as
  // the last of three.
  EXPECT_EQ(window->edtCurrentSet->text(), QStringLiteral("Set 3 of 3"));
  // Only the week count changed, from 2 to 3, and the edited line moved to the end.
  EXPECT_EQ(sets, (QStringList{kMonthly, kDaily, "A\tB=9/1/2001,12/31/2001,2,3,0100010"}));

  // Going back from the end reaches the daily set, which now stands second.
  Click(window->btnPrev);
  modal.When<TfrmAutoSchedule>([](TfrmAutoSchedule& d) {
    EXPECT_TRUE(d.rgpDaily->isChecked());
    EXPECT_TRUE(d.rgpEveryday->isChecked());
    QTest::mouseClick(d.btnCancel, Qt::LeftButton);
  });
  Click(window->btnEdit);
  // Cancel leaves both the list and the set shown untouched.
  EXPECT_EQ(window->edtCurrentSet->text(), QStringLiteral("Set 2 of 3")) << "the set shown stays";
  EXPECT_EQ(sets, (QStringList{kMonthly, kDaily, "A\tB=9/1/2001,12/31/2001,2,3,0100010"}));
}

// Under the user's locale, as the program's start loads it, the browser's date ranges and the
// set editor's dates show and take the user's short date; autosets.txt keeps its one form.
TEST_F(TAutoBrowserTest, TheDatesAreInTheUsersShortDateAndTheSetsLineKeepsItsOwnForm) {
  // The program formats dates under this locale for the test's span.
  const ScopedProgramRegion region(QLocale(QLocale::German, QLocale::Germany));
  Open();
  EXPECT_EQ(Shown().mid(3, 2), (QStringList{"Date range for this set: ", "01.09.2001 to 31.12.2001."}));
  modal.When<TfrmAutoSchedule>([](TfrmAutoSchedule& d) {
    EXPECT_EQ(d.cbxStartDate->text(), QStringLiteral("01.09.2001"));
    EXPECT_EQ(d.cbxEndDate->text(), QStringLiteral("31.12.2001"));
    // The picker takes the date typed in the locale's form.
    EXPECT_TRUE(TypeIntoPicker(*d.cbxEndDate, QStringLiteral("30.11.2001")));
    EXPECT_EQ(d.cbxEndDate->date(), QDate(2001, 11, 30));
    QTest::mouseClick(d.btnOK, Qt::LeftButton);
  });
  Click(window->btnEdit);
  // The stored line keeps month/day/year whatever the locale is.
  EXPECT_EQ(sets, (QStringList{kMonthly, kDaily, "A\tB=9/1/2001,11/30/2001,2,2,0100010"}));
  EXPECT_EQ(Shown().mid(3, 2), (QStringList{"Date range for this set: ", "01.09.2001 to 30.11.2001."}));
}

TEST_F(TAutoBrowserTest, DeleteAsksFirstAndShowsTheSetThatTakesItsPlace) {
  // The first Delete is answered No and keeps all three sets; the next two are answered Yes.
  prompter.answers = {Prompter::No, Prompter::Yes, Prompter::Yes};
  Open();
  // Delete acts on the set shown, here the second.
  Click(window->btnNext);
  Click(window->btnDelete);
  EXPECT_EQ(sets.size(), 3);
  Click(window->btnDelete);
  EXPECT_EQ(sets, (QStringList{kWeekly, kDaily}));
  // The set after the deleted one moves into its place and is shown.
  EXPECT_EQ(Shown().mid(0, 2), (QStringList{"Set 2 of 2", "B"}));
  Click(window->btnDelete);
  EXPECT_EQ(window->edtCurrentSet->text(), QStringLiteral("Set 1 of 1"))
      << "the last set went: the one before is shown";
  EXPECT_EQ(prompter.Texts(), QStringList(3, "Are you sure you want to delete this AutoSchedSets set?"));
}
} // namespace
