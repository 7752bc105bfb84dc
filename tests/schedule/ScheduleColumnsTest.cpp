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
} // namespace
