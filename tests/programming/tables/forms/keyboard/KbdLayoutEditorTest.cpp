// The keyboard programs' window with the real keyboard editor behind its level buttons: a
// level opened and closed without a change stores exactly what it held, and what the
// editor does to a level is what the rows then hold.
#include "model/ModelFixture.h"

#include "platform/engine/TTable.h"
#include "platform/sys/FormRegistry.h"
#include "platform/sys/Prompter.h"
#include "programming/framework/KbdEditRequest.h"
#include "programming/framework/TPrgDataSource.h"
#include "programming/framework/forms/ProgrammingForms.h"
#include "programming/framework/keyboard/forms/KbdEditorForms.h"
#include "programming/framework/keyboard/forms/TKeyboard.h"
#include "programming/tables/forms/TableWindows.h"
#include "programming/tables/forms/keyboard/TfrmEcrPrgCrs3000KbdLayout.h"
#include "programming/tables/keyboard/tEcrPrgCrs3000KbdLayout.h"
#include "store/streaming/StreamRegistry.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVariantList>

#include <functional>

namespace {
using TableRows = QList<QVariantList>;

class KbdLayoutEditor : public ModelFixture {
protected:
  KbdLayoutEditor() {
    RegisterTableWindows();
    RegisterProgrammingForms();
    RegisterKbdEditorForms();
  }
  ~KbdLayoutEditor() override {
    form.reset();
    source.reset();
    if (program) program->CloseTable();
    // The other tests of the program run without the editor.
    FormRegistry::Unregister<KbdEditRequest>();
  }
  void Show(tEcrPrg* shown) {
    ASSERT_NE(shown, nullptr);
    program = shown;
    source = std::make_unique<TPrgDataSource>(program->OpenTable());
    form.reset(TFrmEcrPrgMnt::CreateMnt(program->GetMaintFormClass(), nullptr, program, *source));
    ASSERT_NE(dynamic_cast<TfrmEcrPrgCrs3000KbdLayout*>(form.get()), nullptr);
    form->show();
  }
  // Clicks a level button; `inEditor` runs on the open editor, which is then closed with OK.
  void EditLevel(int level, const std::function<void(TKeyboard&)>& inEditor = {}) {
    bool opened = false;
    QTimer::singleShot(0, [&] {
      auto* editor = qobject_cast<TKeyboard*>(QApplication::activeModalWidget());
      if (!editor) return;
      opened = true;
      if (inEditor) inEditor(*editor);
      QTest::mouseClick(editor->btnOK, Qt::LeftButton);
    });
    auto* button = form->findChild<QPushButton*>(QStringLiteral("btnLevel%1").arg(level));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(opened) << "the keyboard editor did not open";
  }
  // Every field of every row, in key order, read through a cursor of its own.
  TableRows AllRows() {
    TTable table(source->Table().DatabaseName(), source->Table().TableName());
    table.Open();
    TableRows rows;
    for (table.First(); !table.Eof(); table.Next()) {
      QVariantList row;
      for (int f = 0; f < table.FieldCount(); ++f) row << table.Fields(f).Value();
      rows << row;
    }
    return rows;
  }
  tEcrPrg* Keyboard() { return driver->FindPrgByClass(QStringLiteral("tEcrPrgCrs3000Kbrd")); }
  QVariant Stored(int level, int key, const char* field) {
    TTable table(source->Table().DatabaseName(), source->Table().TableName());
    table.Open();
    return table.FindKey({level, key}) ? table.FieldByName(QLatin1String(field)).Value() : QVariant();
  }

  std::unique_ptr<tEcr> driver = tEcr::New(ClassByName(QStringLiteral("tEcrCrs3000V0302")));
  tEcrPrg* program = nullptr;
  std::unique_ptr<TPrgDataSource> source;
  std::unique_ptr<TFrmEcrPrgMnt> form;
};

TEST_F(KbdLayoutEditor, EveryLevelOpenedAndClosedUnchangedLeavesItsRowsAsTheyWere) {
  auto layout = tEcrFnct::New<tEcrPrgCrs3000KbdLayout>(driver.get());
  for (tEcrPrg* shown : {Keyboard(), static_cast<tEcrPrg*>(layout.get())}) {
    SCOPED_TRACE(shown->ClassName().toStdString());
    form.reset();
    source.reset();
    if (program) program->CloseTable();
    Show(shown);
    const TableRows before = AllRows();
    ASSERT_EQ(before.size(), 600);
    for (int level = 1; level <= 5; ++level) EditLevel(level);
    const TableRows after = AllRows();
    ASSERT_EQ(after.size(), 600);
    for (int row = 0; row < 600; ++row) EXPECT_EQ(after[row], before[row]) << "row " << row;
  }
  form.reset();
  source.reset();
  layout->CloseTable();
  program = nullptr;
}

// A stored picture the editor cannot show (a format it does not read) stays stored when
// its level is opened and closed, as long as its key stays where it is.
TEST_F(KbdLayoutEditor, APictureTheEditorCannotShowIsKeptThroughTheEditor) {
  Show(Keyboard());
  {
    TTable& table = source->Table();
    ASSERT_TRUE(table.FindKey({1, 4}));
    table.Edit();
    table.FieldByName(QStringLiteral("Picture")).SetAsBytes("not a picture");
    table.Post();
  }
  EditLevel(1);
  EXPECT_EQ(Stored(1, 4, "Picture").toByteArray(), "not a picture");
}

// A level cleared in the editor and closed: its positions are unused and no other level
// changes.
TEST_F(KbdLayoutEditor, ClearingALevelInTheEditorLeavesItsPositionsUnusedAndTheNextLevelAlone) {
  Show(Keyboard());
  const TableRows before = AllRows();
  ScriptedPrompter prompter;
  prompter.answers << Prompter::Yes;
  ScopedPrompter scoped(prompter);
  EditLevel(2, [](TKeyboard& editor) { editor.Clear->trigger(); });
  EXPECT_EQ(prompter.Texts(), QStringList{QStringLiteral("Are you sure you want to clear the entire keyboard?")});
  for (int key : {1, 10, 70, 120}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(Stored(2, key, "Function").toBool(), true);
    EXPECT_EQ(Stored(2, key, "Value").toInt(), 12) << "an empty position holds \"Inactive\"";
    EXPECT_EQ(Stored(2, key, "Title").toString(), "Unused");
    EXPECT_EQ(Stored(2, key, "BtnType").toInt(), -1);
    EXPECT_EQ(Stored(2, key, "Color").toLongLong(), 0x808080);
  }
  const TableRows after = AllRows();
  for (int row = 0; row < 600; ++row)
    if (row < 120 || row >= 240) {
      EXPECT_EQ(after[row], before[row]) << "row " << row;
    }
}
} // namespace
