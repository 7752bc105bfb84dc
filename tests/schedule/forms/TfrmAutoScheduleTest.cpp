// "Auto Schedule options" worked through its own controls: the radio buttons and what they
// show, hide, enable and disable; the set list kept sorted without case twins, by button,
// by drag and by its menu; and OK's checks and the line it appends.
#include "CalendarWindowDriver.h"
#include "ShownDateTimes.h"
#include "WholeNumberTyping.h"

#include "platform/sys/Clock.h"
#include "platform/sys/Prompter.h"
#include "schedule/calendar/TAutoScheduleEditor.h"
#include "schedule/forms/TfrmAutoSchedule.h"
#include "widgets/lists/TAHListBox.h"
#include "widgets/lists/core/TAHListItems.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {
// The members are built in the order they are declared: the prompter and clock are installed
// first, the editor writes into sets, and the window is built on the editor last, so each test
// gets its own fresh window.
class TfrmAutoScheduleTest : public ::testing::Test {
public: // the cases of a table work the window through these
  // The four names include "A" and "a", which differ only in case, so the set tests can check that
  // such a twin is refused. The window is shown, activated and waited for because the mouse clicks
  // and keystrokes below go to real widgets.
  TfrmAutoScheduleTest() {
    editor.SetAvailableSchedules({"A", "b", "C", "a"});
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  // Finds a control by its object name, so the visibility checks can be written as tables of
  // names.
  QWidget* Control(const char* name) { return window.findChild<QWidget*>(QLatin1String(name)); }
  bool Shown(const char* name) { return Control(name)->isVisible(); }
  bool Enabled(const char* name) { return Control(name)->isEnabled(); }
  void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  // Clicks the centre of the line's rectangle in the viewport, so the selection goes through the
  // list's own mouse handling, as a user's click would.
  void Pick(TAHListBox& list, int line) {
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.ItemRect(line).center());
  }
  void Add(int line) {
    Pick(*window.lstAllSchedules, line);
    Click(window.btnAddSchedule);
  }
  QStringList Set() const { return window.lstSchedulesInSet->Items().Strings(); }
  // Daily on chosen weekdays, none chosen, on 9/27/2001 alone, with no schedule, nothing said
  // and no set stored.
  void StartAnew() {
    // Clicking Daily and then Weekdays restores the opening choice. Weekday boxes are clicked off
    // rather than set, so their handlers run.
    Click(window.rgpDaily);
    Click(window.rgpWeekdays);
    Click(window.btnClearSchedules);
    for (QCheckBox* box : window.cbxWeekday)
      if (box->isChecked()) Click(box);
    window.cbxStartDate->setDate(QDate(2001, 9, 27));
    window.cbxEndDate->setDate(QDate(2001, 9, 27));
    // Resets the dialog's result, so a later Accepted check cannot pass on a result left over from
    // the previous case.
    window.setResult(0);
    // Clears the earlier messages and stored lines, so each case sees only its own.
    prompter.shown.clear();
    sets.clear();
  }
  // Types into a number box as a user coming to it with Tab does: over its value selected.
  void TypeOver(QSpinBox* spin, int value, const char* typed) {
    // The window is made active again, since an earlier case may have hidden it and shown it
    // again.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    spin->setValue(value);
    spin->setFocus(Qt::TabFocusReason);
    spin->selectAll(); // as Tab leaves it, also where the box held the focus already
    // The whole value must be selected, so the typed keys replace the number rather than adding to
    // it.
    ASSERT_EQ(spin->findChild<QLineEdit*>()->selectedText(), QString::number(value));
    QTest::keyClicks(spin, QLatin1String(typed));
  }
  // Applies any member of QCheckBox, such as isVisible, isEnabled or isChecked, to each weekday
  // box in order through std::invoke.
  template <class State> std::vector<bool> Weekdays(State state) const {
    std::vector<bool> states;
    for (QCheckBox* box : window.cbxWeekday) states.push_back(std::invoke(state, box));
    return states;
  }

  ScriptedPrompter prompter;
  ScopedPrompter scopedPrompter{prompter};
  FakeClock clock{QDateTime(QDate(2001, 9, 27), QTime(10, 0))};
  ScopedClock scopedClock{clock};
  // The lines the editor appends when OK's checks pass, one per accepted set.
  QStringList sets;
  TAutoScheduleEditor editor{sets};
  TfrmAutoSchedule window{editor};
};

// There are seven states, one per weekday box, in box order. In the OK cases below, boxes 1 and 4
// give the flag string 0100100.
const std::vector<bool> kAll(7, true), kNone(7, false);

TEST_F(TfrmAutoScheduleTest, ItOpensDailyOnChosenWeekdays) {
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Auto Schedule options"));
  // The size is checked exactly.
  EXPECT_EQ(window.size(), QSize(420, 485));
  EXPECT_TRUE(window.rgpDaily->isChecked());
  EXPECT_TRUE(window.rgpWeekdays->isChecked());
  EXPECT_TRUE(window.btnOK->isDefault());
  for (const char* name : {"rgpEveryday", "rgpWeekdays", "rgpEveryNDays", "spnNumDays", "lblDays"})
    EXPECT_TRUE(Shown(name)) << name;
  for (const char* name : {"lblEvery", "spnNumWeeks", "lblWeeks", "lblDate", "spnDayOfMonth"})
    EXPECT_FALSE(Shown(name)) << name;
  EXPECT_FALSE(Enabled("spnNumDays"));
  EXPECT_FALSE(Enabled("lblDays"));
  EXPECT_EQ(Weekdays(&QWidget::isVisible), kAll);
  EXPECT_EQ(Weekdays(&QWidget::isEnabled), kAll);
  EXPECT_EQ(window.spnNumDays->value(), 3);
  EXPECT_EQ(window.spnNumWeeks->value(), 2);
  EXPECT_EQ(window.spnDayOfMonth->value(), 1);
  EXPECT_EQ(window.cbxStartDate->date(), QDate(2001, 9, 27));
  EXPECT_EQ(window.cbxStartDate->displayFormat(), QStringLiteral("M/d/yyyy"));
}

TEST_F(TfrmAutoScheduleTest, TheRadioButtonsShowTheirOptions) {
  Click(window.cbxWeekday[1]);
  Click(window.rgpDaily); // already checked: nothing is touched
  EXPECT_TRUE(window.cbxWeekday[1]->isChecked());

  Click(window.rgpWeekly);
  for (const char* name : {"rgpEveryday", "rgpWeekdays", "rgpEveryNDays", "spnNumDays", "lblDays", "lblDate"})
    EXPECT_FALSE(Shown(name)) << name;
  for (const char* name : {"lblEvery", "spnNumWeeks", "lblWeeks"}) EXPECT_TRUE(Shown(name)) << name;
  EXPECT_EQ(Weekdays(&QWidget::isVisible), kAll);
  // Changing the rule clears the weekday boxes.
  EXPECT_FALSE(window.cbxWeekday[1]->isChecked()) << "Weekly clears the weekdays";

  Click(window.cbxWeekday[3]);
  Click(window.rgpMonthly);
  for (const char* name : {"lblDate", "spnDayOfMonth"}) EXPECT_TRUE(Shown(name)) << name;
  for (const char* name : {"lblEvery", "spnNumWeeks", "rgpWeekdays"}) EXPECT_FALSE(Shown(name)) << name;
  EXPECT_EQ(Weekdays(&QWidget::isVisible), kNone);
  EXPECT_FALSE(window.cbxWeekday[3]->isChecked());

  Click(window.rgpDaily);
  EXPECT_TRUE(window.rgpWeekdays->isChecked()) << "Daily comes back on chosen weekdays";
  EXPECT_EQ(Weekdays(&QWidget::isVisible), kAll);

  Click(window.rgpEveryNDays);
  EXPECT_TRUE(Enabled("spnNumDays"));
  EXPECT_TRUE(Enabled("lblDays"));
  EXPECT_EQ(Weekdays(&QWidget::isEnabled), kNone);
  Click(window.rgpEveryday);
  EXPECT_FALSE(Enabled("spnNumDays"));
  EXPECT_EQ(Weekdays(&QWidget::isEnabled), kNone);
  Click(window.rgpWeekdays);
  EXPECT_EQ(Weekdays(&QWidget::isEnabled), kAll);
  EXPECT_FALSE(Enabled("spnNumDays"));
}

// "a" is refused as a twin of "A", and the rest are kept sorted without regard to case: A, b, C.
TEST_F(TfrmAutoScheduleTest, TheSetStaysSortedWithoutTwinsThatDifferInCase) {
  Click(window.btnAddSchedule);
  EXPECT_EQ(prompter.Texts(), QStringList{"No item selected"});
  for (const int line : {2, 0, 1, 3}) Add(line); // C, A, b, a
  EXPECT_EQ(Set(), (QStringList{"A", "b", "C"}));

  Pick(*window.lstSchedulesInSet, 1);
  Click(window.btnRemoveSchedule);
  EXPECT_EQ(Set(), (QStringList{"A", "C"}));
  CalendarDriver::Drag(window.lstAllSchedules->viewport(), window.lstAllSchedules->ItemRect(1).center(),
                       window.lstSchedulesInSet->viewport(), QPoint(20, 100));
  EXPECT_EQ(Set(), (QStringList{"A", "b", "C"})) << "dragged across";

  // The set list's menu.
  Pick(*window.lstSchedulesInSet, 0);
  QWidget* client = window.lstSchedulesInSet->viewport();
  QContextMenuEvent menuAsked(QContextMenuEvent::Mouse, QPoint(20, 10), client->mapToGlobal(QPoint(20, 10)));
  QApplication::sendEvent(client, &menuAsked);
  auto* menu = window.findChild<QMenu*>(QStringLiteral("mnuSchedInSet"));
  ASSERT_TRUE(CalendarDriver::ClickMenuItem(*menu, "mnuSchedInSetDelete"));
  EXPECT_EQ(Set(), (QStringList{"b", "C"}));
  Click(window.btnRemoveSchedule);
  // After the menu's delete, nothing is selected, so Remove only gives the message.
  EXPECT_EQ(prompter.Texts().last(), QStringLiteral("No item selected"));
  Click(window.btnClearSchedules);
  EXPECT_EQ(Set(), QStringList());
}

// Each case starts anew. A case with a message leaves the window open with nothing stored. Any
// other case closes the window as Accepted and appends one line, and the window is shown again for
// the next case.
TEST_F(TfrmAutoScheduleTest, OkChecksTheSetAndAppendsItsLine) {
  const struct {
    const char* name;
    std::function<void(TfrmAutoScheduleTest&)> enter;
    const char* message; // or the line appended
    // The expected line is the set's names joined by a tab, then the start date, the end date, the
    // rule's number and its count. For Weekly and weekday Daily the weekday flags follow. Here
    // Weekly is 2 with the default of 2 weeks, weekday Daily is 1,0, Everyday is 1,1, every N days
    // is 1 with the default 3, and Monthly is 3 with the day.
    const char* line;
  } cases[] = {
      {"empty", [](TfrmAutoScheduleTest&) {}, "Empty set!", nullptr},
      {"ends before it starts",
       [](TfrmAutoScheduleTest& t) {
         t.Add(0);
         t.window.cbxEndDate->setDate(QDate(2001, 9, 26));
       },
       "Illegal date range!", nullptr},
      {"weekly without weekdays",
       [](TfrmAutoScheduleTest& t) {
         t.Add(0);
         t.Click(t.window.rgpWeekly);
       },
       "No weekdays selected!", nullptr},
      {"daily without weekdays", [](TfrmAutoScheduleTest& t) { t.Add(0); }, "No weekdays selected!", nullptr},
      {"every other week on Monday and Thursday",
       [](TfrmAutoScheduleTest& t) {
         // Adding b and then A still stores them sorted, as "A\tb".
         t.Add(1);
         t.Add(0);
         t.window.cbxStartDate->setDate(QDate(2001, 9, 1));
         t.window.cbxEndDate->setDate(QDate(2001, 12, 31));
         t.Click(t.window.rgpWeekly);
         t.Click(t.window.cbxWeekday[1]);
         t.Click(t.window.cbxWeekday[4]);
       },
       nullptr, "A\tb=9/1/2001,12/31/2001,2,2,0100100"},
      {"Monday to Friday",
       [](TfrmAutoScheduleTest& t) {
         t.Add(2);
         for (int day = 1; day <= 5; ++day) t.Click(t.window.cbxWeekday[size_t(day)]);
       },
       nullptr, "C=9/27/2001,9/27/2001,1,0,0111110"},
      {"every day, one day",
       [](TfrmAutoScheduleTest& t) {
         t.Add(2);
         t.Click(t.window.rgpEveryday);
       },
       nullptr, "C=9/27/2001,9/27/2001,1,1"},
      {"every 3 days",
       [](TfrmAutoScheduleTest& t) {
         t.Add(2);
         t.Click(t.window.rgpEveryNDays);
       },
       nullptr, "C=9/27/2001,9/27/2001,1,3"},
      {"the 15th",
       [](TfrmAutoScheduleTest& t) {
         t.Add(2);
         t.Click(t.window.rgpMonthly);
         t.window.spnDayOfMonth->setValue(15);
       },
       nullptr, "C=9/27/2001,9/27/2001,3,15"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The lambdas take the fixture as a reference, so the helpers can be reached from inside them.
    TfrmAutoScheduleTest& t = *this;
    StartAnew();
    c.enter(t);
    Click(window.btnOK);
    if (c.message) {
      EXPECT_EQ(prompter.Texts(), QStringList{c.message});
      EXPECT_TRUE(window.isVisible()) << "stays open";
      EXPECT_EQ(sets, QStringList());
    } else {
      EXPECT_EQ(prompter.Texts(), QStringList());
      EXPECT_FALSE(window.isVisible());
      EXPECT_EQ(window.result(), QDialog::Accepted);
      EXPECT_EQ(sets, QStringList{c.line});
      window.show();
    }
  }
}

// A number typed with a separator: the digits after it never join the number ("2.6" is
// every 2 days, never 26), a separator typed over the number selected keeps it, and OK
// stores the number the box shows.
TEST_F(TfrmAutoScheduleTest, ASeparatorNeverJoinsTheDigitsOfANumberTyped) {
  const struct {
    // Pointers to members pick the radio button and the number box for each case, so one loop
    // drives all three boxes.
    QRadioButton* TfrmAutoSchedule::*rule;
    QSpinBox* TfrmAutoSchedule::*box;
    const char* typed; // over 14
    const char* line;
  } cases[] = {
      {&TfrmAutoSchedule::rgpEveryNDays, &TfrmAutoSchedule::spnNumDays, "2.6", "C=9/27/2001,9/27/2001,1,2"},
      {&TfrmAutoSchedule::rgpEveryNDays, &TfrmAutoSchedule::spnNumDays, ".5", "C=9/27/2001,9/27/2001,1,14"},
      // Fewer days than the box takes: the number before comes back on leaving.
      {&TfrmAutoSchedule::rgpEveryNDays, &TfrmAutoSchedule::spnNumDays, "1", "C=9/27/2001,9/27/2001,1,14"},
      {&TfrmAutoSchedule::rgpWeekly, &TfrmAutoSchedule::spnNumWeeks, "2,6", "C=9/27/2001,9/27/2001,2,2,0100000"},
      {&TfrmAutoSchedule::rgpWeekly, &TfrmAutoSchedule::spnNumWeeks, ",5", "C=9/27/2001,9/27/2001,2,14,0100000"},
      {&TfrmAutoSchedule::rgpMonthly, &TfrmAutoSchedule::spnDayOfMonth, "1.2", "C=9/27/2001,9/27/2001,3,1"},
      {&TfrmAutoSchedule::rgpMonthly, &TfrmAutoSchedule::spnDayOfMonth, ".5", "C=9/27/2001,9/27/2001,3,14"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " into " + (window.*c.box)->objectName().toStdString());
    StartAnew();
    Add(2);
    Click(window.*c.rule);
    // Weekly needs at least one weekday, or OK refuses with "No weekdays selected!". Box 1 is
    // checked, which gives the 0100000 in those lines.
    if (c.rule == &TfrmAutoSchedule::rgpWeekly) Click(window.cbxWeekday[1]);
    // With 14 selected, "2.6" leaves 2, because the digits stop at the separator, while ".5"
    // leaves 14.
    TypeOver(window.*c.box, 14, c.typed);
    Click(window.btnOK);
    EXPECT_EQ(prompter.Texts(), QStringList());
    EXPECT_EQ(sets, QStringList{c.line});
    window.show();
  }
}

// The day of the month typed into by generated keystrokes, under a comma and under a point:
// a separator never joins the digits typed after it, whatever the keys around it, and the
// day the set takes is the one the box shows once it is left. A failing run names its seed
// and its keystrokes.
TEST_F(TfrmAutoScheduleTest, ADayOfTheMonthTypedIsTheDayTheBoxShows) {
  // Monthly is chosen so the day-of-month box is the one shown.
  Click(window.rgpMonthly);
  QSpinBox* day = window.spnDayOfMonth;
  WholeNumberTyping::Box box;
  WholeNumberTyping::SpinBoxParts(box, [day] { return day; });
  // 1 to 31 is the range of days the generated values are drawn from.
  box.lowest = 1;
  box.highest = 31;
  box.enter = [day](const QString& value) {
    day->setValue(value.toInt());
    day->setFocus(Qt::TabFocusReason);
  };
  // Tab leaves the box, and the pending events are run before the editor's day is read. An empty
  // string means the box and the set agree; otherwise it returns a description of the mismatch.
  box.leave = [this, day]() -> QString {
    QTest::keyClick(day, Qt::Key_Tab);
    QApplication::processEvents();
    const int taken = editor.DayOfMonth();
    if (day->text() == QString::number(taken)) return {};
    return QStringLiteral("it showed \"%1\" when it was left and the set took day %2").arg(day->text()).arg(taken);
  };
  // Each locale is given through a ScopedProgramRegion held by a shared pointer, so the region
  // stays in force for as long as the walk keeps it.
  const auto region = [](const QLocale& locale) { return std::make_shared<ScopedProgramRegion>(locale); };
  constexpr unsigned kDayOfMonthSeed = 50105;
  // The seed is fixed, so a failing walk repeats exactly. An empty result means every walk in
  // every locale agreed.
  EXPECT_EQ(WholeNumberTyping::WalkInLocales(box, kDayOfMonthSeed, region), "");
}

TEST_F(TfrmAutoScheduleTest, ASetPreparedByItsCallerIsShownAsPrepared) {
  CalendarRules::TAutoSet weekly;
  weekly.StartDate = TDateTime::FromDate(QDate(2001, 9, 1));
  weekly.EndDate = TDateTime::FromDate(QDate(2001, 12, 31));
  weekly.Kind = 2;
  weekly.Count = 3;
  weekly.Flags = {false, true, false, false, false, true, false};
  // The caller prepares the editor, and the window shows that state only once Refresh is called.
  // Kind 2 is Weekly, as in the appended lines above, and its count 3 goes to the weeks box.
  editor.PrepareEdit({"A", "B"}, {"B"}, weekly);
  window.Refresh();
  EXPECT_TRUE(window.rgpWeekly->isChecked());
  EXPECT_EQ(window.spnNumWeeks->value(), 3);
  EXPECT_EQ(Weekdays(&QAbstractButton::isChecked), (std::vector<bool>{false, true, false, false, false, true, false}));
  EXPECT_EQ(window.cbxStartDate->date(), QDate(2001, 9, 1));
  EXPECT_EQ(Set(), QStringList{"B"});
  EXPECT_TRUE(Shown("spnNumWeeks"));
  EXPECT_FALSE(Shown("rgpEveryday"));
}
} // namespace
