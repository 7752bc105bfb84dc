#pragma once
// A window with one aligned grid: 4 columns 60 wide and 4 rows 24 high, one fixed column and
// row, white cells, no scroll bars, sized to show every cell.
#include "ListsTestSupport.h"
#include "widgets/lists/TNewInplaceEdit.h"
#include "widgets/lists/TStringAlignGrid.h"

namespace liststest {

struct GridForm : Form {
  TStringAlignGrid* grid = new TStringAlignGrid(this);
  explicit GridForm(int cols = 4, int rows = 4) {
    grid->setObjectName(QStringLiteral("grdTest"));
    grid->SetColCount(cols);
    grid->SetRowCount(rows);
    grid->SetDefaultColWidth(60);
    grid->SetDefaultRowHeight(24);
    grid->SetScrollBars(TGridScrollBars::ssNone);
    grid->SetColor(QColor(255, 255, 255));
    Fit();
  }
  void Fit() {
    grid->setGeometry(QRect(QPoint(10, 10), grid->CellsExtent() + QSize(4, 4)));
    if (width() < grid->width() + 20 || height() < grid->height() + 60)
      resize(grid->width() + 40, grid->height() + 80);
  }
  QImage Shot() const { return liststest::Shot(grid->viewport()); }
  // A pixel near the cell's bottom right, away from its text.
  QColor Fill(int col, int row) const {
    const QRect r = grid->CellRect(col, row);
    return Shot().pixelColor(r.right() - 2, r.bottom() - 2);
  }
  TNewInplaceEdit* Editor() const { return grid->InplaceEditor(); }
  void Key(int key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers); }
  void Type(const char* text) { QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(text)); }
};

} // namespace liststest
