#pragma once
// What a text typed into a date or time picker stands for. A picker shows its value in a
// layout (QDateTimeEdit's letters: "M/d/yyyy", "h:mm AP", "dd.MM.yyyy HH:mm:ss"); what is
// typed over it is read as a whole:
//   a date    its day, month and year in the layout's order, between any of the separators
//             "/", ".", "-", blanks or the layout's own ("25.12.2026" under "dd.MM.yyyy"),
//             or its digits alone where every part of the layout has a fixed width
//             ("25122026"); the year whole, as the layout has it (four digits for "yyyy");
//   a time    hours, minutes and (where the layout shows them) seconds between ":", "." or
//             the layout's own separator, or the digits alone ("1430"); a part left out is
//             0 ("14" is 14:00). Without an AM or PM text it is read on the 24-hour clock
//             in every locale ("14:30", "00:30", "12:30" at noon); with one (the picker's
//             texts or their first letters, in any case) on the twelve-hour clock ("2:30
//             PM", "12:30 am" at half past midnight; "14:30 PM" is 14:30 too);
//   both      the date, then a blank and the time; no time is midnight.
// Any other text, and a date or time that does not exist ("2/30/2027", "25:00"), stands
// for none.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>

namespace WdgTypedDateTime {
enum class Kind { Date, Time, DateTime };

// What a picker of the layout shows: a date, a time, or both.
Kind KindOf(const QString& layout);
std::optional<QDate> Date(const QString& typed, const QString& layout);
std::optional<QTime> Time(const QString& typed, const QString& layout, const QString& am, const QString& pm);
std::optional<QDateTime> DateTime(const QString& typed, const QString& layout, const QString& am, const QString& pm);
// Why a text stands for no value of the kind: "'25:00' is not a valid time" ("date",
// "date and time").
QString Refusal(Kind kind, const QString& typed);
} // namespace WdgTypedDateTime
