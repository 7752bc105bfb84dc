/*
 * Lays the settings-file writes that the file refused over the file itself: Read and Keys consult
 * due_ first and fall back to the file. Put tries the file first. On a refusal, Refused keeps the
 * entry in the table and rewrites the room; on success, Took drops the entry and its table row and
 * WriteDue retries all the others. Load runs once, before the first public call takes effect: it
 * reads the table rows, then the room, so a room entry replaces a table row of the same id.
 * staleRows_ holds table rows still to delete, retried at every WriteDue.
 */
#include "app/CalendarMemory.h"

#include "app/CalendarDueTable.h"
#include "app/CalendarRoom.h"
#include "model/StartLog.h"
#include "platform/profile/ProfileFile.h"
#include "platform/profile/ProfileText.h"
#include "platform/sys/Exception.h"
#include "store/settings/SettingsFile.h"
#include "store/text/NumberText.h"

#include <QDir>

#include <utility>

namespace {
ProfileFile CalendarSettings() { return ProfileFile(SettingsFilePath()); }

std::optional<QString> SettingsValue(const QString& section, const QString& key) { return CalendarSettings().Read(section, key); }

// Whether the file was written: the removal of a key it does not hold writes nothing.
bool WriteToSettings(const QString& section, const QString& key, const std::optional<QString>& value) {
  if (value) {
    CalendarSettings().Write(section, key, *value);
    return true;
  }
  // Removing a key the file lacks writes nothing and returns false, so Put then only empties the
  // entry rather than flushing what is due.
  if (!SettingsValue(section, key)) return false;
  CalendarSettings().DeleteKey(section, key);
  return true;
}

// Trims blanks and ignores letter case, matching the folding Id does.
bool SameSettingsName(const QString& a, const QString& b) {
  return ProfileText::TrimBlanks(a).compare(ProfileText::TrimBlanks(b), Qt::CaseInsensitive) == 0;
}

// What is said of a write the settings file refused (why), where the table refused it too
// (notKept) and the room took it or not.
QString RefusalText(const QString& why, const std::optional<QString>& notKept, bool inRoom) {
  const QString refused = QStringLiteral("The calendar's record of what it ran (\"Last Time Ran\", the runs serviced and "
                                         "under way) could not be written to the settings file (") +
                          why + QLatin1Char(')');
  // No reason from the table means the table took the entry.
  if (!notKept)
    return refused + QStringLiteral(": it is kept in the data folder's database and written to the settings file once the "
                                    "file takes it.");
  const QString notInTable = refused + QStringLiteral(", nor kept in the data folder's database (") + *notKept + QLatin1Char(')');
  if (inRoom)
    return notInTable + QStringLiteral(": it is kept in the room written ahead for it beside the database, and written to "
                                       "the settings file once the file takes it.");
  return notInTable + QStringLiteral(": it is written once the settings file takes it, and a start of the program before "
                                     "then cannot tell which runs have run.");
}

// A value as the settings file gives it back.
QString AsTheFileReads(const QString& value) {
  QString text = ProfileText::TrimBlanks(value);
  // For example, `  "abc"  ` reads as abc. A lone `"` stays, because at least two characters are
  // needed.
  if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"'))) text = text.mid(1, text.size() - 2);
  return text;
}
} // namespace

QString TCalendarMemory::Id(const QString& section, const QString& key) {
  // For example, " CalendarFiles " and "Last Time Ran" give "calendarfiles\nlast time ran". The
  // line end keeps the section apart from the key.
  return ProfileText::TrimBlanks(section).toCaseFolded() + QLatin1Char('\n') + ProfileText::TrimBlanks(key).toCaseFolded();
}

void TCalendarMemory::Load() {
  // The flag is set before loading, so a failure during the load never makes a later call load
  // again.
  if (std::exchange(loaded_, true)) return;
  LoadRows();
  LoadRoom();
}

void TCalendarMemory::LoadRows() {
  try {
    for (const CalendarDueTable::TRow& row : CalendarDueTable::All()) {
      const QString id = Id(row.section, row.key);
      // A row is still due only while the file's value equals the one it found. Otherwise its row
      // is queued for deletion.
      if (SettingsValue(row.section, row.key) == row.before) due_.insert(id, {row.section, row.key, row.value, row.before, true});
      else staleRows_.insert(id, {row.section, row.key});
    }
  } catch (const std::exception& e) {
    // On a failing read, the rows taken before the failure stay due and the rest are not loaded.
    qWarning("The calendar's record kept in the data folder's database could not be read: %s", qUtf8Printable(ExceptionMessage(e)));
  }
}

// Made at the first look of a start (the first tick with the calendar on), before any write
// of the calendar's can fail, so that it has its room before the disk is full.
void TCalendarMemory::LoadRoom() {
  CalendarRoom::TFound found;
  QString folder;
  try {
    folder = CalendarRoom::Folder();
    found = CalendarRoom::Open(folder);
  } catch (const std::exception& e) {
    found.problem = ExceptionMessage(e);
  }
  if (found.state == CalendarRoom::TState::Refused) {
    qWarning("The calendar's room beside the data folder's database, for a record of what it ran that nothing else can "
             "keep, is not used: %s",
             qUtf8Printable(found.problem));
    return;
  }
  const QString path = QDir(folder).filePath(QString::fromLatin1(CalendarRoom::kName));
  if (found.leftShort) {
    qWarning("The calendar's room beside the data folder's database (%s) was left short: the program before could not "
             "make it, and the runs this start catches up may have run already",
             qUtf8Printable(path));
    // A short or unreadable room counts as forgotten: forgotBefore_ answers MayHaveForgotten, and
    // saysForgotten keeps the mark in each text written until CaughtUp.
    found.content.forgotten = true;
  } else if (found.state == CalendarRoom::TState::Unreadable) {
    qWarning("The calendar's room beside the data folder's database (%s) holds what it never wrote: the runs this start "
             "catches up may have run already",
             qUtf8Printable(path));
    found.content.forgotten = true;
  }
  forgotBefore_ = room_.saysForgotten = found.content.forgotten;
  TakeFromRoom(found.content);
  // False only for a room made at this start, which says nothing of the program before.
  room_.stood = found.state != CalendarRoom::TState::Made;
  // The held text lets KeepInRoom skip unchanged writes and size the next write to cover the old
  // bytes.
  room_.held = found.text;
  // Without a writable room, folder stays empty and KeepInRoom only tracks whether anything needs
  // one.
  if (found.writable) room_.folder = folder;
}

void TCalendarMemory::TakeFromRoom(const CalendarRoom::TContent& content) {
  for (const CalendarDueTable::TRow& entry : content.entries) {
    if (SettingsValue(entry.section, entry.key) != entry.before) continue; // the file took it since, or went past
    const QString id = Id(entry.section, entry.key);
    // A missing id gives a default TDue with kept false. A table row of the id that was loaded is
    // marked rowLeft, so Took deletes it later.
    const bool rowLeft = due_.value(id).kept;
    due_.insert(id, {entry.section, entry.key, entry.value, entry.before, false, rowLeft});
  }
}

std::optional<QString> TCalendarMemory::Read(const QString& section, const QString& key) {
  Load();
  const auto due = due_.constFind(Id(section, key));
  if (due == due_.cend()) return SettingsValue(section, key);
  // An entry due for removal reads as no key, and a value reads as the file would return it.
  return due->value ? std::optional<QString>(AsTheFileReads(*due->value)) : std::nullopt;
}

double TCalendarMemory::ReadFloat(const QString& section, const QString& key, double defaultValue) {
  double value = 0;
  // A missing key is handed to TextToFloat as empty text.
  return NumberText::TextToFloat(Read(section, key).value_or(QString()), value) ? value : defaultValue;
}

QStringList TCalendarMemory::Keys(const QString& section) {
  Load();
  QStringList keys;
  // The file's keys come first, minus any that a due entry overrides; a key due for removal is
  // thereby hidden.
  for (const QString& key : CalendarSettings().Keys(section))
    if (!due_.contains(Id(section, key))) keys << key;
  for (const TDue& due : std::as_const(due_))
    if (due.value && SameSettingsName(due.section, section)) keys << due.key;
  return keys;
}

void TCalendarMemory::Write(const QString& section, const QString& key, const QString& value) { Put(section, key, value); }

void TCalendarMemory::WriteFloat(const QString& section, const QString& key, double value) {
  Put(section, key, NumberText::FloatToText(value));
}

void TCalendarMemory::Remove(const QString& section, const QString& key) { Put(section, key, std::nullopt); }

void TCalendarMemory::Put(const QString& section, const QString& key, const std::optional<QString>& value) {
  Load();
  bool wrote = false;
  try {
    wrote = WriteToSettings(section, key, value);
  } catch (const Exception& e) {
    Refused(section, key, value, e.Message());
    return;
  }
  // The entry leaves due_ before WriteDue, so it is not written a second time.
  Took(Id(section, key), wrote);
  if (wrote) WriteDue(); // the file takes writes again: what is due goes with this
  else KeepInRoom();
}

void TCalendarMemory::Took(const QString& id, bool wrote) {
  // A write that goes through resets said_, so the next refusal is told again.
  if (wrote) said_ = TSaid::Nothing;
  const TDue due = due_.take(id);
  // A kept or rowLeft entry has a table row, which is now stale.
  if (due.kept || due.rowLeft) staleRows_.insert(id, {due.section, due.key});
  if (!staleRows_.contains(id)) return;
  try {
    CalendarDueTable::Remove(staleRows_.value(id).first, staleRows_.value(id).second);
    // The id stays queued when the delete raises, and WriteDue retries it.
    staleRows_.remove(id);
  } catch (const std::exception& e) {
    qWarning("A row of the calendar's record in the data folder's database could not be removed (%s): it is removed "
             "later",
             qUtf8Printable(ExceptionMessage(e)));
  }
}

void TCalendarMemory::Refused(const QString& section, const QString& key, const std::optional<QString>& value,
                              const QString& why) {
  const QString id = Id(section, key);
  // "before" records the file's value only when the entry first falls due. Later refusals keep it,
  // so a start still compares against the original value.
  if (!due_.contains(id)) due_.insert(id, {section, key, {}, SettingsValue(section, key), false});
  TDue& due = due_[id];
  due.value = value;
  const std::optional<QString> notKept = KeepRow(due);
  due.kept = !notKept;
  // Keep replaced the row, so any earlier stale row of the id is current again.
  if (due.kept) staleRows_.remove(id);
  // The room is rewritten before Tell, which relies on room_.holds as KeepInRoom sets it.
  KeepInRoom();
  Tell(why, notKept);
}

std::optional<QString> TCalendarMemory::KeepRow(const TDue& due) {
  try {
    CalendarDueTable::Keep({due.section, due.key, due.value, due.before});
    return std::nullopt;
  } catch (const std::exception& e) {
    return ExceptionMessage(e);
  }
}

void TCalendarMemory::WriteDue() {
  Load();
  std::optional<QString> refused, notKept;
  // The loop runs over a copy of the keys, because Took takes entries out of due_.
  for (const QString& id : due_.keys()) {
    if (!due_.contains(id)) continue;
    const TDue due = due_.value(id);
    bool wrote = false;
    try {
      wrote = WriteToSettings(due.section, due.key, due.value);
    } catch (const Exception& e) {
      refused = e.Message();
      // An entry already in the table keeps its row; its refusal still counts for Tell.
      if (due.kept) continue;
      const std::optional<QString> why = KeepRow(due);
      // This updates the stored entry; the local copy is not written back.
      due_[id].kept = !why;
      if (why) notKept = why;
      else staleRows_.remove(id);
      continue;
    }
    Took(id, wrote);
  }
  // Retries every stale row, including those Took could not delete.
  for (const QString& id : staleRows_.keys()) {
    try {
      CalendarDueTable::Remove(staleRows_.value(id).first, staleRows_.value(id).second);
      staleRows_.remove(id);
    } catch (const std::exception&) {
      // tried again at the next look
    }
  }
  KeepInRoom();
  if (refused) Tell(*refused, notKept);
}

// The whole set each time, in place: the room never needs more of the disk than it took
// when it was made.
void TCalendarMemory::KeepInRoom() {
  // The forgotten mark travels with every text until CaughtUp clears it.
  CalendarRoom::TContent content{room_.saysForgotten, {}};
  for (const TDue& due : std::as_const(due_))
    if (!due.kept) content.entries.append({due.section, due.key, due.value, due.before});
  if (room_.folder.isEmpty()) {
    // With no room, holds is true only when nothing needs holding.
    room_.holds = content.entries.isEmpty();
    return;
  }
  QByteArray text = CalendarRoom::Text(content);
  const bool fits = CalendarRoom::Fits(text);
  // A text that does not fit is replaced by the bare forgotten mark, and holds becomes false.
  if (!fits) text = CalendarRoom::Text({true, {}});
  QString why;
  // With the previous text unknown, the write covers the whole room.
  const qint64 held = room_.held ? room_.held->size() : CalendarRoom::kBytes;
  if (room_.held == text || CalendarRoom::Write(room_.folder, text, held, why)) {
    room_.held = text;
    room_.holds = fits;
    room_.toldFailed = false;
    return;
  }
  // After a failure the room's content is unknown, so the next write covers all of it.
  room_.held.reset();
  room_.holds = content.entries.isEmpty();
  // One warning per run of failures; a success clears toldFailed.
  if (std::exchange(room_.toldFailed, true)) return;
  qWarning("The calendar's record of what it ran could not be written into its room beside the data folder's database: %s",
           qUtf8Printable(why));
}

bool TCalendarMemory::Forgets() {
  Load();
  for (const TDue& due : std::as_const(due_))
    if (!due.kept && !room_.holds) return true;
  return false;
}

// A room made at this start tells nothing of the program before: where memory alone keeps
// what falls due now, it likely kept the program before's too.
bool TCalendarMemory::MayHaveForgotten() {
  Load();
  if (forgotBefore_) return true;
  for (const TDue& due : std::as_const(due_))
    if (!due.kept && !(room_.holds && room_.stood)) return true;
  return false;
}

void TCalendarMemory::CaughtUp() {
  Load();
  // The room is rewritten only when it carried the mark.
  if (std::exchange(room_.saysForgotten, false)) KeepInRoom();
}

bool TCalendarMemory::AnyDue() {
  Load();
  return !due_.isEmpty();
}

// Said once whatever the file's or the database's words, and again only after a write went
// through; a refusal kept in the room, or nowhere, is said also after one kept in the
// database, and one kept nowhere also after one kept in the room.
void TCalendarMemory::Tell(const QString& why, const std::optional<QString>& notKept) {
  // The levels rise in order, and only a higher one is told. For example, after KeptInDatabase, a
  // KeptInRoom refusal is told, but a second KeptInDatabase refusal is not.
  const TSaid now = !notKept ? TSaid::KeptInDatabase : room_.holds ? TSaid::KeptInRoom : TSaid::KeptNowhere;
  if (now <= said_) return;
  said_ = now;
  const QString text = RefusalText(why, notKept, now == TSaid::KeptInRoom);
  qWarning("%s", qUtf8Printable(text));
  try {
    // A failing communication-log write is only warned of; the refusal itself was already logged.
    StartLog::Keep({text, {}, 0, 0});
  } catch (const std::exception& e) {
    qWarning("The line could not be written to the communication log: %s", qUtf8Printable(ExceptionMessage(e)));
  }
}
