#include "programming/tables/forms/TfrmEcrPrgCrs3000FuncKeysPattern.h"

#include "model/ScaledDecimal.h"
#include "platform/sys/Prompter.h"
#include "programming/tables/forms/FnKeyPatterns.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
qint64 PowerOfTen(int decimals) {
  qint64 scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  return scale;
}

// An amount as the user reads it: value / scale in up to 15 significant digits, so 0
// shows as "0" and 12.5 as "12.5".
QString Shown(const QVariant& value) { return QString::number(value.toDouble(), 'g', 15); }
} // namespace

TfrmEcrPrgCrs3000FuncKeysPattern::TfrmEcrPrgCrs3000FuncKeysPattern(QWidget* owner, const FnKeyPattern& pattern)
    : TFrmFuncKeyEditor(owner, pattern.pattern, pattern.manager, true), spec_(pattern) {}

void TfrmEcrPrgCrs3000FuncKeysPattern::Bind() {
  TFrmFuncKeyEditor::Bind();
  for (const FnKeyControl& control : spec_.controls) controls_ << MakeControl(control);
}

QWidget* TfrmEcrPrgCrs3000FuncKeysPattern::MakeControl(const FnKeyControl& control) {
  QWidget* parent = ParamRows()->parentWidget();
  switch (control.kind) {
  case FnKeyControl::Kind::Check: {
    auto* box = new QCheckBox(control.label, parent);
    box->setObjectName(control.name);
    ParamRows()->addRow(box);
    return box;
  }
  case FnKeyControl::Kind::Edit: {
    auto* edit = new QLineEdit(QStringLiteral("0"), parent);
    edit->setObjectName(control.name);
    if (control.maxLength > 0) edit->setMaxLength(control.maxLength);
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 12);
    ParamRows()->addRow(control.label, edit);
    if (control.rule)
      connect(edit, &QLineEdit::editingFinished, this, [this, &control, edit] { CheckLimit(control, *edit); });
    return edit;
  }
  case FnKeyControl::Kind::Radio: {
    auto* box = new QGroupBox(control.label, parent);
    box->setObjectName(control.name);
    auto* rows = new QVBoxLayout(box);
    auto* group = new QButtonGroup(box);
    for (int i = 0; i < control.items.size(); ++i) {
      auto* item = new QRadioButton(control.items[i], box);
      item->setObjectName(control.name + QString::number(i));
      group->addButton(item, i);
      rows->addWidget(item);
    }
    ParamRows()->addRow(box);
    return box;
  }
  }
  return nullptr;
}

QButtonGroup* TfrmEcrPrgCrs3000FuncKeysPattern::Group(qsizetype index) const {
  return controls_[index]->findChild<QButtonGroup*>();
}

void TfrmEcrPrgCrs3000FuncKeysPattern::LoadParams() {
  const EcrLayout::Values values = spec_.image->Decode(Codecs(), ReadImage(), 0, 0);
  for (qsizetype i = 0; i < spec_.controls.size(); ++i) {
    const FnKeyControl& control = spec_.controls[i];
    switch (control.kind) {
    case FnKeyControl::Kind::Check: static_cast<QCheckBox*>(controls_[i])->setChecked(values[control.columnIndex].toBool()); break;
    case FnKeyControl::Kind::Edit: static_cast<QLineEdit*>(controls_[i])->setText(Shown(values[control.columnIndex])); break;
    case FnKeyControl::Kind::Radio:
      // A stored value that names no item leaves the group as it is.
      if (QAbstractButton* item = Group(i)->button(values[control.columnIndex].toInt())) item->setChecked(true);
      break;
    }
  }
}

bool TfrmEcrPrgCrs3000FuncKeysPattern::CheckLimit(const FnKeyControl& control, QLineEdit& edit) {
  qint64 value = 0;
  try {
    value = ScaledDecimal::FromText(edit.text().trimmed(), int(PowerOfTen(control.rule->decimals)));
  } catch (const std::exception&) {
    return true; // not a number: storing it says so
  }
  if (control.rule->InRange(value)) return true;
  Prompter::ShowMessage(control.rule->Message(), Prompter::Kind::Warning);
  edit.setText(QStringLiteral("0"));
  return false;
}

bool TfrmEcrPrgCrs3000FuncKeysPattern::StoreParams() {
  bool inRange = true;
  for (qsizetype i = 0; i < spec_.controls.size(); ++i)
    if (spec_.controls[i].rule) inRange = CheckLimit(spec_.controls[i], *static_cast<QLineEdit*>(controls_[i])) && inRange;
  if (!inRange) return false;
  TEcrBlock image = ReadImage();
  EcrLayout::Values values = spec_.image->Decode(Codecs(), image, 0, 0);
  for (qsizetype i = 0; i < spec_.controls.size(); ++i) {
    QVariant& value = values[spec_.controls[i].columnIndex];
    switch (spec_.controls[i].kind) {
    case FnKeyControl::Kind::Check: value = static_cast<QCheckBox*>(controls_[i])->isChecked(); break;
    case FnKeyControl::Kind::Edit: value = static_cast<QLineEdit*>(controls_[i])->text().trimmed(); break;
    case FnKeyControl::Kind::Radio:
      // No item chosen keeps what the key held.
      if (const int chosen = Group(i)->checkedId(); chosen >= 0) value = chosen;
      break;
    }
  }
  spec_.image->Encode(Codecs(), values, image, 0, 0);
  WriteImage(image, spec_.UsesFlag1(), spec_.UsesParams());
  return true;
}
