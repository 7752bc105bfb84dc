// A packed BCD field whose bytes hold a digit nibble above 9, of any width: a program reads
// such bytes as a number of their own (10^(2n + 1) + the bytes high byte first) and writes
// that number back as the very bytes, by its codec and through a record layout; a signed
// field's sign nibble is no digit. A report, and a date or a time, read such bytes by the
// digits' arithmetic. Every other field and number is coded as before.
#include "model/EcrErrors.h"
#include "model/EcrLayout.h"
#include "model/tEcrPrg.h"
#include "model/tEcrRpt.h"

#include "TestSupport.h"

#include <QTime>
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

class OddBcdFields : public ::testing::Test {
protected:
  std::unique_ptr<tEcrPrg> program = tEcrFnct::New<tEcrPrg>(nullptr);
};

TEST_F(OddBcdFields, AProgramReadsOddBytesOfEveryWidthAsANumberOfTheirOwnAndWritesThemBack) {
  const struct {
    const char* bytes;
    bool isSigned;
    qint64 value;
    const char* written = nullptr; // what the encoder writes for the value, when not the bytes
  } cases[] = {
      {"FF", false, 1255},
      {"9A", false, 1154},
      {"A0", false, 1160},
      {"0A", false, 1010},
      {"99", false, 99},
      {"00 FF", false, 100255}, // not 165, which goes back as 01 65
      {"00 0A", false, 100010}, // not 10
      {"12 9A", false, 104762}, // not 1300
      {"FF 00", false, 165280},
      {"12 3A", false, 104666},
      {"FF FF", false, 65535}, // the register's FF FF as it always was
      {"12 34", false, 1234},
      {"FF FF FF", false, 26777215},
      {"00 00 0A", false, 10000010},
      {"00 01 2A 4C", true, 1000076364},
      {"FF FF FF FF FF", false, 1199511627775},
      {"FF FF FF FF FF FF", false, 291474976710655},
      // Signed: the last nibble is the sign, whatever it holds; the digits make the kind.
      {"1A 5D", true, 106749},
      {"0A 23 4C", true, 10664396},
      {"01 23 4D", true, -1234},
      {"01 23 4F", true, 1234, "01 23 4C"}, // a sign nibble above 9 is a sign: only D is negative
      {"FF FF", true, 65535},
      {"F5", true, 1245},
      {"5F", true, 5, "5C"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    const QByteArray bytes = Hex(c.bytes);
    const int width = int(bytes.size());
    EXPECT_EQ(program->DecodeBcd(BlockOf(bytes), 0, width, c.isSigned), c.value);
    TEcrBlock block{};
    block.fill(0x55);
    program->EncodeBcd(block, 1, width, c.isSigned, c.value);
    const QByteArray written = c.written ? Hex(c.written) : bytes;
    EXPECT_EQ(Head(block, width + 2).toHex(' '), (Hex("55") + written + Hex("55")).toHex(' '));
  }
}

// A number that stands for no such bytes is a number with too many digits, as before: one
// whose bytes hold only digits (104660 is 100000 + 12 34), the FF FF that stands for 65535,
// a number below or past the width's numbers, or bytes whose only nibble above 9 is a
// signed field's sign.
TEST_F(OddBcdFields, ANumberThatStandsForNoOddBytesIsRefused) {
  const struct {
    int width;
    bool isSigned;
    qint64 value;
  } cases[] = {{1, false, 1000},  {1, false, 1099},     {1, false, 1256},
               {2, false, 104660},   // 12 34
               {2, false, 165535},   // FF FF, which is 65535
               {2, false, 99999},    {3, false, 9999999},  {3, false, 26777216},
               {3, false, 11179648}, // 12 00 00
               {2, true, 104669},    // 12 3D: digits and the sign D
               {2, true, 104698},    // 12 5A: the A is its sign
               {1, true, 1095}};     // 5F
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    TEcrBlock block{};
    EXPECT_THROW(program->EncodeBcd(block, 0, c.width, c.isSigned, c.value), ERangeError);
  }
}

// A report reads such bytes by the digits' arithmetic; so does a program's date or time,
// whatever its number fields make of them.
TEST_F(OddBcdFields, ReportsDatesAndTimesReadTheDigitsArithmetic) {
  const TEcrBlock block = BlockOf(Hex("00 FF 12 3A 01 0A 05"));
  const std::unique_ptr<tEcrRpt> report = tEcrFnct::New<tEcrRpt>(nullptr);
  EXPECT_EQ(report->DecodeBcd(block, 0, 2, false), 165);
  EXPECT_EQ(report->DecodeBcd(block, 2, 2, false), 1240);
  EXPECT_EQ(program->DecodeBcdTime(block, 2, 2).Time(), QTime(12, 40));
  EXPECT_EQ(program->DecodeBcdDate(block, 4, 3, 0).Date(), QDate(2001, 10, 5));
}

// Through a program's record layout: the odd bytes of fields of every width come back as
// they went, a scaled field's number as its value with its decimals; a number no bytes
// stand for is refused naming its field.
TEST_F(OddBcdFields, ALayoutGivesBackTheOddBytesOfFieldsOfEveryWidth) {
  const EcrLayout layout{{10},
                         {{"Group", TFieldType::Short, 0, EcrCoding::Bcd, {{0, 1}}},
                          {"Chain", TFieldType::Long, 0, EcrCoding::Bcd, {{1, 2}}},
                          {"Link", TFieldType::Long, 0, EcrCoding::Bcd, {{3, 3}}},
                          {"Price", TFieldType::Money, 0, EcrCoding::SignedBcd, {{6, 4}}, 100}}};
  const QByteArray record = Hex("9A 00 FF FF FF FF 00 00 0A 0C");
  const EcrLayout::Values values = layout.Decode(*program, BlockOf(record), 0, 0);
  ASSERT_EQ(values.size(), 4);
  EXPECT_EQ(values[0], QVariant(1154));
  EXPECT_EQ(values[1].toLongLong(), 100255);
  EXPECT_EQ(values[2].toLongLong(), 26777215);
  EXPECT_DOUBLE_EQ(values[3].toDouble(), 10000025.72);
  TEcrBlock block{};
  layout.Encode(*program, values, block, 0, 0);
  EXPECT_EQ(Head(block, 10).toHex(' '), record.toHex(' '));
  try {
    layout.Encode(*program, {1154, 104660, 26777215, 0}, block, 0, 0);
    ADD_FAILURE() << "encoded";
  } catch (const EFieldEncode& e) {
    EXPECT_EQ(e.Message().toStdString(), "104660 does not fit the 4 digits of field \"Chain\"");
  }
}
} // namespace
