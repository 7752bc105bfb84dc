/*
 * Maps stored values to display texts and back. IndexOf finds a value's position, TextOf shows it,
 * and ValueOfTyped turns typed text into a value. The modifier methods return altered copies and
 * leave the original list as it was.
 */
#include "programming/framework/PrgDisplayList.h"

PrgDisplayList::PrgDisplayList(QStringList texts, QList<QVariant> values, int fallback)
    : texts_(std::move(texts)), values_(std::move(values)), fallback_(fallback) {}

PrgDisplayList PrgDisplayList::Numbers(const QStringList& texts) {
  QList<QVariant> values;
  // toLongLong gives 0 for text that is not a number, so "12" stores 12 but "x" stores 0.
  for (const QString& text : texts) values << text.toLongLong();
  return PrgDisplayList(texts, values);
}

PrgDisplayList PrgDisplayList::Booleans(const QString& falseText, const QString& trueText) {
  return PrgDisplayList({falseText, trueText}, {false, true}, 0);
}

namespace {
// The comparison follows the listed value's type: booleans by truth, strings by text, and anything
// else as whole numbers. A stored value that does not convert never matches a number; "abc" does
// not match 0.
bool Same(const QVariant& stored, const QVariant& listed) {
  if (listed.typeId() == QMetaType::Bool) return stored.toBool() == listed.toBool();
  if (listed.typeId() == QMetaType::QString) return stored.toString() == listed.toString();
  bool ok = false;
  const qlonglong number = stored.toLongLong(&ok);
  return ok && number == listed.toLongLong();
}
} // namespace

int PrgDisplayList::IndexOf(const QVariant& value) const {
  // An empty field is what the register is sent for it: 0.
  const QVariant stored = value.isNull() ? QVariant(0) : value;
  for (qsizetype i = 0; i < values_.size(); ++i)
    if (Same(stored, values_[i])) return int(i);
  return fallback_;
}

QString PrgDisplayList::TextOf(const QVariant& value) const {
  const int index = IndexOf(value);
  if (index >= 0) return texts_.value(index);
  // With no match and no fallback, the raw value's own text is shown, unless the list shows only
  // its own texts.
  return value.isNull() || onlyItsTexts_ ? QString() : value.toString();
}

PrgDisplayList PrgDisplayList::ShowingOnlyItsTexts() const {
  PrgDisplayList list = *this;
  list.onlyItsTexts_ = true;
  return list;
}

PrgDisplayList PrgDisplayList::TakingTyping(TypedRule rule, CharFilter accepts) const {
  PrgDisplayList list = *this;
  list.typed_ = std::move(rule);
  list.accepts_ = std::move(accepts);
  return list;
}

std::optional<QVariant> PrgDisplayList::ValueOfTyped(const QString& typed, const QVariant& stored) const {
  if (typed_) return typed_(typed, stored);
  // Without a rule, only a text equal to a list entry (case ignored) yields a value, and the first
  // matching entry wins.
  for (qsizetype i = 0; i < texts_.size(); ++i)
    if (texts_[i].compare(typed, Qt::CaseInsensitive) == 0) return values_.value(i);
  return std::nullopt;
}
