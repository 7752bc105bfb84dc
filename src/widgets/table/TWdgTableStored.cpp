// The table grid: its stored row, column and cell lists, finding stored cell names again,
// and form scaling.
#include "widgets/table/TWdgTable.h"

#include "widgets/core/WdgMulDiv.h"
#include "widgets/core/WdgTableErrors.h"
#include "widgets/table/TWdgBaseTableCell.h"
#include "widgets/table/TWdgTableRedrawLock.h"

#include <QCoreApplication>

#include <optional>
#include <vector>

// ---- names ---------------------------------------------------------------------------------

QString TWdgTable::StoredCellName(const TWdgBaseTableCell* cell) const {
  // The cell must not be null. The stored form is "owner.cell" when the cell's parent has a name,
  // otherwise the bare cell name. FindStoredCell splits it again at the first dot.
  const QObject* owner = cell->parent();
  const QString ownerName = owner ? owner->objectName() : QString();
  return ownerName.isEmpty() ? cell->objectName() : ownerName + QLatin1Char('.') + cell->objectName();
}

namespace {
// A cell component of that name among the container's objects (names compared as the
// window's designer did, without regard to case).
TWdgBaseTableCell* StoredCellIn(const QObject* container, const QString& name) {
  // findChildren searches all descendants, not only direct children. The first match in its order
  // wins, so two cells whose names differ only in case resolve to whichever comes first.
  const auto cells = container->findChildren<TWdgBaseTableCell*>();
  for (TWdgBaseTableCell* cell : cells)
    if (cell->objectName().compare(name, Qt::CaseInsensitive) == 0) return cell;
  return nullptr;
}

// The window a stored owner name stands for: its own name, or that name before the "_" of a
// further instance ("fmX_2" answers to "fmX").
bool OwnerIsWindow(const QString& owner, const QString& windowName) {
  if (owner == windowName) return true;
  // Only the last underscore counts. For "fm_A_2" the owner "fm_A" matches but "fm" does not, and
  // a window name without "_" matches only itself.
  const int cut = windowName.lastIndexOf(QLatin1Char('_'));
  return cut >= 0 && owner == windowName.left(cut);
}
} // namespace

// "owner.cell" (or "cell" alone, meaning the table's own window): first the table's window,
// then the containers the application owns.
TWdgBaseTableCell* TWdgTable::FindStoredCell(const QString& stored) const {
  // The split is at the first dot: "fmMain.cellA" gives owner "fmMain" and name "cellA", and any
  // further dots stay in the name. A bare "cellA" takes the window's own name as owner, so the
  // window is always searched for it.
  const int dot = stored.indexOf(QLatin1Char('.'));
  const QWidget* form = window();
  const QString owner = dot < 0 ? form->objectName() : stored.left(dot);
  const QString name = dot < 0 ? stored : stored.mid(dot + 1);
  if (OwnerIsWindow(owner, form->objectName()))
    if (TWdgBaseTableCell* cell = StoredCellIn(form, name)) return cell;
  // Only the application object's direct children are tried, and their names must equal the owner
  // exactly, case included. The first container holding a matching cell wins.
  if (QCoreApplication* app = QCoreApplication::instance()) {
    for (const QObject* module : app->children())
      if (module->objectName() == owner)
        if (TWdgBaseTableCell* cell = StoredCellIn(module, name)) return cell;
  }
  return nullptr;
}

void TWdgTable::ResolveCellNames() {
  if (!cellNamesPending_) return;
  // The list is taken and the flag cleared before any linking. Clearing the moved-from vector
  // leaves it in a known empty state, so a list stored during the loop starts clean.
  const std::vector<QString> names = std::move(pendingCellNames_);
  pendingCellNames_.clear();
  cellNamesPending_ = false;
  // Names are walked from the last to the first. Unfound names are skipped, as are cells that
  // already have links to another table. An unlinked cell is moved to this table first.
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    TWdgBaseTableCell* cell = FindStoredCell(*it);
    if (!cell || (cell->LinkCount() != 0 && cell->Table() != this)) continue;
    if (cell->Table() != this) cell->SetTable(this);
    LinkCell(cell);
  }
}

void TWdgTable::LinkStoredCells() {
  // The lock makes the relinking and InvalidateTable's marks paint once, when it ends.
  TWdgTableRedrawLock lock(*this);
  ResolveCellNames();
  columns_.ResolveCellNames([this](const QString& name) { return FindStoredCell(name); });
  InvalidateTable();
}

void TWdgTable::LinkStoredCellsLater() {
  // The call is queued, so linking runs from the event loop after the current call returns. While
  // the table is hidden nothing is scheduled, and names stay pending until LinkStoredCells is
  // reached another way, such as through ColData.
  if (isVisible() && (cellNamesPending_ || columns_.CellNamesPending()))
    QMetaObject::invokeMethod(this, [this] { LinkStoredCells(); }, Qt::QueuedConnection);
}

// ---- the lists -----------------------------------------------------------------------------

TWdgStoredList TWdgTable::RowData() const {
  // The default height comes first, then a row, hidden, height triple for each special row. A
  // default of 20 and row 3 hidden at 15 gives {20, 3, true, 15}.
  TWdgStoredList data{rows_.DefaultHeight()};
  for (const int32_t row : rows_.SpecialRows()) {
    const TWdgTableRows::Row r = rows_.GetRow(row);
    data.insert(data.end(), {row, r.Hidden, r.Height});
  }
  return data;
}

namespace {
struct StoredRow {
  int32_t row, height;
  bool hidden;
};
struct StoredRows {
  int32_t defaultHeight;
  std::vector<StoredRow> rows;
};
struct StoredColumn {
  int32_t width;
  bool hidden;
  std::optional<QString> cell;
};

StoredRows ReadRows(const TWdgStoredList& data, int32_t rowLimit) {
  TWdgStoredListReader reader(data);
  // An empty list fails at once, because the reader raises on the missing default height.
  StoredRows read{reader.Integer(), {}};
  while (!reader.AtEnd()) {
    StoredRow row;
    row.row = reader.Integer();
    row.hidden = reader.Boolean();
    row.height = reader.Integer();
    // SetStoredData parses every list before taking the lock, so this throw leaves the table
    // unchanged.
    if (row.row < 0 || row.row >= rowLimit) throw EWdgTable(); // as the row's own setting would
    read.rows.push_back(row);
  }
  return read;
}

std::vector<StoredColumn> ReadColumns(const TWdgStoredList& data) {
  TWdgStoredListReader reader(data);
  std::vector<StoredColumn> read;
  while (!reader.AtEnd()) {
    // Braced initialisation evaluates left to right, so the reads keep the list's order: width,
    // hidden, then a flag, with the name only after true. {100, false, true, "fm.c", 80, true,
    // false} gives two columns.
    StoredColumn column{reader.Integer(), reader.Boolean(), std::nullopt};
    if (reader.Boolean()) column.cell = reader.String();
    read.push_back(std::move(column));
  }
  return read;
}

std::vector<QString> ReadCellNames(const TWdgStoredList& data) {
  TWdgStoredListReader reader(data);
  std::vector<QString> names;
  while (!reader.AtEnd()) names.push_back(reader.String());
  return names;
}
} // namespace

void TWdgTable::SetStoredData(const TWdgStoredList* cellData, const TWdgStoredList* rowData, const TWdgStoredList* colData) {
  // All given lists are parsed first, so a malformed one throws before any part of the table
  // changes.
  std::optional<std::vector<QString>> names;
  std::optional<StoredRows> rows;
  std::optional<std::vector<StoredColumn>> columns;
  if (cellData) names = ReadCellNames(*cellData);
  if (rowData) rows = ReadRows(*rowData, rows_.RowLimit());
  if (colData) columns = ReadColumns(*colData);
  TWdgTableRedrawLock lock(*this);
  if (names) {
    pendingCellNames_ = std::move(*names);
    cellNamesPending_ = true;
  }
  if (rows) {
    // A given list replaces its part wholesale, while a null list leaves that part as it is.
    rows_.Clear();
    rows_.SetDefaultHeight(rows->defaultHeight);
    for (const StoredRow& row : rows->rows) rows_.SetRow(row.row, row.height, row.hidden);
  }
  if (columns) {
    columns_.Clear();
    columns_.BeginCellNames();
    for (const StoredColumn& stored : *columns) {
      TWdgTableColumn& column = columns_.Add();
      column.SetWidth(stored.width);
      column.SetHidden(stored.hidden);
      if (stored.cell) columns_.AddCellName(column, *stored.cell);
    }
  }
  // Row data alone needs no cell linking.
  if (names || columns) LinkStoredCellsLater();
}

void TWdgTable::SetRowData(const TWdgStoredList& data) { SetStoredData(nullptr, &data, nullptr); }

TWdgStoredList TWdgTable::ColData() {
  // Pending column names are resolved first, so a column whose cell is still only a stored name is
  // written with that cell.
  if (columns_.CellNamesPending()) LinkStoredCells();
  TWdgStoredList data;
  for (int c = 0; c < ColCount(); ++c) {
    const TWdgTableColumn* column = columns_.Column(c);
    data.insert(data.end(), {column->Width(), column->Hidden()});
    if (column->DefaultCell()) data.insert(data.end(), {true, StoredCellName(column->DefaultCell())});
    else data.emplace_back(false);
  }
  return data;
}

void TWdgTable::SetColData(const TWdgStoredList& data) { SetStoredData(nullptr, nullptr, &data); }

TWdgStoredList TWdgTable::CellData() const {
  TWdgStoredList data;
  // One name is written per linked cell, in linked_ order. SetCellData returns them to
  // ResolveCellNames, which walks them from the end.
  for (const TWdgBaseTableCell* cell : linked_) data.emplace_back(StoredCellName(cell));
  return data;
}

void TWdgTable::SetCellData(const TWdgStoredList& data) { SetStoredData(&data, nullptr, nullptr); }

// ---- scaling -------------------------------------------------------------------------------

void TWdgTable::ChangeScale(int m, int d) {
  // Equal factors or a zero divisor change nothing. Cells, row heights and column widths are
  // scaled and the children laid out, all painted once when the lock ends; m=3, d=2 turns a width
  // of 100 into 150.
  if (m == d || d == 0) return;
  TWdgTableRedrawLock lock(*this);
  for (TWdgBaseTableCell* cell : linked_) cell->ScaleBy(m, d);
  rows_.Rescale(m, d);
  for (int c = 0; c < ColCount(); ++c) {
    TWdgTableColumn* column = columns_.Column(c);
    column->SetWidth(WdgMulDiv(column->Width(), m, d));
  }
  LayoutChildren();
}
