#pragma once
// The table grid: a grid of cells whose data the application gives on request (OnGetCellData)
// and whose cell components paint and edit them. Rows and columns are numbered with the locked
// ones included: the first LockedRows rows (the headings) and the first LockedCols columns
// stay in place at the top and the left, the rest scrolls. The locked cells never hold the
// active cell.
//
// Like the library's other controls it works with its form's controller (Controller: the key
// commands of its "Grid" table) and may keep a caption label above itself (LabelInfo).
//
// Everything the table draws lies in its client area (Client()), inside its border and beside
// its scroll bars; cell rectangles and mouse positions count from the client's corner. Changes
// are painted once the redraw lock they happen in ends (EnableRedraw), a row at a time from its
// last cell to its first.
#include "widgets/TWdgCustomControlEx.h"
#include "widgets/core/TWdgCellArray.h"
#include "widgets/core/TWdgCommandProcessor.h"
#include "widgets/core/TWdgLayoutArray.h"
#include "widgets/core/TWdgSelectionList.h"
#include "widgets/core/TWdgTableRows.h"
#include "widgets/core/WdgMisc.h"
#include "widgets/table/TWdgBaseTableCell.h"
#include "widgets/table/TWdgCellAttributes.h"
#include "widgets/table/TWdgGridPenSet.h"
#include "widgets/table/TWdgTableCells.h"
#include "widgets/table/TWdgTableColors.h"
#include "widgets/table/TWdgTableColumns.h"
#include "widgets/table/WdgStoredList.h"

#include <QCursor>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QLineEdit;
class QPainter;
class QRegion;
class QScrollBar;
class TWdgDragShow;
class TWdgTableClient;

// Which scroll bars the table may show (each only while there is somewhere to scroll).
enum class TWdgScrollBars { None, Horizontal, Vertical, Both };

class TWdgTable : public TWdgCustomControlEx {
  Q_OBJECT
public:
  // (table, row, column, data, purpose): point data at the cell's text, or leave it nullptr
  // for none. For cdpSave the table writes the edited text there; a cell without such a text
  // cannot be edited.
  using CellDataEvent = std::function<void(TWdgTable*, int, int, QString*&, TWdgCellDataPurpose)>;
  using CellEvent = std::function<void(TWdgTable*, int, int)>;

  // The command a click or a mouse drag passes to OnActiveCellMoving.
  static constexpr quint16 kMouseCommand = 250;
  // Rows and columns sized with the mouse are never smaller.
  static constexpr int kMinSize = 6;

  explicit TWdgTable(QWidget* parent = nullptr);
  ~TWdgTable() override;

  // ---- rows and columns ----
  int RowLimit() const { return rows_.RowLimit(); }
  // The number of rows, locked rows included. A value below LockedRows is ignored; a value
  // equal to it leaves no scrollable rows and asks the application for none.
  void SetRowLimit(int limit);
  int ColCount() const { return columns_.Count(); }
  void SetColCount(int count); // ignored unless above LockedCols
  int LockedRows() const { return lockedRows_; }
  // Ignored when negative or not below RowLimit; the active cell and the top row move off
  // rows that become locked.
  void SetLockedRows(int rows);
  int LockedCols() const { return lockedCols_; }
  void SetLockedCols(int cols);
  TWdgTableRows& Rows() { return rows_; }
  TWdgTableColumns& Columns() { return columns_; }
  // Replaces the rows by a copy of the given ones (default height, row limit, every row's own
  // height and hidden flag) as one change of every row; a limit below LockedRows is not taken.
  void SetRows(const TWdgTableRows& rows);
  // Replaces the columns by copies of the given ones (width, hidden flag and default cell, a
  // cell linked to another table refused) as one change of every column; a set with no column
  // beyond the locked ones is refused. The active cell stays on a column that exists and shows.
  void SetColumns(const TWdgTableColumns& columns);
  // The cell component of every cell of the locked rows. A cell linked to another table is
  // refused.
  TWdgBaseTableCell* LockedRowsCell() const { return lockedRowsCell_; }
  void SetLockedRowsCell(TWdgBaseTableCell* cell);
  // The column's default cell (Columns().Column(col)->SetDefaultCell).
  void SetColumnCell(int col, TWdgBaseTableCell* cell);
  // Settings of single cells over their column's.
  TWdgTableCells& CellOverrides() { return cells_; }
  // The cells linked to the table, in the order they were linked; their changes repaint it.
  const std::vector<TWdgBaseTableCell*>& LinkedCells() const { return linked_; }
  void LinkCell(TWdgBaseTableCell* cell);
  void UnlinkCell(TWdgBaseTableCell* cell);
  // For the cells: a cell took the table as its own; a cell leaves the table, and every use
  // of it is dropped.
  void CellAttached(TWdgBaseTableCell* cell);
  void CellLeaving(TWdgBaseTableCell* cell);
  // The cell component that paints the cell: its own, the locked rows' cell, or its column's.
  TWdgBaseTableCell* CellComponent(int row, int col) const;

  // ---- the active cell and the first cells shown ----
  // -1 while the table has no scrollable row or column.
  int ActiveRow() const;
  int ActiveCol() const;
  // OnActiveCellMoving (command ccNone), then the move; a hidden or locked row or column
  // gives the next visible scrollable one.
  void SetActiveRow(int row);
  void SetActiveCol(int col);
  int TopRow() const { return topRow_; }
  int LeftCol() const { return leftCol_; }
  // Scrolls them there, as far as the rows and columns after them allow; OnTopLeftCellChanging
  // may change the place first.
  void SetTopLeftCell(int row, int col);
  void SetTopRow(int row) { SetTopLeftCell(row, leftCol_); }
  void SetLeftCol(int col) { SetTopLeftCell(topRow_, col); }
  // The largest TopRow (LeftCol) there is: from it on the last row (column) is shown whole.
  int MaxTopRow() const { return maxTopRow_; }
  int MaxLeftCol() const { return maxLeftCol_; }

  // ---- options and looks ----
  TWdgTblOptionSet Options() const { return options_; }
  // Drops the selection and stores the options made consistent: browsing rows or always
  // editing rule out selecting and sizing; no selection rules out the selection options;
  // selecting rows (columns) by their headings rules out moving them.
  void SetOptions(TWdgTblOptionSet options);
  TWdgTblAccess Access() const { return access_; }
  void SetAccess(TWdgTblAccess access);
  TWdgTblAdjust Adjust() const { return adjust_; }
  void SetAdjust(TWdgTblAdjust adjust);
  QColor Color() const { return color_; }
  void SetColor(const QColor& color);
  // The colour of the cells' text (the palette's window text); a change repaints the table,
  // as one of its font does.
  QColor FontColor() const;
  void SetFontColor(const QColor& color);
  // The colour right of the last column and below the last row.
  QColor ColorUnused() const { return colorUnused_; }
  void SetColorUnused(const QColor& color);
  const TWdgTableColors& Colors() const { return colors_; }
  void SetColors(const TWdgTableColors& colors);
  // The pens of the grid lines and of the active cell's frame; a change repaints the table.
  TWdgGridPenSet& GridPenSet() { return pens_; }
  TWdgBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TWdgBorderStyle style);
  TWdgScrollBars ScrollBars() const { return scrollBars_; }
  void SetScrollBars(TWdgScrollBars bars);

  // ---- selection ----
  bool HaveSelection() const { return selection_.HaveSelection(); }
  bool IsCellSelected(int row, int col) const;

  // ---- painting ----
  // Nested locks balance; nothing is painted while one is held, and what changed meanwhile
  // is painted when the last is released. An extra release keeps the count at 0.
  void EnableRedraw(bool allow);
  int RedrawLockCount() const { return redrawLock_; }
  // Marks the column's cells on the screen for painting at the end of the redraw lock.
  void RepaintColumn(int col);
  void InvalidateCell(int row, int col);
  void InvalidateRow(int row);
  void InvalidateTable();

  // ---- geometry ----
  QWidget* Client() const;
  // The cell's rectangle in the client area; a null rectangle when it is not on the screen.
  QRect CellRect(int row, int col) const;
  // The row and column at a point of the client area. Returns 0 for a scrollable cell, 1 for
  // a locked one, 2 for the area beyond the last row or column (-1 there), 3 outside the
  // client area; in 2 and 3 a coordinate before the client's edge gives -2.
  int HitTest(const QPoint& point, int& row, int& col) const;
  QScrollBar* VerticalScrollBar() const { return vBar_; }
  // The picture of a heading while it is dragged to another place, else nullptr.
  const TWdgDragShow* DragShow() const { return drag_.get(); }
  QScrollBar* HorizontalScrollBar() const { return hBar_; }

  // ---- editing ----
  // StartCellEdit: true when the table is editing afterwards. StopCellEdit: keeps (save) or
  // drops the editor's text; true when the table is not editing afterwards, false when the
  // cell or OnEndEdit refused.
  bool StartCellEdit();
  bool StopCellEdit(bool save);
  bool IsEditing() const { return editingCell_ != nullptr; }
  // The editor of the cell being edited, nullptr when there is none.
  QLineEdit* Editor() const;
  // The navigation commands of the "Grid" key table.
  void MoveActiveCell(quint16 command);
  // What a key pressed in a cell's editor means to the table: 0 the editor keeps it, 1 a
  // navigation key the editor may pass on, 2 a key that ends the edit and goes to the table.
  int FilterKey(int key, Qt::KeyboardModifiers modifiers);
  // The key commands of the window's controller; the grid reads its "Grid" table.
  TWdgCommandProcessor& Commands();
  void KeyFromEditor(int key, Qt::KeyboardModifiers modifiers, const QString& text);
  // Moves the focus to the control after (or before) the table.
  void FocusNeighbour(bool next);

  // ---- stored form data ----
  // "RowData": the default height, then row, hidden flag and height of every row with a
  // height or hidden flag of its own. "ColData": width, hidden flag, and true with the name
  // of the default cell or false, for every column. "CellData": the names of the linked
  // cells. A cell's name is its owner's name, ".", and its own (its own alone when the owner
  // has none); stored names are found again once the table is shown (ResolveCellNames).
  // Reading a list of the wrong form raises EReadError, a row beyond the row limit
  // EWdgTable; either leaves the table as it was.
  TWdgStoredList RowData() const;
  void SetRowData(const TWdgStoredList& data);
  TWdgStoredList ColData();
  void SetColData(const TWdgStoredList& data);
  TWdgStoredList CellData() const;
  void SetCellData(const TWdgStoredList& data);
  // The lists given (nullptr: that one not) read whole, all of them, before any changes
  // the table: a list that cannot be read leaves the table as it was.
  void SetStoredData(const TWdgStoredList* cellData, const TWdgStoredList* rowData, const TWdgStoredList* colData);
  // Links the stored cell names to cells of the table's window (its name, or the name it
  // has before a "_" suffix of a further instance), then of the application's containers;
  // names that find nothing are dropped.
  void ResolveCellNames();
  // Form scaling: the cells' own fonts, the row heights and the column widths by m / d.
  void ChangeScale(int m, int d);

  // ---- for the cell components ----
  QString* GetCellData(int row, int col, TWdgCellDataPurpose purpose);
  void ResolveCellAttributes(int row, int col, TWdgCellAttributes& attrs) const;
  // A linked cell changed: everything is painted again.
  void CellChanged();

  CellDataEvent OnGetCellData;
  CellEvent OnActiveCellChanged;
  std::function<void(TWdgTable*, quint16, int&, int&)> OnActiveCellMoving;
  std::function<void(TWdgTable*, int, int, bool&)> OnBeginEdit;
  std::function<void(TWdgTable*, TWdgBaseTableCell*, int, int, bool&)> OnEndEdit;
  CellEvent OnDoneEdit;
  std::function<void(TWdgTable*, int, int, TWdgCellAttributes&)> OnGetCellAttributes;
  CellEvent OnLockedCellClick;
  // (table, row or column): the active cell leaves it.
  std::function<void(TWdgTable*, int)> OnLeavingRow, OnLeavingColumn;
  // (table, row or column): before the cells of another row or column than the last one
  // reported are painted or edited.
  std::function<void(TWdgTable*, int)> OnEnteringRow, OnEnteringColumn;
  std::function<void(TWdgTable*, int&, int&)> OnTopLeftCellChanging;
  // The first shown scrollable row or column changed.
  CellEvent OnTopLeftCellChanged;
  // (table, painter, area): paints the area right of the last column and below the last row
  // in place of the unused colour.
  std::function<void(TWdgTable*, QPainter&, const QRegion&)> OnPaintUnusedArea;
  // (table, row, column, rectangle, style): where and how an editor is about to be shown.
  std::function<void(TWdgTable*, int, int, QRect&, TWdgTblEditorStyle&)> OnSizeCellEditor;
  // (table, number1, number2, action): number2 is -1 except for an exchange.
  std::function<void(TWdgTable*, int, int, TWdgTblActions)> OnColumnsChanged, OnRowsChanged;
  std::function<void(TWdgTable*, quint16)> OnUserCommand;
  std::function<void(TWdgTable*)> OnClipboardCopy, OnClipboardCut, OnClipboardPaste;
  // OnMouseWheel (of the control base) is reported before the wheel moves the active cell.

protected:
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  friend class TWdgTableClient;
  enum class MouseState { Normal, DragSelecting, SizingPossible, Sizing, MovingPossible, Moving };

  // layout (TWdgTableLayout.cpp)
  int NextVisibleRow(int row, int step) const;
  int NextVisibleCol(int col, int step) const;
  bool HasScrollableCell() const;
  int RowHeightOf(int row) const;
  int ColWidthOf(int col) const;
  void BuildRowLayout(TWdgLayoutArray& layout, int first) const;
  void BuildColLayout(TWdgLayoutArray& layout, int first) const;
  void BuildLayouts();
  void UpdateRowRange();
  void UpdateColRange();
  void UpdateScrollPositions();
  void LayoutChildren();
  // Rows or columns alike: the next visible one, a layout from a first one, the first
  // scrollable one shown.
  int NextVisible(bool columns, int number, int step) const;
  void BuildLayout(bool columns, TWdgLayoutArray& layout, int first) const;
  void SetFirstShown(bool columns, int number);
  // Makes `to` the first scrollable row (column) shown, inside a redraw lock.
  void ScrollTo(bool columns, int to);
  void InvalidateLine(bool columns, int number);
  void MakeVisible(bool columns, int number);
  void ScrollBarTriggered(bool horizontal, int action);
  void ThumbPosition(bool horizontal, int position);
  void ScrollBarAction(bool horizontal, int action);
  int PageBack(bool horizontal) const;
  int BarPosition(bool horizontal) const;

  // structure (TWdgTable.cpp)
  bool HiddenLine(bool columns, int number) const;
  // Before the rows (columns) from `count` on go: the active cell leaves them while they
  // still exist, with its events and its edit saved, for the last visible one that stays.
  void LeaveLinesFrom(bool columns, int count);
  // After the rows (columns) changed: the active cell, the first one shown and the anchor
  // stand on ones that exist and show.
  void StayOnLines(bool columns);
  void RowsChanged(int row1, int row2, TWdgTblActions action);
  void ColumnsChanged(int col1, int col2, TWdgTblActions action);
  void ColumnHeadingsFollow(int col1, int col2, TWdgTblActions action);
  void DropSelection();

  // active cell and selection (TWdgTableNavigation.cpp)
  // OnActiveCellMoving, then the end of an open edit; false when the move is refused.
  bool DoActiveCellMoving(quint16 command, int& row, int& col);
  void SetActiveCell(int row, int col);
  void ActivateCell(int row, int col);
  void MoveToCell(int row, int col);
  void MoveIfOther(quint16 command, int row, int col);
  void SetSelectionAnchor(int row, int col, bool add);
  void ExtendSelection(int row, int col, bool keep);
  void InvalidateSelection();
  void InvalidateRect(int row1, int col1, int row2, int col2);
  void Page(bool columns, bool forward);
  void StepDown(bool columns);
  int LastFullRow() const;
  int LastFullCol() const;

  // mouse (TWdgTableMouse.cpp)
  void MouseDown(QMouseEvent& event);
  void MouseMove(QMouseEvent& event);
  void MouseUp(QMouseEvent& event);
  void MouseDoubleClick(QMouseEvent& event);
  void MouseLeft();
  // A drag selection, a sizing or a move in progress (the left button is down).
  bool MouseBusy() const;
  // The mouse mode ends without its release (the focus or the window's activation went, a
  // popup opened, Escape, or the release went elsewhere): the Shift extension and a drag
  // selection stop where they are, and a sizing or a move is dropped without being applied.
  void CancelMouseMode();
  void UpdateCursor(const QPoint& at);
  bool OnBoundary(const QPoint& at, bool& rows, int& index) const;
  bool InMoveZone(const QPoint& at, bool& rows) const;
  void ClickCell(QMouseEvent& event, int row, int col, bool focusedNow);
  void ClickLockedCell(int row, int col);
  void ClickUnusedArea(int row, int col);
  void DragSelectTo(const QPoint& at, Qt::KeyboardModifiers modifiers);
  void StartSizing(const QPoint& at);
  void EndSizing();
  void StartMoving(const QPoint& at, const QPoint& global);
  void EndMoving();
  void Carry(bool rows, int from, int to);
  QRect LineRect() const;
  void PaintLines(QPainter& painter) const;

  // editing (TWdgTableEditing.cpp)
  void PostStartEdit(int key = 0, Qt::KeyboardModifiers modifiers = {}, const QString& text = {});
  QRect EditorRect() const;
  bool FocusInEditor() const;
  void HideEditorForLock();
  void ShowEditorAfterLock();

  // painting (TWdgTablePainting.cpp)
  void PaintClient(QPainter& painter, const QRegion& region);
  void PaintRow(QPainter& painter, const QRegion& region, int rowIndex);
  void PaintCellAt(QPainter& painter, int row, int col, const QRect& full);
  void DrawGridLines(QPainter& painter, const QRect& cell, const TWdgGridPen& pen) const;
  void DrawFocusFrame(QPainter& painter) const;
  void PaintUnusedArea(QPainter& painter, const QRegion& region);
  QRegion UnusedArea() const;
  bool TableHasFocus() const;
  void DoEnteringRow(int row);
  void DoEnteringColumn(int col);
  void CollectInvalid(const QRegion& region);
  void FlushInvalid();

  // stored data (TWdgTableStored.cpp)
  void LinkStoredCells();
  // Links the stored names after the current event when some wait and the table is shown.
  void LinkStoredCellsLater();
  TWdgBaseTableCell* FindStoredCell(const QString& stored) const;
  QString StoredCellName(const TWdgBaseTableCell* cell) const;

  TWdgTableRows rows_;
  TWdgTableColumns columns_;
  TWdgTableCells cells_;
  TWdgGridPenSet pens_;
  TWdgTableColors colors_;
  TWdgSelectionList selection_{10, 10};
  TWdgCellArray invalid_;
  TWdgLayoutArray rowLayout_, colLayout_;
  TWdgTableClient* client_ = nullptr;
  QScrollBar* vBar_ = nullptr;
  QScrollBar* hBar_ = nullptr;
  QPointer<TWdgBaseTableCell> lockedRowsCell_;
  std::vector<TWdgBaseTableCell*> linked_;
  std::vector<QPointer<TWdgBaseTableCell>> attached_; // every cell whose table this is
  std::vector<QString> pendingCellNames_;
  bool cellNamesPending_ = false;
  TWdgBaseTableCell* editingCell_ = nullptr;
  bool editorShown_ = false;
  int lockedRows_ = 1, lockedCols_ = 1;
  int topRow_ = 1, leftCol_ = 1;
  int activeRow_ = 1, activeCol_ = 1;
  int maxTopRow_ = 0, maxLeftCol_ = 0;
  int anchorRow_ = 1, anchorCol_ = 1;
  bool selectMode_ = false, deselectMode_ = false;
  bool extending_ = false;
  int enteredRow_ = -1, enteredCol_ = -1;
  int redrawLock_ = 0;
  bool scrollPending_ = false;
  bool editorHadFocus_ = false;
  bool focusedByThisClick_ = false;
  bool laying_ = false;
  bool shownOnce_ = false;
  MouseState mouse_ = MouseState::Normal;
  bool sizingRows_ = false;      // the sizing or moving concerns rows
  int sizeIndex_ = -1;           // layout index of the row or column being sized
  int sizePos_ = 0;              // where the sizing line stands
  int moveSource_ = -1, moveTarget_ = -1;
  std::unique_ptr<TWdgDragShow> drag_;
  QCursor colMoveCursor_, rowMoveCursor_;
  TWdgTblOptionSet options_;
  TWdgTblAccess access_ = otxNormal;
  TWdgTblAdjust adjust_ = otaCenterLeft;
  TWdgBorderStyle borderStyle_ = TWdgBorderStyle::Single;
  TWdgScrollBars scrollBars_ = TWdgScrollBars::Both;
  QColor color_;
  QColor colorUnused_;
  QString commandTable_;
};
