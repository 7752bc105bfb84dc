// The table grid beyond the Program-ID editor: two locked heading rows (column letters with
// the active column's marker, then headings of the sheet's own), locked columns of row
// numbers with the active row's marker and of names, selection by the headings, the corner
// and the mouse, or (when ticked) rows and columns moved by their headings, cells edited in
// place, and a window smaller than its rows and columns. Like the other controls the grid has
// its caption label above it and the controller it reads its keys from, both named on the
// page, with the active cell and the selection as the grid reports them.
#include "DemoPages.h"
#include "widgets/TWdgAttachedLabel.h"
#include "widgets/TWdgController.h"
#include "widgets/table/TWdgTCColHead.h"
#include "widgets/table/TWdgTCRowHead.h"
#include "widgets/table/TWdgTCString.h"
#include "widgets/table/TWdgTable.h"

#include <QCheckBox>
#include <QEvent>
#include <QTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <functional>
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

// Shows the grid's state again after each mouse button and key.
class GridStateFilter : public QObject {
public:
  GridStateFilter(std::function<void()> show, QObject* parent) : QObject(parent), show_(std::move(show)) {}
  bool eventFilter(QObject*, QEvent* event) override {
    const auto type = event->type();
    // A move counts only while the left button drags a selection, not a hover.
    const bool dragging =
        type == QEvent::MouseMove && static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton;
    if (type == QEvent::MouseButtonRelease || dragging || type == QEvent::KeyRelease)
      QTimer::singleShot(0, this, show_);
    return false;
  }

private:
  std::function<void()> show_;
};

// The active cell and how many cells are selected, as the grid tells them.
QString GridState(TWdgTable* table) {
  int selected = 0;
  for (int r = table->LockedRows(); r < table->RowLimit(); ++r)
    for (int c = table->LockedCols(); c < table->ColCount(); ++c) selected += table->IsCellSelected(r, c);
  return QStringLiteral("Controller: %1, keys from its \"Grid\" table. Active cell: row %2, column %3. Selected cells: %4.")
      .arg(table->Controller() ? table->Controller()->objectName() : QStringLiteral("none"))
      .arg(table->ActiveRow())
      .arg(table->ActiveCol())
      .arg(selected);
}
} // namespace

QWidget* TableOptionsPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("fmTableOptions"));
  auto* controller = new TWdgController(page);
  controller->setObjectName(QStringLiteral("WdgController1"));
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(new QLabel(QStringLiteral("Click a heading to select its row or column, the corner for "
                                              "everything; Ctrl adds; drag to select, past the edge to scroll."),
                               page));
  auto* moves = new QCheckBox(QStringLiteral("Move rows and columns by their headings instead"), page);
  layout->addWidget(moves);
  auto* state = new QLabel(page);
  state->setObjectName(QStringLiteral("GridState"));
  layout->addWidget(state);
  TWdgTable* table = SheetTable(page);
  table->SetController(controller);
  const TWdgTblOptionSet selecting = otoRowSelection | otoColSelection | otoMouseDragSelect | otoThumbTrack;
  const TWdgTblOptionSet moving = otoAllowRowMoves | otoAllowColMoves | otoMouseDragSelect | otoThumbTrack;
  table->SetOptions(selecting);
  QObject::connect(moves, &QCheckBox::toggled, table,
                   [table, selecting, moving](bool on) { table->SetOptions(on ? moving : selecting); });
  // Room above the grid for its caption label, which stands on the page beside the layout.
  layout->addSpacing(state->fontMetrics().height() + 6);
  layout->addWidget(table, 1);
  table->LabelInfo().SetVisible(true);
  table->AttachedLabel()->SetCaption(QStringLiteral("&Sheet"));
  table->LabelInfo().SetOffsets(0, -2);
  const auto showState = [table, state] { state->setText(GridState(table)); };
  table->OnActiveCellChanged = [showState](TWdgTable*, int, int) { showState(); };
  // The selection changes with the mouse and the keys: shown after each of them.
  auto* filter = new GridStateFilter(showState, table);
  table->Client()->installEventFilter(filter);
  table->installEventFilter(filter);
  showState();
  return page;
}
