// An id in a column of 20 letters of one width: padded when shorter, cut with "…" when
// longer, so that what follows stands in place.
#include "schedule/ScheduleColumns.h"

#include <QList>

#include <gtest/gtest.h>

namespace {
TEST(ScheduleColumns, AnIdIsPaddedToItsColumnOrCutWithAnEllipsis) {
  const QList<std::pair<QString, QString>> cases = {
      {"", "                    "},
      {"Front", "Front               "},
      {"Warehouse North 1234", "Warehouse North 1234"},
      {"Warehouse North 12345", QString::fromUtf8("Warehouse North 123\u2026")},
      {"Warehouse Dial-Up North Store 1", QString::fromUtf8("Warehouse Dial-Up N\u2026")},
  };
  for (const auto& [id, shown] : cases) {
    SCOPED_TRACE(id.toStdString());
    EXPECT_EQ(ScheduleColumns::Fit(id), shown);
    EXPECT_EQ(ScheduleColumns::Fit(id).size(), 20);
  }
}
} // namespace
