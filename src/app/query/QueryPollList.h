#pragma once
// The stored polls of one report class for one machine, from the table of stored polls:
// the number of rows, then four lines a poll ("Poll Id", "Poll Date" as the program's
// short date and long time, "Poll Type", "Polled Area"), in the order of their ids. Both
// values travel bound, so a quote in either is just a character.
#include <QString>
#include <QStringList>

namespace QueryPollList {
QStringList Lines(const QString& reportClass, const QString& machineId);
// EQueryRequest unless the poll is stored, of the machine (in any letter case) and of the
// report class; `kind` names the class in the reason ("financial").
void CheckPoll(qint32 pollId, const QString& reportClass, const QString& kind, const QString& machineId);
// A date-time as the answers write it: as every window shows it (RptDateTimeText::Shown),
// in the program's short date and long time, 6/30/2024 2:05:09 PM by default; the time is
// left out at exactly midnight.
QString DateTimeText(double days);
} // namespace QueryPollList
