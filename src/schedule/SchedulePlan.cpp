#include "schedule/SchedulePlan.h"

namespace {
quint64& PlanVersionCounter() {
  static quint64 version = 0;
  return version;
}

QList<TScheduleRename>& PlanRenames() {
  static QList<TScheduleRename> renames;
  return renames;
}
} // namespace

quint64 SchedulePlanVersion() { return PlanVersionCounter(); }

void SchedulePlanChanged() { ++PlanVersionCounter(); }

void SchedulePlanRenamed(const QString& oldId, const QString& newId) {
  SchedulePlanChanged();
  PlanRenames().append({oldId, newId, PlanVersionCounter()});
}

QList<TScheduleRename> ScheduleRenamesAfter(quint64 version) {
  QList<TScheduleRename> after;
  for (const TScheduleRename& rename : std::as_const(PlanRenames()))
    if (rename.version > version) after << rename;
  return after;
}
