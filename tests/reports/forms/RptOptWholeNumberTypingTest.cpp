// The poll options' register boxes typed into by generated keystrokes, under a comma and
// under a point: a separator never joins the digits typed after it ("1.2" is no register
// 12), whatever the keys around it, and Accept stores the register the box shows, or the
// box refuses a number that is none with the reason. A failing run names its seed and its
// keystrokes.
#include "RptOptFixture.h"
#include "ShownDateTimes.h"
#include "WholeNumberTyping.h"

namespace rptopttest {
namespace {
constexpr unsigned kRegisterTypingSeed = 30105;

using RptOptWholeNumberTyping = RptOptTest;

TEST_F(RptOptWholeNumberTyping, APictureBox) {
  TWdgNumericField* field = nullptr;
  WholeNumberTyping::Box box;
  box.enter = [&](const QString& value) {
    if (dialog) dialog->reject();
    SetParams(*report, {0, 0, int(value.toInt()), 24, 0, 0});
    Open(QStringLiteral("TfmEcrRptOptCrs3000"));
    field = Control<TWdgNumericField>("WdgNFromReg");
    ASSERT_NE(field, nullptr);
    field->setFocus(Qt::TabFocusReason);
    RunQueued();
    sink.boxes.clear();
  };
  box.keys = [&]() -> QWidget* { return field; };
  box.shown = [&] { return field->text().trimmed(); };
  box.allSelected = [&] { return !field->text().trimmed().isEmpty() && field->selectedText() == field->text(); };
  box.onText = [](QWidget& widget) { return QPoint(widget.width() - 8, widget.height() / 2); };
  box.leave = [&]() -> QString {
    if (QApplication::focusWidget() != field) return QStringLiteral("the box lost the cursor");
    const QString shown = field->text().trimmed();
    QTest::keyClick(field, Qt::Key_Tab);
    RunQueued();
    bool whole = false;
    const int number = shown.toInt(&whole);
    if (!sink.boxes.empty()) {
      if (whole && number >= 0 && number <= 99)
        return QStringLiteral("it refused \"%1\": %2").arg(shown, sink.Texts().join(u' '));
      return {};
    }
    Click("btnAccept");
    if (dialog->result() != QDialog::Accepted) return QStringLiteral("Accept did not close the window");
    if (!whole || report->GetIntParam(3) != number)
      return QStringLiteral("it showed \"%1\" when it was left and stored %2").arg(shown).arg(report->GetIntParam(3));
    return {};
  };
  std::string faults;
  for (const QLocale& locale : {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::English, QLocale::UnitedStates)}) {
    const ScopedProgramRegion region(locale);
    for (const std::string& fault : WholeNumberTyping::Walk(box, kRegisterTypingSeed, 60, 12))
      faults += locale.name().toStdString() + ": " + fault + "\n";
  }
  EXPECT_EQ(faults, "");
}
} // namespace
} // namespace rptopttest
