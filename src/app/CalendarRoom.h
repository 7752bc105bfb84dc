#pragma once
// The calendar's room beside the data folder's database (".calendar-due.room"): what the
// calendar's memory holds due that neither the settings file nor the table "CalendarDue"
// takes, kept for the next start. The file is made as a start first looks at the memory,
// as room written ahead (kBytes zero bytes), so that it stands before the disk is full;
// what it keeps is written in place, which needs no room of the disk's. It holds
// - zero bytes: nothing is due that only the program's memory holds;
// - the entries due and, where the program before forgot some, the mark that it did: a
//   versioned text that ends with a zero byte;
// - the mark alone, where the entries did not fit.
// A start that could not write the room ahead (the disk full) leaves it empty, short of its
// room, where it can: the next start then knows that the program before had no room, and so
// may have run what it could not record.
// The file is one of this program's own (TOwnFile), held from its opening while the program
// runs, so that no other program takes or writes it meanwhile. An empty room another account
// left at its name, or a link or a FIFO there, is replaced by a room made anew as this
// user's, never written through; another account's room that holds a record is left to that
// account's next start. It is never taken away: the next start finds it again.
#include "app/CalendarDueTable.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace CalendarRoom {
inline constexpr qint64 kBytes = 4096;
inline constexpr char kName[] = ".calendar-due.room";

struct TContent {
  bool forgotten = false; // entries due were forgotten: a stop found them nowhere
  QList<CalendarDueTable::TRow> entries;
};

enum class TState {
  Made,       // nothing stood at the name: made, empty
  Read,       // stood, and holds what a write of the room leaves
  Unreadable, // stood, and holds something else
  Refused,    // could not be made, or another program holds it, or a folder or another
              // account's record stands at the name: not used
};

struct TFound {
  TState state = TState::Refused;
  TContent content;      // Read
  QByteArray text;       // what it holds up to its zero byte (Read, Unreadable)
  QString problem;       // why it is Refused
  bool writable = false; // it keeps its whole room: a write goes in place
  bool leftShort = false; // stood short of its room: the start that made it could not write it ahead
};

// The data folder, where the database is.
QString Folder();
// The room in the folder: read where it stands, made where nothing stands. A room that
// stands short of its room is filled up to it.
TFound Open(const QString& folder);
// The content as the room holds it, without its zero byte; empty for no entries and no mark.
QByteArray Text(const TContent& content);
// Whether the text, with its zero byte, fits in the room.
bool Fits(const QByteArray& text);
// Writes the text and its zero byte in place, and zero bytes over the rest of the bytes the
// room held before (held, the text it held, or the whole room where unknown); false, and
// why, when that did not go in whole.
bool Write(const QString& folder, const QByteArray& text, qint64 held, QString& why);
} // namespace CalendarRoom
