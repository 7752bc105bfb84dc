#pragma once
// The calendar's memory of what it ran: "Last Time Ran", "Last Serviced Run" and "Serviced
// At Last" (section "CalendarFiles") and its runs under way (section "CalendarRuns"), kept
// in the settings file, which stays their record. A write the file refuses (a full disk, a
// file that cannot be replaced) is kept due: in the data folder's database (the table
// "CalendarDue"), and in memory where that cannot take it either. What is due is read in
// place of the file's value, and written to the file as soon as it takes writes (at every
// look of WriteDue, and with any write that goes through), after which the table lets it
// go. A start reads what the last program left due in the table: a row the file has taken
// since, or gone past (its value is no longer the one the row found), is let go instead.
//
// A write refused is said in the log and in the communication log when the refusal is new:
// once, and again only after a write went through.
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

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
  bool AnyDue();

private:
  struct TDue {
    QString section;
    QString key;
    std::optional<QString> value; // nullopt: the key is to go
    std::optional<QString> before; // the file's value when it fell due
    bool kept = false;             // in the table
  };
  static QString Id(const QString& section, const QString& key);
  // Once, before the first look: what the last program left due.
  void Load();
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
  enum class TSaid { Nothing, KeptInDatabase, KeptNowhere };
  TSaid said_ = TSaid::Nothing; // what was said of refusals since a write went through
};
