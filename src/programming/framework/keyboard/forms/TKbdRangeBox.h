#pragma once
// The column and row range of the range dialogs ("Fill With Key", "Multi Selelect"): first
// and last column, first and last row, counted from 1. A first value is the least its last
// value may be, and raises it when it is lower. A separator typed never joins the digits
// typed after it ("1.2" is 1).
#include "programming/framework/keyboard/KbdBlockEdit.h"

#include <QGroupBox>

class QSpinBox;

class TKbdRangeBox : public QGroupBox {
  Q_OBJECT
public:
  TKbdRangeBox(const QString& title, QWidget* parent);
  // Every value back to 1, the maxima the grid's columns and rows.
  void Reset(int columns, int rows);
  // The range, counted from 0.
  KbdRange Range() const;

  QSpinBox* SpinEdit1; // first column
  QSpinBox* SpinEdit2; // last column
  QSpinBox* SpinEdit3; // first row
  QSpinBox* SpinEdit4; // last row
};
