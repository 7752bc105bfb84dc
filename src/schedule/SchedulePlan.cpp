/*
 * Keeps the plan's version counter, the renames made so far, and the live rename scopes, each in a
 * function-local static built on first use. A rename moves the version on, records itself at that
 * new version, and then tells every scope alive at that moment.
 */
#include "schedule/SchedulePlan.h"

#include "platform/sys/LiveScopes.h"

#include <utility>

namespace {
quint64& PlanVersionCounter() {
  static quint64 version = 0;
  return version;
}

QList<TScheduleRename>& PlanRenames() {
  static QList<TScheduleRename> renames;
  return renames;
}

TLiveScopes<TScheduleRenameScope>& RenameScopes() {
  static TLiveScopes<TScheduleRenameScope> scopes;
  return scopes;
}
} // namespace

quint64 SchedulePlanVersion() { return PlanVersionCounter(); }

void SchedulePlanChanged() { ++PlanVersionCounter(); }

void SchedulePlanRenamed(const QString& oldId, const QString& newId) {
  SchedulePlanChanged();
  // The rename is appended after the increment, so its version is above any version a caller read
  // earlier; ScheduleRenamesAfter with that earlier version returns it.
  PlanRenames().append({oldId, newId, PlanVersionCounter()});
  RenameScopes().ForEach([&](const TScheduleRenameScope& scope) { scope.follow_(oldId, newId); });
}

TScheduleRenameScope::TScheduleRenameScope(TFollow follow) : follow_(std::move(follow)) { RenameScopes().Add(this); }

TScheduleRenameScope::~TScheduleRenameScope() { RenameScopes().Remove(this); }

// Compares without letter case, so "Daily" matches "DAILY".
bool SameScheduleId(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

QList<TScheduleRename> ScheduleRenamesAfter(quint64 version) {
  QList<TScheduleRename> after;
  for (const TScheduleRename& rename : std::as_const(PlanRenames()))
    if (rename.version > version) after << rename;
  return after;
}
