/*
 * Lays out four spin boxes as first and last column and first and last row, each at least 1. Each
 * first box sets the minimum of its last box as it changes, and Range turns the values into a
 * range counted from 0.
 */
#include "programming/framework/keyboard/forms/TKbdRangeBox.h"

#include "widgets/WdgSeparatorStop.h"

#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

namespace {
QSpinBox* Spin(const char* name) {
  auto* spin = new QSpinBox;
  spin->setObjectName(QLatin1String(name));
  spin->setMinimum(1);
  WdgSeparatorStop::Hold(*spin);
  return spin;
}

// The last value may not go below the first; raising the minimum raises a lower value.
void Bind(QSpinBox* first, QSpinBox* last) {
  // QSpinBox raises its value to a new minimum: first 4 with last 2 leaves last at 4.
  QObject::connect(first, &QSpinBox::valueChanged, last, [last](int value) { last->setMinimum(value); });
}
} // namespace

TKbdRangeBox::TKbdRangeBox(const QString& title, QWidget* parent)
    : QGroupBox(title, parent), SpinEdit1(Spin("SpinEdit1")), SpinEdit2(Spin("SpinEdit2")), SpinEdit3(Spin("SpinEdit3")),
      SpinEdit4(Spin("SpinEdit4")) {
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(tr("Columns:")), 0, 0);
  grid->addWidget(SpinEdit1, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("-")), 0, 2);
  grid->addWidget(SpinEdit2, 0, 3);
  grid->addWidget(new QLabel(tr("Rows:")), 1, 0);
  grid->addWidget(SpinEdit3, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("-")), 1, 2);
  grid->addWidget(SpinEdit4, 1, 3);
  grid->setColumnStretch(4, 1);
  Bind(SpinEdit1, SpinEdit2);
  Bind(SpinEdit3, SpinEdit4);
}

void TKbdRangeBox::Reset(int columns, int rows) {
  // The minima go back to 1 before the values do, so a last box held up by an earlier first value
  // can return to 1.
  for (QSpinBox* spin : {SpinEdit1, SpinEdit2, SpinEdit3, SpinEdit4}) {
    spin->setMinimum(1);
    spin->setValue(1);
  }
  SpinEdit1->setMaximum(columns);
  SpinEdit2->setMaximum(columns);
  SpinEdit3->setMaximum(rows);
  SpinEdit4->setMaximum(rows);
}

KbdRange TKbdRangeBox::Range() const {
  // Example: columns 2–5 and rows 1–3 give 1, 4, 0, 2.
  return {SpinEdit1->value() - 1, SpinEdit2->value() - 1, SpinEdit3->value() - 1, SpinEdit4->value() - 1};
}
