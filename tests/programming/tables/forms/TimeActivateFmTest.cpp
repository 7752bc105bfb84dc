// The time activation's detail window: the two times with their "Disable" boxes, and the
// Function Finder.
#include "PickerTyping.h"
#include "ShownDateTimes.h"
#include "model/ModelFixture.h"

#include "platform/engine/TTable.h"
#include "programming/framework/TPrgDataSource.h"
#include "programming/framework/forms/ProgrammingForms.h"
#include "programming/tables/forms/FunctionKeyForms.h"
#include "programming/tables/forms/TFrmEcrPrgCrs3000TimeActivateFm.h"
#include "programming/tables/forms/TFunctionFinder.h"
#include "programming/tables/functionkeys/FunctionKeyCatalogue.h"
#include "programming/tables/tEcrPrgCrs3000TimeActivate.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>
#include <QWindow>

#include <functional>

namespace {
// Fixture for one time activation program: it holds the program, a data source over its open
// table, and at most one detail window at a time.
class TimeActivateFm : public ModelFixture {
protected:
  TimeActivateFm() {
    RegisterProgrammingForms();
    RegisterFunctionKeyForms();
  }
  // Teardown goes in dependency order. The window is made over the source, and the source over the
  // table the program opened, so the table is closed only once nothing built on it is left.
  ~TimeActivateFm() override {
    form.reset();
    source.reset();
    program->CloseTable();
  }
  // Each call deletes the window from the previous call, so a pointer returned earlier must not be
  // used after another Show. If the created form is not a time activation window, the result is
  // null and nothing is shown, but the row is still put into editing.
  TFrmEcrPrgCrs3000TimeActivateFm* Show() {
    form.reset(TFrmEcrPrgMnt::CreateMnt(program->GetDetailFormClass(), nullptr, program.get(), *source));
    auto* detail = dynamic_cast<TFrmEcrPrgCrs3000TimeActivateFm*>(form.get());
    if (detail) detail->show();
    source->Edit();
    return detail;
  }
  // Opens a second table on the same database and table name, so it sees only what was posted, not
  // the values still being edited through the source.
  QVariant Stored(const char* field) {
    TTable check(source->Table().DatabaseName(), source->Table().TableName());
    check.Open();
    return check.FieldByName(QLatin1String(field)).Value();
  }

  // Members are initialised in declaration order, so the program exists before the source opens
  // its table.
  std::unique_ptr<tEcrPrgCrs3000TimeActivate> program = tEcrFnct::New<tEcrPrgCrs3000TimeActivate>(nullptr);
  std::unique_ptr<TPrgDataSource> source = std::make_unique<TPrgDataSource>(program->OpenTable());
  std::unique_ptr<TFrmEcrPrgMnt> form;
};

// Each click flips only its own time picker; the stop picker stays enabled while the start one is
// greyed.
TEST_F(TimeActivateFm, ADisableBoxGreysItsTimeAtOnce) {
  auto* detail = Show();
  ASSERT_NE(detail, nullptr);
  EXPECT_TRUE(detail->dtpStartTime->isEnabled());
  detail->chkDisableStart->click();
  EXPECT_FALSE(detail->dtpStartTime->isEnabled());
  EXPECT_TRUE(detail->dtpStoptime->isEnabled());
  detail->chkDisableStart->click();
  EXPECT_TRUE(detail->dtpStartTime->isEnabled());
}

TEST_F(TimeActivateFm, OkStoresBothTimesEvenADisabledOneAndTheyShowAgain) {
  auto* detail = Show();
  detail->edtFunctionCode->selectAll();
  QTest::keyClicks(detail->edtFunctionCode, QStringLiteral("120"));
  detail->dtpStartTime->setTime(QTime(11, 30));
  detail->dtpStoptime->setTime(QTime(14, 0));
  detail->chkDisableStop->click();
  detail->findChild<QCheckBox*>(QStringLiteral("chkMonday"))->click();
  detail->btnOK->click();
  EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.Texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(Stored("Function Code").toInt(), 120);
  EXPECT_TRUE(Stored("Disable Stop").toBool());
  EXPECT_TRUE(Stored("Monday").toBool());

  // A second Show reads the row back from the table: both times come back, and the stop picker is
  // greyed again because its box was stored as ticked.
  detail = Show();
  EXPECT_EQ(detail->dtpStartTime->time(), QTime(11, 30));
  EXPECT_EQ(detail->dtpStoptime->time(), QTime(14, 0));
  EXPECT_FALSE(detail->dtpStoptime->isEnabled());
  // The window's own three characters.
  EXPECT_EQ(detail->edtFunctionCode->maxLength(), 3);
  EXPECT_EQ(detail->edtCodeEvery->maxLength(), 3);
}

// Under the user's locale, as the program's start loads it, the times show and are typed in
// the user's form.
TEST_F(TimeActivateFm, TheTimesShowAndAreTypedInTheUsersForm) {
  // The region holds only for this test's scope; under it the picker shows hours and minutes only,
  // e.g. 9:05 as "09:05".
  const ScopedProgramRegion region(QLocale(QLocale::German, QLocale::Germany));
  auto* detail = Show();
  ASSERT_NE(detail, nullptr);
  detail->dtpStartTime->setTime(QTime(9, 5));
  EXPECT_EQ(detail->dtpStartTime->text(), QStringLiteral("09:05"));
  detail->edtFunctionCode->selectAll();
  QTest::keyClicks(detail->edtFunctionCode, QStringLiteral("120"));
  ASSERT_TRUE(TypeIntoPicker(*detail->dtpStartTime, QStringLiteral("11:30")));
  ASSERT_TRUE(TypeIntoPicker(*detail->dtpStoptime, QStringLiteral("23:15")));
  detail->btnOK->click();
  EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.Texts().join(QLatin1Char('|')).toStdString();
  detail = Show();
  EXPECT_EQ(detail->dtpStartTime->text(), QStringLiteral("11:30"));
  EXPECT_EQ(detail->dtpStoptime->text(), QStringLiteral("23:15"));
}

// A time refused goes with the window at the first click on Cancel, or at the first close
// from its title bar, without a word and storing nothing; OK clicked on it goes no further:
// the refusal is said and the window stays open.
TEST_F(TimeActivateFm, ARefusedTimeGoesWithTheWindowAtTheFirstCancelButNotOnOk) {
  // Each case has an action, whether the window is left open, and the one message expected; an
  // empty text means no message at all.
  const ScopedProgramRegion region(QLocale(QLocale::German, QLocale::Germany));
  const struct {
    const char* name;
    std::function<void(TFrmEcrPrgCrs3000TimeActivateFm&)> act;
    bool open;
    const char* said;
  } cases[] = {{"Cancel clicked",
                [](TFrmEcrPrgCrs3000TimeActivateFm& w) { QTest::mouseClick(w.btnCancel, Qt::LeftButton); }, false, ""},
               {"closed from the title bar", [](TFrmEcrPrgCrs3000TimeActivateFm& w) { w.windowHandle()->close(); },
                false, ""},
               {"OK clicked", [](TFrmEcrPrgCrs3000TimeActivateFm& w) { QTest::mouseClick(w.btnOK, Qt::LeftButton); },
                true, "'25:10' is not a valid time"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    prompter.shown.clear();
    auto* detail = Show();
    ASSERT_NE(detail, nullptr);
    const QVariant before = Stored("Start Time");
    // SelectAll replaces the picker's whole text, so "25:10" is typed as is, with an hour the
    // picker refuses.
    ASSERT_TRUE(TypeIntoPicker(*detail->dtpStartTime, QStringLiteral("25:10"), PickerStart::SelectAll));
    c.act(*detail);
    EXPECT_EQ(detail->isVisible(), c.open);
    EXPECT_EQ(detail->result(), QDialog::Rejected); // never accepted
    EXPECT_EQ(prompter.Texts(), *c.said ? QStringList{QString::fromLatin1(c.said)} : QStringList());
    // The posted start time must equal the one read before the action, which shows that neither
    // path wrote the refused time.
    EXPECT_EQ(Stored("Start Time"), before);
    // Drops the row's editing so the next case's Show starts from the stored row.
    source->Cancel();
  }
}

// Next posts the row it leaves: the following row shows its own 00:00, and Prev brings back the
// 9:15 set before Next.
TEST_F(TimeActivateFm, NextStoresTheTimesOfTheRowItLeavesAndShowsTheNextRows) {
  auto* detail = Show();
  detail->dtpStartTime->setTime(QTime(9, 15));
  detail->NextButtonClick();
  EXPECT_EQ(detail->dtpStartTime->time(), QTime(0, 0));
  detail->PrevButtonClick();
  EXPECT_EQ(detail->dtpStartTime->time(), QTime(9, 15));
}

// Coming back to the window beside the grid keeps the times being changed.
TEST_F(TimeActivateFm, AnotherActivationKeepsTheTimesBeingChanged) {
  auto* detail = Show();
  detail->dtpStartTime->setTime(QTime(8, 45));
  // Activation is sent straight to the window, as when the user comes back to it from the grid;
  // the unposted 8:45 must not be reloaded from the table.
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(detail, &activate);
  EXPECT_EQ(detail->dtpStartTime->time(), QTime(8, 45));
}

TEST_F(TimeActivateFm, TheFinderHoldsEveryCatalogueKeyInTitleOrder) {
  auto* detail = Show();
  const QList<FunctionKey>& keys = FunctionKeyCatalogue::SortedByTitle();
  // The finder must have exactly 252 rows. Each row is checked against the catalogue sorted by
  // title: column 0 holds the title and column 1 the key number as decimal text. The first
  // mismatch stops the test and reports its row.
  ASSERT_EQ(detail->grdFunctions->rowCount(), 252);
  for (int row = 0; row < 252; ++row) {
    ASSERT_EQ(detail->grdFunctions->item(row, 0)->text(), keys[row].Title) << row;
    ASSERT_EQ(detail->grdFunctions->item(row, 1)->text(), QString::number(keys[row].KeyNumber)) << row;
  }
  EXPECT_EQ(detail->windowTitle(), QStringLiteral("Time Activate"));
}
} // namespace
