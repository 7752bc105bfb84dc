/*
 * Converts a field's stored value into what a table model shows, edits or checks, and an edited
 * value back into the field. Date, time and timestamp values are stored as a day count, which
 * DayValue turns into Qt types and DayOf turns back.
 */
#include "platform/tablemodel/FieldRoles.h"

#include "platform/engine/TField.h"
#include "platform/sys/TDateTime.h"

#include <cmath>

namespace {
QVariant DayValue(TFieldType type, double days) {
  const TDateTime when(days);
  if (type == TFieldType::Date) return when.Date();
  if (type == TFieldType::Time) return when.Time();
  return when.ToQDateTime();
}

// A floating value that is a whole number, as that number: a view shows it by its digits
// (123456789), not rounded to a few figures with an exponent. Beyond 2^53 a double no
// longer holds every whole number, and it stays as it is.
QVariant WholeOrAsIs(const QVariant& stored) {
  // Example: 123456789.0 becomes the integer 123456789, while 1.5, NaN, infinity or 1e20 stay as
  // they are.
  constexpr double kExactWholes = 9007199254740992.0; // 2^53
  const double value = stored.toDouble();
  if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) <= kExactWholes)
    return qlonglong(value);
  return stored;
}

bool IsDay(TFieldType type) {
  return type == TFieldType::Date || type == TFieldType::Time || type == TFieldType::DateTime;
}

TDateTime DayOf(TFieldType type, const QVariant& value) {
  if (type == TFieldType::Date) return TDateTime::FromDate(value.toDate());
  if (type == TFieldType::Time) return TDateTime::FromTime(value.toTime());
  return TDateTime::FromQDateTime(value.toDateTime());
}
} // namespace

namespace FieldRoles {
QVariant Display(TFieldType type, const QVariant& stored) {
  if (!stored.isValid()) return {};
  switch (type) {
  case TFieldType::Money:
    // Always two decimals: 12.5 shows as "12.50".
    return QString::number(stored.toDouble(), 'f', 2);
  case TFieldType::Number:
    return WholeOrAsIs(stored);
  case TFieldType::Blob:
    return QStringLiteral("(Blob)");
  case TFieldType::Bytes:
    return QStringLiteral("(Bytes)");
  default:
    // Every other type shows as its edit value, so day types show as QDate, QTime or QDateTime.
    return Edit(type, stored);
  }
}

QVariant Edit(TFieldType type, const QVariant& stored) {
  if (!stored.isValid()) return {};
  // A day type turns the stored number into a date, a time or both.
  if (IsDay(type)) return DayValue(type, stored.toDouble());
  return stored;
}

QVariant Check(TFieldType type, const QVariant& stored) {
  if (type != TFieldType::Logical) return {};
  return stored.toBool() ? Qt::Checked : Qt::Unchecked;
}

// Editable only decides whether editing is allowed; the conversion itself is left to Store.
bool Editable(TFieldType type) { return type != TFieldType::AutoInc && type != TFieldType::Blob; }

bool Numeric(TFieldType type) {
  switch (type) {
  case TFieldType::Short:
  case TFieldType::Long:
  case TFieldType::Money:
  case TFieldType::Number:
  case TFieldType::AutoInc:
    return true;
  default:
    return false;
  }
}

void Store(TField& field, const QVariant& value, int role) {
  const TFieldType type = field.DataType();
  if (role == Qt::CheckStateRole) {
    // Only Qt::Checked sets true; a partial check sets false.
    field.SetAsBoolean(value.toInt() == Qt::Checked);
  } else if (!value.isValid() || (value.typeId() == QMetaType::QString && value.toString().isEmpty() &&
                                  type != TFieldType::Alpha && type != TFieldType::Memo)) {
    field.Clear();
  } else if (IsDay(type)) {
    field.SetAsDateTime(DayOf(type, value));
  } else {
    field.SetValue(value);
  }
}
} // namespace FieldRoles
