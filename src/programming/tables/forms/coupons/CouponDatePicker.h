#pragma once
// One date of a coupon in its window: a date picker with its "Disable" box, over the
// row's three one-byte fields (prefix "Start" or "End": "StartMonth", "StartDay",
// "StartYear") and the local "StartDisable". The year is kept as two digits: 90 to 99
// stand for 1990 to 1999, 0 to 89 for 2000 to 2089, which is the picker's range.
//
// All three fields 0 is no date: the box is ticked and the picker greyed. Fields that
// form no date (a month 13, a day 0, a null among them) show as such in the picker and
// are stored again as they were, unless the user picks a date or ticks the box.
#include <QDate>
#include <QString>

class QCheckBox;
class QDateEdit;
class QWidget;
class TTable;

class CouponDatePicker {
public:
  CouponDatePicker(QWidget* parent, const QString& prefix);

  QDateEdit* picker;
  QCheckBox* disable;

  // Shows the date of the current row, and the box ticked when the row has no date (what
  // the register gets), whatever the row's note says.
  void Load(TTable& table);
  // Writes the picker's date, or 0 0 0 while the box is ticked, into the row (in edit mode).
  void Store(TTable& table) const;
  // The picker follows the box: greyed while it is ticked.
  void DisableClick();
  // The row's note that the date is switched off ("StartDisable").
  QString DisableField() const { return Field("Disable"); }

  // The date of a stored month, day and two-digit year; invalid when they form none.
  static QDate DateOf(int month, int day, int year);

private:
  QString Field(const char* part) const { return prefix_ + QLatin1String(part); }

  QString prefix_;
};
