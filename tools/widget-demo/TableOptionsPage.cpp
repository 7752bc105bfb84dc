// The table grid beyond the Program-ID editor: two locked heading rows with column letters
// and the active column's marker, a locked column of row numbers with the active row's
// marker, selection by the headings, the corner and the mouse, columns and rows moved by
// their headings, a cell edited in place and a window narrower than its columns.
#include "DemoPages.h"
#include "widgets/table/TWdgTCColHead.h"
#include "widgets/table/TWdgTCRowHead.h"
#include "widgets/table/TWdgTCString.h"
#include "widgets/table/TWdgTable.h"

#include <QLabel>
#include <QVBoxLayout>
#include <vector>

namespace {
constexpr int kRows = 60, kCols = 12;

// The cells' texts, kept as long as the page.
class DemoSheet : public QObject {
public:
  explicit DemoSheet(QObject* parent) : QObject(parent), texts(size_t(kRows * kCols)) {
    for (int r = 2; r < kRows; ++r) {
      texts[size_t(r * kCols + 1)] = QStringLiteral("Item %1").arg(r - 1);
      for (int c = 2; c < kCols; ++c) texts[size_t(r * kCols + c)] = QString::number((r - 1) * (c - 1));
    }
  }
  QString* At(int row, int col) { return &texts[size_t(row * kCols + col)]; }
  std::vector<QString> texts;
};
} // namespace

QWidget* TableOptionsPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("fmTableOptions"));
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(new QLabel(
      QStringLiteral("Click a heading to select its row or column, the corner for everything; Ctrl adds, "
                     "drag to select past the edge; drag a heading to move its row or column."),
      page));
  auto* sheet = new DemoSheet(page);
  auto* table = new TWdgTable(page);
  table->setObjectName(QStringLiteral("WdgTable2"));
  auto* letters = new TWdgTCColHead(page);
  letters->setObjectName(QStringLiteral("WdgTCColHead2"));
  letters->SetShowActiveCol(true);
  letters->SetAdjust(otaCenter);
  auto* numbers = new TWdgTCRowHead(page);
  numbers->setObjectName(QStringLiteral("WdgTCRowHead1"));
  numbers->SetShowActiveRow(true);
  numbers->SetAdjust(otaCenterRight);
  auto* cell = new TWdgTCString(page);
  cell->setObjectName(QStringLiteral("WdgTCString2"));
  cell->SetMaxLength(8);
  cell->SetAdjust(otaCenterRight);
  auto* names = new TWdgTCString(page);
  names->setObjectName(QStringLiteral("WdgTCString3"));
  names->SetAccess(otxReadOnly);
  // The second heading row takes a heading cell of its own, cell by cell.
  auto* factors = new TWdgTCColHead(page);
  factors->setObjectName(QStringLiteral("WdgTCColHead3"));
  factors->SetShowLetters(false);
  factors->SetAdjust(otaCenter);
  QStringList headings{QString(), QStringLiteral("Item")};
  for (int c = 2; c < kCols; ++c) headings << QStringLiteral("x %1").arg(c - 1);
  factors->SetHeadings(headings);
  table->SetRowLimit(kRows);
  table->SetColCount(kCols);
  table->SetLockedRows(2);
  table->SetLockedCols(2);
  table->SetLockedRowsCell(letters);
  for (int c = 0; c < kCols; ++c) {
    table->Columns().Column(c)->SetWidth(c == 0 ? 44 : 80);
    table->SetColumnCell(c, c == 0 ? static_cast<TWdgBaseTableCell*>(numbers) : c == 1 ? names : cell);
    TWdgCellOverride own;
    own.Cell = factors;
    table->CellOverrides().SetAttributes(1, c, own);
  }
  table->Rows().SetDefaultHeight(22);
  table->SetOptions(otoRowSelection | otoColSelection | otoMouseDragSelect | otoThumbTrack);
  table->OnGetCellData = [sheet](TWdgTable*, int row, int col, QString*& data, TWdgCellDataPurpose) {
    if (row >= 2 && col >= 1) data = sheet->At(row, col);
  };
  layout->addWidget(table, 1);
  return page;
}
