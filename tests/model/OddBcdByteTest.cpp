// A one-byte unsigned BCD field whose byte holds a nibble above 9: a program reads each
// such byte as a number of its own (1000 + the byte) and writes that number back as the
// byte, by its codec and through a record layout; a report reads it as the digits'
// arithmetic does. Every other field and number is coded as before.
#include "model/EcrErrors.h"
#include "model/EcrLayout.h"
#include "model/tEcrPrg.h"
#include "model/tEcrRpt.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {
using TestSupport::Hex;

TEcrBlock BlockOf(const QByteArray& bytes) {
  TEcrBlock block{};
  std::copy(bytes.begin(), bytes.end(), block.begin());
  return block;
}

QByteArray Head(const TEcrBlock& block, int length) {
  return QByteArray(reinterpret_cast<const char*>(block.data()), length);
}

class OddBcdBytes : public ::testing::Test {
protected:
  std::unique_ptr<tEcrPrg> program = tEcrFnct::New<tEcrPrg>(nullptr);
};

TEST_F(OddBcdBytes, AProgramReadsEachOddByteAsANumberOfItsOwnAndWritesItBack) {
  const struct {
    const char* byte;
    qint64 value;
  } cases[] = {{"FF", 1255}, {"9A", 1154}, {"A0", 1160}, {"0A", 1010}, {"F0", 1240}, {"99", 99}, {"10", 10}, {"00", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.byte);
    EXPECT_EQ(program->DecodeBcd(BlockOf(Hex(c.byte)), 0, 1, false), c.value);
    TEcrBlock block{};
    block.fill(0x55);
    program->EncodeBcd(block, 1, 1, false, c.value);
    EXPECT_EQ(Head(block, 3).toHex(' '), (QByteArray("55 ") + QByteArray(c.byte).toLower() + " 55"));
  }
}

// A number that stands for no odd byte is a number with too many digits, as before: 1000,
// 1099 (the byte 63, whose digits read 63), 1256.
TEST_F(OddBcdBytes, ANumberThatStandsForNoOddByteIsRefused) {
  for (const qint64 value : {100, 1000, 1099, 1256}) {
    SCOPED_TRACE(value);
    TEcrBlock block{};
    EXPECT_THROW(program->EncodeBcd(block, 0, 1, false, value), ERangeError);
  }
}

// Only one unsigned byte: a signed byte, and wider fields, read by the digits' arithmetic
// (FF FF remains the register's 65535); a report reads an odd byte by it too.
TEST_F(OddBcdBytes, OtherFieldsAndReportsReadTheDigitsArithmetic) {
  const TEcrBlock block = BlockOf(Hex("FF FF 9A"));
  EXPECT_EQ(program->DecodeBcd(block, 0, 1, true), 15);
  EXPECT_EQ(program->DecodeBcd(block, 0, 2, false), 65535);
  EXPECT_EQ(program->DecodeBcd(block, 1, 2, false), 16600);
  const std::unique_ptr<tEcrRpt> report = tEcrFnct::New<tEcrRpt>(nullptr);
  EXPECT_EQ(report->DecodeBcd(block, 0, 1, false), 165);
  EXPECT_EQ(report->DecodeBcd(block, 2, 1, false), 100);
}

// Through a program's record layout: the odd bytes of one-byte fields come back as they
// went, a number no byte stands for is refused naming its field.
TEST_F(OddBcdBytes, ALayoutGivesBackTheOddBytesOfItsOneByteFields) {
  const EcrLayout layout{{3},
                         {{"Group", TFieldType::Short, 0, EcrCoding::Bcd, {{0, 1}}},
                          {"Color", TFieldType::Short, 0, EcrCoding::Bcd, {{1, 1}}},
                          {"Table", TFieldType::Short, 0, EcrCoding::Bcd, {{2, 1}}}}};
  const EcrLayout::Values values = layout.Decode(*program, BlockOf(Hex("FF 9A A0")), 0, 0);
  EXPECT_EQ(values, (EcrLayout::Values{1255, 1154, 1160}));
  TEcrBlock block{};
  layout.Encode(*program, values, block, 0, 0);
  EXPECT_EQ(Head(block, 3), Hex("FF 9A A0"));
  try {
    layout.Encode(*program, {1255, 1099, 7}, block, 0, 0);
    ADD_FAILURE() << "encoded";
  } catch (const EFieldEncode& e) {
    EXPECT_EQ(e.Message().toStdString(), "1099 does not fit the 2 digits of field \"Color\"");
  }
}
} // namespace
