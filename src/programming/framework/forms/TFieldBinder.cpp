#include "programming/framework/forms/TFieldBinder.h"

#include "model/EcrErrors.h"
#include "platform/engine/TTable.h"
#include "platform/sys/Exception.h"
#include "platform/sys/Prompter.h"
#include "programming/framework/PrgNumberText.h"
#include "programming/framework/TPrgDataSource.h"
#include "programming/framework/forms/EditTypingLimit.h"
#include "programming/framework/forms/PrgTypedCombo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace {
bool HasFraction(const TField& field) { return field.DataType() == TFieldType::Money || field.DataType() == TFieldType::Number; }

// A field's value as an edit or a label shows it: a number with a fraction in the user's form.
QString ShownText(const TField& field) {
  return HasFraction(field) ? PrgNumberText::Shown(field.AsString()) : field.AsString();
}
} // namespace

TFieldBinder::TFieldBinder(TPrgDataSource& source, QObject* parent) : QObject(parent), source_(source) {
  connect(&source_, &TPrgDataSource::RecordChanged, this, [this] {
    RememberRow();
    Load();
  });
  connect(&source_, &TPrgDataSource::Posted, this, &TFieldBinder::RememberRow);
  RememberRow();
}

void TFieldBinder::RememberRow() {
  shown_.clear();
  touched_.clear();
  TTable& table = source_.Table();
  if (!table.Active() || table.State() == TDataSetState::Insert || table.RecNo() <= 0) return;
  for (int i = 0; i < table.FieldCount(); ++i) shown_.insert(table.Fields(i).FieldName().toLower(), table.Fields(i).Value());
}

bool TFieldBinder::Untouched(const QString& field) const {
  if (touched_.contains(field.toLower())) return false;
  const auto shown = shown_.constFind(field.toLower());
  return shown != shown_.cend() && *shown == source_.Table().FieldByName(field).Value();
}

void TFieldBinder::Bind(QWidget* control, const QString& field, PrgDisplayList items, int maxLength) {
  TField& tableField = source_.Table().FieldByName(field); // an unknown name fails here, not later
  if (auto* edit = qobject_cast<QLineEdit*>(control))
    EditTypingLimit::Hold(*edit, TypedLength(tableField, maxLength), TypedDecimals(tableField));
  if (auto* combo = qobject_cast<QComboBox*>(control)) {
    combo->clear();
    combo->addItems(items.Texts());
    if (items.TakesTyping()) MakeTypedCombo(*combo, items);
  }
  bindings_.append({control, tableField.FieldName(), std::move(items)});
  Connect(int(bindings_.size()) - 1);
  LoadOne(bindings_.last());
}

int TFieldBinder::TypedLength(const TField& field, int asked) const {
  const int held = limits_.TextLength(field.FieldName());
  if (field.DataType() == TFieldType::Alpha) {
    // A text takes no more than its field keeps: nothing typed is cut when it is stored.
    const int size = held > 0 ? std::min(held, field.Size()) : field.Size();
    return asked > 0 ? std::min(asked, size) : size;
  }
  // A number takes the window's own limit where it has one (a wider value typed is for its
  // rules to refuse), else what its field's values take.
  return asked > 0 ? asked : held;
}

int TFieldBinder::TypedDecimals(const TField& field) const {
  if (field.DataType() == TFieldType::Alpha) return EditTypingLimit::kAnyDecimals;
  const int decimals = limits_.EditDecimals(field);
  return decimals < 0 ? EditTypingLimit::kAnyDecimals : decimals;
}

void TFieldBinder::Rebind(QWidget* control, const QString& field) {
  const QString name = source_.Table().FieldByName(field).FieldName();
  for (Binding& binding : bindings_) {
    if (binding.control != control) continue;
    if (source_.Table().Active() && Store(binding)) CheckRules(binding.field);
    binding.field = name;
    LoadOne(binding);
    return;
  }
  throw EAssertionFailed(QStringLiteral("Rebind: the control is not bound"));
}

void TFieldBinder::Connect(int index) {
  QWidget* control = bindings_[index].control;
  if (auto* edit = qobject_cast<QLineEdit*>(control))
    connect(edit, &QLineEdit::editingFinished, this, [this, index] { Left(index); });
  else if (auto* box = qobject_cast<QCheckBox*>(control))
    connect(box, &QCheckBox::clicked, this, [this, index] { Left(index); });
  else if (auto* combo = qobject_cast<QComboBox*>(control)) {
    connect(combo, &QComboBox::activated, this, [this, index] {
      bindings_[index].chosen = true;
      Left(index);
    });
    if (QLineEdit* typed = combo->lineEdit())
      connect(typed, &QLineEdit::editingFinished, this, [this, index] { Left(index); });
  }
}

QStringList TFieldBinder::Fields() const {
  QStringList fields;
  for (const Binding& binding : bindings_) fields << binding.field;
  return fields;
}

std::optional<QVariant> TFieldBinder::Chosen(const QComboBox& combo, const PrgDisplayList& items, const TField& field) {
  // Typed text stands for what the list says it does (without a rule of its own: the item
  // it names); text that stands for nothing is no choice at all, as the item last shown is
  // not what the user asked for.
  if (combo.isEditable()) return items.ValueOfTyped(combo.currentText(), field.Value());
  if (combo.currentIndex() < 0) return std::nullopt;
  return items.ValueAt(combo.currentIndex());
}

QWidget* TFieldBinder::ControlOf(const QString& field) const {
  for (const Binding& binding : bindings_)
    if (binding.field.compare(field, Qt::CaseInsensitive) == 0) return binding.control;
  return nullptr;
}

void TFieldBinder::Load() {
  for (const Binding& binding : bindings_) LoadOne(binding);
}

void TFieldBinder::LoadOne(const Binding& binding) {
  QWidget* control = binding.control;
  TTable& table = source_.Table();
  if (!control || !table.Active()) return;
  loading_ = true;
  const TField& field = table.FieldByName(binding.field);
  const bool row = table.RecNo() > 0 || table.State() == TDataSetState::Insert;
  if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    EditTypingLimit::Show(*edit, row ? ShownText(field) : QString());
    edit->setCursorPosition(0);
  } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
    box->setChecked(row && field.AsBoolean());
  } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
    combo->setCurrentIndex(row ? binding.items.IndexOf(field.Value()) : -1);
    if (combo->isEditable()) combo->setEditText(combo->itemText(combo->currentIndex())); // drops typed text
    binding.shownIndex = combo->currentIndex();
    binding.shownText = combo->currentText();
    binding.chosen = false;
  } else if (auto* label = qobject_cast<QLabel*>(control)) {
    label->setText(row ? (binding.items.IsEmpty() ? ShownText(field) : binding.items.TextOf(field.Value())) : QString());
  }
  loading_ = false;
}

bool TFieldBinder::Store(const Binding& binding) {
  QWidget* control = binding.control;
  if (!control || qobject_cast<QLabel*>(control)) return true;
  TTable& table = source_.Table();
  TField& field = table.FieldByName(binding.field);
  try {
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
      // Only what the user typed: the row may hold a value set since the control loaded.
      if (!edit->isModified()) return true;
      edit->setModified(false);
      source_.Edit();
      touched_.insert(binding.field.toLower());
      const QVariant before = field.Value();
      if (edit->text().isEmpty() && field.DataType() != TFieldType::Alpha) field.Clear();
      else field.SetAsString(HasFraction(field) ? PrgNumberText::Stored(edit->text()) : edit->text());
      // A value with more decimals than the field carries would go to the register
      // rounded: it is refused, as the edit refuses them typed.
      if (const QString refusal = limits_.DecimalsRefusal(field); !refusal.isEmpty()) {
        field.SetValue(before);
        Prompter::ShowMessage(refusal, Prompter::Kind::Warning);
        LoadOne(binding);
        return false;
      }
    } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
      if (!source_.Editing() && box->isChecked() == field.AsBoolean()) return true;
      source_.Edit();
      if (box->isChecked() != field.AsBoolean()) touched_.insert(binding.field.toLower());
      field.SetAsBoolean(box->isChecked());
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
      // A choice left as shown keeps the stored value (one no item stands for included).
      if (!binding.chosen && combo->currentIndex() == binding.shownIndex && combo->currentText() == binding.shownText)
        return true;
      const std::optional<QVariant> chosen = Chosen(*combo, binding.items, field);
      if (!chosen) return true; // no choice keeps the stored value
      source_.Edit();
      touched_.insert(binding.field.toLower());
      field.SetValue(*chosen);
    }
  } catch (const std::exception& e) {
    Prompter::ShowMessage(ExceptionMessage(e), Prompter::Kind::Error);
    LoadOne(binding);
    return false;
  }
  return true;
}

bool TFieldBinder::CheckRules(const QString& field) {
  bool ok = true;
  for (const PrgRangeRule& rule : rules_)
    if (field.isEmpty() || rule.field.compare(field, Qt::CaseInsensitive) == 0) ok = CheckRule(rule) && ok;
  // The field's limits after the window's own rules, whose corrections keep within them.
  for (const PrgRangeRule& rule : field.isEmpty() ? limits_.Rules() : limits_.RulesOf(field))
    if (!ownRanges_.contains(rule.field.toLower()) && source_.Table().FindField(rule.field))
      ok = CheckRule(rule) && ok;
  return ok;
}

bool TFieldBinder::CheckRule(const PrgRangeRule& rule) {
  if (Untouched(rule.field) || rule.Holds(source_.Table().FieldByName(rule.field))) return true;
  source_.Edit(); // the correction is a change of the row
  return ApplyRangeRule(rule, source_.Table());
}

void TFieldBinder::Left(int index) {
  if (loading_ || !source_.Table().Active()) return;
  const Binding& binding = bindings_[index];
  if (Store(binding)) CheckRules(binding.field);
  source_.FieldsChanged();
  LoadOne(binding);
  for (const Binding& other : bindings_)
    if (other.field.compare(binding.field, Qt::CaseInsensitive) == 0) LoadOne(other);
}

bool TFieldBinder::AcceptRecord() {
  bool ok = true;
  for (const Binding& binding : bindings_) ok = Store(binding) && ok;
  if (ok) ok = CheckRules(QString());
  source_.FieldsChanged();
  Load();
  return ok;
}
