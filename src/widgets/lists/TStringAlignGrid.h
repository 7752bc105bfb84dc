#pragma once
// The aligned string grid: a grid of text cells with fixed header columns and rows (which do
// not scroll), column widths and row heights, a current cell, a range selection and an
// in-place editor, where alignment, font, background, selection colour, edit permission and
// hint can be given per cell, per column and per row, separately for fixed and scrollable
// cells (Model(): the tables and the order in which a cell's attributes are found). A cell's
// text may hold several lines, split at carriage returns.
//
// What the calendar uses:
//   SetCells / Cells                 cell texts (column first, as everywhere here)
//   SetAlignment(TMyAlign::alCenter) every cell centred
//   SetColorCell(col, row, colour)   a cell's background (stored numbers: ColorValue::ToColor)
//   GetFontCell(col, row)            the cell's own font, to change in place (a red "Sun")
//   MouseToCell(point)               the cell under a point of the client area
//   Drag()                           cells as drag source, the grid as drop target
//   SetSelectedCellColor             background of selected cells
//   SetScrollBars(ssNone), SetDefaultColWidth/RowHeight, SetGridLineWidth, Set{Col,Row}Count,
//   SetFixed{Cols,Rows}               the layout
// Positions (mouse, drag, MouseToCell, CellRect) are in the client area: the grid inside its
// border.
//
// With goColSizing (goRowSizing) the right edge of a column (the bottom edge of a row) can be
// dragged in the fixed rows (columns); with goColMoving (goRowMoving) a fixed cell dragged
// onto another column (row) moves its column (row) there with its texts and attributes.
//
// Editing (with goEditing in Options): F2, Enter, a double click, a click on the current cell
// or a typed character open the editor on the current cell when CellEditable allows it.
// OnBeforeEdit runs once when an edit of a cell begins; it ends with OnAfterEdit (Enter,
// moving to another cell, which is reported after the move, or leaving the grid, reported at
// once) or OnCancelEdit (Escape, which puts the old text back); each edit ends once. After
// Enter, AutoEditNextCell walks (NextCellEdit, AfterLastCellEdit) to the next editable cell
// and edits it. With goTabs, Tab and Shift+Tab walk (NextCellTab, AfterLastCellTab) to the
// next column with a tab stop. A walk that may add a row or column adds at most one.
//
// Hints: with ShowCellHints the grid shows the hint text of the cell under the mouse just
// below the cell (left edge, 6 pixels under its bottom); a cell without one shows nothing,
// not even the grid's own tool tip.
#include "widgets/lists/TControlDrag.h"
#include "widgets/lists/core/AlignGridTypes.h"
#include "widgets/lists/core/TAlignGridModel.h"
#include "widgets/lists/core/TAlignGridStore.h"

#include <QAbstractScrollArea>
#include <QFlags>
#include <QPointer>
#include <functional>
#include <memory>

class TCellHintWindow;
class TGridGeometry;
class TNewInplaceEdit;

enum TGridOption : unsigned {
  goFixedVertLine = 1u << 0,
  goFixedHorzLine = 1u << 1,
  goVertLine = 1u << 2,
  goHorzLine = 1u << 3,
  goRangeSelect = 1u << 4,
  goDrawFocusSelected = 1u << 5,
  goRowSizing = 1u << 6,
  goColSizing = 1u << 7,
  goRowMoving = 1u << 8,
  goColMoving = 1u << 9,
  goEditing = 1u << 10,
  goTabs = 1u << 11,
  goRowSelect = 1u << 12,
  goAlwaysShowEditor = 1u << 13,
  goThumbTracking = 1u << 14,
};
Q_DECLARE_FLAGS(TGridOptions, TGridOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TGridOptions)

enum class TGridScrollBars { ssNone, ssHorizontal, ssVertical, ssBoth };

// How the grid draws a cell: selected (in the selection), focused (the current cell of a
// grid that has the focus), fixed.
struct TGridDrawState {
  bool selected = false, focused = false, fixed = false;
};

class TStringAlignGrid : public QAbstractScrollArea {
  Q_OBJECT
public:
  using TCellEvent = std::function<void(TStringAlignGrid* sender, int col, int row)>;

  // 5 x 5 cells of 64 x 24 pixels, one fixed column and row, lines, range selection, scroll
  // bars, a single border.
  explicit TStringAlignGrid(QWidget* parent = nullptr);
  ~TStringAlignGrid() override;

  // Texts, attribute tables, counts and sizes. Changes through it repaint the grid.
  TAlignGridModel& Model() { return model_; }
  const TAlignGridModel& Model() const { return model_; }

  // Layout.
  int ColCount() const { return model_.ColCount(); }
  void SetColCount(int count) { model_.SetColCount(count); }
  int RowCount() const { return model_.RowCount(); }
  void SetRowCount(int count) { model_.SetRowCount(count); }
  int FixedCols() const { return model_.FixedCols(); }
  void SetFixedCols(int count) { model_.SetFixedCols(count); }
  int FixedRows() const { return model_.FixedRows(); }
  void SetFixedRows(int count) { model_.SetFixedRows(count); }
  void SetDefaultColWidth(int width) { model_.SetDefaultColWidth(width); }
  void SetDefaultRowHeight(int height) { model_.SetDefaultRowHeight(height); }
  int ColWidths(int col) const { return model_.ColWidth(col); }
  void SetColWidths(int col, int width) { model_.SetColWidth(col, width); }
  int RowHeights(int row) const { return model_.RowHeight(row); }
  void SetRowHeights(int row, int height) { model_.SetRowHeight(row, height); }
  bool TabStops(int col) const { return model_.TabStop(col); }
  void SetTabStops(int col, bool stop) { model_.SetTabStop(col, stop); }
  int GridLineWidth() const { return lineWidth_; }
  void SetGridLineWidth(int width);
  TGridOptions Options() const { return options_; }
  void SetOptions(TGridOptions options);
  TGridScrollBars ScrollBars() const { return scrollBars_; }
  void SetScrollBars(TGridScrollBars bars);
  // A single border is 2 pixels wide, sunken; false: none.
  bool BorderSingle() const { return border_; }
  void SetBorderSingle(bool single);
  // Client-area size that shows every cell, for a form that sizes the grid to its cells.
  QSize CellsExtent() const;

  // Cells.
  QString Cells(int col, int row) const { return model_.Cell(col, row); }
  void SetCells(int col, int row, const QString& text) { model_.SetCell(col, row, text); }
  QRect CellRect(int col, int row) const;
  // The cell at a point of the client area, (-1, -1) when none is there.
  QPoint MouseToCell(QPoint point) const;
  void MouseToCell(int x, int y, int& col, int& row) const;
  int Col() const { return col_; }
  int Row() const { return row_; }
  void SetCol(int col) { FocusCell(col, row_, true); }
  void SetRow(int row) { FocusCell(col_, row, true); }
  // Makes a scrollable cell current (and, with moveAnchor, the whole selection).
  void FocusCell(int col, int row, bool moveAnchor = true);
  // The selection, columns across and rows down.
  QRect Selection() const;
  bool IsSelected(int col, int row) const;
  int TopRow() const { return topRow_; }
  void SetTopRow(int row);
  int LeftCol() const { return leftCol_; }
  void SetLeftCol(int col);
  void MoveColumn(int from, int to) { model_.MoveColumn(from, to); }
  void MoveRow(int from, int to) { model_.MoveRow(from, to); }
  void InsertColumn(int index) { model_.InsertColumn(index); }
  void InsertRow(int index) { model_.InsertRow(index); }

  // Defaults and attributes (the rest through Model()).
  TMyAlign Alignment() const { return model_.Alignment(); }
  void SetAlignment(TMyAlign alignment) { model_.SetAlignment(alignment); }
  bool Editable() const { return model_.Editable(); }
  void SetEditable(bool editable) { model_.SetEditable(editable); }
  QColor Color() const { return model_.Brush().Color(); }
  void SetColor(const QColor& color) { model_.Brush().SetColor(color); }
  QColor FixedColor() const { return model_.FixedBrush().Color(); }
  void SetFixedColor(const QColor& color) { model_.FixedBrush().SetColor(color); }
  QColor SelectedCellColor() const { return model_.SelectedCellColor(); }
  void SetSelectedCellColor(const QColor& color) { model_.SetSelectedCellColor(color); }
  QColor SelectedFontColor() const { return model_.SelectedFontColor(); }
  void SetSelectedFontColor(const QColor& color) { model_.SetSelectedFontColor(color); }
  bool DrawSelection() const { return drawSelection_; }
  void SetDrawSelection(bool draw);
  bool DefaultDrawing() const { return defaultDrawing_; }
  void SetDefaultDrawing(bool draw);
  bool ShowCellHints() const { return showCellHints_; }
  void SetShowCellHints(bool show) { showCellHints_ = show; }
  TMyFont& GetFontCell(int col, int row) { return model_.GetFontCell(col, row); }
  void SetColorCell(int col, int row, const QColor& color) { model_.SetColorCell(col, row, color); }
  TMyAlign CellAlignment(int col, int row) const { return model_.CellAlignment(col, row); }
  bool CellEditable(int col, int row) const { return model_.CellEditable(col, row); }
  const TMyFont& CellFont(int col, int row) const { return model_.CellFont(col, row); }
  const TMyBrush& CellBrush(int col, int row) const { return model_.CellBrush(col, row); }
  QColor CellSelectedColor(int col, int row) const { return model_.CellSelectedColor(col, row); }
  QString CellHint(int col, int row) const { return model_.CellHint(col, row); }

  // Editing and the walk.
  bool AutoEditNextCell = false;
  T_nextcell NextCellEdit = T_nextcell::nc_rightdown;
  T_nextcell NextCellTab = T_nextcell::nc_rightdown;
  t_lastcell AfterLastCellEdit = t_lastcell::lc_newcolrow;
  t_lastcell AfterLastCellTab = t_lastcell::lc_first;
  bool EditorMode() const { return editorMode_; }
  void SetEditorMode(bool on);
  // Shows the editor on the current cell (when it may be edited).
  void StartEdit();
  // Ends the edit: cancel puts the old text back (as Escape), else the edit ends as when the
  // grid loses the focus.
  void EndEdit(bool cancel);
  bool EditInProgress() const { return editInProgress_; }
  TNewInplaceEdit* InplaceEditor() const { return editor_; }
  void NextCell(T_nextcell direction, t_lastcell afterLast, int& col, int& row);
  void NextEditableCell(int& col, int& row);

  TControlDrag& Drag() { return *drag_; }

  // The stored properties of a grid read from a saved form ("AlignCell" ... ; see
  // TAlignGridStore). Loaded() ends the reading: the texts read take their cells, and the
  // editor is hidden, to come back on gaining the focus only with goAlwaysShowEditor.
  TAlignGridStore& Store() { return store_; }
  void Loaded();

  TCellEvent OnBeforeEdit, OnAfterEdit, OnCancelEdit;
  std::function<void(TStringAlignGrid*)> OnColWidthsChanged, OnRowHeightsChanged;
  std::function<void(TStringAlignGrid*, int from, int to)> OnColumnMoved, OnRowMoved;
  // Runs after the grid drew a cell, or in its place without DefaultDrawing.
  std::function<void(TStringAlignGrid*, int col, int row, QPainter&, const QRect&, TGridDrawState)> OnDrawCell;
  // A character typed on the grid that opened no editor.
  std::function<void(TStringAlignGrid*, QChar&)> OnKeyPress;
  // The current cell changed.
  TCellEvent OnSelectCell;

  // For the editor.
  void EditorKey(QKeyEvent* event);
  void EditorEntered();
  void EditorCancelled();
  void EditorTextEdited(const QString& text);

protected:
  void paintEvent(QPaintEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  bool focusNextPrevChild(bool next) override;

private:
  // A column or row being sized or moved with the mouse in the fixed cells.
  enum class MouseWork { None, ColSizing, RowSizing, ColMoving, RowMoving };

  TGridGeometry Geometry() const;
  QSize Lines() const;
  void LayoutChanged();
  void UpdateScrollBars();
  void KeepCurrentVisible();
  void DrawCell(QPainter& painter, int col, int row, const QRect& rect, TGridDrawState state) const;
  void DrawCellText(QPainter& painter, int col, int row, const QRect& rect, const QColor& color) const;
  void DrawLines(QPainter& painter, const TGridGeometry& geometry) const;
  void MoveBy(int dCol, int dRow, bool extend);
  MouseWork WorkAt(QPoint pos, int& index, int& start) const;
  void FinishWork(QPoint pos);
  void TabWalk(bool backwards);
  bool CanEditShow();
  void UpdateEdit();
  void PlaceEditor();
  void HideEditor();
  void Post(std::function<void()> message);
  void EditDone(int col, int row);
  void EditEntered(int col, int row);
  void EditCancelled(int col, int row);
  void OpenEditorWith(QKeyEvent* event);
  void FocusChanged(QWidget* old, QWidget* now);
  bool Contains(QWidget* widget) const;
  bool ShowHint(const QPoint& pos);
  void HideHint();

  TAlignGridModel model_;
  TAlignGridStore store_{model_};
  TNewInplaceEdit* editor_;
  TControlDrag* drag_;
  TCellHintWindow* hint_;
  TGridOptions options_ = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect;
  TGridScrollBars scrollBars_ = TGridScrollBars::ssBoth;
  int lineWidth_ = 1;
  bool border_ = true;
  int col_ = 1, row_ = 1, anchorCol_ = 1, anchorRow_ = 1;
  int topRow_ = 1, leftCol_ = 1;
  bool drawSelection_ = true, defaultDrawing_ = true, showCellHints_ = true;
  bool editorMode_ = false, editInProgress_ = false;
  bool selecting_ = false;
  MouseWork work_ = MouseWork::None;
  int workIndex_ = -1, workStart_ = 0;
  bool restoreEditor_ = false;
  int restoreStart_ = 0, restoreLength_ = 0;
  QPoint hintCell_{-1, -1};
};
