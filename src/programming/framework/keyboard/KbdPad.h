#pragma once
// The pad of the keyboard editor without its windows: a grid of cells and the key
// buttons laid over it, in pixels at the current zoom level. Buttons stand on cell
// corners and cover one to four cells by type; a button only goes where the room check
// and the grid's edges let it.
#include "programming/framework/keyboard/KbdButton.h"

#include <QPoint>
#include <QSize>
#include <optional>
#include <vector>

class KbdPad {
public:
  static constexpr int kMaxZoom = 3;

  // A grid of columns x rows cells of the given size in pixels at zoom level 1, with grid
  // lines of 1 pixel.
  KbdPad(int columns, int rows, QSize cell);

  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  QSize Cell() const { return cell_; }
  int Line() const { return line_; }
  int Zoom() const { return zoom_; }
  // The grid's size: the cells with their lines, unless a fixed size was set.
  QSize GridSize() const;
  // Fixes the grid's size in pixels (a grid partly hidden by its window's panel); the
  // pad then never zooms.
  void SetGridSize(QSize size) { fixedGrid_ = size; }

  QPoint CellOrigin(int column, int row) const;
  // The cell (column, row) under a point; it may lie outside the grid.
  QPoint CellAt(QPoint point) const;
  bool IsCell(int column, int row) const;
  std::optional<QSize> ButtonSize(int type) const;

  const std::vector<KbdButton>& Buttons() const { return buttons_; }
  const KbdButton* Find(int id) const;
  // The button created, resized or moved last (0: none), which the window focuses.
  int Focus() const { return focus_; }
  // The button containing a point, or none.
  const KbdButton* ButtonAt(QPoint point) const;
  // The button covering a cell: the one containing the point 2 pixels inside the cell's
  // top-left corner.
  const KbdButton* Covering(int column, int row) const;

  // Whether a rectangle fits: inside the grid, and none of five points of it (near its
  // corners and its top middle) inside a button other than `except`.
  bool HasRoom(const QRect& rect, int except = 0) const;
  // What keeps a rectangle from fitting, as HasRoom judges it.
  struct Obstacles {
    bool pastRight = false;  // it reaches past the grid's right edge
    bool pastBottom = false; // past its bottom edge
    bool outside = false;    // it begins outside the grid
    std::vector<int> buttons; // the buttons other than `except` in its way, in pad order
    bool None() const { return !pastRight && !pastBottom && !outside && buttons.empty(); }
  };
  Obstacles InTheWay(const QRect& rect, int except = 0) const;

  // Creates a button at a cell when it has room; its font size is the size at the
  // current zoom level. Returns the new button's id, 0 when there is no room (a type
  // outside 0-4 has none).
  int Create(int column, int row, const TButtonProps& props);
  // Gives a button the size of another type at its own place, when that has room.
  bool Resize(int id, int type);
  // Whether a button may move to a cell: when it has room there, whatever its size.
  bool CanMove(int id, int column, int row) const;
  bool Move(int id, int column, int row);
  // Where a dragged button would drop with the mouse at a point of the pad: the cell under
  // the point, when the point is on the grid or on the dragged button itself and the button
  // may move there; none over another button or a refused cell.
  std::optional<QPoint> DropCell(int id, QPoint point) const;
  // The button other than `id` under a point of the pad (the one a drag there would be
  // dropped on, which is refused); 0 for none.
  int OtherAt(int id, QPoint point) const;
  // Takes a button's properties (caption, key, colour, font at the current zoom, picture).
  void SetProps(int id, const TButtonProps& props);
  std::optional<KbdButton> Remove(int id);
  void Clear();

  // Zoom In below level 3 doubles every size and raises the level; Zoom Out above
  // level 1 halves them (rounded) and lowers it. False when the level stays.
  bool ZoomIn();
  bool ZoomOut();

  // Font sizes between the current zoom level and level 1.
  int BaseFontSize(int shownSize) const;
  int ShownFontSize(int baseSize) const;
  // A button's properties with its font at the level-1 size, as copies keep them.
  TButtonProps BaseProps(const KbdButton& button) const;

private:
  KbdButton* FindMutable(int id);
  void Scale(int numerator, int denominator);

  int columns_;
  int rows_;
  QSize cell_;
  int line_ = 1;
  int zoom_ = 1;
  std::optional<QSize> fixedGrid_;
  std::vector<KbdButton> buttons_;
  int nextId_ = 1;
  int focus_ = 0;
};
