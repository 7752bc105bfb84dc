#pragma once
// A file beside the database for each session's row of the communication log while the
// session runs (".commlog-<ID>.end"), which tells the next start how a row it finds without
// an end was left. The session makes it with the row, as room written ahead, and takes it
// away once the row has its end. An end the row cannot take (the disk is full) is written
// into that room instead, in place, so that on a disk with no room left it still goes
// somewhere. So the next start finds
// - the room empty: the program stopped while the session ran;
// - an end in it: the session ended, and its end could not be recorded;
// - no file: either (a row an earlier version left, or whose file could not be written).
// The file is made anew as this user's own (TOwnFile): what stood at its name goes (a link,
// never what it leads to), and the session holds the file while it runs, so that no other
// program takes it. A start reads the file whoever's, a regular file only; a link, a FIFO
// or a folder at its name counts as no file.
#include <QString>
#include <QtGlobal>

#include <memory>

class TOwnFile;

namespace CommLogEndFile {
// How much room the file keeps for an end.
inline constexpr qint64 kBytes = 1024;

struct TEnd {
  double endTime = 0; // a day number
  QString result;     // the row's "Result"
  QString reason;     // why the row could not take it: one line
};

enum class TState { Missing, Open, Ended };

struct TLeft {
  TState state = TState::Missing;
  TEnd end; // when Ended
};

// Makes the row's file anew with its room written whole: the file, held until it is closed
// (its name taken away with Remove once the row has its end); none (and no file of its) when
// it could not, and then why, where asked.
std::unique_ptr<TOwnFile> Make(const QString& folder, qint64 id, QString* why = nullptr);
// Writes the end into the room of the row's file, in place; false when it has lost its room
// or the write did not go through. A reason too long for the room is shortened.
bool WriteEnd(TOwnFile& file, const TEnd& end);
TLeft Read(const QString& folder, qint64 id);
// Takes the name of every row's file in the folder away, but a folder's or a file another
// program holds, never what a link leads to: for a start, once it has ended the rows they
// tell of.
void RemoveAll(const QString& folder);
} // namespace CommLogEndFile
