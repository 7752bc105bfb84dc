// The printer tables' window: the radio group switches between the three rows, storing the
// one being edited, and a missing row is made rather than another one edited.
#include "model/ModelFixture.h"

#include "platform/engine/TTable.h"
#include "programming/framework/TPrgDataSource.h"
#include "programming/framework/forms/ProgrammingForms.h"
#include "programming/tables/forms/TableWindows.h"
#include "programming/tables/forms/rs232/TFmEcrPrgCrs3000PrntrTbl.h"
#include "programming/tables/rs232/tEcrPrgCrs3000PrntrTbl.h"

#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace {
class PrntrTblForm : public ModelFixture {
protected:
  // CreateMnt finds the window's class by its name, so the windows are registered before any test
  // shows one.
  PrntrTblForm() {
    RegisterTableWindows();
    RegisterProgrammingForms();
  }
  ~PrntrTblForm() override {
    // The window goes before the source it was made over, and the table is closed under both.
    form.reset();
    source.reset();
    program->CloseTable();
  }
  TFmEcrPrgCrs3000PrntrTbl* Show() {
    // The old window is dropped before a new source replaces the one it was made over.
    form.reset();
    source = std::make_unique<TPrgDataSource>(program->OpenTable());
    // This program's window is its maintenance form, not a detail form.
    form.reset(TFrmEcrPrgMnt::CreateMnt(program->GetMaintFormClass(), nullptr, program.get(), *source));
    auto* window = dynamic_cast<TFmEcrPrgCrs3000PrntrTbl*>(form.get());
    if (window) {
      window->show();
      window->activateWindow();
      (void)QTest::qWaitForWindowActive(window);
    }
    QApplication::processEvents();
    return window;
  }
  void Choose(TFmEcrPrgCrs3000PrntrTbl* window, int item) {
    // Radio items 0 to 2 stand for tables 1 to 3. processEvents lets the switch, and the post of
    // the row left, finish before the test checks.
    window->RadioItems->button(item)->click();
    QApplication::processEvents();
  }
  // Types the text into the field's edit, as the user does.
  void Type(const char* field, const QString& text) {
    QLineEdit* edit = Edit(field);
    ASSERT_NE(edit, nullptr) << field;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }
  QLineEdit* Edit(const char* field) {
    // Edits are named "edt" plus the field name without its spaces: "Prnt 15" finds edtPrnt15.
    return form->findChild<QLineEdit*>(QStringLiteral("edt") + QString::fromLatin1(field).remove(QLatin1Char(' ')));
  }
  qint64 Stored(int table, const char* field) {
    TTable check(source->Table().DatabaseName(), source->Table().TableName());
    check.Open();
    // Scans a freshly opened table for the row whose Table field matches. It gives -1 when no row
    // has it.
    for (check.First(); !check.Eof(); check.Next())
      if (check.FieldByName(QStringLiteral("Table")).AsInteger() == table) return check.FieldByName(QLatin1String(field)).AsInteger();
    return -1;
  }
  // Reads the Table field of the shown source's current row.
  qint64 Current() { return source->Table().FieldByName(QStringLiteral("Table")).AsInteger(); }

  std::unique_ptr<tEcrPrgCrs3000PrntrTbl> program = tEcrFnct::New<tEcrPrgCrs3000PrntrTbl>(nullptr);
  std::unique_ptr<TPrgDataSource> source;
  std::unique_ptr<TFrmEcrPrgMnt> form;
};
} // namespace

TEST_F(PrntrTblForm, TheRadioGroupSwitchesRowsAndTheHeading) {
  auto* window = Show();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Printer Tables"));
  EXPECT_TRUE(window->RadioItems->button(0)->isChecked());
  EXPECT_EQ(Current(), 1);
  EXPECT_EQ(window->Label45->text(), QStringLiteral("Group"));
  const struct {
    int item;
    int table;
    const char* heading;
  } cases[] = {{1, 2, "Register"}, {2, 3, "Register"}, {0, 1, "Group"}, {1, 2, "Register"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    Choose(window, c.item);
    EXPECT_EQ(Current(), c.table);
    EXPECT_EQ(window->Label45->text(), QLatin1String(c.heading));
  }
  ASSERT_NE(Edit("Prnt 15"), nullptr);
  EXPECT_EQ(Edit("Reg 01")->maxLength(), 2);
  EXPECT_EQ(Edit("Bkup 01")->maxLength(), 4); // the window's own
}

// A change to one table is stored when another is chosen, and the other shows its own row.
TEST_F(PrntrTblForm, ChoosingAnotherTableStoresTheOneEdited) {
  auto* window = Show();
  ASSERT_NE(window, nullptr);
  Choose(window, 1);
  // 1203 is typed into table 2's row. Choosing table 3 posts it, and table 3 shows its own 0.
  Type("Prnt 03", QStringLiteral("1203"));
  Choose(window, 2);
  EXPECT_EQ(Stored(2, "Prnt 03"), 1203);
  EXPECT_EQ(Edit("Prnt 03")->text(), QStringLiteral("0"));
  Choose(window, 1);
  EXPECT_EQ(Edit("Prnt 03")->text(), QStringLiteral("1203"));
}

// With the receipt row gone, choosing it makes the row instead of editing another.
TEST_F(PrntrTblForm, AMissingTableIsMadeNotTakenFromAnother) {
  // Table 2's row is deleted before the window opens, so the table holds only tables 1 and 3.
  TTable& table = program->OpenTable();
  ASSERT_TRUE(table.FindKey({2}));
  table.Delete();
  program->CloseTable();
  auto* window = Show();
  ASSERT_NE(window, nullptr);
  Choose(window, 1);
  // Item 1 lands on a newly made row for table 2, not on table 1 or 3.
  EXPECT_EQ(Current(), 2);
  Type("Dflt", QStringLiteral("505"));
  Choose(window, 2);
  EXPECT_EQ(Stored(2, "Dflt"), 505);
  // The 505 went only into the new row: tables 1 and 3 keep 0, and the table holds three rows
  // again.
  EXPECT_EQ(Stored(1, "Dflt"), 0);
  EXPECT_EQ(Stored(3, "Dflt"), 0);
  EXPECT_EQ(source->RecordCount(), 3);
}
