// The answers of the largest values, and the count byte of a block of 256 records or more.
#include "SynthTestSupport.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace SynthTestSupport;
using TestSupport::Hex;

namespace {
SynthAnswer Largest(const QString& report, int records = 1) {
  SynthRequest request = Request(report, records);
  request.largest = true;
  return Make(request);
}

// Every number all nines of its width, the sign nibble positive; two bytes FF FF.
TEST(SynthLargest, EveryNumberIsTheMostItsFieldHolds) {
  EXPECT_EQ(Data(Largest(QStringLiteral("coupon")), 1), Hex("99 99 99 99 99 9C  99 99 99 99 9C"));
  EXPECT_EQ(Data(Largest(QStringLiteral("prdprjsun")), 1).left(8), Hex("FF FF FF FF FF FF FF FF"));
  EXPECT_EQ(Data(Largest(QStringLiteral("opnordtrk1")), 1).mid(7, 2), Hex("FF FF"));
  EXPECT_EQ(Data(Largest(QStringLiteral("opnordtrk3")), 1).left(11), QByteArray("99999999999"));
  EXPECT_EQ(Data(Largest(QStringLiteral("saleslabor")), 1).mid(9, 5), Hex("99 99 99 99 99"));
  EXPECT_EQ(Data(Largest(QStringLiteral("prodmix")), 1).left(3), Hex("99 99 9C"));
  const QByteArray punch = Data(Largest(QStringLiteral("clkpnchs")), 1);
  EXPECT_EQ(punch.left(4), Hex("23 59 23 59"));
  EXPECT_EQ(quint8(punch[4]) & 1, 1) << "on break";
  EXPECT_EQ(punch.mid(5), Hex("99"));
  // The header: Z counter and misc info 1 FF FF, misc info 2 255, misc info 3 99.
  EXPECT_EQ(Data(Largest(QStringLiteral("coupon")), 0).mid(6, 6), Hex("FF FF FF FF FF 99"));
}

TEST(SynthLargest, TheRowsHoldTheNumbersWhole) {
  const QStringList rows = Rows(Largest(QStringLiteral("cashier")), QStringLiteral("tEcrRptCrs3000Cashier"));
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(Field(rows[0], QStringLiteral("Number of Guest Count")), QStringLiteral("99999999999"));
  EXPECT_EQ(Field(rows[0], QStringLiteral("Item Sales Total")), QStringLiteral("999999999.99"));
  EXPECT_EQ(Field(Rows(Largest(QStringLiteral("prodmix")), QStringLiteral("tEcrRptCrs3000ProdMix"))[0],
                  QStringLiteral("Pieces")),
            QStringLiteral("99999"));
}

// 320 clock punches: 0, or the low byte of 320, 64; a block of fewer gives its number.
TEST(SynthCountByte, ABlockOf256RecordsOrMoreGivesZeroOrTheCountsLowByte) {
  for (const auto& [rule, full] : {std::pair(SynthCountByte::Zero, 0), std::pair(SynthCountByte::LowByte, 64)}) {
    SynthRequest request = Request(QStringLiteral("clkpnchs"), 325);
    request.countByte = rule;
    const SynthAnswer answer = Make(request);
    ASSERT_EQ(answer.blocks.size(), 3);
    EXPECT_EQ(quint8(answer.blocks[0][3]), 1) << "the header";
    EXPECT_EQ(quint8(answer.blocks[1][3]), full);
    EXPECT_EQ(quint8(answer.blocks[2][3]), 5);
  }
}
} // namespace
