#pragma once
// What the aligned string grid holds, without any window: the columns and rows (counts,
// fixed counts, widths, heights, tab stops), the cell texts, the default attributes and the
// per-cell, per-column and per-row attribute tables, and how a cell's effective attributes
// are found. The widget paints and edits from it; its changes are reported through OnChange
// (content) and OnLayoutChange (counts and sizes).
//
// Attribute resolution (the first entry given wins; a cell is fixed when its column is below
// FixedCols or its row below FixedRows):
//   alignment  AlignCell; fixed cells FixedAlignCol[col], FixedAlignRow[row], other cells
//              AlignCol[col], AlignRow[row]; else Alignment()
//   editable   EditCell, EditCol[col], EditRow[row]; else Editable()
//   font       FontCell; fixed FontFixedCol, FontFixedRow; other FontCol, FontRow; else Font()
//   brush      BrushCell; fixed BrushFixedCol, BrushFixedRow; other BrushCol, BrushRow; else
//              FixedBrush() for fixed cells, Brush() for the others
//   selection  SelectedColorCell, SelectedColorCol, SelectedColorRow; else SelectedCellColor()
#include "widgets/lists/core/AlignGridTypes.h"
#include "widgets/lists/core/TAlignGridAttrs.h"

#include <QColor>
#include <QString>
#include <functional>
#include <vector>

class TAlignGridModel {
public:
  TAlignGridModel();
  TAlignGridModel(const TAlignGridModel&) = delete;
  TAlignGridModel& operator=(const TAlignGridModel&) = delete;

  // Columns and rows. A count is at least 1 and the fixed counts stay below it (a value out of
  // range is brought into it).
  int ColCount() const { return int(colWidths_.size()); }
  void SetColCount(int count);
  int RowCount() const { return int(rowHeights_.size()); }
  void SetRowCount(int count);
  int FixedCols() const { return fixedCols_; }
  void SetFixedCols(int count);
  int FixedRows() const { return fixedRows_; }
  void SetFixedRows(int count);
  int DefaultColWidth() const { return defaultColWidth_; }
  // Also gives every column this width.
  void SetDefaultColWidth(int width);
  int DefaultRowHeight() const { return defaultRowHeight_; }
  void SetDefaultRowHeight(int height);
  int ColWidth(int col) const;
  void SetColWidth(int col, int width);
  int RowHeight(int row) const;
  void SetRowHeight(int row, int height);
  // Whether the Tab walk stops in the column; true for every column at first.
  bool TabStop(int col) const;
  void SetTabStop(int col, bool stop);
  bool IsFixedCell(int col, int row) const { return col < fixedCols_ || row < fixedRows_; }
  bool IsCell(int col, int row) const { return col >= 0 && row >= 0 && col < ColCount() && row < RowCount(); }

  // Cell texts; a cell outside the grid reads empty and ignores a text.
  QString Cell(int col, int row) const;
  void SetCell(int col, int row, const QString& text);

  // Defaults for cells without a more specific entry.
  TMyAlign Alignment() const { return alignment_; }
  void SetAlignment(TMyAlign alignment);
  bool Editable() const { return editable_; }
  void SetEditable(bool editable);
  QColor SelectedCellColor() const { return selectedCellColor_; }
  void SetSelectedCellColor(const QColor& color);
  // The text colour of selected cells, whatever their font.
  QColor SelectedFontColor() const { return selectedFontColor_; }
  void SetSelectedFontColor(const QColor& color);
  TMyFont& Font() { return font_; }
  const TMyFont& Font() const { return font_; }
  // The brush of scrollable cells (the grid's colour) and of fixed cells (its fixed colour).
  TMyBrush& Brush() { return brush_; }
  const TMyBrush& Brush() const { return brush_; }
  TMyBrush& FixedBrush() { return fixedBrush_; }
  const TMyBrush& FixedBrush() const { return fixedBrush_; }

  // Giving attributes. Each repaints (OnChange).
  void SetAlignCell(int col, int row, TMyAlign alignment);
  void SetAlignCol(int col, TMyAlign alignment);
  void SetFixedAlignCol(int col, TMyAlign alignment);
  void SetAlignRow(int row, TMyAlign alignment);
  void SetFixedAlignRow(int row, TMyAlign alignment);
  void SetEditCell(int col, int row, bool editable);
  void SetEditCol(int col, bool editable);
  void SetEditRow(int row, bool editable);
  void SetSelectedColorCell(int col, int row, const QColor& color);
  void SetSelectedColorCol(int col, const QColor& color);
  void SetSelectedColorRow(int row, const QColor& color);
  void SetHintCell(int col, int row, const QString& hint);
  // The font object of the cell (column, row), created on first use as a copy of Font();
  // the same object every time. Changing it in place repaints.
  TMyFont& GetFontCell(int col, int row);
  TMyFont& GetFontCol(int col);
  TMyFont& GetFontFixedCol(int col);
  TMyFont& GetFontRow(int row);
  TMyFont& GetFontFixedRow(int row);
  // The brush object of the cell (column, row), created on first use as a copy of Brush()
  // (the fixed lines' brushes as a copy of FixedBrush()).
  TMyBrush& GetBrushCell(int col, int row);
  TMyBrush& GetBrushCol(int col);
  TMyBrush& GetBrushFixedCol(int col);
  TMyBrush& GetBrushRow(int row);
  TMyBrush& GetBrushFixedRow(int row);
  // Gives the cell's brush (created as above) the colour.
  void SetColorCell(int col, int row, const QColor& color) { GetBrushCell(col, row).SetColor(color); }
  const TAlignGridAttrs& Attrs() const { return attrs_; }

  // Effective attributes of a cell.
  TMyAlign CellAlignment(int col, int row) const;
  bool CellEditable(int col, int row) const;
  const TMyFont& CellFont(int col, int row) const;
  const TMyBrush& CellBrush(int col, int row) const;
  QColor CellSelectedColor(int col, int row) const;
  // Empty when the cell has no hint.
  QString CellHint(int col, int row) const;

  // A new empty column (row) at index, raised to the first scrollable one; the columns from
  // index on move one place right (down) with their texts, sizes and attributes.
  void InsertColumn(int index);
  void InsertRow(int index);
  // Column (row) from goes to to with its texts, size and attributes; those between close up.
  void MoveColumn(int from, int to);
  void MoveRow(int from, int to);

  // Comparers of two rows by the texts of a column (two columns by a row); preset to a plain
  // comparison of the texts.
  std::function<t_relation(int colrow, int compare1, int compare2)> OnCompareCol, OnCompareRow;

  std::function<void()> OnChange;       // a text or attribute changed: repaint
  std::function<void()> OnLayoutChange; // counts, widths or heights changed
  std::function<void(int from, int to)> OnColumnMoved, OnRowMoved;
  std::function<void()> OnColWidthsChanged, OnRowHeightsChanged;

private:
  void Changed() const;
  void LayoutChanged() const;
  void BaseMoveColumn(int from, int to);
  void BaseMoveRow(int from, int to);
  TMyFont& MakeFont(std::unique_ptr<TMyFont>& slot);
  TMyBrush& MakeBrush(std::unique_ptr<TMyBrush>& slot, const TMyBrush& from);

  std::vector<std::vector<QString>> texts_; // [col][row]
  std::vector<int> colWidths_, rowHeights_;
  std::vector<bool> tabStops_;
  int fixedCols_ = 1, fixedRows_ = 1;
  int defaultColWidth_ = 64, defaultRowHeight_ = 24;
  TMyAlign alignment_ = TMyAlign::alLeft;
  bool editable_ = true;
  QColor selectedCellColor_{0, 0, 128};
  QColor selectedFontColor_{255, 255, 255};
  TMyFont font_;
  TMyBrush brush_{QColor(255, 255, 255), Qt::SolidPattern};
  TMyBrush fixedBrush_{QColor(192, 192, 192), Qt::SolidPattern};
  TAlignGridAttrs attrs_;
};
