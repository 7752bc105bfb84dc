#pragma once
// The communication log, CommLog in the data folder: one row a polling session, written
// when its window opens and completed when it ends, and browsed in "View Comm Log"; and
// one row for each thing a start names of what a stopped run left (see StartLog).
#include "platform/engine/TableDef.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>

#include <vector>

class TDatabase;
class TTable;

namespace CommLogTable {
inline constexpr char kName[] = "CommLog";

// ID, StartTime, EndTime, Duration, CommType, Result, StoreNumber, MachineNumber,
// MachineID, LogEntry; the primary index on ID.
TTableDef Def();
// The label a field is shown under ("Comm Type" for "CommType"); the name itself for
// fields without one.
QString DisplayLabel(const QString& field);
// The columns of the viewer's grid, in order.
const QStringList& GridFields();

// Points the cursor at the table in the data folder.
void Locate(TTable& table);
// The table in the database checked as Open checks it.
void Check(TDatabase& db);
// The data folder's database with the table checked as Open checks it, for writing a row
// without a cursor (a cursor reads every row's id when it opens, and the log only grows).
TDatabase& Checked();
// Locates and opens the table for writing a row: the table is checked against its
// definition first (created when missing, missing trailing fields added), so a row is
// never half written into a table of another shape; a table whose stored structure
// differs otherwise raises ECommLogTable with the differences. Engine errors pass on.
void Open(TTable& table);

// Rows written by statements, not through a cursor: a cursor reads the id of every row
// when it opens, and the log grows by a row a session for as long as the shop keeps it.
// The values are stored in the form the table keeps them, as a cursor would store them.
struct TValue {
  const char* field;
  QVariant value;
};
using TValues = std::vector<TValue>;
// The values as the table keeps them, in their order.
QVariantList Stored(TDatabase& db, const TValues& values);
// The new row's ID.
qint64 Insert(TDatabase& db, const TValues& values);
// False when there is no row of that ID.
bool Update(TDatabase& db, qint64 id, const TValues& values);
} // namespace CommLogTable
