#pragma once
// Every per-cell, per-column and per-row attribute table of the aligned string grid, all
// empty at first. Fixed cells (in a fixed column or row) read the Fixed* column and row
// lists of alignment, font and brush; the others read the plain ones. Edit permission,
// selection colour and hints have no fixed variant.
#include "widgets/lists/core/AlignGridTypes.h"
#include "widgets/lists/core/TGridCellList.h"
#include "widgets/lists/core/TMyBrush.h"
#include "widgets/lists/core/TMyFont.h"

#include <QColor>
#include <QString>
#include <memory>
#include <optional>

struct TAlignGridAttrs {
  using AlignLine = TGridLineList<std::optional<TMyAlign>>;
  using BoolLine = TGridLineList<std::optional<bool>>;
  using FontLine = TGridLineList<std::unique_ptr<TMyFont>>;
  using BrushLine = TGridLineList<std::unique_ptr<TMyBrush>>;
  using ColorLine = TGridLineList<std::optional<QColor>>;

  TGridCellList<std::optional<TMyAlign>> AlignCell;
  AlignLine AlignCol, FixedAlignCol, AlignRow, FixedAlignRow;
  TGridCellList<std::optional<bool>> EditCell;
  BoolLine EditCol, EditRow;
  TGridCellList<std::unique_ptr<TMyFont>> FontCell;
  FontLine FontCol, FontFixedCol, FontRow, FontFixedRow;
  TGridCellList<std::unique_ptr<TMyBrush>> BrushCell;
  BrushLine BrushCol, BrushFixedCol, BrushRow, BrushFixedRow;
  TGridCellList<std::optional<QColor>> SelectedColorCell;
  ColorLine SelectedColorCol, SelectedColorRow;
  TGridCellList<std::optional<QString>> HintCell;

  // An empty entry at index in every column list and at the outer level of every cell list.
  void InsertColumn(int index);
  // An empty entry at index in every row list and in every column of every cell list.
  void InsertRow(int index);
  // The entries of column (row) from go to to in every list, the others closing up.
  void MoveColumn(int from, int to);
  void MoveRow(int from, int to);
  void Clear();

private:
  template <class F>
  void ForColumnLists(F&& f) {
    f(AlignCol), f(FixedAlignCol), f(EditCol), f(FontCol), f(FontFixedCol), f(BrushCol), f(BrushFixedCol),
        f(SelectedColorCol);
  }
  template <class F>
  void ForRowLists(F&& f) {
    f(AlignRow), f(FixedAlignRow), f(EditRow), f(FontRow), f(FontFixedRow), f(BrushRow), f(BrushFixedRow),
        f(SelectedColorRow);
  }
  template <class F>
  void ForCellLists(F&& f) {
    f(AlignCell), f(EditCell), f(FontCell), f(BrushCell), f(SelectedColorCell), f(HintCell);
  }
};
