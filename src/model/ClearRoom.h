#pragma once
// Room on the data folder's disk kept for the end of a read's clear. The record of a clear
// is ended, or marked with what became of the clear, once the register has answered; on a
// disk that has filled meanwhile (the read's own polls may have taken the last of it) that
// write finds no room, and the next start would know nothing of the clear's end. So before
// the read's keep the room is taken, as a file of its own beside the database, and given
// back to the disk for a write at the clear's end that finds none, which is then tried once
// more. Until then the file also tells a start that the program never came to the clear's
// end: a program that did either ended the record or gave the room back.
#include <QString>
#include <QtGlobal>

#include <memory>

class TOwnFile;

namespace ClearRoom {
// How much room a clear keeps: a few pages of the database's log for the record's end,
// and for the session's log row that says what became of the clear.
inline constexpr qint64 kBytes = 64 * 1024;

// Takes the room of the clear whose record starts with the poll, made anew as this user's
// own (what stood at its name goes, never what a link leads to): as much of it as the disk
// has. The room, held while it is open; it is given back to the disk with its Remove. None
// when the disk had none (no file of its is left then), or when the name cannot be taken (a
// folder, or a room another program holds, stands there and is left as it is; see
// TOwnFile); then why, where asked.
std::unique_ptr<TOwnFile> Take(const QString& folder, qint32 firstPollId, QString* why = nullptr);
// Gives the room a stopped program left back to the disk: its name goes, whatever stands
// there but a folder or a room another program holds (never what a link leads to).
void Release(const QString& folder, qint32 firstPollId);
// Whether the room of that clear is still kept: a regular file at its name, whoever's.
bool Kept(const QString& folder, qint32 firstPollId);
// Every room kept in the folder is given back, as Release: for a start on a folder no
// program uses, once the records it names are ended.
void ReleaseAll(const QString& folder);
} // namespace ClearRoom
