/*
 * Checks how the aligned grid paints cells and reacts to the mouse and keys. The painting tests
 * cover fill colours, text split at carriage returns, left, right and centred text offsets,
 * clipping, selection and focus colours, a font for one cell, and the OnDrawCell hook. The layout
 * tests cover hit testing, column sizing and moving, and scrolling. Each test sets cell attributes
 * through the grid or its Model(), usually puts the current cell on a cell away from the ones
 * under test so the selection colour does not cover them, shows the form, then reads pixels back.
 * The layout numbers take columns 60 pixels wide plus a 1-pixel line, so column c starts at 61*c,
 * and rows 25 pixels apart.
 */
#include "GridTestSupport.h"

#include <QFontMetrics>
#include <QPainter>
#include <QScrollBar>

namespace {
using namespace liststest;
// White is the fill expected for unselected scrollable cells; the green is deliberately not full
// intensity.
const QColor kWhite(255, 255, 255), kRed(255, 0, 0), kBlue(0, 0, 255), kYellow(255, 255, 0), kGreen(0, 160, 0);

TEST(AlignGridPaint, SetColorCellFillsThatCellOnly) {
  GridForm form;
  form.grid->SetFixedColor(QColor(200, 200, 200));
  form.grid->SetColorCell(2, 2, kYellow);
  form.grid->SetColorCell(0, 3, kBlue);
  form.grid->FocusCell(3, 3); // keep the selection away
  form.Show();
  EXPECT_EQ(form.Fill(2, 2), kYellow);
  EXPECT_EQ(form.Fill(1, 2), kWhite);
  EXPECT_EQ(form.Fill(2, 1), kWhite);
  EXPECT_EQ(form.Fill(0, 3), kBlue) << "a fixed cell too";
  EXPECT_EQ(form.Fill(0, 2), QColor(200, 200, 200));
}

struct LinesCase {
  const char* text;
  int lines;
};

TEST(AlignGridPaint, TextIsSplitAtCarriageReturnsEachLineOneTextHeightBelowTheLast) {
  // "\r\n" and a lone "\r" both start a new line. A trailing break gives one band only, since the
  // empty line after it draws no ink.
  const LinesCase cases[] = {{"A\r\nB", 2}, {"A\rB", 2}, {"A\r", 1}, {"A\r\n", 1}, {"A\r\nB\r\nC", 3}, {"A", 1}};
  for (const auto& c : cases) {
    GridForm form;
    // Row 1 is made 70 pixels tall so that three lines of text fit inside the cell.
    form.grid->SetRowHeights(1, 70);
    form.Fit();
    form.grid->SetCells(1, 1, QString::fromLatin1(c.text));
    form.grid->FocusCell(3, 3);
    form.Show();
    const QRect cell = form.grid->CellRect(1, 1);
    // The first row of each run of inked rows is the top of one line of text; the gap between
    // those tops must be exactly one font height.
    const std::vector<int> bands = BandStarts(InkRows(form.Shot(), cell, kWhite));
    ASSERT_EQ(int(bands.size()), c.lines) << c.text;
    const int height = QFontMetrics(form.grid->CellFont(1, 1).Font()).height();
    for (std::size_t i = 1; i < bands.size(); ++i) EXPECT_EQ(bands[i] - bands[i - 1], height) << c.text;
    EXPECT_GE(bands[0], cell.top() + 2) << "the first line starts 2 pixels down";
    EXPECT_LT(bands[0], cell.top() + 2 + height);
  }
}

TEST(AlignGridPaint, TextSitsTwoPixelsInFromTheLeftOrRightOrCentred) {
  GridForm form;
  for (int row = 1; row <= 3; ++row) form.grid->SetCells(2, row, QStringLiteral("H"));
  form.grid->Model().SetAlignCell(2, 1, TMyAlign::alLeft);
  form.grid->Model().SetAlignCell(2, 2, TMyAlign::alRight);
  form.grid->Model().SetAlignCell(2, 3, TMyAlign::alCenter);
  form.grid->FocusCell(1, 1);
  form.Show();
  const QImage image = form.Shot();
  const QRect left = form.grid->CellRect(2, 1), right = form.grid->CellRect(2, 2), centre = form.grid->CellRect(2, 3);
  const auto ink = [&](const QRect& r) { return InkColumns(image, r, kWhite); };
  ASSERT_FALSE(ink(left).empty());
  // Left-aligned ink starts 2 to 4 pixels in from the cell's left edge.
  EXPECT_GE(ink(left).front(), left.left() + 2);
  EXPECT_LE(ink(left).front(), left.left() + 4);
  // right.left() + right.width() - 1 is the cell's last pixel column, so the last ink must fall 2
  // to 5 pixels in from it.
  EXPECT_LE(ink(right).back(), right.left() + right.width() - 3);
  EXPECT_GE(ink(right).back(), right.left() + right.width() - 6);
  const int middle = (ink(centre).front() + ink(centre).back()) / 2;
  EXPECT_NEAR(middle, centre.left() + centre.width() / 2, 2);
}

TEST(AlignGridPaint, AFixedCellFollowsFixedAlignColAndAScrollableCellAlignCol) {
  GridForm form;
  form.grid->SetFixedColor(kWhite);
  form.grid->SetCells(2, 0, QStringLiteral("H"));
  form.grid->SetCells(2, 1, QStringLiteral("H"));
  form.grid->Model().SetAlignCol(2, TMyAlign::alRight);
  form.grid->FocusCell(3, 3);
  form.Show();
  QImage image = form.Shot();
  const QRect fixed = form.grid->CellRect(2, 0), plain = form.grid->CellRect(2, 1);
  // Row 0 ignores AlignCol, so its text stays within 4 pixels of the left edge. In a 60-pixel
  // cell, ink starting 40 or more pixels in means the text sits at the right.
  EXPECT_LE(InkColumns(image, fixed, kWhite).front(), fixed.left() + 4) << "fixed: still left";
  EXPECT_GE(InkColumns(image, plain, kWhite).front(), plain.left() + 40) << "scrollable: right";

  form.grid->Model().SetFixedAlignCol(2, TMyAlign::alRight);
  image = form.Shot();
  EXPECT_GE(InkColumns(image, fixed, kWhite).front(), fixed.left() + 40);
}

TEST(AlignGridPaint, CentredTextWiderThanItsCellIsClippedOnBothSides) {
  GridForm form;
  form.grid->SetCells(2, 2, QStringLiteral("WWWWWWWWWWWWWWWWWWWW"));
  form.grid->Model().SetAlignCell(2, 2, TMyAlign::alCenter);
  form.grid->FocusCell(3, 3);
  form.Show();
  const QImage image = form.Shot();
  const QRect cell = form.grid->CellRect(2, 2);
  // The scan is widened by one cell width on each side to catch any spill into the neighbours.
  const std::vector<int> ink = InkColumns(image, cell.adjusted(-cell.width(), 0, cell.width(), 0), kWhite);
  ASSERT_FALSE(ink.empty());
  // Ink fills the cell to both edges, and the neighbours (apart from the lines) stay white.
  EXPECT_EQ(ink.front(), form.grid->CellRect(1, 2).left() + 60) << "the line left of the cell";
  // A one-pixel strip at each edge of the cell carries ink, so the clipped text reaches both
  // edges.
  EXPECT_TRUE(InkRows(image, QRect(cell.left(), cell.top(), 1, cell.height()), kWhite).size() > 0);
  EXPECT_TRUE(InkRows(image, QRect(cell.right(), cell.top(), 1, cell.height()), kWhite).size() > 0);
  EXPECT_TRUE(InkColumns(image, form.grid->CellRect(1, 2), kWhite).empty());
  EXPECT_TRUE(InkColumns(image, form.grid->CellRect(3, 2), kWhite).empty());
}

TEST(AlignGridPaint, SelectedCellsTakeTheirSelectionColourAndTheSelectedFontColour) {
  GridForm form;
  form.grid->SetSelectedCellColor(kYellow);
  form.grid->SetSelectedFontColor(kRed);
  form.grid->Model().SetSelectedColorCell(2, 2, kGreen);
  form.grid->SetCells(1, 1, QStringLiteral("MMM"));
  form.grid->SetCells(3, 3, QStringLiteral("MMM"));
  form.grid->FocusCell(1, 1);
  // Passing false extends the selection from (1,1) instead of moving it, which gives the 2 by 2
  // range checked below. (2,2) takes its own selection colour from the model instead of the shared
  // one.
  form.grid->FocusCell(2, 2, false); // a range of four cells
  form.Show();
  // The focus is taken away before the checks, because a focused current cell is left
  // unhighlighted unless goDrawFocusSelected is set.
  form.grid->clearFocus();
  EXPECT_EQ(form.grid->Selection(), QRect(QPoint(1, 1), QPoint(2, 2)));
  EXPECT_EQ(form.Fill(1, 1), kYellow);
  EXPECT_EQ(form.Fill(2, 1), kYellow);
  EXPECT_EQ(form.Fill(2, 2), kGreen);
  EXPECT_EQ(form.Fill(3, 3), kWhite);
  EXPECT_TRUE(HasRed(form.Shot(), form.grid->CellRect(1, 1)));
  EXPECT_FALSE(HasRed(form.Shot(), form.grid->CellRect(3, 3)));

  form.grid->SetDrawSelection(false);
  EXPECT_EQ(form.Fill(1, 1), kWhite);
}

TEST(AlignGridPaint, TheFocusedCurrentCellIsNotHighlightedUnlessAskedTo) {
  GridForm form;
  form.grid->SetSelectedCellColor(kYellow);
  form.grid->FocusCell(2, 2);
  form.Show();
  form.grid->setFocus();
  // (2,2) is current and focused, so it stays white until goDrawFocusSelected is set.
  EXPECT_EQ(form.Fill(2, 2), kWhite);
  form.grid->SetOptions(form.grid->Options() | goDrawFocusSelected);
  EXPECT_EQ(form.Fill(2, 2), kYellow);
}

TEST(AlignGridPaint, ACellFontOfItsOwnColoursOnlyThatCell) {
  GridForm form;
  form.grid->SetCells(0, 0, QStringLiteral("Sun"));
  form.grid->SetCells(1, 0, QStringLiteral("Mon"));
  form.grid->GetFontCell(0, 0).SetColor(kRed);
  form.Show();
  EXPECT_TRUE(HasRed(form.Shot(), form.grid->CellRect(0, 0)));
  EXPECT_FALSE(HasRed(form.Shot(), form.grid->CellRect(1, 0)));
}

TEST(AlignGridPaint, OnDrawCellRunsAfterTheGridAndAloneWithoutDefaultDrawing) {
  GridForm form;
  form.grid->SetColorCell(2, 2, kYellow);
  form.grid->FocusCell(3, 3);
  std::vector<QPoint> drawn;
  form.grid->OnDrawCell = [&](TStringAlignGrid*, int col, int row, QPainter& painter, const QRect& rect, TGridDrawState) {
    drawn.emplace_back(col, row);
    if (col == 1 && row == 1) painter.fillRect(rect, kBlue);
  };
  form.Show();
  // OnDrawCell runs after the grid's own painting, so its blue on (1,1) wins, while (2,2), which
  // it leaves alone, keeps its yellow fill.
  EXPECT_EQ(form.Fill(1, 1), kBlue);
  EXPECT_EQ(form.Fill(2, 2), kYellow);
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), QPoint(2, 2)), drawn.end()) << "every cell is offered";
  form.grid->SetDefaultDrawing(false);
  // Without default drawing only the handler paints, so the yellow of (2,2) disappears and the
  // blue of (1,1) stays.
  EXPECT_NE(form.Fill(2, 2), kYellow) << "only OnDrawCell draws now";
  EXPECT_EQ(form.Fill(1, 1), kBlue);
}

TEST(AlignGridLayout, ClicksFindTheirCellInsideTheBorderAndWidthChangesAreReported) {
  GridForm form;
  int widthChanges = 0;
  form.grid->OnColWidthsChanged = [&](TStringAlignGrid*) { ++widthChanges; };
  form.Show();
  // x = 61*2 + 5 is 5 pixels into column 2, and y = 25*3 + 5 is 5 pixels into row 3, so the point
  // hits (2,3).
  EXPECT_EQ(form.grid->MouseToCell(QPoint(61 * 2 + 5, 25 * 3 + 5)), QPoint(2, 3));
  QTest::mouseClick(form.grid->viewport(), Qt::LeftButton, {}, QPoint(61 * 2 + 5, 25 * 3 + 5));
  EXPECT_EQ(QPoint(form.grid->Col(), form.grid->Row()), QPoint(2, 3));
  // (5,5) lies in fixed cell (0,0), so the click leaves the current cell at (2,3).
  QTest::mouseClick(form.grid->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(QPoint(form.grid->Col(), form.grid->Row()), QPoint(2, 3)) << "a fixed cell never becomes current";
  form.grid->SetColWidths(1, 80);
  // The second call sets the same width again and is not reported, so the count stays at 1.
  form.grid->SetColWidths(1, 80);
  EXPECT_EQ(widthChanges, 1);
  // With column 1 now 80 wide plus its 1-pixel line, column 2 starts at 61 + 81.
  EXPECT_EQ(form.grid->CellRect(2, 1).left(), 61 + 81);
}
} // namespace

namespace {
using namespace liststest;

TEST(AlignGridLayout, TheMouseSizesAColumnByItsEdgeInTheFixedRowWithGoColSizing) {
  GridForm form;
  form.resize(500, 300);
  int changes = 0;
  form.grid->OnColWidthsChanged = [&](TStringAlignGrid*) { ++changes; };
  form.grid->setGeometry(10, 10, 400, 200);
  form.Show();
  // x = 61 + 60 is the line right of column 1, and y = 10 lies in the fixed header row.
  const QPoint edge(61 + 60, 10); // the line right of column 1, in the header row
  QTest::mousePress(form.grid->viewport(), Qt::LeftButton, {}, edge);
  QTest::mouseMove(form.grid->viewport(), edge + QPoint(25, 0));
  QTest::mouseRelease(form.grid->viewport(), Qt::LeftButton, {}, edge + QPoint(25, 0));
  EXPECT_EQ(form.grid->ColWidths(1), 60) << "sizing is off";

  form.grid->SetOptions(form.grid->Options() | goColSizing);
  QTest::mousePress(form.grid->viewport(), Qt::LeftButton, {}, edge);
  QTest::mouseMove(form.grid->viewport(), edge + QPoint(25, 0));
  QTest::mouseRelease(form.grid->viewport(), Qt::LeftButton, {}, edge + QPoint(25, 0));
  // With goColSizing, the 25-pixel drag makes column 1 85 wide, so column 2 then starts at 61 +
  // 86.
  EXPECT_EQ(form.grid->ColWidths(1), 85);
  EXPECT_GE(changes, 1);
  EXPECT_EQ(form.grid->CellRect(2, 1).left(), 61 + 86);
}

TEST(AlignGridLayout, TheMouseMovesAColumnWithItsAttributesWithGoColMoving) {
  GridForm form;
  form.resize(500, 300);
  form.grid->setGeometry(10, 10, 400, 200);
  form.grid->SetOptions(form.grid->Options() | goColMoving);
  form.grid->SetCells(3, 0, QStringLiteral("Three"));
  form.grid->SetCells(3, 2, QStringLiteral("x"));
  form.grid->Model().SetAlignCol(3, TMyAlign::alRight);
  std::vector<std::pair<int, int>> moved;
  form.grid->OnColumnMoved = [&](TStringAlignGrid*, int from, int to) { moved.emplace_back(from, to); };
  form.Show();
  // Column 3 is dragged by its header cell onto column 1's header. Its texts and its right
  // alignment move with it, and OnColumnMoved reports the move once as (3,1).
  const QPoint from = form.grid->CellRect(3, 0).center(), to = form.grid->CellRect(1, 0).center();
  QTest::mousePress(form.grid->viewport(), Qt::LeftButton, {}, from);
  QTest::mouseMove(form.grid->viewport(), to);
  QTest::mouseRelease(form.grid->viewport(), Qt::LeftButton, {}, to);
  EXPECT_EQ(form.grid->Cells(1, 0), QStringLiteral("Three"));
  EXPECT_EQ(form.grid->Cells(1, 2), QStringLiteral("x"));
  EXPECT_EQ(form.grid->CellAlignment(1, 2), TMyAlign::alRight);
  EXPECT_EQ(moved, (std::vector<std::pair<int, int>>{{3, 1}}));
}
} // namespace

namespace {
using namespace liststest;

TEST(AlignGridLayout, KeysScrollTheCurrentCellIntoViewAndTheFixedRowStays) {
  GridForm form(4, 30);
  form.grid->SetScrollBars(TGridScrollBars::ssBoth);
  form.grid->setGeometry(10, 10, 300, 150);
  form.grid->SetCells(2, 0, QStringLiteral("Head"));
  form.grid->FocusCell(1, 1);
  form.Show();
  form.grid->setFocus();
  // Twenty Downs from row 1 reach row 21, which lies below the first screen in a 150-pixel-high
  // grid, so the view must scroll.
  for (int i = 0; i < 20; ++i) form.Key(Qt::Key_Down);
  EXPECT_EQ(form.grid->Row(), 21);
  EXPECT_GT(form.grid->TopRow(), 1);
  const QRect current = form.grid->CellRect(1, 21);
  ASSERT_FALSE(current.isEmpty());
  EXPECT_LE(current.bottom(), form.grid->viewport()->height());
  EXPECT_EQ(form.grid->CellRect(2, 0).top(), 0) << "the header row does not scroll";
  // The vertical scroll bar counts from the first scrollable row, so its value is TopRow() - 1.
  EXPECT_EQ(form.grid->verticalScrollBar()->value(), form.grid->TopRow() - 1);
  form.Key(Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(QPoint(form.grid->Col(), form.grid->Row()), QPoint(1, 1));
  EXPECT_EQ(form.grid->TopRow(), 1);
  // Ctrl+End goes to the last cell, (3,29) in a 4 by 30 grid, and scrolls it into view.
  form.Key(Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(QPoint(form.grid->Col(), form.grid->Row()), QPoint(3, 29));
  EXPECT_FALSE(form.grid->CellRect(3, 29).isEmpty());
}
} // namespace
