#pragma once
// What an import of a program table takes of each line of its text file, checked once the
// row holds the line's values and before it is stored; a line it refuses refuses the whole
// import (ETextImportError, the reason in the system's words).
//
// A line gives every field of the table: no fewer (they would be blanked) and no more
// (they would be dropped). A family of ROM versions whose table holds fields for another
// family (PrgTableDef::othersFields) also takes a line of its own fields, the others
// taking a new row's values; a table with fields that keep the register's bytes
// (PrgTableDef::keptFields) also takes a line without them, keeping nothing. A line without any value is refused, as is a row whose key
// (the record number, a primary index's field) holds none, a number that is no place of
// the register's record, the row past the records the register holds, a value no register
// holds or takes (PrgFieldLimits' register scope: exactly what the send refuses, so that
// what came from the register, and the program's own export of it, comes in again), a
// number with more decimals than its field's place carries (which the send would round), a text
// judged as the file gives it, before the field could cut it, a value holding a NUL
// character (a field would end there), a row the program's row check refuses, and a row
// no receive would give the table (tEcrPrgCrs3000Table::ImportRowRefusal). The
// windows' typing limits are not an import's. A table the register's record carries none of (the date and
// time's) takes a blank line: its own export of its blank row.
#include "programming/framework/PrgFieldLimits.h"

#include <QStringList>

class TTable;
class tEcrPrg;
class tEcrPrgCrs3000Table;

class PrgImportCheck {
public:
  explicit PrgImportCheck(const tEcrPrg& program);

  // Completes the row of the line's pieces and checks it; raises ETextImportError.
  void operator()(TTable& table, const QStringList& pieces);

private:
  void CheckShape(TTable& table, const QStringList& pieces) const;
  void CheckKeys(TTable& table) const;
  void CheckPlace(TTable& table) const;
  QString Refusal(const TField& field, const QString& piece) const;

  PrgFieldLimits limits_;
  const tEcrPrgCrs3000Table* table_ = nullptr; // the program, for its import's own row check
  bool localOnly_ = false;   // the record carries none of the table's fields
  QStringList othersFields_;
  QStringList keptFields_;
  QString numberField_;      // empty for a table without record numbers
  qint64 firstNumber_ = 1;
  qint64 room_ = -1;         // the records the register holds; -1: not limited
  qint64 rows_ = 0;          // the rows checked so far
};
