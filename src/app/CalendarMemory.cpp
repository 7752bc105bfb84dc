#include "app/CalendarMemory.h"

#include "app/CalendarDueTable.h"
#include "model/StartLog.h"
#include "platform/profile/ProfileFile.h"
#include "platform/profile/ProfileText.h"
#include "platform/sys/Exception.h"
#include "store/settings/SettingsFile.h"
#include "store/text/NumberText.h"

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
  if (!SettingsValue(section, key)) return false;
  CalendarSettings().DeleteKey(section, key);
  return true;
}

bool SameSettingsName(const QString& a, const QString& b) {
  return ProfileText::TrimBlanks(a).compare(ProfileText::TrimBlanks(b), Qt::CaseInsensitive) == 0;
}

// A value as the settings file gives it back.
QString AsTheFileReads(const QString& value) {
  QString text = ProfileText::TrimBlanks(value);
  if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"'))) text = text.mid(1, text.size() - 2);
  return text;
}
} // namespace

QString TCalendarMemory::Id(const QString& section, const QString& key) {
  return ProfileText::TrimBlanks(section).toCaseFolded() + QLatin1Char('\n') + ProfileText::TrimBlanks(key).toCaseFolded();
}

void TCalendarMemory::Load() {
  if (std::exchange(loaded_, true)) return;
  try {
    for (const CalendarDueTable::TRow& row : CalendarDueTable::All()) {
      const QString id = Id(row.section, row.key);
      if (SettingsValue(row.section, row.key) == row.before) due_.insert(id, {row.section, row.key, row.value, row.before, true});
      else staleRows_.insert(id, {row.section, row.key});
    }
  } catch (const std::exception& e) {
    qWarning("The calendar's record kept in the data folder's database could not be read: %s", qUtf8Printable(ExceptionMessage(e)));
  }
}

std::optional<QString> TCalendarMemory::Read(const QString& section, const QString& key) {
  Load();
  const auto due = due_.constFind(Id(section, key));
  if (due == due_.cend()) return SettingsValue(section, key);
  return due->value ? std::optional<QString>(AsTheFileReads(*due->value)) : std::nullopt;
}

double TCalendarMemory::ReadFloat(const QString& section, const QString& key, double defaultValue) {
  double value = 0;
  return NumberText::TextToFloat(Read(section, key).value_or(QString()), value) ? value : defaultValue;
}

QStringList TCalendarMemory::Keys(const QString& section) {
  Load();
  QStringList keys;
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
  Took(Id(section, key), wrote);
  if (wrote) WriteDue(); // the file takes writes again: what is due goes with this
}

void TCalendarMemory::Took(const QString& id, bool wrote) {
  if (wrote) said_ = TSaid::Nothing;
  const TDue due = due_.take(id);
  if (due.kept) staleRows_.insert(id, {due.section, due.key});
  if (!staleRows_.contains(id)) return;
  try {
    CalendarDueTable::Remove(staleRows_.value(id).first, staleRows_.value(id).second);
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
  if (!due_.contains(id)) due_.insert(id, {section, key, {}, SettingsValue(section, key), false});
  TDue& due = due_[id];
  due.value = value;
  const std::optional<QString> notKept = KeepRow(due);
  due.kept = !notKept;
  if (due.kept) staleRows_.remove(id);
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
  for (const QString& id : due_.keys()) {
    if (!due_.contains(id)) continue;
    const TDue due = due_.value(id);
    bool wrote = false;
    try {
      wrote = WriteToSettings(due.section, due.key, due.value);
    } catch (const Exception& e) {
      refused = e.Message();
      if (due.kept) continue;
      const std::optional<QString> why = KeepRow(due);
      due_[id].kept = !why;
      if (why) notKept = why;
      continue;
    }
    Took(id, wrote);
  }
  for (const QString& id : staleRows_.keys()) {
    try {
      CalendarDueTable::Remove(staleRows_.value(id).first, staleRows_.value(id).second);
      staleRows_.remove(id);
    } catch (const std::exception&) {
      // tried again at the next look
    }
  }
  if (refused) Tell(*refused, notKept);
}

bool TCalendarMemory::Forgets() {
  Load();
  for (const TDue& due : std::as_const(due_))
    if (!due.kept) return true;
  return false;
}

bool TCalendarMemory::AnyDue() {
  Load();
  return !due_.isEmpty();
}

// Said once whatever the file's or the database's words, and again only after a write went
// through; a refusal that can be kept nowhere is said also after one kept in the database.
void TCalendarMemory::Tell(const QString& why, const std::optional<QString>& notKept) {
  const TSaid now = notKept ? TSaid::KeptNowhere : TSaid::KeptInDatabase;
  if (now <= said_) return;
  said_ = now;
  const QString text =
      notKept ? QStringLiteral("The calendar's record of what it ran (\"Last Time Ran\", the runs serviced and under way) "
                               "could not be written to the settings file (%1), nor kept in the data folder's database "
                               "(%2): it is written once the settings file takes it, and a start of the program before "
                               "then cannot tell which runs have run.")
                    .arg(why, *notKept)
              : QStringLiteral("The calendar's record of what it ran (\"Last Time Ran\", the runs serviced and under way) "
                               "could not be written to the settings file (%1): it is kept in the data folder's database "
                               "and written to the settings file once the file takes it.")
                    .arg(why);
  qWarning("%s", qUtf8Printable(text));
  try {
    StartLog::Keep({text, {}, 0, 0});
  } catch (const std::exception& e) {
    qWarning("The line could not be written to the communication log: %s", qUtf8Printable(ExceptionMessage(e)));
  }
}
