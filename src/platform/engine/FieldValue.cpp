/*
 * Turns a value given for a field into the form that field stores, chosen by the storage kind of
 * the field's type: text, integer, real or bytes. Stored is the general entry and dispatches to
 * one converter per kind. FromInteger, FromDouble and FromText are typed entries that either check
 * the number themselves or hand off to Stored. A string given to a non-text field is parsed by
 * FieldText and the result goes through Stored again. A value that cannot be held raises
 * EDBEngineError with InvalidValue or ValueOutOfRange, naming the value and the field.
 */
#include "platform/engine/FieldValue.h"

#include "platform/engine/EDBEngineError.h"
#include "platform/engine/FieldText.h"
#include "platform/sys/Cp1252.h"
#include "platform/sys/TDateTime.h"

#include <cmath>

namespace {
// The message puts the value as text before the field's name, so the user sees both.
[[noreturn]] void Raise(int code, const TFieldDef& field, const QVariant& value) {
  throw EDBEngineError(code, QStringLiteral("'%1' for field '%2'").arg(value.toString(), field.name));
}

// Bool counts as a number here, so true reaches an integer field as 1 through toLongLong.
bool IsNumber(const QVariant& v) {
  switch (v.typeId()) {
  case QMetaType::Int:
  case QMetaType::UInt:
  case QMetaType::LongLong:
  case QMetaType::ULongLong:
  case QMetaType::Long:
  case QMetaType::ULong:
  case QMetaType::Short:
  case QMetaType::UShort:
  case QMetaType::Char:
  case QMetaType::SChar:
  case QMetaType::UChar:
  case QMetaType::Double:
  case QMetaType::Float:
  case QMetaType::Bool: return true;
  default: return false;
  }
}

// Only date and time kinds give a day count, through TDateTime; any other kind gives nullopt, so
// AsReal goes on to treat it as a number.
std::optional<double> Days(const QVariant& v) {
  switch (v.typeId()) {
  case QMetaType::QDate: return TDateTime::FromDate(v.toDate()).Days();
  case QMetaType::QTime: return TDateTime::FromTime(v.toTime()).Days();
  case QMetaType::QDateTime: return TDateTime::FromQDateTime(v.toDateTime()).Days();
  default: return std::nullopt;
  }
}

// A name must not carry a zero into exports and listings: an alpha text ends there.
QVariant CutText(const TFieldDef& field, QString text) {
  // Only alpha fields are cut; other text-stored types keep the whole string. For size 5, "ab\0cd"
  // becomes "ab", and "abcdefg" becomes "abcde". With keepsEveryByte the zero stays, but the size
  // limit still holds.
  if (field.type != TFieldType::Alpha) return text;
  if (!field.keepsEveryByte) {
    const qsizetype zero = text.indexOf(QChar(0));
    if (zero >= 0) text.truncate(zero);
  }
  if (text.size() > field.size) text.truncate(field.size);
  return text;
}

QVariant AsText(const TFieldDef& field, const QVariant& v) {
  // Bytes are decoded as Cp1252, and floating values are written by FieldText::Number rather than
  // by QVariant's own text.
  if (v.typeId() == QMetaType::QByteArray) return CutText(field, Cp1252::Decode(v.toByteArray()));
  if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) return CutText(field, FieldText::Number(v.toDouble()));
  return CutText(field, v.toString());
}

// given: the value as the caller had it, for the error; the number itself when none is.
QVariant CheckedInteger(const TFieldDef& field, qint64 value, const QVariant* given = nullptr) {
  // A logical field stores only 0 or 1, so 5 and -3 are both stored as 1.
  if (field.type == TFieldType::Logical) return qlonglong(value != 0 ? 1 : 0);
  // A short field takes only -32768 to 32767; 40000 raises ValueOutOfRange, reporting the value as
  // given.
  if (field.type == TFieldType::Short && (value < -32768 || value > 32767))
    Raise(EngineError::ValueOutOfRange, field, given ? *given : QVariant(qlonglong(value)));
  return qlonglong(value);
}

QVariant AsInteger(const TFieldDef& field, const QVariant& v) {
  // A string takes the same parsing path as FromText.
  if (v.typeId() == QMetaType::QString) return FieldValue::FromText(field, v.toString());
  if (!IsNumber(v)) Raise(EngineError::InvalidValue, field, v);
  // Floating values are rounded by FromDouble and range-checked there.
  if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) return FieldValue::FromDouble(field, v.toDouble());
  // The two kinds decoders and cursors give are read as they stand, without a conversion.
  const qint64 value = v.typeId() == QMetaType::Int        ? *static_cast<const int*>(v.constData())
                       : v.typeId() == QMetaType::LongLong ? *static_cast<const qlonglong*>(v.constData())
                                                           : v.toLongLong();
  return CheckedInteger(field, value, &v);
}

// A date keeps the whole days, cut toward zero; a time keeps the fraction as a positive value. For
// 45000.75 a date stores 45000 and a time stores 0.75; for -1.25 a date stores -1 and a time 0.25.
double DayPart(TFieldType type, double days) {
  if (type == TFieldType::Date) return std::trunc(days);
  if (type == TFieldType::Time) return std::fabs(days - std::trunc(days));
  return days;
}

QVariant CheckedReal(const TFieldDef& field, double value) {
  // NaN and infinities are refused before DayPart sees them.
  if (!std::isfinite(value)) Raise(EngineError::ValueOutOfRange, field, value);
  return DayPart(field.type, value);
}

QVariant AsReal(const TFieldDef& field, const QVariant& v) {
  if (v.typeId() == QMetaType::QString) return FieldValue::FromText(field, v.toString());
  // A date or time value is turned into days first, then cut to the field's part.
  if (const std::optional<double> days = Days(v)) return CheckedReal(field, *days);
  if (!IsNumber(v)) Raise(EngineError::InvalidValue, field, v);
  return CheckedReal(field, v.toDouble());
}

QVariant AsBytes(const TFieldDef& field, const QVariant& v) {
  // A string becomes Latin-1 bytes. Only the Bytes type is cut to its size; other byte-stored
  // types keep every byte.
  QByteArray bytes = v.typeId() == QMetaType::QString ? v.toString().toLatin1() : v.toByteArray();
  if (field.type == TFieldType::Bytes && bytes.size() > field.size) bytes.truncate(field.size);
  return bytes;
}
} // namespace

QVariant FieldValue::FromInteger(const TFieldDef& field, qint64 value) {
  // Long and autoincrement fields, nearly every column a decoder sets, take any number.
  if (field.type == TFieldType::Long || field.type == TFieldType::AutoInc) return qlonglong(value);
  switch (FieldTypeInfo(field.type).storage) {
  case TFieldStorage::Integer: return CheckedInteger(field, value);
  case TFieldStorage::Real: return CheckedReal(field, static_cast<double>(value));
  default: return Stored(field, qlonglong(value));
  }
}

QVariant FieldValue::FromDouble(const TFieldDef& field, double value) {
  switch (FieldTypeInfo(field.type).storage) {
  case TFieldStorage::Real: return CheckedReal(field, value);
  case TFieldStorage::Integer: {
    // The bound keeps llround inside the range of qint64, so 1e19 raises here instead of
    // overflowing. Rounding is half away from zero: 2.5 gives 3 and -2.5 gives -3.
    if (!std::isfinite(value) || std::fabs(value) >= 9.2e18) Raise(EngineError::ValueOutOfRange, field, value);
    // The double is kept so that a Short range error reports 40000.4 rather than the rounded
    // 40000.
    const QVariant given(value);
    return CheckedInteger(field, std::llround(value), &given);
  }
  // Text and bytes fields get the number's text through Stored.
  default: return Stored(field, value);
  }
}

QVariant FieldValue::FromText(const TFieldDef& field, const QString& text) {
  switch (FieldTypeInfo(field.type).storage) {
  case TFieldStorage::Text: return CutText(field, text);
  case TFieldStorage::Bytes: return AsBytes(field, text);
  default: {
    // Text that does not parse gives an invalid QVariant, that is, no value; it does not raise.
    const QVariant parsed = FieldText::Parse(field, text);
    return parsed.isValid() ? Stored(field, parsed) : QVariant();
  }
  }
}

QVariant FieldValue::Stored(const TFieldDef& field, const QVariant& value) {
  // An invalid or null value stores as no value, whatever the field.
  if (!value.isValid() || value.isNull()) return QVariant();
  switch (FieldTypeInfo(field.type).storage) {
  case TFieldStorage::Text: return AsText(field, value);
  case TFieldStorage::Integer: return AsInteger(field, value);
  case TFieldStorage::Real: return AsReal(field, value);
  case TFieldStorage::Bytes: return AsBytes(field, value);
  }
  // Reached only for a storage kind that none of the cases above names.
  return QVariant();
}
