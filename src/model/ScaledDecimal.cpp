#include "model/ScaledDecimal.h"

#include "model/EConvertError.h"
#include "model/EcrErrors.h"

#include <QLocale>
#include <cmath>
#include <optional>

namespace {
qint64 Checked(bool overflowed, qint64 value) {
  if (overflowed) throw ERangeError();
  return value;
}

qint64 Times10Plus(qint64 value, int digit) {
  qint64 result = 0;
  const bool overflowed =
      __builtin_mul_overflow(value, qint64(10), &result) || __builtin_add_overflow(result, qint64(digit), &result);
  return Checked(overflowed, result);
}

int DecimalsOf(int scale) {
  int decimals = 0;
  for (qint64 s = scale; s > 1; s /= 10) {
    if (s % 10 != 0) throw EAssertionFailed(QStringLiteral("Scale %1 is not a power of ten").arg(scale));
    ++decimals;
  }
  if (scale < 1) throw EAssertionFailed(QStringLiteral("Scale %1 is not a power of ten").arg(scale));
  return decimals;
}

EConvertError NotANumber(const QString& text) {
  return EConvertError(QStringLiteral("'%1' is not a valid number").arg(text));
}

// Whether the digits dropped beyond the scale make the kept value go up by one: above a
// half always, at exactly a half only when the kept value is odd.
bool RoundsUp(QStringView dropped, qint64 kept) {
  if (dropped.isEmpty() || dropped[0] < u'5') return false;
  if (dropped[0] > u'5') return true;
  for (qsizetype i = 1; i < dropped.size(); ++i)
    if (dropped[i] != u'0') return true;
  return kept % 2 != 0;
}

// A floating value that is a whole number of the scale's units, well inside the range
// where doubles still tell neighbouring units apart, is that number: its shortest decimal
// text would give the same, and a send reads thousands of them. Anything else goes by
// the text.
std::optional<qint64> WholeUnits(double value, int scale) {
  constexpr double kDistinctUnits = double(qint64(1) << 50);
  const double scaled = value * scale;
  if (!std::isfinite(scaled) || std::abs(scaled) >= kDistinctUnits) return std::nullopt;
  const qint64 units = std::llround(scaled);
  if (double(units) / scale != value) return std::nullopt;
  return units;
}
} // namespace

qint64 ScaledDecimal::FromText(const QString& text, int scale) {
  const int decimals = DecimalsOf(scale);
  QStringView rest = QStringView(text).trimmed();
  const bool negative = rest.startsWith(u'-');
  if (negative || rest.startsWith(u'+')) rest = rest.mid(1);
  const qsizetype point = rest.indexOf(u'.');
  const QStringView whole = point < 0 ? rest : rest.left(point);
  const QStringView fraction = point < 0 ? QStringView() : rest.mid(point + 1);
  if (whole.isEmpty() && fraction.isEmpty()) throw NotANumber(text);
  for (QStringView part : {whole, fraction})
    for (QChar c : part)
      if (!c.isDigit() || c.unicode() > u'9') throw NotANumber(text);
  qint64 value = 0;
  for (QChar c : whole) value = Times10Plus(value, c.unicode() - u'0');
  for (int i = 0; i < decimals; ++i) value = Times10Plus(value, i < fraction.size() ? fraction[i].unicode() - u'0' : 0);
  if (RoundsUp(fraction.size() > decimals ? fraction.mid(decimals) : QStringView(), value)) {
    qint64 up = 0;
    const bool overflowed = __builtin_add_overflow(value, qint64(1), &up);
    value = Checked(overflowed, up);
  }
  return negative ? -value : value;
}

qint64 ScaledDecimal::FromValue(const QVariant& value, int scale) {
  DecimalsOf(scale);
  if (value.isNull()) return 0;
  switch (value.metaType().id()) {
  case QMetaType::Bool: return value.toBool() ? scale : 0;
  case QMetaType::Int:
  case QMetaType::UInt:
  case QMetaType::Short:
  case QMetaType::UShort:
  case QMetaType::LongLong: {
    qint64 result = 0;
    const bool overflowed = __builtin_mul_overflow(value.toLongLong(), qint64(scale), &result);
    return Checked(overflowed, result);
  }
  case QMetaType::Double:
  case QMetaType::Float:
    if (const auto units = WholeUnits(value.toDouble(), scale)) return *units;
    return FromText(QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest), scale);
  default: return FromText(value.toString(), scale);
  }
}

int ScaledDecimal::DigitCount(qint64 value) {
  quint64 magnitude = value < 0 ? quint64(0) - quint64(value) : quint64(value);
  int digits = 1;
  while (magnitude >= 10) {
    magnitude /= 10;
    ++digits;
  }
  return digits;
}
