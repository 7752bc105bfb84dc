// The table grid beyond the Program-ID editor: two locked heading rows (column letters with
// the active column's marker, then headings of the sheet's own), locked columns of row
// numbers with the active row's marker and of names, selection by the headings, the corner
// and the mouse, or (when ticked) rows and columns moved by their headings, cells edited in
// place, and a window smaller than its rows and columns.
#include "DemoPages.h"
#include "widgets/table/TWdgTCColHead.h"
#include "widgets/table/TWdgTCRowHead.h"
#include "widgets/table/TWdgTCString.h"
#include "widgets/table/TWdgTable.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>
#include <vector>

namespace {
constexpr int kSheetRows = 60, kSheetCols = 12;

// The sheet's texts, kept as long as the page; rows and columns moved in the grid move here.
class DemoSheet : public QObject {
public:
  explicit DemoSheet(QObject* parent) : QObject(parent), texts(size_t(kSheetRows * kSheetCols)) {
    *At(1, 1) = QStringLiteral("Item");
    for (int c = 2; c < kSheetCols; ++c) *At(1, c) = QStringLiteral("x %1").arg(c - 1);
    for (int r = 2; r < kSheetRows; ++r) {
      *At(r, 1) = QStringLiteral("Item %1").arg(r - 1);
      for (int c = 2; c < kSheetCols; ++c) *At(r, c) = QString::number((r - 1) * (c - 1));
    }
  }
  QString* At(int row, int col) { return &texts[size_t(row * kSheetCols + col)]; }
  void Exchange(bool rows, int a, int b) {
    for (int n = 0; n < (rows ? kSheetCols : kSheetRows); ++n)
      std::swap(rows ? *At(a, n) : *At(n, a), rows ? *At(b, n) : *At(n, b));
  }
  std::vector<QString> texts;
};

TWdgTable* SheetTable(QWidget* page) {
  auto* sheet = new DemoSheet(page);
  auto* table = new TWdgTable(page);
  table->setObjectName(QStringLiteral("WdgTable2"));
  auto* letters = new TWdgTCColHead(page);
  letters->SetShowActiveCol(true);
  letters->SetAdjust(otaCenter);
  auto* numbers = new TWdgTCRowHead(page);
  numbers->SetShowActiveRow(true);
  numbers->SetAdjust(otaCenterRight);
  auto* cell = new TWdgTCString(page);
  cell->SetMaxLength(8);
  cell->SetAdjust(otaCenterRight);
  auto* names = new TWdgTCString(page);
  names->SetAccess(otxReadOnly);
  auto* headings = new TWdgTCString(page); // the second heading row's, cell by cell
  headings->SetAdjust(otaCenter);
  table->SetRowLimit(kSheetRows);
  table->SetColCount(kSheetCols);
  table->SetLockedRows(2);
  table->SetLockedCols(2);
  table->SetLockedRowsCell(letters);
  for (int c = 0; c < kSheetCols; ++c) {
    table->Columns().Column(c)->SetWidth(c == 0 ? 44 : 80);
    table->SetColumnCell(c, c == 0 ? static_cast<TWdgBaseTableCell*>(numbers) : c == 1 ? names : cell);
    TWdgCellOverride own;
    own.Cell = headings;
    table->CellOverrides().SetAttributes(1, c, own);
  }
  table->Rows().SetDefaultHeight(22);
  table->OnGetCellData = [sheet](TWdgTable*, int row, int col, QString*& data, TWdgCellDataPurpose) {
    if (row >= 1 && col >= 1) data = sheet->At(row, col);
  };
  table->OnColumnsChanged = [sheet](TWdgTable*, int a, int b, TWdgTblActions action) {
    if (action == taExchanged) sheet->Exchange(false, a, b);
  };
  table->OnRowsChanged = [sheet](TWdgTable*, int a, int b, TWdgTblActions action) {
    if (action == taExchanged) sheet->Exchange(true, a, b);
  };
  return table;
}
} // namespace

QWidget* TableOptionsPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("fmTableOptions"));
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(new QLabel(QStringLiteral("Click a heading to select its row or column, the corner for "
                                              "everything; Ctrl adds; drag to select, past the edge to scroll."),
                               page));
  auto* moves = new QCheckBox(QStringLiteral("Move rows and columns by their headings instead"), page);
  layout->addWidget(moves);
  TWdgTable* table = SheetTable(page);
  const TWdgTblOptionSet selecting = otoRowSelection | otoColSelection | otoMouseDragSelect | otoThumbTrack;
  const TWdgTblOptionSet moving = otoAllowRowMoves | otoAllowColMoves | otoMouseDragSelect | otoThumbTrack;
  table->SetOptions(selecting);
  QObject::connect(moves, &QCheckBox::toggled, table,
                   [table, selecting, moving](bool on) { table->SetOptions(on ? moving : selecting); });
  layout->addWidget(table, 1);
  return page;
}
