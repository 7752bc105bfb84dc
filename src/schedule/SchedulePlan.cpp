#include "schedule/SchedulePlan.h"

namespace {
quint64& PlanVersionCounter() {
  static quint64 version = 0;
  return version;
}
} // namespace

quint64 SchedulePlanVersion() { return PlanVersionCounter(); }

void SchedulePlanChanged() { ++PlanVersionCounter(); }
