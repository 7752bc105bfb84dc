// Every maintenance window of every program a register sends and takes, opened on rows at
// the top of their fields' places (all nines, a byte's 255, full texts, every bit; or the
// register's FF FF in every two-byte number and its FF in every one-byte unsigned one, a
// function key's parameters all FF; or every BCD number at bytes whose digit nibbles are
// above 9), every edit showing its value whole, the cursor passed through every edit with
// Tab, and left with OK without a change: no message, no edit keeps the cursor or changes
// its text, and the program goes back to the register with the very bytes it came with.
#include "EditsWalk.h"
#include "RegisterMaxima.h"
#include "TablesFixture.h"

#include "model/tEcr.h"
#include "platform/sys/Exception.h"
#include "programming/framework/TPrgDataSource.h"
#include "programming/framework/forms/ProgrammingForms.h"
#include "programming/framework/forms/TFrmEcrPrgMnt.h"
#include "programming/framework/forms/TFrmEcrPrgMntGrd.h"
#include "programming/tables/forms/FunctionKeyForms.h"
#include "programming/tables/forms/TFrmFuncKeyEditor.h"
#include "programming/tables/forms/TableWindows.h"
#include "programming/tables/functionkeys/FunctionKeyCatalogue.h"
#include "programming/tables/plu/PluReplaceState.h"
#include "store/streaming/StreamRegistry.h"

#include <QApplication>
#include <QPushButton>
#include <QSet>
#include <QTest>

namespace {
using RegisterMaxima::Pass;

class WindowsAtRegisterMaxima : public TablesFixture {
protected:
  WindowsAtRegisterMaxima() {
    RegisterTableWindows();
    RegisterProgrammingForms();
    RegisterFunctionKeyForms();
    // What a renumbering of another test left: the PLU Replace of the table set "Default"
    // taken by a register outside any machine, as these drivers are.
    const std::unique_ptr<tEcr> any = tEcr::New(ClassByName(QStringLiteral("tEcrCrs3000V0302")));
    PluReplaceState::Clear(*any->FindPrgByClass(QStringLiteral("tEcrPrgCrs3000PLUReplace")));
  }

  // OK on the window, shown as the user sees it, once the cursor passed through its edits.
  static void PressOk(TFrmEcrPrgMnt& form, const QString& name) {
    form.show();
    form.activateWindow();
    (void)QTest::qWaitForWindowActive(&form);
    QApplication::processEvents();
    // Every edit shows its value whole, and the cursor passes through it changing nothing.
    EXPECT_EQ(EditsWalk::NotWhole(form), "") << name.toStdString();
    EXPECT_EQ(EditsWalk::TooNarrow(form), "") << name.toStdString();
    EXPECT_EQ(EditsWalk::Faults(EditsWalk::TabThrough(form)), "") << name.toStdString();
    auto* ok = form.findChild<QPushButton*>(QStringLiteral("btnOK"));
    ASSERT_NE(ok, nullptr) << name.toStdString() << " has no OK";
    ok->click();
    QApplication::processEvents();
    form.hide();
  }

  static std::unique_ptr<TFrmEcrPrgMnt> Window(const QString& name, tEcrPrg& program, TPrgDataSource& source) {
    std::unique_ptr<TFrmEcrPrgMnt> form(TFrmEcrPrgMnt::CreateMnt(name, nullptr, &program, source));
    EXPECT_NE(form, nullptr) << name.toStdString() << " is not registered";
    return form;
  }

  // The program's windows as the user reaches them: a one-record window itself; a grid's
  // detail window on each of its first rows (a grid without one takes no OK); the function
  // keys' editor of every pattern, on the first key of it.
  static void OkEveryWindow(tEcrPrg& program) {
    TPrgDataSource source(program.OpenTable());
    if (program.ClassName() == QLatin1String("tEcrPrgCrs3000FnctKys")) return OkEveryKeyEditor(program, source);
    const std::unique_ptr<TFrmEcrPrgMnt> maint = Window(program.GetMaintFormClass(), program, source);
    if (!maint) return;
    if (!dynamic_cast<TFrmEcrPrgMntGrd*>(maint.get())) return PressOk(*maint, program.GetMaintFormClass());
    if (program.GetDetailFormClass().isEmpty()) return;
    const std::unique_ptr<TFrmEcrPrgMnt> detail = Window(program.GetDetailFormClass(), program, source);
    if (!detail) return;
    for (int row = 1; row <= std::min(source.RecordCount(), 3); ++row) {
      source.GoTo(row);
      PressOk(*detail, program.GetDetailFormClass());
    }
  }

  static void OkEveryKeyEditor(tEcrPrg& program, TPrgDataSource& source) {
    QSet<int> patterns;
    for (const FunctionKey& key : FunctionKeyCatalogue::Entries()) {
      if (patterns.contains(key.Pattern)) continue;
      patterns.insert(key.Pattern);
      const QString name = QStringLiteral("TfrmEcrPrgCrs3000FuncKeysPattern%1").arg(key.Pattern);
      SCOPED_TRACE(name.toStdString() + " on key " + std::to_string(key.KeyNumber));
      const std::unique_ptr<TFrmEcrPrgMnt> editor = Window(name, program, source);
      if (auto* keyEditor = dynamic_cast<TFrmFuncKeyEditor*>(editor.get())) {
        keyEditor->Tag = key.KeyNumber;
        PressOk(*keyEditor, name);
      }
    }
  }

  void OkEveryProgram(Pass pass);
};
} // namespace

// Every program's windows on rows filled by the pass: each edit shows its value whole, the
// cursor passes through every edit changing nothing, and OK leaves the bytes received.
void WindowsAtRegisterMaxima::OkEveryProgram(Pass pass) {
  int opened = 0;
  RegisterMaxima::EachMaintainedProgram([&](tEcrPrg& program, tEcrPrg& head, const std::string& name) {
    ++opened;
    SCOPED_TRACE(name + ", " + RegisterMaxima::PassName(pass));
    QList<QByteArray> sent, again;
    try {
      for (tEcrPrg* table : RegisterMaxima::Chain(head)) RegisterMaxima::Fill(*table, pass);
      sent = SendAndReceive(head);
      prompter.shown.clear();
      OkEveryWindow(program);
      program.CloseTable();
      again = Send(head);
    } catch (const std::exception& e) {
      ADD_FAILURE() << ExceptionMessage(e).toStdString();
      return;
    }
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(RegisterMaxima::BlocksDiffer(again, sent), "");
  });
  EXPECT_GE(opened, 40);
}

TEST_F(WindowsAtRegisterMaxima, OkWithoutAChangeSendsTheNinesReceived) { OkEveryProgram(Pass::Nines); }

TEST_F(WindowsAtRegisterMaxima, OkWithoutAChangeSendsTheFFsReceived) { OkEveryProgram(Pass::FFFF); }

TEST_F(WindowsAtRegisterMaxima, OkWithoutAChangeSendsTheOddDigitsReceived) { OkEveryProgram(Pass::Odd); }
