#include "programming/framework/PrgDisplayList.h"

PrgDisplayList::PrgDisplayList(QStringList texts, QList<QVariant> values, int fallback)
    : texts_(std::move(texts)), values_(std::move(values)), fallback_(fallback) {}

PrgDisplayList PrgDisplayList::Numbers(const QStringList& texts) {
  QList<QVariant> values;
  for (const QString& text : texts) values << text.toLongLong();
  return PrgDisplayList(texts, values);
}

PrgDisplayList PrgDisplayList::Booleans(const QString& falseText, const QString& trueText) {
  return PrgDisplayList({falseText, trueText}, {false, true}, 0);
}

namespace {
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
  return value.isNull() ? QString() : value.toString();
}
