// The keyboard programs' window: five level buttons over the one-record window's buttons;
// a level button hands its level to the keyboard editor (a double here) and stores what
// comes back; OK closes. Without the editor the user is told so and nothing changes.
#include "model/ModelFixture.h"

#include "model/EcrForms.h"
#include "platform/engine/TTable.h"
#include "platform/sys/FormRegistry.h"
#include "programming/framework/KbdEditRequest.h"
#include "programming/framework/TPrgDataSource.h"
#include "programming/framework/forms/ProgrammingForms.h"
#include "programming/tables/forms/TableWindows.h"
#include "programming/tables/forms/keyboard/TfrmEcrPrgCrs3000KbdLayout.h"
#include "programming/tables/keyboard/tEcrPrgCrs3000KbdLayout.h"
#include "store/streaming/StreamRegistry.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTest>

namespace {
// Each test gets a driver of class tEcrCrs3000V0302 whose keyboard program the window is opened
// on; the window and its data source are kept so that they can be torn down before the table
// closes.
class KbdLayoutForm : public ModelFixture {
protected:
  KbdLayoutForm() {
    RegisterTableWindows();
    RegisterProgrammingForms();
  }
  // The window goes before the data source it was created over, and the table is closed last;
  // program stays null when Show never ran.
  ~KbdLayoutForm() override {
    form.reset();
    source.reset();
    if (program) program->CloseTable();
  }
  // Returns null when the program's maintenance class is not the keyboard window, so tests can
  // ASSERT on it.
  TfrmEcrPrgCrs3000KbdLayout* Show(tEcrPrg& prg) {
    program = &prg;
    source = std::make_unique<TPrgDataSource>(prg.OpenTable());
    form.reset(TFrmEcrPrgMnt::CreateMnt(prg.GetMaintFormClass(), nullptr, &prg, *source));
    auto* window = dynamic_cast<TfrmEcrPrgCrs3000KbdLayout*>(form.get());
    if (!window) return nullptr;
    window->show();
    QEvent activate(QEvent::WindowActivate);
    // Sent directly so the window's activation handling runs without a window manager having to
    // activate it.
    QApplication::sendEvent(window, &activate);
    KeepPicture(*window);
    return window;
  }
  // TB_FORMS_PNG_DIR=folder keeps a picture of the window there, to look at.
  static void KeepPicture(QWidget& window) {
    // The file name is fixed, so each shown window overwrites the last picture.
    const QString folder = qEnvironmentVariable("TB_FORMS_PNG_DIR");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    window.grab().save(QDir(folder).filePath(QStringLiteral("TfrmEcrPrgCrs3000KbdLayout.png")));
  }
  // Assumes the driver has this program; the result of FindPrgByClass is not checked.
  tEcrPrg& Keyboard() { return *driver->FindPrgByClass(QStringLiteral("tEcrPrgCrs3000Kbrd")); }
  void Click(const char* button) { QTest::mouseClick(form->findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton); }
  // A field of a key as stored, read through a cursor of its own.
  QVariant Stored(int level, int key, const char* field) {
    // A cursor of its own, so that reading neither moves the window's row nor ends its edit; a
    // missing key gives an invalid QVariant, which tests check with isValid.
    TTable check(source->Table().DatabaseName(), source->Table().TableName());
    check.Open();
    return check.FindKey({level, key}) ? check.FieldByName(QLatin1String(field)).Value() : QVariant();
  }

  std::unique_ptr<tEcr> driver = tEcr::New(ClassByName(QStringLiteral("tEcrCrs3000V0302")));
  tEcrPrg* program = nullptr;
  std::unique_ptr<TPrgDataSource> source;
  std::unique_ptr<TFrmEcrPrgMnt> form;
};
} // namespace

TEST_F(KbdLayoutForm, TheWindowHasFiveLevelButtonsAndTheControlPanelUnderTheProgramsName) {
  TfrmEcrPrgCrs3000KbdLayout* window = Show(Keyboard());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), "Keyboard");
  for (int level = 1; level <= 5; ++level) {
    auto* button = window->findChild<QPushButton*>(QStringLiteral("btnLevel%1").arg(level));
    ASSERT_NE(button, nullptr) << level;
    EXPECT_EQ(button->text(), QStringLiteral("Level %1").arg(level));
    EXPECT_TRUE(button->isVisible());
  }
  for (const char* name : {"PnlCtrl", "btnOK", "btnCancel", "btnExport", "btnImport", "btnPrint", "btnHelp"})
    EXPECT_NE(window->findChild<QWidget*>(QLatin1String(name)), nullptr) << name;
  // The maintenance window of both keyboard programs.
  EXPECT_TRUE(FormRegistry::Has<PrgMaintRequest>(QStringLiteral("TfrmEcrPrgCrs3000KbdLayout")));
  // Both keyboard programs name the same maintenance window class.
  EXPECT_EQ(tEcrFnct::New<tEcrPrgCrs3000KbdLayout>(nullptr)->GetMaintFormClass(), "TfrmEcrPrgCrs3000KbdLayout");
}

TEST_F(KbdLayoutForm, ALevelButtonEditsItsLevelAndTheEditorsCloseIsStored) {
  {
    // Key 1 of level 3 is given value 77 and the table is closed, so Show opens it afresh and the
    // editor's first button reflects that value.
    TTable& table = Keyboard().OpenTable();
    ASSERT_TRUE(table.FindKey({3, 1}));
    table.Edit();
    table.FieldByName(QStringLiteral("Value")).SetAsInteger(77);
    table.Post();
    Keyboard().CloseTable();
  }
  ASSERT_NE(Show(Keyboard()), nullptr);
  ASSERT_TRUE(source->Editing()); // the window keeps its row in edit mode
  KbdEditRequest shown;
  // The handler copies the request it is given, then titles buttons[1], which is key 2, before
  // returning 1.
  ScopedForm<KbdEditRequest> editor([&](KbdEditRequest& request) {
    shown = request;
    request.buttons[1].props.title = QStringLiteral("HELLO");
    return 1;
  });
  Click("btnLevel3");
  EXPECT_TRUE(prompter.Texts().isEmpty()) << prompter.Texts().join(' ').toStdString();
  // A level is handed over as 120 buttons, key 1 at index 0 through key 120 at index 119.
  ASSERT_EQ(shown.buttons.size(), 120);
  EXPECT_EQ(shown.buttons[0].name, "PLU 77 (not in table)");
  EXPECT_EQ(shown.buttons[119].name, "Cash 1");
  EXPECT_EQ(Stored(3, 2, "Title"), "HELLO");
  EXPECT_EQ(Stored(3, 1, "Value"), 77);
  // Levels 2 and 4 hold no title at key 2, so only the clicked level was written.
  EXPECT_FALSE(Stored(2, 2, "Title").isValid());
  EXPECT_FALSE(Stored(4, 2, "Title").isValid());

  // OK accepts the window and the title written by the editor is still stored.
  Click("btnOK");
  EXPECT_EQ(form->result(), QDialog::Accepted);
  EXPECT_EQ(Stored(3, 2, "Title"), "HELLO");
}

TEST_F(KbdLayoutForm, TheKeyboardLayoutProgramsLevelsCarryItsOwnFontSize) {
  // Created with the driver as owner; the test itself destroys the window and source, closes this
  // program's table and clears program so the destructor does not close it again.
  auto layout = tEcrFnct::New<tEcrPrgCrs3000KbdLayout>(driver.get());
  TfrmEcrPrgCrs3000KbdLayout* window = Show(*layout);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), "Keyboard Layout");
  KbdEditRequest shown;
  ScopedForm<KbdEditRequest> editor([&](KbdEditRequest& request) {
    shown = request;
    return 1;
  });
  Click("btnLevel5");
  ASSERT_EQ(shown.buttons.size(), 120);
  // Index 49 is key 50 of level 5.
  EXPECT_EQ(shown.buttons[49].name, "Keyboard Level 5");
  EXPECT_EQ(shown.buttons[49].props.font.size, 10);
  form.reset();
  source.reset();
  layout->CloseTable();
  program = nullptr;
}

TEST_F(KbdLayoutForm, WithoutTheEditorTheUserIsToldAndNothingChanges) {
  // No KbdEditRequest handler is registered here, so the level button has no editor to call.
  ASSERT_FALSE(FormRegistry::Has<KbdEditRequest>());
  ASSERT_NE(Show(Keyboard()), nullptr);
  Click("btnLevel1");
  EXPECT_EQ(prompter.Texts(), QStringList{"Form not available: TKeyboard"});
  EXPECT_FALSE(Stored(1, 1, "Title").isValid());
  // Key 120 of level 1 keeps its stored value, so nothing was written.
  EXPECT_EQ(Stored(1, 120, "Value"), 113);
}
