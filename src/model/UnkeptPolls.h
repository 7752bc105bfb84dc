#pragma once
// Polls a read has stored but not yet kept. A report read saves its reports one by one
// (Time Period and Time Keeping before their sub-reports, every report before the
// register's flag is cleared), and a read that ends before it is whole takes back what it
// saved, so that the register's report, which it still holds, is stored once at the next
// poll. A program stopped in a way it cannot handle (killed, a crash, a power cut) cannot
// take anything back: its saves stay marked in the table "UnkeptPolls" (one row a save:
// the first and last "Poll Id" and the report tables that got rows), written in the same
// transaction as the save, and the next start removes them: one program works a data
// folder at a time (DataFolderHold.h), so every mark a start finds is one a stopped
// program left.
#include "platform/sys/Exception.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <utility>

class TDatabase;

// Polls a read saved are not all stored and kept: the message names them.
TB_EXCEPTION(EPollsNotKept, Exception)

namespace UnkeptPolls {
inline constexpr char kTable[] = "UnkeptPolls";

// Marks the polls first .. last of the tables as not yet kept, inside the save's own
// transaction (the table is made when missing).
void Mark(TDatabase& db, qint32 first, qint32 last, const QStringList& tables);
// The polls first .. last are no longer marked: kept, or removed with their rows.
void Unmark(TDatabase& db, qint32 first, qint32 last);

// At start: removes every marked poll of the data folder (the data alias's), each save with
// its report rows, in a transaction that also writes its line to the communication log
// (see StartLog), and with the line in the log; the lines, one a save removed, naming the
// register and the report as the polls name them.
QStringList RemoveLeftOver();
// Raises EPollsNotKept, naming them, unless every poll of the saves (first and last "Poll
// Id" of each; an empty save, last before first, has none) is stored in AllPolls and none is
// still marked as not kept. Errors of the database pass on.
void CheckKept(TDatabase& db, const QList<std::pair<qint32, qint32>>& saves);
} // namespace UnkeptPolls
