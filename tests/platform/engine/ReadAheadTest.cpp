// A cursor that reads its rows a batch at a time ahead of itself must walk the same rows
// in the same order as one that reads each row alone, across batches, in an order that is
// not the rows' ids, and must not show a row deleted before its batch was read.
#include "EngineFixture.h"

namespace {
class ReadAhead : public EngineFixture {
protected:
  static constexpr int kRows = 150; // more than two batches

  void SetUp() override {
    EngineFixture::SetUp();
    QList<QVariantList> rows;
    // Entered in descending names, so the "Name" order runs against the ids.
    for (int n = kRows; n >= 1; --n)
      rows.append({QVariant(), QStringLiteral("P%1").arg(n, 3, 10, QLatin1Char('0')), QStringLiteral("C%1").arg(n), n % 90});
    CreateFilled(PeopleDef(), rows);
  }

  static QStringList Walk(TTable& cursor, const std::function<void(int)>& atRow = {}) {
    QStringList rows;
    int at = 0;
    for (cursor.First(); !cursor.Eof(); cursor.Next()) {
      rows << cursor.FieldByName(QStringLiteral("Name")).AsString() + QLatin1Char('/') +
                  cursor.FieldByName(QStringLiteral("City")).AsString() + QLatin1Char('/') +
                  cursor.FieldByName(QStringLiteral("Age")).AsString();
      if (atRow) atRow(at++);
    }
    return rows;
  }
};

TEST_F(ReadAhead, WalksTheSameRowsAsACursorReadingEachRowAlone) {
  auto plain = OpenTable(QStringLiteral("People"));
  plain->SetIndexName(QStringLiteral("Name"));
  auto ahead = OpenTable(QStringLiteral("People"));
  ahead->SetIndexName(QStringLiteral("Name"));
  ahead->SetReadAhead(true);
  const QStringList expected = Walk(*plain);
  ASSERT_EQ(expected.size(), kRows);
  EXPECT_EQ(expected.first(), QStringLiteral("P001/C1/1"));
  EXPECT_EQ(Walk(*ahead), expected);
  EXPECT_EQ(Walk(*ahead), expected); // a second walk from the first row again
}

TEST_F(ReadAhead, ARowDeletedBeforeItsBatchIsReadIsNotShown) {
  auto ahead = OpenTable(QStringLiteral("People"));
  ahead->SetIndexName(QStringLiteral("Name"));
  ahead->SetReadAhead(true);
  auto other = OpenTable(QStringLiteral("People"));
  other->SetIndexName(QStringLiteral("Name"));
  const QStringList rows = Walk(*ahead, [&](int at) {
    if (at != 5) return;
    ASSERT_TRUE(other->FindKey({QStringLiteral("P120")}));
    other->Delete();
  });
  EXPECT_EQ(rows.size(), kRows - 1);
  EXPECT_FALSE(rows.contains(QStringLiteral("P120/C120/30")));
  EXPECT_TRUE(rows.contains(QStringLiteral("P121/C121/31")));
}
} // namespace
