#include "widgets/values/TWdgRealFieldValue.h"

#include "widgets/core/WdgExceptions.h"
#include "widgets/core/WdgMisc.h"
#include "widgets/core/WdgStr.h"
#include "widgets/values/TWdgRangeRecord.h"
#include "widgets/values/WdgDataTypes.h"

#include "platform/sys/CNumbers.h"

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {
// The number reader: the whole text must be one decimal number, '.' as the point (whatever
// the desktop's) and an optional exponent; no blanks, no hexadecimal, no infinity. Its digits
// are cut toward zero, not rounded, to the 64 bits of an 80-bit real, as the stored range
// limits always were (1.7e308 is ...b273, not ...b274).
bool ReadRealNumber(const QString& text, long double& value) {
  const QByteArray bytes = text.toLatin1();
  for (char c : bytes)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
      return false;
  char* end = nullptr;
  errno = 0;
  const CNumbers point;
  const int rounding = std::fegetround();
  std::fesetround(FE_TOWARDZERO);
  const long double read = std::strtold(bytes.constData(), &end);
  std::fesetround(rounding);
  if (end != bytes.constData() + bytes.size() || errno == ERANGE || !std::isfinite(read))
    return false;
  value = read;
  return true;
}
} // namespace

TWdgRealFieldValue::TWdgRealFieldValue(TWdgDataSubtype subtype) : subtype_(subtype) {
  if (!IsRealSubtype(subtype)) throw EInvalidDataType();
  SetDefaultRange();
}

void TWdgRealFieldValue::SetDefaultRange() {
  TWdgRangeRecord low, high;
  DefaultRange(subtype_, low, high);
  SetLimits(low.Real(subtype_), high.Real(subtype_));
}

void TWdgRealFieldValue::SetLimits(long double low, long double high) {
  low_ = low;
  high_ = high;
}

void TWdgRealFieldValue::SetRange(long double low, long double high) {
  if (low == high) {
    SetDefaultRange();
    return;
  }
  const long double limit = RealSubtypeLimit(subtype_);
  TWdgRangeRecord lowRecord, highRecord;
  if (std::fabs(low) > limit || std::fabs(high) > limit || !TWdgRangeRecord::FromReal(subtype_, low, lowRecord) ||
      !TWdgRangeRecord::FromReal(subtype_, high, highRecord))
    throw EInvalidRangeValue(subtype_);
  SetLimits(lowRecord.Real(subtype_), highRecord.Real(subtype_));
}

bool TWdgRealFieldValue::ReadReal(const QString& text, QChar decimalChar, long double& value) {
  QString s = text;
  FixRealString(s, decimalChar);
  return ReadRealNumber(s, value);
}

bool TWdgRealFieldValue::Read(const QString& text, QChar decimalChar, long double& value) const {
  long double read = 0;
  if (!ReadReal(text, decimalChar, read) || std::fabs(read) > RealSubtypeLimit(subtype_)) return false;
  switch (subtype_) {
  case TWdgDataSubtype::Single: read = static_cast<float>(read); break;
  case TWdgDataSubtype::Double: read = static_cast<double>(read); break;
  case TWdgDataSubtype::Real: {
    TWdgRangeRecord record;
    if (!TWdgRangeRecord::FromReal(subtype_, read, record)) return false;
    read = record.Real(subtype_);
    break;
  }
  case TWdgDataSubtype::Comp: read = std::nearbyintl(read); break;
  default: break;
  }
  value = read;
  return true;
}

int TWdgRealFieldValue::Check(const QString& text, QChar decimalChar, long double& value) const {
  if (!Read(text, decimalChar, value)) return 257;
  return value < low_ || value > high_ ? 256 : 0;
}

QString TWdgRealFieldValue::Printed(const char* format, int decimals, long double value) {
  // Qt's formatting rounds a tie away from zero, as the fields have always shown values
  // (1.25 with one decimal is 1.3); it holds doubles, so an Extended beyond them goes through
  // the C library.
  if (std::fabs(value) <= std::numeric_limits<double>::max()) return QString::asprintf(format, decimals, value);
  const CNumbers point;
  const int size = std::snprintf(nullptr, 0, format, decimals, value);
  QByteArray printed(size, '\0');
  std::snprintf(printed.data(), size_t(size) + 1, format, decimals, value);
  return QString::fromLatin1(printed);
}

QString TWdgRealFieldValue::ValueText(long double value, int decimals, bool trimZeros) {
  QString text = Printed("%.*Lf", qMax(0, decimals), value);
  if (trimZeros) TrimTrailingZeros(text);
  else TrimBlanks(text);
  return text;
}

long double TWdgRealFieldValue::InitialValue() const {
  return low_ > 0 || high_ < 0 ? low_ : 0;
}
