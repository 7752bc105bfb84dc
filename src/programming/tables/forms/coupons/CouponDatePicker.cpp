#include "programming/tables/forms/coupons/CouponDatePicker.h"

#include "platform/engine/TTable.h"
#include "platform/sys/TDateTime.h"
#include "reports/engine/RptDateTimeText.h"
#include "widgets/WdgPickerLayout.h"

#include <QCheckBox>
#include <QDateEdit>

#include <algorithm>

namespace {
// Below every date a two-digit year reaches: the picker shows it for a stored date that
// is none, with a text that says what is stored.
const QDate kNoDate(1989, 12, 31);
const QDate kLastDate(2089, 12, 31);
constexpr int kPivot = 90;

// Stored fields that form no date, laid out as the user's dates are.
QString NoDateText(int month, int day, int year) {
  return RptDateTimeText::ShownDateFields(month, day, year) + QStringLiteral(" is no date");
}

int Stored(TTable& table, const QString& field, bool& missing) {
  const TField& value = table.FieldByName(field);
  missing = missing || value.IsNull();
  return int(value.AsInteger());
}
} // namespace

CouponDatePicker::CouponDatePicker(QWidget* parent, const QString& prefix)
    : picker(new QDateEdit(parent)), disable(new QCheckBox(QStringLiteral("Disable"), parent)), prefix_(prefix) {
  picker->setObjectName(QStringLiteral("dtp") + prefix + QStringLiteral("Date"));
  disable->setObjectName(QStringLiteral("chk") + prefix + QStringLiteral("Disable"));
  WdgPickerLayout(*picker, RptDateTimeText::ShownDateLayout());
  picker->setCalendarPopup(true);
  picker->setDateRange(kNoDate, kLastDate);
  // Wide enough for the text of a stored date that is none, beside the popup's button.
  picker->setMinimumWidth(picker->fontMetrics().horizontalAdvance(NoDateText(12, 31, 99)) + 40);
}

QDate CouponDatePicker::DateOf(int month, int day, int year) {
  if (year < 0 || year > 99) return {};
  return QDate(year < kPivot ? 2000 + year : 1900 + year, month, day);
}

void CouponDatePicker::Load(TTable& table) {
  bool missing = false;
  const int month = Stored(table, Field("Month"), missing);
  const int day = Stored(table, Field("Day"), missing);
  const int year = Stored(table, Field("Year"), missing);
  const bool none = month == 0 && day == 0 && year == 0;
  const QDate date = missing ? QDate() : DateOf(month, day, year);
  picker->setSpecialValueText(QStringLiteral("No date"));
  if (none) {
    picker->setDate(TDateTime::Now().Date());
  } else if (date.isValid()) {
    picker->setDate(date);
  } else {
    const QString text = NoDateText(month, day, year);
    picker->setSpecialValueText(text);
    picker->setDate(kNoDate);
    // Wider where the register left a field as FF, which reads 1255.
    picker->setMinimumWidth(std::max(picker->minimumWidth(), picker->fontMetrics().horizontalAdvance(text) + 40));
  }
  // The box shows what the register gets: ticked for no date, whatever the row's note says.
  disable->setChecked(none);
  DisableClick();
}

void CouponDatePicker::Store(TTable& table) const {
  const bool off = disable->isChecked();
  const QDate date = picker->date();
  if (!off && date == kNoDate) return; // a stored date that is none, not changed
  table.FieldByName(Field("Month")).SetAsInteger(off ? 0 : date.month());
  table.FieldByName(Field("Day")).SetAsInteger(off ? 0 : date.day());
  table.FieldByName(Field("Year")).SetAsInteger(off ? 0 : date.year() % 100);
}

void CouponDatePicker::DisableClick() { picker->setEnabled(!disable->isChecked()); }
