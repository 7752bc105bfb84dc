// Polling: six entries of 37 bytes in one block; a disabled pre-poll travels as 99 99
// whatever the time holds and comes back disabled at midnight; the selectors are one BCD
// byte each; a block of the wrong size changes nothing.
#include "PricingFixture.h"

#include "model/ERecMismatch.h"
#include "model/tEcrPrg.h"

namespace {
class Polling : public PricingFixture {
protected:
  tEcrPrg& prg = Prg("tEcrPrgCrs3000Polling");
  QByteArray SentRecord(int number) { return Send(prg).value(0).mid(2 + 37 * (number - 1), 37); }
};

const QStringList kSelectors{"Financial", "Time Period", "Cashier", "PLU", "Sub Group",
                             "Major Group", "Product Mix", "Coupon", "Sales and Labor", "Day Shift"};
} // namespace

TEST_F(Polling, ANewTableHoldsSixEntriesNumberedOneToSixDecodedFromZeroRecords) {
  const QList<QVariantMap> rows = RowsOf(prg);
  ASSERT_EQ(rows.size(), 6);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i]["Number"].toInt(), i + 1);
    EXPECT_EQ(rows[i]["Descriptor"].toString(), QString(18, u'0'));
    EXPECT_FALSE(rows[i]["Disabled"].toBool());
    EXPECT_FALSE(rows[i]["Print"].toBool());
    for (const QString& selector : kSelectors) EXPECT_EQ(rows[i][selector].toInt(), 0) << selector.toStdString();
  }
  const QList<QByteArray> blocks = Send(prg);
  ASSERT_EQ(blocks.size(), 1);
  EXPECT_EQ(blocks[0].size(), 2 + 6 * 37);
  EXPECT_EQ(HexOf(blocks[0].left(2)), "01 06");
}

TEST_F(Polling, TheTimeGoesAsHoursAndMinutesOr9999ForNoPrePoll) {
  struct Case {
    bool disabled;
    QVariant time;
    const char* bytes;
  };
  const Case cases[] = {{false, At(14, 35, 50), "14 35"}, // the seconds are dropped
                        {true, At(14, 35, 50), "99 99"},  // whatever the time holds
                        {true, At(0, 0), "99 99"},
                        {false, At(0, 0), "00 00"},
                        {false, At(23, 59), "23 59"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    Set(prg, 3, {{"Disabled", c.disabled}, {"Time", c.time}});
    EXPECT_EQ(HexOf(SentRecord(3).mid(18, 2)), c.bytes);
  }
}

TEST_F(Polling, AnEntryIsSentAsItsThirtySevenBytes) {
  QVariantMap row{{"Descriptor", "MORNING"}, {"Time", At(6, 5)}, {"Print", true}};
  for (const QString& selector : kSelectors) row.insert(selector, 2);
  Set(prg, 2, row);
  const QByteArray record = SentRecord(2);
  EXPECT_EQ(record.left(18), QByteArray("MORNING           "));
  EXPECT_EQ(HexOf(record.mid(18)), HexOf(Hex("06 05 01 02 02 02 02 02 02 02 02 02 02 00 00 00 00 00 00")));
}

TEST_F(Polling, ReceivedEntriesComeBackAsSentAndADisabledOneAtMidnight) {
  QVariantMap row{{"Descriptor", "CLOSE"}, {"Disabled", true}, {"Time", At(22, 15)}, {"Coupon", 2}, {"PLU", 1}};
  Set(prg, 4, row);
  Set(prg, 5, {{"Time", At(0, 0)}, {"Print", true}});
  Set(prg, 6, {{"Time", At(14, 35, 50)}});
  Receive(prg, {Send(prg).value(0).mid(2)});
  const QList<QVariantMap> rows = RowsOf(prg);
  ASSERT_EQ(rows.size(), 6);
  EXPECT_EQ(rows[3]["Descriptor"].toString(), QStringLiteral("CLOSE             "));
  EXPECT_TRUE(rows[3]["Disabled"].toBool());
  EXPECT_EQ(rows[3]["Time"].toDouble(), 0.0);
  EXPECT_EQ(rows[3]["Coupon"].toInt(), 2);
  EXPECT_EQ(rows[3]["PLU"].toInt(), 1);
  // 00 00 is a pre-poll at midnight, not "no pre-poll".
  EXPECT_FALSE(rows[4]["Disabled"].toBool());
  EXPECT_EQ(rows[4]["Time"].toDouble(), 0.0);
  EXPECT_TRUE(rows[4]["Print"].toBool());
  EXPECT_FALSE(rows[5]["Disabled"].toBool());
  EXPECT_DOUBLE_EQ(rows[5]["Time"].toDouble(), At(14, 35).toDouble());
}

TEST_F(Polling, ABlockOfTheWrongSizeIsRefusedAndTheTableKeepsItsEntries) {
  Set(prg, 1, {{"Descriptor", "KEEP"}});
  for (const int bytes : {7 * 37, 36, 37 + 1}) {
    SCOPED_TRACE(bytes);
    EXPECT_THROW(Receive(prg, {QByteArray(bytes, '\0')}), ERecMismatch);
    const QList<QVariantMap> rows = RowsOf(prg);
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows[0]["Descriptor"].toString().trimmed(), QStringLiteral("KEEP"));
  }
}

// A selector that the register cannot take is refused rather than sent as another one: the
// unsigned BCD byte would carry -1 as 01, "Daily".
TEST_F(Polling, ANegativeSelectorRefusesTheSendAndNothingIsSent) {
  Set(prg, 2, {{"Cashier", -1}});
  EXPECT_TRUE(SendRefused(prg));
}

TEST_F(Polling, ASeventhEntryHasNoPlaceInTheRegisterAndRefusesTheSend) {
  Store(prg, {{{"Number", 7}, {"Descriptor", "EXTRA"}}});
  EXPECT_TRUE(SendRefused(prg));
}
