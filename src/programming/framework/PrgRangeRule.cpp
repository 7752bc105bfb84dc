#include "programming/framework/PrgRangeRule.h"

#include "platform/engine/TTable.h"
#include "platform/sys/Prompter.h"

QString PrgRangeRule::Message() const {
  return message.isEmpty() ? QStringLiteral("Max Value is ") + QString::number(max) : message;
}

qint64 PrgRangeRule::Corrected(qint64 value) const {
  if (InRange(value)) return value;
  if (correction == Correction::Reset) return resetTo;
  return value > max ? max : min;
}

bool ApplyRangeRule(const PrgRangeRule& rule, TTable& table) {
  TField& field = table.FieldByName(rule.field);
  if (field.IsNull()) return true;
  const qint64 value = field.AsInteger();
  if (rule.InRange(value)) return true;
  Prompter::ShowMessage(rule.Message(), Prompter::Kind::Warning);
  field.SetAsInteger(rule.Corrected(value));
  return false;
}
