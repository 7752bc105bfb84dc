#pragma once
// What a start names of what a stopped run left (the polls of a read it removed, a clear
// the register was not seen to take, a calendar run whose day is over) is written to the
// communication log as well as said: one row for each thing named, at that moment, its
// line the row's entry, so that the user finds it in the log whatever becomes of the
// message on the screen (the program stopped again before it was read, say). The record of
// what is named ends only once its line is written: in the same transaction, or after it
// is on the disk.
#include <QString>
#include <QtGlobal>

class TDatabase;

namespace StartLog {
struct TLine {
  QString text;
  QString machineId; // empty where the line names no one machine
  qint32 storeNumber = 0;
  qint32 machineNumber = 0;
};

// The line's row, in the transaction the database runs (the caller's, which also ends
// what the line names). The log's table is made when missing.
void Add(TDatabase& db, const TLine& line);
// The line's row in the data folder's log (the data alias's), in a transaction of its own,
// on the disk when it returns; with the machine's numbers as WithListedNumbers gives them.
void Keep(const TLine& line);
// The text, of the machine that stored the poll, as the stored poll names it (its id and
// numbers; the numbers as WithListedNumbers gives them); of no machine when there is no
// such poll.
TLine OfPoll(TDatabase& db, qint32 pollId, const QString& text);
// The line with the store and machine number of the machine it names, as the machine list
// holds them, as a session's row has them. A line of no machine, or of one the list does
// not hold or cannot give now (not open, busy, unreadable: logged), keeps its own. The
// list is read only when the program has it open: a line never opens the object file,
// whose failure would end the program.
TLine WithListedNumbers(TLine line);
} // namespace StartLog
