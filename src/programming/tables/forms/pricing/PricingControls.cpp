#include "programming/tables/forms/pricing/PricingControls.h"

#include "reports/engine/RptDateTimeText.h"
#include "widgets/WdgPickerLayout.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QTimeEdit>

QTimeEdit* PricingControls::TimePicker(QWidget* parent, const char* name) {
  auto* picker = Named(new QTimeEdit(parent), name);
  WdgPickerLayout(*picker, RptDateTimeText::ShownTimeLayout(false));
  return picker;
}

QDateEdit* PricingControls::DatePicker(QWidget* parent, const char* name) {
  auto* picker = Named(new QDateEdit(parent), name);
  WdgPickerLayout(*picker, RptDateTimeText::ShownDateLayout());
  picker->setCalendarPopup(true);
  // The empty date is day 0 of the date scale, 30 December 1899; a picker shows it as it is.
  picker->setMinimumDate(QDate(1899, 12, 30));
  return picker;
}

void PricingControls::AddRow(QGridLayout& grid, const char* label, QWidget* control) {
  const int row = grid.count() == 0 ? 0 : grid.rowCount(); // an empty grid counts one row
  grid.addWidget(new QLabel(S(label), control->parentWidget()), row, 0);
  grid.addWidget(control, row, 1);
}
