// The X mode window: the keyboard level held to 5 and the price level to 8 when their
// edits are left and again on OK, the edits' limits, and the date order chosen by its
// texts ("1 = MDY" stores 1); no choice keeps the stored order.
#include "model/ModelFixture.h"

#include "platform/engine/TTable.h"
#include "programming/framework/TPrgDataSource.h"
#include "programming/framework/forms/ProgrammingForms.h"
#include "programming/framework/forms/TFrmEcrPrgMntCtrl.h"
#include "programming/tables/forms/macro/MacroForms.h"
#include "programming/tables/macro/tEcrPrgCrs3000XMode.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
// Fixture for the X mode program's maintenance window. The members are built in declaration order,
// so the program exists before the data source opens its table. Helpers type into edits by object
// name, write fields straight into the row, and read back either the row being edited or what was
// posted.
class XModeFm : public ModelFixture {
protected:
  XModeFm() {
    RegisterProgrammingForms();
    RegisterMacroForms();
  }
  // The window and the data source are released before the table is closed, so neither of them
  // outlives the table it works on.
  ~XModeFm() override {
    form.reset();
    source.reset();
    program->CloseTable();
  }
  // Uses the maintenance form class and returns nullptr if the created window is not a
  // TFrmEcrPrgMntCtrl. The WindowActivate event runs the window's activation handling as if the
  // user had come back to it.
  TFrmEcrPrgMntCtrl* Show() {
    form.reset(TFrmEcrPrgMnt::CreateMnt(program->GetMaintFormClass(), nullptr, program.get(), *source));
    auto* window = dynamic_cast<TFrmEcrPrgMntCtrl*>(form.get());
    if (!window) return nullptr;
    window->show();
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(window, &activate);
    return window;
  }
  // Looks a child up by its object name, so the names the tests pass must match the window's
  // object names exactly.
  template <class W>
  W* Control(const char* name) {
    return form->findChild<W*>(QLatin1String(name));
  }
  // Types the text over the edit's text.
  void Type(const char* edit, const QString& text) {
    auto* line = Control<QLineEdit>(edit);
    // Selecting everything first makes the typed keys replace the edit's text instead of being
    // added to it.
    line->selectAll();
    QTest::keyClicks(line, text);
  }
  // Types the text and leaves the edit.
  void Enter(const char* edit, const QString& text) {
    Type(edit, text);
    // Emitting editingFinished runs the window's on-leave check without moving focus to another
    // control.
    Q_EMIT Control<QLineEdit>(edit)->editingFinished();
  }
  // Writes and posts a value before Show, so the window opens on it as a stored value.
  void StoreField(const char* field, int value) {
    source->Edit();
    source->Table().FieldByName(QLatin1String(field)).SetAsInteger(value);
    source->Post();
  }
  QVariant Stored(const char* field) {
    // A second table on the same database reads only what has been posted, not what the window
    // holds in its row, so it shows whether OK stored anything.
    TTable check(source->Table().DatabaseName(), source->Table().TableName());
    check.Open();
    return check.FieldByName(QLatin1String(field)).Value();
  }
  // Reads the data source's own row, which the on-leave checks write to before any OK.
  QVariant InRow(const char* field) { return source->Table().FieldByName(QLatin1String(field)).Value(); }

  std::unique_ptr<tEcrPrgCrs3000XMode> program = tEcrFnct::New<tEcrPrgCrs3000XMode>(nullptr);
  std::unique_ptr<TPrgDataSource> source = std::make_unique<TPrgDataSource>(program->OpenTable());
  std::unique_ptr<TFrmEcrPrgMnt> form;
};

// The limits are inclusive. 7 shows "Max Value is 5" and writes 5 to both the row and the edit,
// while 3, and later 8 for the price level, raise no message.
TEST_F(XModeFm, LevelsAreHeldToTheirLimitsWhenTheirEditIsLeft) {
  ASSERT_NE(Show(), nullptr);
  Enter("edtKeyboardLevel", QStringLiteral("7"));
  EXPECT_EQ(prompter.Texts(), QStringList{"Max Value is 5"});
  EXPECT_EQ(InRow("Keyboard Level").toInt(), 5);
  EXPECT_EQ(Control<QLineEdit>("edtKeyboardLevel")->text(), "5");
  prompter.shown.clear();
  Enter("edtKeyboardLevel", QStringLiteral("3"));
  Enter("edtPriceLevel", QStringLiteral("9"));
  EXPECT_EQ(prompter.Texts(), QStringList{"Max Value is 8"});
  EXPECT_EQ(InRow("Price Level").toInt(), 8);
  EXPECT_EQ(InRow("Keyboard Level").toInt(), 3);
  prompter.shown.clear();
  Enter("edtPriceLevel", QStringLiteral("8"));
  EXPECT_TRUE(prompter.shown.isEmpty());
}

// A level typed and not left is checked by OK all the same: it is never stored out of range.
TEST_F(XModeFm, OkChecksBothLevelsAgain) {
  auto* window = Show();
  Type("edtKeyboardLevel", QStringLiteral("9"));
  Type("edtPriceLevel", QStringLiteral("9"));
  // The first OK shows both messages, keyboard level first, and holds the values to their limits.
  // The second OK then stores 5 and 8.
  window->btnOK->click();
  EXPECT_EQ(prompter.Texts(), QStringList({"Max Value is 5", "Max Value is 8"}));
  window->btnOK->click();
  EXPECT_EQ(Stored("Keyboard Level").toInt(), 5);
  EXPECT_EQ(Stored("Price Level").toInt(), 8);
}

// Each edit takes the window's number of characters; a wider stored value shows whole.
TEST_F(XModeFm, TheEditsTakeTheWindowsNumberOfCharacters) {
  // The stored password has five digits, yet the edit takes only four when typed into (98765
  // becomes 9876). The stored value still shows whole.
  StoreField("System Password", 12345);
  Show();
  const struct {
    const char* edit;
    int most;
  } cases[] = {{"edtKeyboardLevel", 1}, {"edtPriceLevel", 1}, {"edtSetDayShift", 2}};
  for (const auto& c : cases) EXPECT_EQ(Control<QLineEdit>(c.edit)->maxLength(), c.most) << c.edit;
  auto* password = Control<QLineEdit>("edtSystemPassword");
  EXPECT_EQ(password->text(), QStringLiteral("12345"));
  password->setFocus();
  password->selectAll();
  QTest::keyClicks(password, QStringLiteral("98765"));
  EXPECT_EQ(password->text(), QStringLiteral("9876"));
  // TB_FORMS_PNG_DIR=folder keeps a picture of the window there, to look at.
  if (const QString folder = qEnvironmentVariable("TB_FORMS_PNG_DIR"); !folder.isEmpty()) {
    QDir().mkpath(folder);
    form->grab().save(QDir(folder).filePath(QStringLiteral("TFmEcrPrgCrs3000XMode.png")));
  }
  EXPECT_EQ(Control<QComboBox>("cbxDateOrder")->count(), 3);
}

TEST_F(XModeFm, TheDateOrderIsChosenByItsText) {
  StoreField("Date Order", 2);
  auto* window = Show();
  auto* order = Control<QComboBox>("cbxDateOrder");
  EXPECT_EQ(order->currentText(), "2 = DMY");
  // setCurrentIndex alone does not emit activated, so the signal is sent by hand to act as the
  // user's choice. Stored orders are index plus one: 2 shows at index 1, and index 2 stores 3.
  order->setCurrentIndex(2);
  Q_EMIT order->activated(2);
  window->btnOK->click();
  EXPECT_EQ(Stored("Date Order").toInt(), 3);
}

TEST_F(XModeFm, AStoredOrderOfNoItemShowsNoChoiceAndOkKeepsIt) {
  // Neither 0 nor 7 names an item, so the combo shows index -1. Each round reopens the window
  // after storing.
  for (const int stored : {0, 7}) {
    SCOPED_TRACE(stored);
    StoreField("Date Order", stored);
    auto* window = Show();
    EXPECT_EQ(Control<QComboBox>("cbxDateOrder")->currentIndex(), -1);
    window->btnOK->click();
    EXPECT_EQ(Stored("Date Order").toInt(), stored);
  }
}

TEST_F(XModeFm, OkStoresThePasswordAndDayShift) {
  auto* window = Show();
  Enter("edtSystemPassword", QStringLiteral("4321"));
  Enter("edtSetDayShift", QStringLiteral("12"));
  window->btnOK->click();
  EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.Texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(Stored("System Password").toInt(), 4321);
  EXPECT_EQ(Stored("Set Day Shift").toInt(), 12);
}
} // namespace
