#pragma once
// Which version of the calendar's plan the stored schedules and the calendar files make: it
// moves on with every schedule stored, changed or deleted and with every save of the
// calendar, so that the main timer can load the day's plan again from what changed. A
// schedule renamed moves it on as well and is remembered, so that what the timer keeps
// under the old id (runs queued, handed on or serviced) follows it, and is told to the runs
// that wait under the old id (a run window, an overdue dialog), so that they follow it too.
#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>

quint64 SchedulePlanVersion();
void SchedulePlanChanged();

struct TScheduleRename {
  QString oldId;
  QString newId;
  quint64 version; // the plan's version the rename made
};
void SchedulePlanRenamed(const QString& oldId, const QString& newId);
// The renames that made versions after the one given, in the order they were made.
QList<TScheduleRename> ScheduleRenamesAfter(quint64 version);

// While it lives, told of every schedule renamed, once the rename is stored.
class TScheduleRenameScope {
public:
  using TFollow = std::function<void(const QString& oldId, const QString& newId)>;
  explicit TScheduleRenameScope(TFollow follow);
  ~TScheduleRenameScope();
  TScheduleRenameScope(const TScheduleRenameScope&) = delete;
  TScheduleRenameScope& operator=(const TScheduleRenameScope&) = delete;

private:
  friend void SchedulePlanRenamed(const QString& oldId, const QString& newId);
  TFollow follow_;
};
// Whether a waiting run's id is the one renamed: schedule ids are unique letter case aside.
bool SameScheduleId(const QString& a, const QString& b);
