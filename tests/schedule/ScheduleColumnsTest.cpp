// The columns of a list of events: as wide as the longest id of each column, at least the
// minimum; an id is padded to its column, never cut.
#include "schedule/ScheduleColumns.h"
#include "schedule/tSchEvent.h"

#include <gtest/gtest.h>

namespace {
TEST(ScheduleColumns, EachColumnIsAsWideAsItsLongestIdAndNoIdIsCut) {
  tSchEvent front, store, empty;
  front.SetMachineId(QStringLiteral("Front"));
  front.SetScriptId(QStringLiteral("Quick"));
  store.SetMachineId(QStringLiteral("Warehouse Dial-Up North Store 1"));
  store.SetScriptId(QStringLiteral("Nightly"));
  const auto widths = [](const QList<const tSchEvent*>& events, int minimum) {
    const ScheduleColumns::TWidths w = ScheduleColumns::Widths(events, minimum);
    return std::pair{w.machine, w.script};
  };
  EXPECT_EQ(widths({}, 20), std::pair(20, 20));
  EXPECT_EQ(widths({&front, &empty}, 0), std::pair(5, 5));
  EXPECT_EQ(widths({&front, &empty}, 20), std::pair(20, 20));
  EXPECT_EQ(widths({&front, &store}, 0), std::pair(31, 7));
  EXPECT_EQ(widths({&front, &store}, 20), std::pair(31, 20));
  EXPECT_EQ(store.EditLineIn(31, 20).left(32), QStringLiteral("Warehouse Dial-Up North Store 1 "));
  EXPECT_EQ(store.EditLineIn(20, 20).left(32), QStringLiteral("Warehouse Dial-Up North Store 1 ")) << "never cut";
  EXPECT_EQ(front.EditLineIn(20, 20), front.GetEditLine());
}

// The run window's starts are all of one length: the ids after them stay in line with the
// ids padded alone, whatever the dates and times.
TEST(ScheduleColumns, RunLinesPadTheirIdsAfterStartsOfOneLength) {
  tSchEvent early, late;
  early.SetMachineId(QStringLiteral("Front"));
  early.SetScriptId(QStringLiteral("Quick"));
  early.NextRun = TDateTime::FromQDateTime(QDateTime(QDate(2026, 12, 4), QTime(9, 5)));
  late.SetMachineId(QStringLiteral("Back"));
  late.SetScriptId(QStringLiteral("Nightly"));
  late.NextRun = TDateTime::FromQDateTime(QDateTime(QDate(2026, 12, 14), QTime(22, 5)));
  const ScheduleColumns::TWidths w = ScheduleColumns::Widths({&early, &late}, 0);
  EXPECT_EQ(early.ListLineIn(w.machine, w.script), QStringLiteral("2026/12/04  09:05:00   Front  Quick    Pending"));
  EXPECT_EQ(late.ListLineIn(w.machine, w.script), QStringLiteral("2026/12/14  22:05:00   Back   Nightly  Pending"));
}
} // namespace
