#pragma once
// The grid of the stored-poll browser: whole rows, several at a time. A click with Shift
// held is left to the browser, which selects from the row its anchor names (the higher
// "Poll Id" of the last range, not the row clicked last, as a grid would), so the grid
// itself does nothing with it.
#include <QTableView>

class AllPollsGrid : public QTableView {
  Q_OBJECT
public:
  explicit AllPollsGrid(QWidget* parent = nullptr);
  // Whether Shift was held at the last mouse press.
  bool ShiftHeld() const { return shiftHeld_; }

protected:
  // A cell that shows its text cut has the whole text as its tooltip.
  bool viewportEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event) const override;

private:
  // The whole text of the cell at the place of the viewport when the cell shows it cut,
  // else nothing.
  QString ToolTipAt(const QPoint& place) const;

  bool shiftHeld_ = false;
};
