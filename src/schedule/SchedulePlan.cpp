#include "schedule/SchedulePlan.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {
quint64& PlanVersionCounter() {
  static quint64 version = 0;
  return version;
}

QList<TScheduleRename>& PlanRenames() {
  static QList<TScheduleRename> renames;
  return renames;
}

std::vector<const TScheduleRenameScope*>& RenameScopes() {
  static std::vector<const TScheduleRenameScope*> scopes;
  return scopes;
}
} // namespace

quint64 SchedulePlanVersion() { return PlanVersionCounter(); }

void SchedulePlanChanged() { ++PlanVersionCounter(); }

// A scope told may free another (a run ending): each is told only while it lives.
void SchedulePlanRenamed(const QString& oldId, const QString& newId) {
  SchedulePlanChanged();
  PlanRenames().append({oldId, newId, PlanVersionCounter()});
  const std::vector<const TScheduleRenameScope*> scopes = RenameScopes();
  for (const TScheduleRenameScope* scope : scopes)
    if (std::ranges::find(RenameScopes(), scope) != RenameScopes().end()) scope->follow_(oldId, newId);
}

TScheduleRenameScope::TScheduleRenameScope(TFollow follow) : follow_(std::move(follow)) { RenameScopes().push_back(this); }

TScheduleRenameScope::~TScheduleRenameScope() { std::erase(RenameScopes(), this); }

bool SameScheduleId(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

QList<TScheduleRename> ScheduleRenamesAfter(quint64 version) {
  QList<TScheduleRename> after;
  for (const TScheduleRename& rename : std::as_const(PlanRenames()))
    if (rename.version > version) after << rename;
  return after;
}
