#pragma once
// The table "CalendarDue" of the data folder's database: the entries of the calendar's
// memory that the settings file refused, kept until the file takes them (TCalendarMemory).
// A row a section and key: the value to write ("Value", NULL for a key to remove) and the
// file's own value when the row was made ("Before", NULL when the file had none), so that
// a start can tell a row the file has since taken, or gone past, from one still due.
#include "platform/sys/Exception.h"

#include <QList>
#include <QString>
#include <optional>

TB_EXCEPTION(ECalendarDueTable, Exception)

namespace CalendarDueTable {
inline constexpr char kName[] = "CalendarDue";

struct TRow {
  QString section;
  QString key;
  std::optional<QString> value;
  std::optional<QString> before;
};

// Every row. None where the data folder has no database or the database no such table:
// looking makes nothing. Errors of the database raise.
QList<TRow> All();
// Writes the row of its section and key, on the disk when it returns; the table is made
// when missing. A table of another shape raises ECalendarDueTable; errors of the database
// raise.
void Keep(const TRow& row);
// Removes the row of the section and key; nothing when there is none. Errors raise.
void Remove(const QString& section, const QString& key);
} // namespace CalendarDueTable
