// The PLU program: its 50-byte record, the numbering of received records by their place,
// and the one transfer it shares with the look-ups, which continue its last block. The
// bytes expected are written here by hand from the register's record layout.
#include "PluFixture.h"

#include "model/ERecMismatch.h"
#include "model/EcrErrors.h"
#include "programming/tables/plu/tEcrPrgCrs3000PLU.h"
#include "crs3000/tEcrCrs3000.h"
#include "platform/engine/TTable.h"
#include "programming/framework/PrgFieldLimits.h"

namespace {
class PluProgram : public PluFixture {};

// PLU 123456 "COFFEE" at 12.34, shift type 2, with flags and numbers in every byte group.
const char* const kCoffee =
    "12 34 56 02 43 4F 46 46 45 45 20 20 20 20 20 20" // code, shift type, descriptor
    " 00 01 23 4C"                                   // price 12.34 in cents, sign C
    " 98 01 81"                                      // Tax1 Negative Preset; Memo; AutoGrill CndmntTyp
    " 05 00 00 03 00 00 00 12"                       // coupons 5 0 0, printer group 3, condiment table 12
    " 00 5D 00 00 00 00 07 00"                       // piece count -5, recipe 0, mix groups, sub group 7
    " 65 43 21 00 01 23 03 03 00 12 00";             // link 654321, menu 123, Deposit NegInvt, gift 3, cat 12

QVariantMap Coffee() {
  return {{"Memory Number", 1}, {"PluCode", 123456}, {"ShftTyp", 2}, {"Descriptor", "COFFEE"},
          {"PriceHalo", 12.34}, {"Tax1", true}, {"Negative", true}, {"Preset", true}, {"Memo", true},
          {"AutoGrill", true}, {"CndmntTyp", true}, {"Coupon1", 5}, {"KpGroup", 3}, {"CndmntTblChain", 12},
          {"PieceCnt", -5}, {"SubGrp", 7}, {"LinkPlu", 654321}, {"MenuLkup", 123}, {"Deposit", true},
          {"NegInvt", true}, {"Gift", 3}, {"DisCat", 12}, {"PluType", "HOT DRINKS"}};
}
} // namespace

TEST_F(PluProgram, ARowGoesAsTheRecordOfTheLayoutAndComesBackTheSame) {
  Store(Plu(), {Coffee()});
  const QList<QByteArray> blocks = Send(Plu());
  ASSERT_EQ(blocks.size(), 1);
  EXPECT_EQ(blocks[0].toHex(' '), (Hex("01 01") + Hex(kCoffee)).toHex(' '));

  Receive(Plu(), {Hex(kCoffee)});
  const QList<QVariantMap> rows = RowsOf(Plu());
  ASSERT_EQ(rows.size(), 1);
  QVariantMap expected = Coffee();
  expected["Descriptor"] = QStringLiteral("COFFEE      "); // as the register holds it
  expected["PluType"] = QVariant();                        // local only: a receive has none
  for (auto it = expected.cbegin(); it != expected.cend(); ++it)
    EXPECT_EQ(rows[0].value(it.key()).toString(), it.value().toString()) << it.key().toStdString();
  EXPECT_EQ(rows[0].value("Tax2"), false);
  EXPECT_EQ(rows[0].value("ShftTyp1"), false);
}

// The price field is signed: a price below zero goes with the sign nibble D; "Negative" is
// only a flag.
TEST_F(PluProgram, PricesGoAsSignedCentsRoundedToTheNearestCent) {
  struct Case {
    double price;
    const char* bytes;
  };
  const Case cases[] = {{12.34, "00 01 23 4C"}, {-1.5, "00 00 15 0D"}, {99999.99, "99 99 99 9C"}, {0.005, "00 00 00 0C"},
                        {1.15, "00 00 11 5C"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.price);
    Empty(Plu());
    Store(Plu(), {{{"Memory Number", 1}, {"PluCode", 1}, {"PriceHalo", c.price}}});
    EXPECT_EQ(Send(Plu()).value(0).mid(2 + 16, 4).toHex(' '), Hex(c.bytes).toHex(' '));
  }
}

// A PLU received as the 3rd record of the 2nd block is the register's 43rd; records that
// are no PLU (code 0, a look-up) add no row, and the records after them keep their places.
TEST_F(PluProgram, AReceivedRecordIsNumberedByItsPlaceInTheRegistersMemory) {
  QByteArray first;
  for (int i = 1; i <= 40; ++i) first += i == 5 ? Bcd(999005, 3) + QByteArray(47, '\0') : i == 6 ? QByteArray(50, '\0') : PluRecord(i);
  const QByteArray second = PluRecord(41) + PluRecord(42) + PluRecord(777);
  Receive(Plu(), {first, second});
  const QList<QVariantMap> rows = RowsOf(Plu());
  ASSERT_EQ(rows.size(), 41);
  EXPECT_EQ(rows[3].value("Memory Number"), 4);
  EXPECT_EQ(rows[4].value("Memory Number"), 7); // after the look-up and the empty record
  EXPECT_EQ(rows[4].value("PluCode"), 7);
  EXPECT_EQ(rows.last().value("PluCode"), 777);
  EXPECT_EQ(rows.last().value("Memory Number"), 43);
  const QList<QVariantMap> lookups = RowsOf(Lkup());
  ASSERT_EQ(lookups.size(), 1);
  EXPECT_EQ(lookups[0].value("PluCode"), 5);
}

TEST_F(PluProgram, ABlockThatIsNoWholeNumberOfRecordsEndsTheReceiveAndKeepsTheTable) {
  Store(Plu(), {PluRow(1, 11, "KEEP")});
  EXPECT_THROW(Receive(Plu(), {PluRecord(1) + QByteArray(1, '\0')}), ERecMismatch);
  const QList<QVariantMap> rows = RowsOf(Plu());
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].value("PluCode"), 11);
}

// Two records of one code: the receive fails naming the code, and the table is as it was.
TEST_F(PluProgram, ACodeReceivedTwiceEndsTheReceiveNamingIt) {
  Store(Plu(), {PluRow(1, 11, "KEEP")});
  try {
    Receive(Plu(), {PluRecord(5) + PluRecord(5)});
    FAIL() << "received";
  } catch (const EPluAdd& e) {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Got error "))) << e.what();
    EXPECT_TRUE(e.Message().endsWith(QStringLiteral(", adding Plu: 5"))) << e.what();
  }
  EXPECT_EQ(RowsOf(Plu()).size(), 1);
}


// A record whose code bytes are no number (FF FF FF: a place the register left
// unprogrammed) is neither a PLU nor a look-up: it adds no row to either table, two of them
// are no code received twice, and the receive says once how many there were. So is a record
// of code 0 that holds anything else (a name, a price, one byte); an empty place (all its
// bytes 0) is said nothing of.
TEST_F(PluProgram, RecordsThatHoldNoPluOrLookupNumberAddNoRowAndAreSaidOnce) {
  const QByteArray unprogrammed(50, char(0xFF));
  const QByteArray lookup5 = Hex("99 90 05") + QByteArray(47, '\0');
  const QByteArray oddPlu = Hex("0A 00 00") + PluRecord(1).mid(3);
  const QByteArray oddLookup = Hex("99 9A 05") + QByteArray(47, '\0');
  // Code 0, "SOUP" at 2.50.
  const QByteArray zeroCodeSoup =
      Hex("00 00 00 00") + QByteArray("SOUP        ") + Hex("00 00 25 0C") + QByteArray(30, '\0');
  const QByteArray zeroCodeLastByte = QByteArray(49, '\0') + Hex("01");
  const QByteArray zeroCodePrice = QByteArray(16, '\0') + Hex("00 00 01 0C") + QByteArray(30, '\0');
  struct Case {
    const char* what;
    QByteArray block;
    QList<qint64> plus, lookups;
    QStringList notes;
  };
  const Case cases[] = {
      {"a PLU, two unprogrammed records and a look-up", PluRecord(12) + unprogrammed + unprogrammed + lookup5, {12}, {5},
       {"Table \"EcrPrgCrs3000Plu\": 2 records hold no PLU or look-up number (the first at Memory Number 2, code FF FF "
        "FF); they were skipped"}},
      {"one unprogrammed record", PluRecord(12) + unprogrammed, {12}, {},
       {"Table \"EcrPrgCrs3000Plu\": 1 record holds no PLU or look-up number (Memory Number 2, code FF FF FF); it was "
        "skipped"}},
      {"an empty place, then codes with a nibble above 9", QByteArray(50, '\0') + PluRecord(7) + oddPlu + oddLookup, {7},
       {},
       {"Table \"EcrPrgCrs3000Plu\": 2 records hold no PLU or look-up number (the first at Memory Number 3, code 0A 00 "
        "00); they were skipped"}},
      {"an empty place among a PLU and a look-up", PluRecord(12) + QByteArray(50, '\0') + lookup5, {12}, {5}, {}},
      {"a record of code 0 with a name and a price", PluRecord(12) + zeroCodeSoup + lookup5, {12}, {5},
       {"Table \"EcrPrgCrs3000Plu\": 1 record holds no PLU or look-up number (Memory Number 2, code 00 00 00); it was "
        "skipped"}},
      {"an empty place, then records of code 0 with a price, its last byte set, and an unprogrammed one",
       QByteArray(50, '\0') + zeroCodePrice + PluRecord(3) + zeroCodeLastByte + unprogrammed, {3}, {},
       {"Table \"EcrPrgCrs3000Plu\": 3 records hold no PLU or look-up number (the first at Memory Number 2, code 00 00 "
        "00); they were skipped"}},
      {"an unprogrammed record before one of code 0 with a name", unprogrammed + zeroCodeSoup, {}, {},
       {"Table \"EcrPrgCrs3000Plu\": 2 records hold no PLU or look-up number (the first at Memory Number 1, code FF FF "
        "FF); they were skipped"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_THROW(Receive(Plu(), {c.block}));
    QList<qint64> plus, lookups;
    for (const QVariantMap& row : RowsOf(Plu())) plus << row.value("PluCode").toLongLong();
    for (const QVariantMap& row : RowsOf(Lkup())) lookups << row.value("PluCode").toLongLong();
    EXPECT_EQ(plus, c.plus);
    EXPECT_EQ(lookups, c.lookups);
    EXPECT_EQ(Plu().ReceiveNotes(), c.notes);
  }
}
// The transfer: the PLUs at their places, then the look-ups, the first of them filling the
// last PLU block; the head count is the number of blocks.
TEST_F(PluProgram, TheLookupsContinueTheLastPluBlock) {
  struct Case {
    int plus;
    int lookups;
    QList<int> counts; // records of each block
  };
  const Case cases[] = {{35, 10, {40, 5}}, {40, 1, {40, 1}}, {0, 3, {3}}, {3, 0, {3}}, {80, 40, {40, 40, 40}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 PLUs, %2 look-ups").arg(c.plus).arg(c.lookups).toStdString());
    Empty(Plu());
    Empty(Lkup());
    QList<QVariantMap> plus, lookups;
    QList<qint64> codes;
    for (int i = 1; i <= c.plus; ++i) plus.append(PluRow(i, 1000 + i)), codes.append(1000 + i);
    for (int i = 0; i < c.lookups; ++i) lookups.append(LkupRow(i)), codes.append(999000 + i);
    Store(Plu(), plus);
    Store(Lkup(), lookups);
    qint32 count = -1;
    const QString path = dir.filePath(QStringLiteral("plu.ecr"));
    {
      QFile file(path);
      Plu().WriteBlockFile(file, true);
    }
    const QList<QByteArray> blocks = Blocks(path, &count);
    EXPECT_EQ(count, c.counts.size());
    ASSERT_EQ(blocks.size(), c.counts.size());
    QList<qint64> sent;
    for (qsizetype b = 0; b < blocks.size(); ++b) {
      EXPECT_EQ(quint8(blocks[b][0]), b + 1);
      EXPECT_EQ(quint8(blocks[b][1]), c.counts[b]);
      EXPECT_EQ(blocks[b].size(), 2 + 50 * c.counts[b]);
      sent += Codes(blocks[b]);
    }
    EXPECT_EQ(sent, codes);
  }
}

// A PLU keeps its place when the numbering has a gap (after a receive, the look-ups among
// the PLUs leave one): the gap goes as a zero record, which adds no row when it comes back.
TEST_F(PluProgram, AGapInTheMemoryNumbersGoesAsAZeroRecordAndNoPluMoves) {
  Receive(Plu(), {PluRecord(11) + Bcd(999007, 3) + QByteArray(47, '\0') + PluRecord(33)});
  ASSERT_EQ(RowsOf(Plu()).size(), 2);
  const QList<QByteArray> blocks = Send(Plu());
  ASSERT_EQ(blocks.size(), 1);
  EXPECT_EQ(quint8(blocks[0][1]), 4);
  EXPECT_EQ(Codes(blocks[0]), (QList<qint64>{11, 0, 33, 999007}));
  EXPECT_EQ(blocks[0].mid(2 + 50, 50), QByteArray(50, '\0'));
  Receive(Plu(), {blocks[0].mid(2)});
  const QList<QVariantMap> rows = RowsOf(Plu());
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[1].value("Memory Number"), 3);
}

// A block number is one byte: PLU places and look-ups beyond 255 blocks of 40 refuse the
// whole send, before any block; 10,200 records together still go, a look-up that would not
// fit after the last PLU in a place below it that no PLU holds.
TEST_F(PluProgram, APluAndLookupTransferPast255BlocksIsRefusedWhole) {
  Store(Lkup(), {LkupRow(1)});
  Store(Plu(), {PluRow(10199, 5)});
  const QList<QByteArray> blocks = Send(Plu());
  ASSERT_EQ(blocks.size(), 255);
  EXPECT_EQ(Codes(blocks.last()).mid(38), (QList<qint64>{5, 999001}));

  Empty(Plu());
  Store(Plu(), {PluRow(10200, 5)});
  const QList<QByteArray> full = Send(Plu());
  ASSERT_EQ(full.size(), 255);
  EXPECT_EQ(Codes(full.first()).mid(0, 2), (QList<qint64>{999001, 0}));
  EXPECT_EQ(Codes(full.last()).mid(38), (QList<qint64>{0, 5}));

  Empty(Plu());
  Store(Plu(), {PluRow(10201, 5)});
  try {
    Send(Plu());
    FAIL() << "sent";
  } catch (const EEncodeAborted& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("10201 records"))) << e.what();
    EXPECT_TRUE(e.Message().contains(QStringLiteral("Nothing was sent"))) << e.what();
  }
  qint32 count = -1;
  EXPECT_TRUE(Blocks(dir.filePath(QStringLiteral("send.ecr")), &count).isEmpty());
  EXPECT_EQ(count, 0);
}

TEST_F(PluProgram, ANumberBelowOneStopsTheSend) {
  Store(Plu(), {PluRow(0, 5), PluRow(1, 6)});
  try {
    Send(Plu());
    FAIL() << "sent";
  } catch (const EEncodeAborted& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("\"Memory Number\" 0 has no place of its own"))) << e.what();
  }
}

TEST_F(PluProgram, TheDefaultDescriptorIsPluAndAtLeastFiveDigitsCutToEight) {
  EXPECT_EQ(tEcrPrgCrs3000PLU::DefaultPluDescriptor(1), QStringLiteral("PLU00001"));
  EXPECT_EQ(tEcrPrgCrs3000PLU::DefaultPluDescriptor(12345), QStringLiteral("PLU12345"));
  EXPECT_EQ(tEcrPrgCrs3000PLU::DefaultPluDescriptor(123456), QStringLiteral("PLU12345"));
  EXPECT_EQ(tEcrPrgCrs3000PLU::DefaultPluDescriptor(0), QStringLiteral("PLU00000"));
}

// A coupon number typed is 0 (none) or one of the coupons of the register's memory
// allocation, as its logon told; before a logon its one BCD byte is the limit. The record
// carries any number of two digits, so the send and an import take them: a receive keeps
// what the register sent (bytes 23-25: coupons 99, 51 and 50), and it goes back as it came
// also to a register that allocates 50 coupons.
TEST_F(PluProgram, ACouponAboveTheRegistersAllocationIsRefusedWhereItIsTyped) {
  const auto refusal = [this](qint64 coupon, PrgFieldLimits::Scope scope) {
    const PrgFieldLimits limits(Plu(), scope);
    TTable& table = Plu().OpenTable();
    table.Append();
    table.FieldByName(QStringLiteral("Coupon2")).SetAsInteger(coupon);
    const QString said = limits.Refusal(table.FieldByName(QStringLiteral("Coupon2")));
    table.Cancel();
    Plu().CloseTable();
    return said;
  };
  for (const PrgFieldLimits::Scope scope : {PrgFieldLimits::Scope::Register, PrgFieldLimits::Scope::Typed}) {
    EXPECT_EQ(refusal(99, scope), QString());
    EXPECT_EQ(refusal(100, scope), QStringLiteral("Max Value is 99"));
  }
  auto* driver = dynamic_cast<tEcrCrs3000*>(Plu().Owner());
  ASSERT_NE(driver, nullptr);
  driver->EcrSizes.Set(int(TEcrSizes::FieldNames().indexOf(QStringLiteral("PLU"))), 2000);
  driver->EcrSizes.Set(int(TEcrSizes::FieldNames().indexOf(QStringLiteral("Coupon"))), 50);
  EXPECT_EQ(refusal(50, PrgFieldLimits::Scope::Typed), QString());
  EXPECT_EQ(refusal(51, PrgFieldLimits::Scope::Typed),
            QStringLiteral("Max Value is 50, the coupons of the register's memory allocation"));
  EXPECT_EQ(refusal(51, PrgFieldLimits::Scope::Register), QString());

  QByteArray record = Hex(kCoffee);
  record.replace(23, 3, Hex("99 51 50"));
  Receive(Plu(), {record});
  EXPECT_EQ(RowsOf(Plu()).value(0).value("Coupon1"), 99);
  EXPECT_EQ(Send(Plu()).value(0).mid(2).toHex(' '), record.toHex(' '));
}
