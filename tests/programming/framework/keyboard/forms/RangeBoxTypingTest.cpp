// The range dialogs' spin edits typed into by generated keystrokes, under a comma and under
// a point: a separator never joins the digits typed after it, whatever the keys around it,
// and the range the dialog gives is the number the box shows once it is left. A failing run
// names its seed and its keystrokes.
#include "ShownDateTimes.h"
#include "WholeNumberTyping.h"

#include "programming/framework/keyboard/forms/TKbdRangeBox.h"
#include "programming/framework/keyboard/forms/TKeyFillForm.h"

#include <QApplication>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {
constexpr unsigned kRangeBoxSeed = 40105;

// The first row of "Fill With Key" on the Keyboard program's grid of 10 columns and 12 rows.
TEST(RangeBoxTyping, AFirstRowTypedIsTheRowTheBoxShows) {
  TKeyFillForm dialog;
  dialog.Reset(10, 12);
  dialog.show();
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  QSpinBox* firstRow = dialog.Cells->SpinEdit3;
  WholeNumberTyping::Box box;
  WholeNumberTyping::SpinBoxParts(box, [firstRow] { return firstRow; });
  box.lowest = 1;
  box.highest = 12;
  box.enter = [&](const QString& value) {
    firstRow->setValue(value.toInt());
    firstRow->setFocus(Qt::TabFocusReason);
  };
  box.leave = [&]() -> QString {
    QTest::keyClick(firstRow, Qt::Key_Tab);
    QApplication::processEvents();
    const QString shown = firstRow->text();
    const int stored = dialog.Range().firstRow + 1;
    if (shown != QString::number(stored))
      return QStringLiteral("it showed \"%1\" when it was left and gave row %2").arg(shown).arg(stored);
    return {};
  };
  const auto region = [](const QLocale& locale) { return std::make_shared<ScopedProgramRegion>(locale); };
  EXPECT_EQ(WholeNumberTyping::WalkInLocales(box, kRangeBoxSeed, region), "");
}
} // namespace
