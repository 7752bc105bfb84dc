// The macro's detail window: a macro composed by clicking the keys of the 120-key picture,
// at most 27 keystrokes, "Remove Last" and "Clear List", and the list shown from the
// row's keystrokes up to the first 0.
#include "ShownDateTimes.h"
#include "model/ModelFixture.h"

#include "platform/engine/TTable.h"
#include "programming/framework/TPrgDataSource.h"
#include "programming/framework/forms/ProgrammingForms.h"
#include "programming/tables/forms/macro/MacroForms.h"
#include "programming/tables/forms/macro/TfrmEcrPrgCrs3000MacroFm.h"
#include "programming/tables/macro/tEcrPrgCrs3000Macro.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {
class MacroFm : public ModelFixture {
protected:
  MacroFm() {
    RegisterProgrammingForms();
    RegisterMacroForms();
  }
  ~MacroFm() override {
    form.reset();
    source.reset();
    program->CloseTable();
  }
  // The window on macro n.
  TfrmEcrPrgCrs3000MacroFm* Show(int number = 1) {
    source->GoTo(number);
    form.reset(TFrmEcrPrgMnt::CreateMnt(program->GetDetailFormClass(), nullptr, program.get(), *source));
    auto* detail = dynamic_cast<TfrmEcrPrgCrs3000MacroFm*>(form.get());
    if (!detail) return nullptr;
    detail->show();
    Activate(*detail);
    return detail;
  }
  // TB_FORMS_PNG_DIR=folder keeps a picture of the window there, to look at.
  static void KeepPicture(QWidget& window, const char* name) {
    const QString folder = qEnvironmentVariable("TB_FORMS_PNG_DIR");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    window.grab().save(QDir(folder).filePath(QLatin1String(name) + QStringLiteral(".png")));
  }
  static void Activate(QWidget& window) {
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&window, &activate);
  }
  // Stores keystrokes of macro n straight in the table.
  void StoreKeys(int number, const QList<int>& keys) {
    source->GoTo(number);
    source->Edit();
    for (int k = 1; k <= keys.size(); ++k)
      source->Table().FieldByName(tEcrPrgCrs3000Macro::KeystrokeField(k)).SetAsInteger(keys[k - 1]);
    source->Post();
  }
  // The keystrokes of macro n as stored (not the row being edited).
  QList<int> Stored(int number) {
    TTable check(source->Table().DatabaseName(), source->Table().TableName());
    check.Open();
    EXPECT_TRUE(check.FindKey({number}));
    QList<int> keys;
    for (int k = 1; k <= 27; ++k) keys << int(check.FieldByName(tEcrPrgCrs3000Macro::KeystrokeField(k)).AsInteger());
    return keys;
  }
  // The keystrokes of the row being edited.
  QList<int> InRow() {
    QList<int> keys;
    for (int k = 1; k <= 27; ++k)
      keys << int(source->Table().FieldByName(tEcrPrgCrs3000Macro::KeystrokeField(k)).AsInteger());
    return keys;
  }
  static QList<int> Padded(QList<int> keys) {
    while (keys.size() < 27) keys << 0;
    return keys;
  }
  static QStringList Listed(const TfrmEcrPrgCrs3000MacroFm& detail) {
    QStringList texts;
    for (int i = 0; i < detail.lstKeys->count(); ++i) texts << detail.lstKeys->item(i)->text();
    return texts;
  }

  std::unique_ptr<tEcrPrgCrs3000Macro> program = tEcrFnct::New<tEcrPrgCrs3000Macro>(nullptr);
  std::unique_ptr<TPrgDataSource> source = std::make_unique<TPrgDataSource>(program->OpenTable());
  std::unique_ptr<TFrmEcrPrgMnt> form;
};

TEST_F(MacroFm, ClickedKeysAreListedInOrderAndOkStoresThemFollowedByZeros) {
  StoreKeys(3, {4, 4, 4, 4, 4});
  auto* detail = Show(3);
  ASSERT_NE(detail, nullptr);
  detail->btnClearClick();
  for (int key : {12, 5, 120}) detail->KeyButton(key)->click();
  EXPECT_EQ(Listed(*detail), QStringList({"12", "5", "120"}));
  KeepPicture(*detail, "TfrmEcrPrgCrs3000MacroFm");
  detail->btnOK->click();
  EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.Texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(Stored(3), Padded({12, 5, 120}));
  EXPECT_EQ(Stored(2), Padded({}));
}

TEST_F(MacroFm, A28thKeystrokeIsRefusedWithItsMessage) {
  auto* detail = Show();
  for (int k = 1; k <= 27; ++k) detail->KeyButton(k)->click();
  EXPECT_TRUE(prompter.shown.isEmpty());
  detail->KeyButton(99)->click();
  EXPECT_EQ(prompter.Texts(), QStringList{"Max is 27 keystrokes"});
  ASSERT_EQ(detail->lstKeys->count(), 27);
  EXPECT_EQ(detail->lstKeys->item(26)->text(), "27");
  detail->btnOK->click();
  QList<int> all;
  for (int k = 1; k <= 27; ++k) all << k;
  EXPECT_EQ(Stored(1), all);
}

// The register stops a macro at its first 0: what follows is never played.
TEST_F(MacroFm, AStoredMacroShowsItsKeysUpToTheFirstZeroAndOkDropsTheRest) {
  StoreKeys(5, {7, 0, 9});
  auto* detail = Show(5);
  EXPECT_EQ(Listed(*detail), QStringList{"7"});
  EXPECT_EQ(detail->edtMacro->text(), "5");
  detail->btnOK->click();
  EXPECT_EQ(Stored(5), Padded({7}));
}

TEST_F(MacroFm, RemoveLastDropsTheLastKeyAndItsFieldAtOnce) {
  StoreKeys(1, {30, 31, 32});
  auto* detail = Show();
  detail->btnRemove->click();
  EXPECT_EQ(Listed(*detail), QStringList({"30", "31"}));
  EXPECT_EQ(InRow(), Padded({30, 31}));
  detail->btnClear->click();
  detail->btnRemove->click(); // nothing left to remove
  EXPECT_TRUE(Listed(*detail).isEmpty());
  EXPECT_EQ(InRow(), Padded({}));
}

TEST_F(MacroFm, ClearListThenCancelLeavesTheStoredMacro) {
  StoreKeys(2, {1, 2, 3});
  auto* detail = Show(2);
  detail->btnClear->click();
  EXPECT_EQ(InRow(), Padded({}));
  detail->btnCancel->click();
  EXPECT_EQ(Stored(2), Padded({1, 2, 3}));
  detail = Show(2);
  EXPECT_EQ(Listed(*detail), QStringList({"1", "2", "3"}));
}

// Coming back to the window beside the grid shows the row again; the keys clicked are in it.
TEST_F(MacroFm, AnotherActivationOrNextKeepsTheKeysClicked) {
  auto* detail = Show();
  detail->KeyButton(8)->click();
  detail->KeyButton(64)->click();
  Activate(*detail);
  EXPECT_EQ(Listed(*detail), QStringList({"8", "64"}));
  StoreKeys(2, {11});
  source->GoTo(1);
  source->Edit();
  detail->btnClearClick();
  detail->KeyButton(9)->click();
  detail->NextButtonClick();
  EXPECT_EQ(detail->edtMacro->text(), "2");
  EXPECT_EQ(Listed(*detail), QStringList{"11"});
  EXPECT_EQ(Stored(1), Padded({9}));
}

// "Macro Number" is the macro's place (1 to 50) and may be changed: a place no other macro
// holds takes it; a place past 50 cannot be typed.
TEST_F(MacroFm, TheMacroNumberIsEditedInItsEditWithinTheRegistersPlaces) {
  source->GoTo(7);
  source->Delete();
  StoreKeys(3, {12, 5});
  auto* detail = Show(3);
  ASSERT_NE(detail, nullptr);
  ASSERT_FALSE(detail->edtMacro->isReadOnly());
  detail->edtMacro->setFocus();
  detail->edtMacro->selectAll();
  QTest::keyClicks(detail->edtMacro, QStringLiteral("51"));
  EXPECT_EQ(detail->edtMacro->text(), "5") << "51 is no place of the register";
  QTest::keyClick(detail->edtMacro, Qt::Key_Backspace);
  QTest::keyClicks(detail->edtMacro, QStringLiteral("7"));
  QTest::keyClick(detail->edtMacro, Qt::Key_Tab);
  detail->btnOK->click();
  TTable check(source->Table().DatabaseName(), source->Table().TableName());
  check.Open();
  ASSERT_TRUE(check.FindKey({7}));
  EXPECT_EQ(check.FieldByName(tEcrPrgCrs3000Macro::KeystrokeField(1)).AsInteger(), 12);
  EXPECT_FALSE(check.FindKey({3}));
}

// A separator never joins the macro number's digits, under a comma or a point: "1,7" and
// "1.7" hold 1 (never 17), and a separator typed over the number selected keeps it.
TEST_F(MacroFm, ASeparatorStopsTheMacroNumbersTyping) {
  const struct {
    QLocale locale;
    const char* typed;
    const char* held;
  } cases[] = {
      {QLocale(QLocale::English, QLocale::UnitedStates), "1,7", "1"},
      {QLocale(QLocale::English, QLocale::UnitedStates), "1.7", "1"},
      {QLocale(QLocale::German, QLocale::Germany), "1,7", "1"},
      {QLocale(QLocale::German, QLocale::Germany), "1.7", "1"},
      {QLocale(QLocale::English, QLocale::UnitedStates), ",5", "3"},
      {QLocale(QLocale::German, QLocale::Germany), ",5", "3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale.name().toStdString() + " " + c.typed);
    const ScopedProgramRegion region(c.locale);
    auto* detail = Show(3);
    ASSERT_NE(detail, nullptr);
    detail->edtMacro->setFocus();
    detail->edtMacro->selectAll();
    QTest::keyClicks(detail->edtMacro, QLatin1String(c.typed));
    EXPECT_EQ(detail->edtMacro->text(), QLatin1String(c.held));
    form.reset();
  }
}

TEST_F(MacroFm, TheKeyboardHasTwelveRowsOfTenKeysNumberedFromTheTopLeft) {
  auto* detail = Show();
  EXPECT_EQ(detail->grpKeyboard->title(), "Keyboard");
  auto* grid = qobject_cast<QGridLayout*>(detail->grpKeyboard->layout());
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(detail->grpKeyboard->findChildren<QPushButton*>().size(), 120);
  const struct {
    int key, row, column;
  } cases[] = {{1, 0, 0}, {10, 0, 9}, {11, 1, 0}, {55, 5, 4}, {111, 11, 0}, {120, 11, 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    QPushButton* button = detail->KeyButton(c.key);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QString::number(c.key));
    int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(grid->indexOf(button), &row, &column, &rowSpan, &columnSpan);
    EXPECT_EQ(row, c.row);
    EXPECT_EQ(column, c.column);
  }
}
} // namespace
