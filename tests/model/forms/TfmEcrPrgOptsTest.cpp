// The Program ID editor over a driver's programs: what each row shows, and when an edited
// Program ID reaches its program.
#include "ModalDriver.h"
#include "SelectionDoubles.h"
#include "ShownDateTimes.h"

#include "model/forms/ModelForms.h"
#include "model/forms/TfmEcrPrgOpts.h"
#include "platform/sys/TDateTime.h"
#include "widgets/table/TWdgTable.h"

#include <QDir>
#include <QLineEdit>
#include <QFontMetrics>
#include <QScreen>
#include <QPushButton>
#include <gtest/gtest.h>
#include <functional>

namespace {
// Reads a cell's paint text through the table's data lookup. A null pointer becomes an empty
// string.
QString Cell(TfmEcrPrgOpts& form, int row, int col) {
  const QString* text = form.Table()->GetCellData(row, col, cdpPaint);
  return text ? *text : QString();
}

// Key and Type send to whichever widget has focus, so the window must be active before they are
// used. A failed assertion here returns only from this helper, not from the test.
void ShowActive(QWidget& form) {
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
}

// Pending events are processed after the key, so the table's edit state is up to date for the next
// check.
void Key(int key) {
  QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
  QApplication::processEvents();
}

void Type(const QString& text) {
  // focusWidget is asked again for every character. Once the first character has started an edit,
  // the rest reach whatever widget then has focus.
  for (QChar ch : text) QTest::keyClicks(QApplication::focusWidget(), QString(ch));
  QApplication::processEvents();
}

class TfmEcrPrgOptsTest : public ::testing::Test {
protected:
  // Every test starts from the same data. Program 1 has a Program ID other than Default, program 2
  // has a last-sent stamp, program 3 has a last-saved stamp, and every other field keeps Default
  // or Never.
  TfmEcrPrgOptsTest() {
    RegisterModelForms();
    driver->Prg(1)->SetProgramID(QStringLiteral("Shop2"));
    driver->Prg(2)->SetLastSnt(TDateTime::FromQDateTime(QDateTime(QDate(2026, 3, 2), QTime(22, 15))));
    driver->Prg(3)->SetLastSvd(TDateTime::FromQDateTime(QDateTime(QDate(2026, 2, 27), QTime(9, 5))));
  }
  // The member initializer runs before the constructor body, which already uses the driver.
  std::unique_ptr<tEcr> driver = NewSelDriver();
};
} // namespace

TEST_F(TfmEcrPrgOptsTest, TheGridKeepsTheStoredRowsColumnsAndCellsOfTheOldWindow) {
  TfmEcrPrgOpts form(*driver, QStringLiteral("Main"));
  // The stored layout is compared as flat lists. Each column takes four values: its width, two
  // flags and its cell style name.
  EXPECT_EQ(form.Table()->RowData(), TWdgStoredList{30});
  const QString cell = QStringLiteral("fmEcrPrgOpts.WdgTCString1");
  // The stamp columns are widened from the old window's 220 so that a whole stamp shows.
  const int stamps = form.Table()->Columns().Column(2)->Width();
  // stamps holds column 2's actual width and stands for both stamp columns, so the test fixes only
  // its lower bound.
  EXPECT_GE(stamps, 220);
  const TWdgStoredList columns{144, false, true, cell, 150, false, true, cell,
                               stamps, false, true, cell, stamps, false, true, cell};
  EXPECT_EQ(form.Table()->ColData(), columns);
  EXPECT_EQ(form.Table()->CellData(), (TWdgStoredList{QStringLiteral("fmEcrPrgOpts.WdgTCColHead1"), cell}));
}

TEST_F(TfmEcrPrgOptsTest, EachProgramShowsItsNameIdAndStamps) {
  TfmEcrPrgOpts form(*driver, QStringLiteral("Main"));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Edit Ecr - Program ID's"));
  // Row 0 is the header, and the three programs take rows 1 to 3, so the limit is 4.
  EXPECT_EQ(form.Table()->RowLimit(), 4);
  const QStringList expected[] = {
      {"Sales", "Shop2", "Never", "Never"},
      {"Clerks", "Default", "Monday, March 2, 2026, 10:15 PM", "Never"},
      {"Taxes", "Default", "Never", "Friday, February 27, 2026, 09:05 AM"},
  };
  for (int row = 1; row <= 3; ++row) {
    QStringList shown;
    for (int col = 0; col < 4; ++col) shown << Cell(form, row, col);
    EXPECT_EQ(shown, expected[row - 1]) << "row " << row;
  }
  EXPECT_EQ(form.Table()->Columns().Column(0)->Width(), 144);
  EXPECT_EQ(form.Table()->Columns().Column(1)->Width(), 150);
  // Only the Program ID is editable: the other columns give nothing to save into.
  EXPECT_NE(form.Table()->GetCellData(1, 1, cdpSave), nullptr);
  EXPECT_EQ(form.Table()->GetCellData(1, 2, cdpSave), nullptr);
  // A picture of the shown window is saved in a folder under the temp directory. Nothing in the
  // test reads it back.
  const QString shots = QDir::temp().filePath(QStringLiteral("tillbridge-shots"));
  QDir().mkpath(shots);
  form.show();
  form.grab().save(QDir(shots).filePath(QStringLiteral("ProgramIdEditor.png")));
}

// Under the user's locale, as the program's start loads it, the stamps are the user's long
// date and the time of day in the user's form.
TEST_F(TfmEcrPrgOptsTest, TheStampsAreInTheUsersLongDateAndTime) {
  // Under a German region the same stamps come out with German day and month names and a 24-hour
  // time. A missing stamp still reads Never.
  const ScopedProgramRegion region(QLocale(QLocale::German, QLocale::Germany));
  TfmEcrPrgOpts form(*driver, QStringLiteral("Main"));
  EXPECT_EQ(Cell(form, 2, 2), QStringLiteral("Montag, 2. März 2026, 22:15"));
  EXPECT_EQ(Cell(form, 3, 3), QStringLiteral("Freitag, 27. Februar 2026, 09:05"));
  EXPECT_EQ(Cell(form, 2, 3), QStringLiteral("Never"));
}

// The longest stamps (the longest day and month names, a two-digit day) show whole in their
// columns, and every column is in view.
TEST_F(TfmEcrPrgOptsTest, TheLongestStampShowsWholeAndEveryColumnIsInView) {
  driver->Prg(1)->SetLastSnt(TDateTime::FromQDateTime(QDateTime(QDate(2026, 9, 30), QTime(22, 15))));
  driver->Prg(1)->SetLastSvd(TDateTime::FromQDateTime(QDateTime(QDate(2026, 12, 12), QTime(4, 25))));
  TfmEcrPrgOpts form(*driver, QStringLiteral("Main"));
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_EQ(Cell(form, 1, 2), QStringLiteral("Wednesday, September 30, 2026, 10:15 PM"));
  EXPECT_EQ(Cell(form, 1, 3), QStringLiteral("Saturday, December 12, 2026, 04:25 AM"));
  const QFontMetrics metrics(form.Table()->font());
  int total = 0;
  for (int col = 0; col < 4; ++col) total += form.Table()->Columns().Column(col)->Width();
  // Each stamp has to fit its column with 4 pixels to spare, and all four column widths together
  // must fit within the table's width.
  for (int col = 2; col <= 3; ++col) {
    const int width = form.Table()->Columns().Column(col)->Width();
    EXPECT_GE(width, 220);
    EXPECT_GE(width - 4, metrics.horizontalAdvance(Cell(form, 1, col))) << "column " << col;
  }
  EXPECT_LE(total, form.Table()->width()) << "every column in view";
}

// The longest program name shows whole, and the window shows every program where the
// screen has room for them all, or fills most of the screen.
TEST_F(TfmEcrPrgOptsTest, TheNamesShowWholeAndTheListFillsMostOfTheScreen) {
  const std::unique_ptr<tEcr> many = tEcr::New(tSelManyDriver::StaticClass());
  TfmEcrPrgOpts form(*many, QStringLiteral("Main"));
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // The header takes row 0, so the 48th program, with the longest name, sits at row 48.
  const int last = tSelManyDriver::kPrograms;
  ASSERT_EQ(Cell(form, last, 0), QStringLiteral("Time and Attendance Files"));
  const QFontMetrics metrics(form.Table()->font());
  EXPECT_GE(form.Table()->Columns().Column(0)->Width() - 4, metrics.horizontalAdvance(Cell(form, last, 0)));
  const int rowHeight = form.Table()->Rows().DefaultHeight();
  const int screen = form.screen()->availableGeometry().height();
  // Rows 0 to 48 make 49 row heights. With 20-pixel rows that is 980, so on a 1000-pixel screen
  // the table must be at least min(980, 700) = 700 high.
  const int allRows = (last + 1) * rowHeight;
  EXPECT_GE(form.Table()->height(), std::min(allRows, screen * 7 / 10)) << "screen " << screen;
  EXPECT_LE(form.height(), screen);
}

// Typing into the selected Program ID cell opens an editor, but the program keeps Default until
// Down ends the edit. The new ID then survives Exit, and program 1 is left alone.
TEST_F(TfmEcrPrgOptsTest, AnEditedIdIsInTheProgramAsSoonAsTheCellIsLeft) {
  TfmEcrPrgOpts form(*driver, QStringLiteral("Main"));
  ShowActive(form);
  form.Table()->setFocus();
  form.Table()->SetActiveRow(2);
  form.Table()->SetActiveCol(1);
  Type(QStringLiteral("Back9"));
  ASSERT_TRUE(form.Table()->IsEditing());
  EXPECT_EQ(driver->Prg(2)->GetProgramID(), QStringLiteral("Default")); // not while typing
  Key(Qt::Key_Down);
  EXPECT_FALSE(form.Table()->IsEditing());
  EXPECT_EQ(driver->Prg(2)->GetProgramID(), QStringLiteral("Back9")); // before the window closes
  QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("btnExit")), Qt::LeftButton);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(driver->Prg(2)->GetProgramID(), QStringLiteral("Back9"));
  EXPECT_EQ(driver->Prg(1)->GetProgramID(), QStringLiteral("Shop2"));
}

// A Program ID typed into a selected cell replaces the cell's text, however the typing
// starts.
TEST_F(TfmEcrPrgOptsTest, ATypedProgramIdReplacesTheCellsText) {
  // Five ways of starting an edit. Each runs against a new form with row 2's ID reset to BAR, so
  // nothing left from an earlier case can pass the check.
  const struct {
    const char* start;
    std::function<void(TWdgTable&)> act;
  } starts[] = {
      {"typed into the cell", [](TWdgTable&) {}},
      {"a click on the selected cell",
       [](TWdgTable& t) { QTest::mouseClick(t.Client(), Qt::LeftButton, {}, t.CellRect(2, 1).center()); }},
      {"a double click",
       [](TWdgTable& t) { QTest::mouseDClick(t.Client(), Qt::LeftButton, {}, t.CellRect(2, 1).center()); }},
      {"F2", [](TWdgTable&) { Key(Qt::Key_F2); }},
      {"F2 and Ctrl+A",
       [](TWdgTable&) {
         Key(Qt::Key_F2);
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
       }},
  };
  for (const auto& s : starts) {
    SCOPED_TRACE(s.start);
    driver->Prg(2)->SetProgramID(QStringLiteral("BAR"));
    TfmEcrPrgOpts form(*driver, QStringLiteral("Main"));
    ShowActive(form);
    TWdgTable& table = *form.Table();
    table.setFocus();
    table.SetActiveRow(2);
    table.SetActiveCol(1);
    s.act(table);
    QApplication::processEvents();
    Type(QStringLiteral("SHOP1"));
    // However the edit began, the editor must hold only the typed text, with none of BAR left in
    // it.
    ASSERT_TRUE(table.IsEditing());
    EXPECT_EQ(table.Editor()->text(), QStringLiteral("SHOP1"));
    Key(Qt::Key_Down);
    EXPECT_EQ(driver->Prg(2)->GetProgramID(), QStringLiteral("SHOP1"));
  }
}

TEST_F(TfmEcrPrgOptsTest, ExitDuringAnEditKeepsWhatWasTyped) {
  TfmEcrPrgOpts form(*driver, QStringLiteral("Main"));
  ShowActive(form);
  form.Table()->setFocus();
  form.Table()->SetActiveRow(3);
  form.Table()->SetActiveCol(1);
  Type(QStringLiteral("Late"));
  ASSERT_TRUE(form.Table()->IsEditing());
  // accept() is called while the editor is still open, and the typed text must reach program 3
  // anyway.
  form.accept();
  EXPECT_EQ(driver->Prg(3)->GetProgramID(), QStringLiteral("Late"));
}

TEST_F(TfmEcrPrgOptsTest, SetAllToDefaultGivesEveryProgramTheDefault) {
  TfmEcrPrgOpts form(*driver, QStringLiteral("Main"));
  ShowActive(form);
  // The button writes the default ID given at construction into every row and every program. It
  // must leave the table's redraw lock count at zero.
  QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("btnSetPrgId")), Qt::LeftButton);
  for (int row = 1; row <= 3; ++row) {
    EXPECT_EQ(Cell(form, row, 1), QStringLiteral("Main")) << row;
    EXPECT_EQ(driver->Prg(row)->GetProgramID(), QStringLiteral("Main")) << row;
  }
  EXPECT_EQ(form.Table()->RedrawLockCount(), 0);
}

TEST_F(TfmEcrPrgOptsTest, TheDriverOpensItThroughTheRegistry) {
  bool seen = false;
  // EditProgramIDs opens the form modally through the registry. The handler checks the window's
  // type, sets every ID to the default passed to EditProgramIDs, and exits.
  ModalDriver::WhenShown([&](QWidget* w) {
    auto* form = qobject_cast<TfmEcrPrgOpts*>(w);
    seen = form != nullptr;
    if (!form) return;
    form->SetAllToDefault();
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("btnExit")), Qt::LeftButton);
  });
  driver->EditProgramIDs(QStringLiteral("Store4"));
  EXPECT_TRUE(seen);
  EXPECT_EQ(driver->Prg(1)->GetProgramID(), QStringLiteral("Store4"));
}
