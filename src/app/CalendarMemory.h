#pragma once
// The calendar's memory of what it ran: "Last Time Ran", "Last Serviced Run" and "Serviced
// At Last" (section "CalendarFiles") and its runs under way (section "CalendarRuns"), kept
// in the settings file, which stays their record. A write the file refuses (a full disk, a
// file that cannot be replaced) is kept due: in the data folder's database (the table
// "CalendarDue"); where that cannot take it either, in the room written ahead beside the
// database (CalendarRoom), into which the whole set of entries that only memory holds is
// written in place. What is due is read in place of the file's value, and written to the
// file as soon as it takes writes (at every look of WriteDue, and with any write that goes
// through), after which the table lets it go and the room is emptied. A start reads what
// the last program left due in the table and in the room (the room's entry in place of the
// table's row: the room takes what the table refused): an entry the file has taken since,
// or gone past (its value is no longer the one the entry found), is let go instead.
//
// A room that says entries were forgotten (the program before could keep them nowhere, or
// they did not fit), that holds what no write of it leaves, or that was left short (the
// program before could not make it), tells that the program before may have run what it
// could not record (MayHaveForgotten); the room keeps saying so until the start has caught
// up (CaughtUp).
//
// A write refused is said in the log and in the communication log when the refusal is new:
// once, and again only after a write went through.
#include <QByteArray>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

namespace CalendarRoom {
struct TContent;
}

class TCalendarMemory {
public:
  // As the settings file reads it: blanks around the value trimmed, one pair of surrounding
  // double quotes removed; nullopt when there is no such key.
  std::optional<QString> Read(const QString& section, const QString& key);
  double ReadFloat(const QString& section, const QString& key, double defaultValue);
  // The section's keys, those due included.
  QStringList Keys(const QString& section);
  // Never raises for a refusal: the entry is kept due.
  void Write(const QString& section, const QString& key, const QString& value);
  void WriteFloat(const QString& section, const QString& key, double value);
  void Remove(const QString& section, const QString& key);
  // Writes what is due to the settings file, and lets go the rows the file no longer needs.
  void WriteDue();
  // Whether something is due that nothing but this program's memory keeps: a stop now
  // forgets it.
  bool Forgets();
  // Whether the program before this start may have run what it could not record: its room
  // says that it forgot entries, or could not be read as written; or, where no room stood at
  // this start to tell, nothing but memory keeps what falls due now, as then, likely, too.
  bool MayHaveForgotten();
  // The start has caught up on the runs the program before may have run: the room no
  // longer says it forgot entries.
  void CaughtUp();
  bool AnyDue();

private:
  struct TDue {
    QString section;
    QString key;
    std::optional<QString> value; // nullopt: the key is to go
    std::optional<QString> before; // the file's value when it fell due
    bool kept = false;             // in the table
    bool rowLeft = false;          // a row of another value stands in the table (the room's entry won)
  };
  // The room beside the database, for what only memory holds.
  struct TRoom {
    QString folder;                 // where it is written; empty: no room to write
    bool stood = false;             // it stood at this start, and tells of the program before
    std::optional<QByteArray> held; // the text it holds, as read or written; nullopt: unknown
    bool holds = true;              // it holds every entry that the table does not
    bool saysForgotten = false;     // it says the program before forgot entries
    bool toldFailed = false;        // a write into it that failed was said
  };
  static QString Id(const QString& section, const QString& key);
  // Once, before the first look: what the last program left due.
  void Load();
  void LoadRows();
  void LoadRoom();
  // The room's entries: due, where the file's value is still the one they found.
  void TakeFromRoom(const CalendarRoom::TContent& content);
  // Writes into the room the entries that only memory holds, the whole set, or the mark
  // that they were forgotten where they do not fit; empties it where there are none.
  void KeepInRoom();
  void Put(const QString& section, const QString& key, const std::optional<QString>& value);
  // The file took the entry (wrote: it was written, not a key it never held removed): it
  // is due no longer.
  void Took(const QString& id, bool wrote);
  // The file refused the entry (why): kept due, in the table where it takes it.
  void Refused(const QString& section, const QString& key, const std::optional<QString>& value, const QString& why);
  // The table takes the entry; the reason when it does not.
  static std::optional<QString> KeepRow(const TDue& due);
  // The file refused (why); the table too, where notKept gives its reason.
  void Tell(const QString& why, const std::optional<QString>& notKept);

  bool loaded_ = false;
  QMap<QString, TDue> due_;
  QMap<QString, QPair<QString, QString>> staleRows_; // rows to let go: section, key
  TRoom room_;
  bool forgotBefore_ = false; // the room said the program before forgot entries
  enum class TSaid { Nothing, KeptInDatabase, KeptInRoom, KeptNowhere };
  TSaid said_ = TSaid::Nothing; // what was said of refusals since a write went through
};
