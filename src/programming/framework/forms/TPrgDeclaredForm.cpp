#include "programming/framework/forms/TPrgDeclaredForm.h"

#include "programming/framework/forms/TFieldBinder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
QWidget* MakeControl(const PrgControl& control, QWidget* parent) {
  switch (control.kind) {
  case PrgControl::Kind::Edit: return new QLineEdit(parent);
  case PrgControl::Kind::Check: return new QCheckBox(control.label, parent);
  case PrgControl::Kind::Combo: return new QComboBox(parent);
  case PrgControl::Kind::Label: return new QLabel(parent);
  }
  return nullptr;
}

// An edit as wide as the characters it takes, so short numbers do not stretch across.
void FitWidth(QLineEdit& edit) {
  const int chars = std::min(edit.maxLength(), 40);
  edit.setMaximumWidth(edit.fontMetrics().horizontalAdvance(QLatin1Char('W')) * (chars + 2));
}

QString LabelName(const QString& controlName) { return QStringLiteral("lbl") + controlName.mid(3); }
} // namespace

void BuildDeclaredControls(TFrmEcrPrgMnt& form, const PrgFormLayout& layout) {
  if (!layout.caption.isEmpty() && !form.EcrPrg) form.setWindowTitle(layout.caption);
  for (const QString& name : layout.shellHidden)
    if (auto* part = form.findChild<QWidget*>(name)) part->hide();
  for (const PrgRangeRule& rule : layout.rules) form.Binder().AddRule(rule);
  if (layout.controls.isEmpty()) return; // the shell's own parts are the window
  QWidget* client = form.Client();
  auto* outer = new QVBoxLayout(client);
  auto* rows = new QFormLayout;
  outer->addLayout(rows);
  QHash<QString, QFormLayout*> groups;
  for (const PrgControl& control : layout.controls) {
    QFormLayout* place = rows;
    if (!control.group.isEmpty()) {
      place = groups.value(control.group);
      if (!place) {
        auto* box = new QGroupBox(control.group, client);
        place = groups[control.group] = new QFormLayout(box);
        rows->addRow(box);
      }
    }
    QWidget* widget = MakeControl(control, place->parentWidget() ? place->parentWidget() : client);
    widget->setObjectName(control.name);
    if (control.kind == PrgControl::Kind::Check) {
      place->addRow(widget);
    } else {
      auto* label = new QLabel(control.label, widget->parentWidget());
      label->setObjectName(LabelName(control.name));
      label->setBuddy(widget);
      place->addRow(label, widget);
    }
    place->setRowVisible(widget, !control.hidden);
    form.Binder().Bind(widget, control.field, control.items, control.maxLength);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) FitWidth(*edit);
  }
  outer->addStretch(1);
}
