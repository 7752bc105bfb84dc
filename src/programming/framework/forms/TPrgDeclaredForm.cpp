#include "programming/framework/forms/TPrgDeclaredForm.h"

#include "programming/framework/forms/TFieldBinder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
QWidget* MakeControl(const PrgControl& control, QWidget* parent) {
  switch (control.kind) {
  case PrgControl::Kind::Edit: return new QLineEdit(parent);
  case PrgControl::Kind::Check: return new QCheckBox(control.label, parent);
  case PrgControl::Kind::Combo: {
    auto* combo = new QComboBox(parent);
    combo->setEditable(control.editable);
    combo->setInsertPolicy(QComboBox::NoInsert); // typed text chooses an item, it never adds one
    return combo;
  }
  case PrgControl::Kind::Label: return new QLabel(parent);
  }
  return nullptr;
}

// An edit as wide as the characters it takes, so short numbers do not stretch across. An
// edit without a limit holds a number (a text takes its field's size), and twelve
// characters show any amount.
void FitWidth(QLineEdit& edit) {
  constexpr int kUnlimited = 32767;
  const int chars = edit.maxLength() == kUnlimited ? 12 : std::min(edit.maxLength(), 40);
  edit.setMaximumWidth(edit.fontMetrics().horizontalAdvance(QLatin1Char('W')) * (chars + 2));
}

QString LabelName(const QString& controlName) { return QStringLiteral("lbl") + controlName.mid(3); }

bool OnlyChecks(const PrgFormLayout& layout, const QString& group) {
  for (const PrgControl& control : layout.controls)
    if (control.group == group && control.kind != PrgControl::Kind::Check) return false;
  return true;
}

// Places the controls of a layout: columns of labelled rows, titled boxes among them; in
// a box of check boxes only, the boxes stand the layout's number to a line.
class Placer {
public:
  Placer(QWidget* client, const PrgFormLayout& layout) : client_(client), layout_(layout) {
    auto* outer = new QVBoxLayout(client);
    columns_ = new QHBoxLayout;
    outer->addLayout(columns_);
    outer->addStretch(1);
    NewColumn();
  }

  void Place(const PrgControl& control, QWidget* widget) {
    if (!control.group.isEmpty() && layout_.checksPerRow > 1 && OnlyChecks(layout_, control.group)) {
      QGridLayout* grid = Grid(control.group);
      const int at = grid->count();
      grid->addWidget(widget, at / layout_.checksPerRow, at % layout_.checksPerRow);
      widget->setVisible(!control.hidden);
      return;
    }
    QFormLayout* rows = control.group.isEmpty() ? rows_ : Rows(control.group);
    if (control.kind == PrgControl::Kind::Check) {
      rows->addRow(widget);
    } else {
      auto* label = new QLabel(control.label, widget->parentWidget());
      label->setObjectName(LabelName(control.name));
      label->setBuddy(widget);
      rows->addRow(label, widget);
    }
    rows->setRowVisible(widget, !control.hidden);
  }

  // Starts the control's place (a new column when it heads one, its titled box) and
  // answers the widget it is made in.
  QWidget* Open(const PrgControl& control) {
    if (control.newColumn) NewColumn();
    if (control.group.isEmpty()) return client_;
    if (!boxes_.contains(control.group)) {
      auto* box = new QGroupBox(control.group, client_);
      rows_->addRow(box);
      boxes_.insert(control.group, box);
    }
    return boxes_.value(control.group);
  }

private:
  void NewColumn() {
    // A gap of its own: a spacing set on the row of columns would pass down to the rows.
    if (rows_) columns_->addSpacing(24);
    rows_ = new QFormLayout;
    auto* column = new QVBoxLayout;
    column->addLayout(rows_);
    column->addStretch(1);
    columns_->addLayout(column);
  }
  QFormLayout* Rows(const QString& group) {
    QWidget* box = boxes_.value(group);
    if (!box->layout()) new QFormLayout(box);
    return static_cast<QFormLayout*>(box->layout());
  }
  QGridLayout* Grid(const QString& group) {
    QWidget* box = boxes_.value(group);
    if (!box->layout()) new QGridLayout(box);
    return static_cast<QGridLayout*>(box->layout());
  }

  QWidget* client_;
  const PrgFormLayout& layout_;
  QHBoxLayout* columns_ = nullptr;
  QFormLayout* rows_ = nullptr;
  QHash<QString, QWidget*> boxes_;
};
} // namespace

void BuildDeclaredControls(TFrmEcrPrgMnt& form, const PrgFormLayout& layout) {
  if (!layout.caption.isEmpty() && !form.EcrPrg) form.setWindowTitle(layout.caption);
  for (const QString& name : layout.shellHidden)
    if (auto* part = form.findChild<QWidget*>(name)) part->hide();
  for (const PrgRangeRule& rule : layout.rules) form.Binder().AddRule(rule);
  if (layout.controls.isEmpty()) return; // the shell's own parts are the window
  Placer placer(form.Client(), layout);
  for (const PrgControl& control : layout.controls) {
    QWidget* widget = MakeControl(control, placer.Open(control));
    widget->setObjectName(control.name);
    placer.Place(control, widget);
    form.Binder().Bind(widget, control.field, control.items, control.maxLength);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) FitWidth(*edit);
  }
}
