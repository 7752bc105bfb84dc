#include "programming/framework/PrgRangeRule.h"

#include "platform/engine/TTable.h"
#include "platform/sys/Prompter.h"

#include <cmath>

namespace {
double Scale(int decimals) { return std::pow(10.0, decimals); }
} // namespace

QString PrgRangeRule::Message() const {
  if (!message.isEmpty()) return message;
  const QString limit = decimals > 0 ? QString::number(double(max) / Scale(decimals), 'f', decimals)
                                     : QString::number(max);
  return QStringLiteral("Max Value is ") + limit;
}

qint64 PrgRangeRule::Corrected(qint64 value) const {
  if (InRange(value)) return value;
  if (correction == Correction::Reset) return resetTo;
  return value > max ? max : min;
}

qint64 PrgRangeRule::ValueOf(const TField& field) const {
  if (decimals == 0) return field.AsInteger();
  return std::llround(field.AsFloat() * Scale(decimals));
}

bool ApplyRangeRule(const PrgRangeRule& rule, TTable& table) {
  TField& field = table.FieldByName(rule.field);
  const qint64 value = rule.ValueOf(field);
  if (rule.InRange(value)) return true;
  Prompter::ShowMessage(rule.Message(), Prompter::Kind::Warning);
  const qint64 corrected = rule.Corrected(value);
  if (rule.decimals == 0) field.SetAsInteger(corrected);
  else field.SetAsFloat(double(corrected) / Scale(rule.decimals));
  return false;
}
