#pragma once
// The controls the polling and price windows share: named controls (tests and later code
// find them by object name), time and date pickers, and rows of label and control.
#include <QString>

class QDateEdit;
class QGridLayout;
class QTimeEdit;
class QWidget;

namespace PricingControls {
inline QString S(const char* text) { return QString::fromLatin1(text); }

template <class Control>
Control* Named(Control* control, const char* name) {
  control->setObjectName(S(name));
  return control;
}

QTimeEdit* TimePicker(QWidget* parent, const char* name);
QDateEdit* DatePicker(QWidget* parent, const char* name);
// The label in column 0 and the control in column 1 of the next row of the grid.
void AddRow(QGridLayout& grid, const char* label, QWidget* control);
} // namespace PricingControls
