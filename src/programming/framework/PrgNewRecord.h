#pragma once
// The values a new row of a program table starts with, by the type of each field: empty
// text, False, 0, 1 January 1999 for a date, 01:00:00 for a time, the current date and
// time for a date-time, zero bytes; memo, blob and autoincrement fields stay null.
class TField;
class TTable;

void SetNewRecordDefaults(TTable& table);
// The same for one field.
void SetNewFieldDefault(TField& field);
