// Cell hints: shown just below the cell under the mouse, nothing for a cell without one.
#include "GridTestSupport.h"

#include <QHelpEvent>
#include <QLabel>
#include <QToolTip>
#include <memory>

namespace {
using namespace liststest;

// Asks the grid for a tool tip at the middle of a cell, as the platform does when the mouse
// rests there.
void RestOn(TStringAlignGrid* grid, int col, int row) {
  const QPoint pos = grid->CellRect(col, row).center();
  // The help event carries both the viewport position and the same point in screen coordinates, as
  // a real tool tip request does.
  QHelpEvent help(QEvent::ToolTip, pos, grid->viewport()->mapToGlobal(pos));
  QApplication::sendEvent(grid->viewport(), &help);
}

// Finds the hint label by its object name among the grid's children. The result is null when no
// such child exists, and the callers dereference it.
QLabel* HintOf(TStringAlignGrid* grid) { return grid->findChild<QLabel*>(QStringLiteral("CellHint")); }

TEST(AlignGridHints, TheHintShowsAtTheCellsLeftEdgeSixPixelsBelowIt) {
  GridForm form;
  form.grid->Model().SetHintCell(2, 2, QStringLiteral("Two, two"));
  form.Show();
  RestOn(form.grid, 2, 2);
  QLabel* hint = HintOf(form.grid);
  ASSERT_NE(hint, nullptr);
  ASSERT_TRUE(hint->isVisible());
  EXPECT_EQ(hint->text(), QStringLiteral("Two, two"));
  const QRect cell = form.grid->CellRect(2, 2);
  // The expected position is the cell's left edge, at cell top plus cell height plus 6, mapped to
  // the screen.
  EXPECT_EQ(hint->pos(), form.grid->viewport()->mapToGlobal(QPoint(cell.left(), cell.top() + cell.height() + 6)));

  QTest::mouseMove(form.grid->viewport(), form.grid->CellRect(3, 2).center());
  EXPECT_FALSE(hint->isVisible()) << "the mouse left the cell";
}

TEST(AlignGridHints, ACellWithoutAHintShowsNothingNotEvenTheGridsOwnToolTip) {
  GridForm form;
  form.grid->setToolTip(QStringLiteral("The grid's own"));
  form.grid->viewport()->setToolTip(QStringLiteral("The grid's own"));
  form.Show();
  RestOn(form.grid, 1, 1);
  // Although the grid and its viewport both have a tool tip, a cell without a hint shows neither
  // that tool tip nor the hint.
  EXPECT_FALSE(HintOf(form.grid)->isVisible());
  EXPECT_FALSE(QToolTip::isVisible());

  form.grid->SetShowCellHints(false);
  form.grid->Model().SetHintCell(1, 1, QStringLiteral("cell"));
  RestOn(form.grid, 1, 1);
  EXPECT_FALSE(HintOf(form.grid)->isVisible()) << "cell hints are off";
  // With cell hints off, the request falls through to the viewport's own tool tip, even though the
  // cell now has a hint.
  EXPECT_EQ(QToolTip::text(), QStringLiteral("The grid's own"));
  QToolTip::hideText();
}

TEST(AlignGridHints, DestroyingOneOfTwoGridsKeepsTheOthersHints) {
  Form form(QSize(700, 300));
  // The unique_ptr owns the first grid, so reset() destroys it partway through; the second grid's
  // hint must still show and be placed the same way.
  auto first = std::make_unique<TStringAlignGrid>(&form);
  auto* second = new TStringAlignGrid(&form);
  second->move(350, 0);
  for (TStringAlignGrid* grid : {first.get(), second}) {
    grid->resize(330, 200);
    grid->Model().SetHintCell(1, 1, QStringLiteral("hint"));
  }
  form.Show();
  RestOn(first.get(), 1, 1);
  EXPECT_TRUE(HintOf(first.get())->isVisible());
  first.reset();
  RestOn(second, 1, 1);
  ASSERT_TRUE(HintOf(second)->isVisible());
  const QRect cell = second->CellRect(1, 1);
  EXPECT_EQ(HintOf(second)->pos(), second->viewport()->mapToGlobal(QPoint(cell.left(), cell.top() + cell.height() + 6)));
}
} // namespace
