// The log's listing on paper: the widest texts of a log row fit their columns.
#include "RptOverflow.h"

#include "comm/session/TQrLogTable.h"

#include <gtest/gtest.h>

TEST(TQrLogTableOnPaper, TheWidestTextsOfARowFitTheirColumns) {
  const QStringList widest{"99999", "Successful", "Front Till", "99", "99", "Send Selected Progs",
                           "12/28/2026 12:58:58 PM", "12/28/2026 12:58:58 PM", "23:59:59"};
  QStringList closed = widest;
  closed[1] = QStringLiteral("TAPI CLOSED");
  TQrLogTable report({widest, closed}, QStringLiteral("12/28/2026 12:58:58 PM"));
  const std::optional<RptPageModel> model = report.Generate();
  ASSERT_TRUE(model);
  EXPECT_EQ(RptOverflowing(*model), "");
}
