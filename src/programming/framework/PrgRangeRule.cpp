/*
 * Implements PrgRangeRule's messages, limit texts, correction and field reading. ApplyRangeRule
 * reads the field in the rule's integer units and warns through the prompter when the value is out
 * of range. It then writes the corrected value back, divided by 10^decimals for a field with
 * decimals.
 */
#include "programming/framework/PrgRangeRule.h"

#include "platform/engine/TTable.h"
#include "platform/sys/Prompter.h"

#include <algorithm>
#include <cmath>

namespace {
double Scale(int decimals) { return std::pow(10.0, decimals); }
} // namespace

QString PrgRangeRule::Message() const {
  if (!message.isEmpty()) return message;
  return QStringLiteral("Max Value is ") + LimitText(max);
}

QString PrgRangeRule::MessageFor(qint64 value) const {
  // Only the default message tells a value below min apart; a form's own message is shown for
  // either side.
  if (message.isEmpty() && value < min) return QStringLiteral("Min Value is ") + LimitText(min);
  return Message();
}

QString PrgRangeRule::LimitText(qint64 limit) const {
  if (decimals == 0) return QString::number(limit);
  const quint64 scale = quint64(Scale(decimals));
  // The magnitude is worked out in unsigned arithmetic, so the smallest qint64 negates without
  // overflow. With decimals 2, -12345 gives "-123.45", and 5 gives "0.05" because the remainder is
  // zero-padded.
  const quint64 magnitude = limit < 0 ? quint64(0) - quint64(limit) : quint64(limit);
  return QStringLiteral("%1%2.%3")
      .arg(limit < 0 ? QStringLiteral("-") : QString())
      .arg(magnitude / scale)
      .arg(magnitude % scale, decimals, 10, QLatin1Char('0'));
}

int PrgRangeRule::TextLength() const {
  qsizetype longest = std::max(LimitText(max).size(), LimitText(min).size());
  if (ffff) longest = std::max<qsizetype>(longest, 5);
  if (oddWidth > 0) longest = std::max(longest, LimitText(OddBcdField::Largest(oddWidth)).size());
  return int(longest);
}

qint64 PrgRangeRule::Corrected(qint64 value) const {
  if (InRange(value)) return value;
  if (correction == Correction::Reset) return resetTo;
  return value > max ? max : min;
}

qint64 PrgRangeRule::ValueOf(const TField& field) const {
  if (decimals == 0) return field.AsInteger();
  // Rounding instead of truncating keeps a float held just below a unit, such as 1.15 stored as
  // 1.1499…, at 115 units.
  return std::llround(field.AsFloat() * Scale(decimals));
}

bool ApplyRangeRule(const PrgRangeRule& rule, TTable& table) {
  TField& field = table.FieldByName(rule.field);
  const qint64 value = rule.ValueOf(field);
  if (rule.InRange(value)) return true;
  Prompter::ShowMessage(rule.MessageFor(value), Prompter::Kind::Warning);
  const qint64 corrected = rule.Corrected(value);
  if (rule.decimals == 0) field.SetAsInteger(corrected);
  else field.SetAsFloat(double(corrected) / Scale(rule.decimals));
  return false;
}
