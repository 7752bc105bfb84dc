#pragma once
// "Fill With Key": the range of cells a key fills.
#include "programming/framework/keyboard/KbdBlockEdit.h"

#include <QDialog>

class QPushButton;
class TKbdRangeBox;

class TKeyFillForm : public QDialog {
  Q_OBJECT
public:
  explicit TKeyFillForm(QWidget* parent = nullptr);
  // Every value 1, the maxima the grid's columns and rows.
  void Reset(int columns, int rows);
  KbdRange Range() const;

  TKbdRangeBox* Cells;
  QPushButton* BitBtnOK;
  QPushButton* BitBtnCancel;
};
