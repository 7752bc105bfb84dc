// What the grid paints: the order rows and cells are painted in, the active row's colours
// with otoBrowseRow, and the heading markers of the active column and row.
#include "ProgramGrid.h"
#include "widgets/table/TWdgTCRowHead.h"

#include <QApplication>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <QTest>
#include <gtest/gtest.h>

namespace {
const QColor kRed(255, 0, 0), kBlue(0, 0, 255), kGreen(0, 200, 0), kYellow(255, 255, 0), kPurple(128, 0, 128);

// Active red with the focus and blue without, locked cells yellow with purple text, the
// unused area green.
ProgramGrid* Painted(ProgramGrid& g) {
  TWdgTableColors colors = g.table->Colors();
  colors.ActiveFocused = kRed;
  colors.ActiveUnfocused = kBlue;
  colors.Locked = kYellow;
  colors.LockedText = kPurple;
  g.table->SetColors(colors);
  g.table->SetColorUnused(kGreen);
  return &g;
}

// The smallest rectangle holding the pixels of that colour inside the area.
QRect InkOf(const QImage& image, const QRect& area, const QColor& colour) {
  QRect ink;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (image.pixelColor(x, y) == colour) ink |= QRect(x, y, 1, 1);
  return ink;
}

// Counts the paints of a widget.
struct PaintCounter : QObject {
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};
} // namespace

TEST(WdgTablePaint, EachRowIsEnteredOnceAndPaintedFromItsLastCell) {
  ProgramGrid g(3);
  g.ShowActive();
  std::vector<int> rows, cols;
  g.table->OnEnteringRow = [&](TWdgTable*, int r) { rows.push_back(r); };
  g.table->OnEnteringColumn = [&](TWdgTable*, int c) { cols.push_back(c); };
  const size_t from = g.requests.size();
  g.table->Client()->repaint();
  EXPECT_EQ(rows, std::vector<int>({0, 1, 2, 3}));
  EXPECT_EQ(cols, std::vector<int>({3, 2, 1, 0, 3, 2, 1, 0, 3, 2, 1, 0, 3, 2, 1, 0}));
  std::vector<std::pair<int, int>> painted;
  for (size_t i = from; i < g.requests.size(); ++i) painted.emplace_back(g.requests[i].row, g.requests[i].col);
  ASSERT_EQ(painted.size(), 16u);
  EXPECT_EQ(painted[4], std::make_pair(1, 3));
  EXPECT_EQ(painted[7], std::make_pair(1, 0));
  // A column marked for painting paints that column (and the active cell, which every lock
  // paints again), each row entered once.
  rows.clear();
  QApplication::processEvents();
  g.table->EnableRedraw(false);
  g.table->RepaintColumn(2);
  g.table->EnableRedraw(true);
  const size_t before = g.requests.size();
  QApplication::processEvents();
  painted.clear();
  for (size_t i = before; i < g.requests.size(); ++i) painted.emplace_back(g.requests[i].row, g.requests[i].col);
  const std::vector<std::pair<int, int>> column{{0, 2}, {1, 2}, {1, 1}, {2, 2}, {3, 2}};
  EXPECT_EQ(painted, column);
  EXPECT_EQ(rows, std::vector<int>({0, 1, 2, 3}));
}

TEST(WdgTablePaint, WithBrowseRowTheActiveRowsLockedCellsShowTheActiveColourToo) {
  ProgramGrid g(3);
  Painted(g);
  g.table->SetOptions(otoBrowseRow);
  g.ShowActive();
  ProgramGrid::Key(Qt::Key_Down);
  for (int col : {0, 1, 2, 3}) EXPECT_EQ(g.ColourIn(2, col), kRed) << col;
  EXPECT_EQ(g.ColourIn(1, 0), kYellow);
  EXPECT_EQ(g.ColourIn(0, 2), kYellow);
  EXPECT_EQ(g.ColourIn(3, 2), g.table->Color());
  g.after->setFocus();
  QApplication::processEvents();
  for (int col : {0, 2}) EXPECT_EQ(g.ColourIn(2, col), kBlue) << col;
}

TEST(WdgTablePaint, TheActiveColumnsMarkerStandsWhereTheHeadingsAlignmentAndMarginSay) {
  // The heading of column 1 is 150 x 30; inside its raised frame 148 x 28 from (145, 1):
  // a triangle of 9 pixels (a third of 28), 6 pixels (the margin) from the edges named.
  const struct {
    TWdgTblAdjust adjust;
    QPoint corner;
  } cases[] = {
      {otaTopLeft, {151, 7}},     {otaCenterLeft, {151, 10}}, {otaCenter, {214, 10}},
      {otaBottomRight, {278, 14}}, {otaTopRight, {278, 7}},   {otaBottomCenter, {214, 14}},
  };
  for (const auto& c : cases) {
    ProgramGrid g(3);
    Painted(g);
    g.head->SetShowActiveCol(true);
    g.head->SetMargin(6);
    g.head->SetAdjust(c.adjust);
    g.ShowActive();
    const QRect ink = InkOf(g.Shot(), g.CellRect(0, 1), kPurple);
    EXPECT_EQ(ink.topLeft(), c.corner) << int(c.adjust);
    EXPECT_EQ(ink.width(), 10) << int(c.adjust);
    EXPECT_EQ(ink.height(), 10) << int(c.adjust);
  }
}

TEST(WdgTablePaint, TheActiveRowsMarkerPointsRightAndIsPlacedAlike) {
  ProgramGrid g(3);
  Painted(g);
  auto* rowHead = new TWdgTCRowHead(&g);
  rowHead->SetShowActiveRow(true);
  rowHead->SetMargin(6);
  rowHead->SetAdjust(otaCenterRight);
  g.table->SetColumnCell(0, rowHead);
  g.ShowActive();
  ProgramGrid::Key(Qt::Key_Down);
  // Row 2's locked cell is 144 x 30 at y 60; inside its frame 142 x 28 from (1, 61): 9 pixels
  // (a third of 28, less than 142 - 8) with its right side 6 pixels from the right edge.
  const QImage image = g.Shot();
  const QRect ink = InkOf(image, g.CellRect(2, 0), kPurple);
  EXPECT_EQ(ink.topLeft(), QPoint(128, 70));
  EXPECT_EQ(ink.size(), QSize(10, 10));
  EXPECT_EQ(image.pixelColor(137, 74), kPurple); // the point, halfway down
  EXPECT_NE(image.pixelColor(137, 71), kPurple);
  EXPECT_NE(InkOf(image, g.CellRect(1, 0), kPurple), QRect(128, 40, 10, 10)); // row 1 shows "1"
}

TEST(WdgTablePaint, NestedRedrawLocksPaintOnlyWhenTheLastIsReleased) {
  ProgramGrid g(3);
  g.ShowActive();
  PaintCounter counter;
  g.table->Client()->installEventFilter(&counter);
  g.table->EnableRedraw(false);
  g.table->EnableRedraw(false);
  g.programs[1].id = "CHANGED";
  g.table->RepaintColumn(1);
  QApplication::processEvents();
  g.table->EnableRedraw(true);
  QApplication::processEvents();
  EXPECT_EQ(counter.paints, 0);
  EXPECT_EQ(g.table->RedrawLockCount(), 1);
  g.table->EnableRedraw(true);
  QApplication::processEvents();
  EXPECT_GT(counter.paints, 0);
  EXPECT_EQ(g.table->RedrawLockCount(), 0);
  // An extra release keeps the count at 0, so the next lock holds again.
  g.table->EnableRedraw(true);
  EXPECT_EQ(g.table->RedrawLockCount(), 0);
  QApplication::processEvents();
  counter.paints = 0;
  g.table->EnableRedraw(false);
  g.table->RepaintColumn(1);
  QApplication::processEvents();
  EXPECT_EQ(counter.paints, 0);
  g.table->EnableRedraw(true);
}

TEST(WdgTablePaint, TheActiveCellShowsOneColourWithTheFocusAndTheOtherWithout) {
  ProgramGrid g(3);
  Painted(g);
  g.ShowActive();
  EXPECT_EQ(g.ColourIn(1, 1), kRed);
  EXPECT_EQ(g.ColourIn(2, 1), g.table->Color());
  g.after->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(g.ColourIn(1, 1), kBlue);
}

TEST(WdgTablePaint, TheAreaBeyondTheLastColumnAndRowIsInTheUnusedColour) {
  ProgramGrid g(3, QSize(900, 400));
  Painted(g);
  g.ShowActive();
  const QImage image = g.Shot();
  const QRect last = g.CellRect(3, 3);
  EXPECT_EQ(image.pixelColor(last.right() + 5, last.center().y()), kGreen);
  EXPECT_EQ(image.pixelColor(last.center().x(), last.bottom() + 5), kGreen);
  EXPECT_EQ(image.pixelColor(5, last.bottom() + 5), kGreen);
  EXPECT_EQ(image.pixelColor(g.CellRect(1, 0).center().x(), last.bottom() + 5), kGreen); // below the names
}

TEST(WdgTablePaint, ShiftWithAnArrowSelectsFromTheAnchorInTheSelectedColour) {
  ProgramGrid g(4);
  TWdgTableColors colors = g.table->Colors();
  colors.Selected = kGreen;
  g.table->SetColors(colors);
  g.ShowActive();
  ProgramGrid::Key(Qt::Key_Down, Qt::ShiftModifier);
  ProgramGrid::Key(Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(g.Active(), std::make_pair(3, 1));
  EXPECT_EQ(g.ColourIn(1, 1), kGreen);
  EXPECT_EQ(g.ColourIn(2, 1), kGreen);
  EXPECT_EQ(g.ColourIn(4, 1), g.table->Color());
  ProgramGrid::Key(Qt::Key_Down); // a plain move drops the selection
  EXPECT_EQ(g.ColourIn(1, 1), g.table->Color());
}

TEST(WdgTablePaint, OnPaintUnusedAreaPaintsTheAreaInPlaceOfTheUnusedColour) {
  ProgramGrid g(3, QSize(900, 400));
  Painted(g);
  g.table->OnPaintUnusedArea = [](TWdgTable*, QPainter& p, const QRegion& area) {
    p.fillRect(area.boundingRect(), Qt::magenta);
  };
  g.ShowActive();
  const QImage image = g.Shot();
  const QRect last = g.CellRect(3, 3);
  EXPECT_EQ(image.pixelColor(last.right() + 5, last.center().y()), QColor(Qt::magenta));
  EXPECT_EQ(image.pixelColor(last.center().x(), last.bottom() + 5), QColor(Qt::magenta));
  EXPECT_EQ(g.ColourIn(3, 3), g.table->Color()); // the cells stay as they are
}

TEST(WdgTablePaint, TheGridLinesAreDotted) {
  ProgramGrid g(3);
  Painted(g);
  g.ShowActive();
  const QImage image = g.Shot();
  const QRect cell = g.CellRect(2, 2);
  const int x = cell.right(); // the line between two body columns
  const QColor line = g.table->GridPenSet().NormalGrid.NormalColor();
  for (int y = cell.top(); y < cell.bottom(); ++y) {
    EXPECT_NE(image.pixelColor(x, y), image.pixelColor(x, y + 1)) << y;
    const QRgb pixel = image.pixel(x, y);
    EXPECT_TRUE(pixel == line.rgb() || pixel == g.table->Color().rgb()) << y;
  }
  // The bottom line too.
  EXPECT_NE(image.pixelColor(cell.left() + 5, cell.bottom()), image.pixelColor(cell.left() + 6, cell.bottom()));
}

TEST(WdgTablePaint, TheHeadingRowAndTheLockedColumnShowTheLockedColour) {
  ProgramGrid g(3);
  Painted(g);
  g.ShowActive();
  EXPECT_EQ(g.ColourIn(0, 2), kYellow);
  EXPECT_EQ(g.ColourIn(2, 0), kYellow);
}

TEST(WdgTablePaint, TheFocusFrameIsSolidWithTheFocusAndDashedWithout) {
  ProgramGrid g(3);
  Painted(g);
  g.ShowActive();
  auto blackOnTop = [&] {
    const QImage image = g.Shot();
    const QRect r = g.CellRect(1, 1);
    int black = 0;
    for (int x = r.left(); x < r.right(); ++x) black += image.pixelColor(x, r.top()) == Qt::black;
    return std::make_pair(black, r.width() - 1);
  };
  auto [focused, width] = blackOnTop();
  EXPECT_EQ(focused, width);
  g.after->setFocus();
  QApplication::processEvents();
  auto [unfocused, width2] = blackOnTop();
  EXPECT_GT(unfocused, width2 / 4);
  EXPECT_LT(unfocused, width2 - 4);
}

TEST(WdgTablePaint, WrappedTextStartsAtTheTopAndGoesOnBelow) {
  ProgramGrid g(3);
  Painted(g);
  g.programs[1].sent = QStringLiteral("Tuesday, January 6, 2026, 09:00 AM and more words");
  g.ShowActive();
  const QImage image = g.Shot();
  const QRect r = g.CellRect(2, 2);
  auto inkIn = [&](int top, int bottom) {
    int ink = 0;
    for (int y = top; y <= bottom; ++y)
      for (int x = r.left() + 2; x < r.right() - 2; ++x)
        ink += image.pixelColor(x, y) != g.table->Color() && image.pixelColor(x, y).value() < 100;
    return ink;
  };
  EXPECT_GT(inkIn(r.top() + 2, r.top() + 8), 0);      // the first line at the top
  EXPECT_GT(inkIn(r.center().y() + 4, r.bottom() - 1), 0); // and a second below it
}

TEST(WdgTablePaint, AnOwnerDrawnCellIsLeftToItsHandler) {
  ProgramGrid g(3);
  Painted(g);
  g.cell->OnOwnerDraw = [](TWdgBaseTableCell*, QPainter& p, const QRect& r, int row, int col,
                           const TWdgCellAttributes&, const QString* data, bool& done) {
    if (row == 2 && col == 3 && data) {
      p.fillRect(r, Qt::magenta);
      done = true;
    }
  };
  g.ShowActive();
  EXPECT_EQ(g.ColourIn(2, 3), QColor(Qt::magenta));
  EXPECT_EQ(g.ColourIn(2, 2), g.table->Color());
}

TEST(WdgTablePaint, ThePenSetStartsDottedRaisedSolidAndDashedAndItsChangesRepaint) {
  ProgramGrid g(3);
  auto& pens = g.table->GridPenSet();
  EXPECT_EQ(pens.NormalGrid.Style(), Qt::DotLine);
  EXPECT_EQ(pens.NormalGrid.Effect(), geBoth);
  EXPECT_EQ(pens.LockedGrid.Style(), Qt::SolidLine);
  EXPECT_EQ(pens.LockedGrid.Effect(), ge3D);
  EXPECT_EQ(pens.CellWhenFocused.NormalColor(), QColor(Qt::black));
  EXPECT_EQ(pens.CellWhenFocused.Style(), Qt::SolidLine);
  EXPECT_EQ(pens.CellWhenUnfocused.Style(), Qt::DashLine);
  g.ShowActive();
  pens.NormalGrid.SetEffect(geNone); // no lines: the cells reach their edges
  QApplication::processEvents();
  const QImage image = g.Shot();
  const QRect cell = g.CellRect(2, 2);
  for (int y = cell.top(); y <= cell.bottom(); ++y)
    EXPECT_EQ(image.pixel(cell.right(), y), g.table->Color().rgb()) << y;
}

TEST(WdgTablePaint, ACellsOwnSettingsOverrideItsColumns) {
  ProgramGrid g(3);
  Painted(g);
  TWdgCellOverride readOnly;
  readOnly.Access = otxReadOnly;
  readOnly.Color = Qt::magenta;
  g.table->CellOverrides().SetAttributes(2, 1, readOnly);
  TWdgCellOverride heading;
  heading.Color = Qt::cyan;
  g.table->CellOverrides().SetAttributes(0, 2, heading);
  g.ShowActive();
  EXPECT_EQ(g.ColourIn(2, 1), QColor(Qt::magenta));
  EXPECT_EQ(g.ColourIn(0, 2), QColor(Qt::cyan));
  ProgramGrid::Key(Qt::Key_Down);
  ProgramGrid::Key(Qt::Key_F2);
  EXPECT_FALSE(g.table->IsEditing());
  EXPECT_EQ(g.ColourIn(2, 1), kRed); // the active colour still wins
  // The override follows its column when columns are exchanged.
  g.table->Columns().Exchange(1, 3);
  EXPECT_EQ(g.table->CellOverrides().GetAttributes(2, 3).Access, otxReadOnly);
}

TEST(WdgTablePaint, TheHeadingOfTheActiveColumnCanShowAMarkerInsteadOfItsText) {
  ProgramGrid g(3);
  Painted(g);
  g.head->SetShowActiveCol(true);
  g.ShowActive();
  auto darkIn = [&](int col) {
    const QImage image = g.Shot();
    const QRect cell = g.CellRect(0, col);
    QRect dark;
    for (int y = cell.top() + 2; y < cell.bottom() - 2; ++y)
      for (int x = cell.left() + 2; x < cell.right() - 2; ++x)
        if (image.pixelColor(x, y) != kYellow) dark |= QRect(x, y, 1, 1);
    return dark;
  };
  const int d = std::min(g.CellRect(0, 1).width() - 2, g.CellRect(0, 1).height() - 2) / 3;
  const QRect marker = darkIn(1);
  ASSERT_FALSE(marker.isNull());
  EXPECT_LE(marker.width(), d + 1); // a marker, not the text
  EXPECT_GT(darkIn(2).width(), 3 * d); // "Last Sent"
  ProgramGrid::Key(Qt::Key_Right); // the marker goes with the active column
  QApplication::processEvents();
  EXPECT_GT(darkIn(1).width(), 3 * d);
  EXPECT_LE(darkIn(2).width(), d + 1);
}

TEST(WdgTablePaint, TheCellsTextIsInTheTablesTextColour) {
  ProgramGrid g(3);
  QPalette colours = g.table->palette();
  colours.setColor(QPalette::WindowText, kBlue);
  g.table->setPalette(colours);
  g.ShowActive();
  const QImage image = g.Shot();
  auto bluish = [&](const QRect& cell) {
    int ink = 0;
    for (int y = cell.top() + 1; y < cell.bottom(); ++y)
      for (int x = cell.left() + 1; x < cell.right(); ++x) {
        const QColor c = image.pixelColor(x, y);
        ink += c.blue() > 150 && c.red() < 100 && c.green() < 100;
      }
    return ink;
  };
  EXPECT_GT(bluish(g.CellRect(2, 2)), 0); // "Never"
  EXPECT_EQ(bluish(g.CellRect(0, 2)), 0); // the heading keeps the locked text colour
}

TEST(WdgTablePaint, ACellPlacedOnOneCellShowsTheActiveColourAndEdits) {
  ProgramGrid g(3);
  Painted(g);
  TWdgTCString own;
  own.SetMaxLength(5);
  TWdgCellOverride record;
  record.Cell = &own;
  g.table->CellOverrides().SetAttributes(2, 1, record);
  g.ShowActive();
  ProgramGrid::Key(Qt::Key_Down);
  EXPECT_EQ(g.ColourIn(2, 1), kRed);
  ProgramGrid::Key(Qt::Key_F2);
  ASSERT_TRUE(g.table->IsEditing());
  ASSERT_NE(g.table->Editor(), nullptr);
  EXPECT_EQ(g.table->Editor()->maxLength(), 5);
  g.table->Editor()->setText(QStringLiteral("Shop7"));
  ProgramGrid::Key(Qt::Key_Down);
  EXPECT_EQ(g.programs[1].id, "Shop7");
}

namespace {
// Collects the region of every paint of a widget.
struct PaintRecorder : QObject {
  QRegion painted;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
    return false;
  }
};

// The client area as the window shows it now, not painted afresh.
QImage OnScreen(const ProgramGrid& g) {
  QWidget* client = g.table->Client();
  const QPoint at = client->mapTo(client->window(), QPoint(0, 0));
  return client->screen()
      ->grabWindow(client->window()->winId(), at.x(), at.y(), client->width(), client->height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}
} // namespace

TEST(WdgTablePaint, ScrollingMovesThePixelsShownAndPaintsOnlyWhatComesIntoView) {
  for (bool columns : {false, true}) {
    ProgramGrid g(40, QSize(500, 300));
    g.table->SetColCount(8);
    for (int c = 1; c < 8; ++c) g.table->Columns().Column(c)->SetWidth(100);
    g.ShowActive();
    QApplication::processEvents();
    QWidget* client = g.table->Client();
    const int step = columns ? 100 : 30;
    const int headings = columns ? 144 : 30; // the locked column's width, the heading row's height
    const int extent = columns ? client->width() : client->height();
    // Scrolls to the first row (column) given and gives what was painted afterwards.
    auto scrollTo = [&](int first) {
      PaintRecorder recorder;
      client->installEventFilter(&recorder);
      if (columns) g.table->SetLeftCol(first);
      else g.table->SetTopRow(first);
      QApplication::processEvents();
      client->removeEventFilter(&recorder);
      return recorder.painted;
    };
    auto span = [&](const QRegion& painted) {
      const QRect r = painted.boundingRect();
      return columns ? std::make_pair(r.left(), r.right()) : std::make_pair(r.top(), r.bottom());
    };
    // What the window shows is what a fresh painting of the grid gives.
    auto showsAsPainted = [&] {
      const QImage shown = OnScreen(g);
      return !shown.isNull() && shown == client->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    const QRect kept = columns ? g.CellRect(2, 3) : g.CellRect(3, 2); // stays in view throughout
    // One on: what came in at the far edge, and the one cut off there before.
    const QRegion on = scrollTo(2);
    ASSERT_FALSE(on.isEmpty()) << columns;
    EXPECT_GE(span(on).first, extent - 2 * step) << columns;
    const QRect moved = columns ? g.CellRect(2, 3) : g.CellRect(3, 2);
    EXPECT_EQ(moved.topLeft(), kept.topLeft() - (columns ? QPoint(step, 0) : QPoint(0, step))) << columns;
    EXPECT_FALSE(on.intersects(moved)) << columns;
    EXPECT_TRUE(showsAsPainted()) << columns;
    // One back: only the one that came in after the locked ones.
    const QRegion back = scrollTo(1);
    ASSERT_FALSE(back.isEmpty()) << columns;
    EXPECT_EQ(span(back), std::make_pair(headings, headings + step - 1)) << columns;
    EXPECT_FALSE(back.intersects(kept)) << columns;
    EXPECT_TRUE(showsAsPainted()) << columns;
  }
}
