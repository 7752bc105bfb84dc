#pragma once
// "Multi Selelect": a block of cells and what to do with it: cut, copy or delete.
#include "programming/framework/keyboard/KbdBlockEdit.h"

#include <QDialog>

class QPushButton;
class TKbdRangeBox;

class TMultiSel : public QDialog {
  Q_OBJECT
public:
  enum Action { None, Cut, Copy, Delete };
  explicit TMultiSel(QWidget* parent = nullptr);
  // Every value 1, the maxima the grid's columns and rows, no action.
  void Reset(int columns, int rows);
  KbdRange Range() const;
  Action Chosen() const { return action_; }

  TKbdRangeBox* Keys;
  QPushButton* CutButton;
  QPushButton* CopyButton;
  QPushButton* DeleteButton;
  QPushButton* CloseButton;

private:
  Action action_ = None;
};
