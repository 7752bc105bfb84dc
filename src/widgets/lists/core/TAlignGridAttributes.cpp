// The grid's default and per-cell, per-column and per-row attributes, and their resolution.
#include "widgets/lists/core/TAlignGridModel.h"

// The grid-wide setters call Changed only for a real change; the per-cell, per-column and per-row
// setters below call it every time.
void TAlignGridModel::SetAlignment(TMyAlign alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  Changed();
}

void TAlignGridModel::SetEditable(bool editable) { editable_ = editable; }

void TAlignGridModel::SetSelectedCellColor(const QColor& color) {
  if (color == selectedCellColor_) return;
  selectedCellColor_ = color;
  Changed();
}

void TAlignGridModel::SetSelectedFontColor(const QColor& color) {
  if (color == selectedFontColor_) return;
  selectedFontColor_ = color;
  Changed();
}

void TAlignGridModel::SetAlignCell(int col, int row, TMyAlign alignment) {
  // The cell entry is looked up before any column or row entry, so it wins over both in
  // CellAlignment.
  attrs_.AlignCell.At(col, row) = alignment;
  Changed();
}

void TAlignGridModel::SetAlignCol(int col, TMyAlign alignment) {
  attrs_.AlignCol.At(col) = alignment;
  Changed();
}

void TAlignGridModel::SetFixedAlignCol(int col, TMyAlign alignment) {
  attrs_.FixedAlignCol.At(col) = alignment;
  Changed();
}

void TAlignGridModel::SetAlignRow(int row, TMyAlign alignment) {
  attrs_.AlignRow.At(row) = alignment;
  Changed();
}

void TAlignGridModel::SetFixedAlignRow(int row, TMyAlign alignment) {
  attrs_.FixedAlignRow.At(row) = alignment;
  Changed();
}

// These setters, like SetEditable and SetHintCell, do not call Changed.
void TAlignGridModel::SetEditCell(int col, int row, bool editable) { attrs_.EditCell.At(col, row) = editable; }
void TAlignGridModel::SetEditCol(int col, bool editable) { attrs_.EditCol.At(col) = editable; }
void TAlignGridModel::SetEditRow(int row, bool editable) { attrs_.EditRow.At(row) = editable; }

void TAlignGridModel::SetSelectedColorCell(int col, int row, const QColor& color) {
  attrs_.SelectedColorCell.At(col, row) = color;
  Changed();
}

void TAlignGridModel::SetSelectedColorCol(int col, const QColor& color) {
  attrs_.SelectedColorCol.At(col) = color;
  Changed();
}

void TAlignGridModel::SetSelectedColorRow(int row, const QColor& color) {
  attrs_.SelectedColorRow.At(row) = color;
  Changed();
}

void TAlignGridModel::SetHintCell(int col, int row, const QString& hint) { attrs_.HintCell.At(col, row) = hint; }

// A font entry is made on first access as a copy of the grid's default font and colour, so a
// caller can change one property of it. Its OnChange calls the model's Changed. Any later access
// to the same place returns the same object.
TMyFont& TAlignGridModel::MakeFont(std::unique_ptr<TMyFont>& slot) {
  if (!slot) {
    slot = std::make_unique<TMyFont>(font_.Font(), font_.Color());
    slot->OnChange = [this] { Changed(); };
  }
  return *slot;
}

// A brush entry starts as a copy of the given default: brush_ for the plain lists, fixedBrush_ for
// the fixed ones. GetBrushCell always copies brush_, even for a fixed cell.
TMyBrush& TAlignGridModel::MakeBrush(std::unique_ptr<TMyBrush>& slot, const TMyBrush& from) {
  if (!slot) {
    slot = std::make_unique<TMyBrush>(from.Color(), from.Style());
    slot->OnChange = [this] { Changed(); };
  }
  return *slot;
}

// Calling a getter only to read still creates the entry, and from then on that entry takes
// precedence in CellFont or CellBrush.
TMyFont& TAlignGridModel::GetFontCell(int col, int row) { return MakeFont(attrs_.FontCell.At(col, row)); }
TMyFont& TAlignGridModel::GetFontCol(int col) { return MakeFont(attrs_.FontCol.At(col)); }
TMyFont& TAlignGridModel::GetFontFixedCol(int col) { return MakeFont(attrs_.FontFixedCol.At(col)); }
TMyFont& TAlignGridModel::GetFontRow(int row) { return MakeFont(attrs_.FontRow.At(row)); }
TMyFont& TAlignGridModel::GetFontFixedRow(int row) { return MakeFont(attrs_.FontFixedRow.At(row)); }

TMyBrush& TAlignGridModel::GetBrushCell(int col, int row) { return MakeBrush(attrs_.BrushCell.At(col, row), brush_); }
TMyBrush& TAlignGridModel::GetBrushCol(int col) { return MakeBrush(attrs_.BrushCol.At(col), brush_); }
TMyBrush& TAlignGridModel::GetBrushRow(int row) { return MakeBrush(attrs_.BrushRow.At(row), brush_); }
TMyBrush& TAlignGridModel::GetBrushFixedCol(int col) { return MakeBrush(attrs_.BrushFixedCol.At(col), fixedBrush_); }
TMyBrush& TAlignGridModel::GetBrushFixedRow(int row) { return MakeBrush(attrs_.BrushFixedRow.At(row), fixedBrush_); }

namespace {
// The first entry given of a cell list, a column list and a row list, or nullptr.
template <class Cells, class Line>
auto FirstOf(const Cells& cells, const Line& cols, const Line& rows, int col, int row)
    -> decltype(cells.Find(col, row)) {
  // Precedence is cell, then column, then row: a cell with both a column entry and a row entry
  // takes the column's.
  if (auto* entry = cells.Find(col, row)) return entry;
  if (auto* entry = cols.Find(col)) return entry;
  return rows.Find(row);
}
} // namespace

TMyAlign TAlignGridModel::CellAlignment(int col, int row) const {
  // A cell in a fixed column or row reads the Fixed* column and row lists, while the cell list is
  // shared by fixed and scrollable cells.
  const bool fixed = IsFixedCell(col, row);
  const auto* entry = FirstOf(attrs_.AlignCell, fixed ? attrs_.FixedAlignCol : attrs_.AlignCol,
                              fixed ? attrs_.FixedAlignRow : attrs_.AlignRow, col, row);
  // entry points at the stored holder, so the double dereference yields the attribute itself.
  // Without any entry, the grid default alignment_ is used.
  return entry ? **entry : alignment_;
}

bool TAlignGridModel::CellEditable(int col, int row) const {
  // Edit permission reads the same lists for fixed and scrollable cells.
  const auto* entry = FirstOf(attrs_.EditCell, attrs_.EditCol, attrs_.EditRow, col, row);
  return entry ? **entry : editable_;
}

const TMyFont& TAlignGridModel::CellFont(int col, int row) const {
  const bool fixed = IsFixedCell(col, row);
  const auto* entry = FirstOf(attrs_.FontCell, fixed ? attrs_.FontFixedCol : attrs_.FontCol,
                              fixed ? attrs_.FontFixedRow : attrs_.FontRow, col, row);
  return entry ? **entry : font_;
}

const TMyBrush& TAlignGridModel::CellBrush(int col, int row) const {
  const bool fixed = IsFixedCell(col, row);
  const auto* entry = FirstOf(attrs_.BrushCell, fixed ? attrs_.BrushFixedCol : attrs_.BrushCol,
                              fixed ? attrs_.BrushFixedRow : attrs_.BrushRow, col, row);
  if (entry) return **entry;
  // With no entry, fixed cells fall back to fixedBrush_ and others to brush_; fonts have the one
  // default font_ for both.
  return fixed ? fixedBrush_ : brush_;
}

QColor TAlignGridModel::CellSelectedColor(int col, int row) const {
  const auto* entry = FirstOf(attrs_.SelectedColorCell, attrs_.SelectedColorCol, attrs_.SelectedColorRow, col, row);
  return entry ? **entry : selectedCellColor_;
}

QString TAlignGridModel::CellHint(int col, int row) const {
  // Hints have only per-cell entries, so any other cell gets an empty string.
  const auto* entry = attrs_.HintCell.Find(col, row);
  return entry ? **entry : QString();
}
