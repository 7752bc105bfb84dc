// Records described as column tables: each coding decodes and encodes through the codecs,
// a column a variant lacks reads as empty, and a table whose places overlap or leave the
// record is refused when it is built.
#include "model/EcrErrors.h"
#include "model/EcrLayout.h"
#include "model/tEcrFnct.h"

#include <gtest/gtest.h>

namespace {
using C = EcrCoding;
using T = TFieldType;

// Copies the bytes into a zeroed block starting at offset; offset plus length must fit in
// TEcrBlock.
TEcrBlock BlockWith(const QByteArray& bytes, int offset) {
  TEcrBlock block{};
  std::copy(bytes.begin(), bytes.end(), block.begin() + offset);
  return block;
}

// One coding case: a label, the column, its bytes and the value they decode to.
struct Case {
  const char* what;
  EcrColumn column;
  QByteArray bytes;
  QVariant value;
};

class EcrLayoutCoding : public ::testing::TestWithParam<Case> {};

TEST_P(EcrLayoutCoding, DecodesAndEncodesTheSameBytes) {
  const Case& c = GetParam();
  // One column in a record as long as the bytes. The record sits at offset 4, so Decode and Encode
  // must honour the record's start. Comparing whole blocks shows that Encode writes nothing
  // outside the column.
  const EcrLayout layout{{int(c.bytes.size())}, {c.column}};
  tEcrFnct codecs{TBlank{}};
  const TEcrBlock record = BlockWith(c.bytes, 4);
  // The last argument picks the variant; variant 0 is the only one here.
  const EcrLayout::Values values = layout.Decode(codecs, record, 4, 0);
  ASSERT_EQ(values.size(), 1);
  EXPECT_EQ(values[0], c.value) << c.what << ": " << values[0].toString().toStdString();
  TEcrBlock encoded{};
  layout.Encode(codecs, values, encoded, 4, 0);
  EXPECT_EQ(encoded, record) << c.what;
}

// Worked values: BCD 12 34 scaled by 100 gives 12.34. In 01 23 4d the last nibble d marks a
// negative, giving -12.34. In the bit case, 0x08 with bit 3 gives true, and the totaliser 00 01 23
// 4c also gives 12.34.
INSTANTIATE_TEST_SUITE_P(
    Codings, EcrLayoutCoding,
    ::testing::Values(
        Case{"unsigned BCD", {"N", T::Long, 0, C::Bcd, {{0, 2}}}, QByteArray::fromHex("1234"), 1234},
        Case{"unsigned BCD scaled", {"N", T::Number, 0, C::Bcd, {{0, 2}}, 100}, QByteArray::fromHex("1234"), 12.34},
        Case{"signed BCD negative scaled", {"N", T::Money, 0, C::SignedBcd, {{0, 3}}, 100}, QByteArray::fromHex("01234d"),
             -12.34},
        Case{"text", {"S", T::Alpha, 4, C::Text, {{0, 4}}}, QByteArray("ABCD"), QStringLiteral("ABCD")},
        Case{"terminated text", {"S", T::Alpha, 6, C::TermText, {{0, 6}}}, QByteArray("AB\0\0\0\0", 6),
             QStringLiteral("AB")},
        Case{"bit 3", {"F", T::Logical, 0, C::Bit, {{0, 1}}, 1, 3}, QByteArray::fromHex("08"), true},
        Case{"byte", {"B", T::Short, 0, C::Byte, {{0, 1}}}, QByteArray::fromHex("fe"), 254},
        Case{"bytes", {"P", T::Bytes, 3, C::Bytes, {{0, 3}}}, QByteArray::fromHex("a1b2ff"), QByteArray::fromHex("a1b2ff")},
        Case{"totaliser", {"X Total", T::Money, 0, C::Totaliser, {{0, 4}}, 100}, QByteArray::fromHex("0001234c"),
             12.34}));

TEST(EcrLayout, DatesUseTheColumnsOrder) {
  // The trailing values give the date column its order: here the bytes read day, month, year, and
  // encoding the decoded day number gives the same three bytes back.
  const EcrLayout layout{{3}, {{"D", T::Date, 0, C::Date, {{0, 3}}, 1, 0, 2}}};
  tEcrFnct codecs{TBlank{}};
  const TEcrBlock record = BlockWith(QByteArray::fromHex("311224"), 0); // DDMMYY
  const double days = layout.Decode(codecs, record, 0, 0).value(0).toDouble();
  EXPECT_EQ(TDateTime(days).Date(), QDate(2024, 12, 31));
  TEcrBlock encoded{};
  layout.Encode(codecs, {days}, encoded, 0, 0);
  EXPECT_EQ(encoded, record);
}

TEST(EcrLayout, AColumnAVariantLacksReadsEmptyAndIsNotWritten) {
  const EcrLayout layout{{2, 3},
                         {{"A", T::Short, 0, C::Bcd, {{0, 2}, {0, 2}}},
                          {"B", T::Logical, 0, C::Bit, {kNotInVariant, {2, 1}}}}};
  tEcrFnct codecs{TBlank{}};
  TEcrBlock record = BlockWith(QByteArray::fromHex("004201"), 0);
  // Variant 0 reads B as false without looking at byte 2, which holds 01; variant 1 reads it as
  // true.
  EXPECT_EQ(layout.Decode(codecs, record, 0, 0), (EcrLayout::Values{42, false}));
  EXPECT_EQ(layout.Decode(codecs, record, 0, 1), (EcrLayout::Values{42, true}));
  layout.Encode(codecs, {7, false}, record, 0, 0);
  EXPECT_EQ(record[2], 1) << "byte 2 is not part of layout 0";
  EXPECT_EQ(layout.FieldDefs().size(), 2);
  // Only variants 0 and 1 exist, so asking for variant 2 is a range error.
  EXPECT_THROW(layout.RecordSize(2), ERangeError);
}

TEST(EcrLayout, ABytesFieldWiderThanItsPlaceSendsItsFirstBytesAndReadsBackZeroFilled) {
  // The field is 5 bytes wide but its place is only the 2 bytes at offset 1.
  const EcrLayout layout{{3}, {{"P", T::Bytes, 5, C::Bytes, {{1, 2}}}}};
  tEcrFnct codecs{TBlank{}};
  TEcrBlock record = BlockWith(QByteArray::fromHex("77"), 0);
  layout.Encode(codecs, {QByteArray::fromHex("0102030405")}, record, 0, 0);
  // Only the first two bytes go out; byte 0 keeps 77 and byte 3 stays 00.
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(record.data()), 4), QByteArray::fromHex("77010200"));
  // Reading back pads the 2 stored bytes with zeros to the field's 5.
  EXPECT_EQ(layout.Decode(codecs, record, 0, 0), (EcrLayout::Values{QByteArray::fromHex("0102000000")}));
  layout.Encode(codecs, {QVariant()}, record, 0, 0); // no value: the bytes stay
  EXPECT_EQ(record[1], 1);
}

TEST(EcrLayout, AByteValueOutside0To255IsRefusedNotCut) {
  const EcrLayout layout{{1}, {{"B", T::Short, 0, C::Byte, {{0, 1}}}}};
  tEcrFnct codecs{TBlank{}};
  TEcrBlock record{};
  // 256, -1 and 511 are each refused, and the byte stays 0 rather than taking a cut-down value.
  for (int value : {256, -1, 511}) EXPECT_THROW(layout.Encode(codecs, {value}, record, 0, 0), EFieldEncode) << value;
  EXPECT_EQ(record[0], 0);
  layout.Encode(codecs, {255}, record, 0, 0);
  EXPECT_EQ(record[0], 255);
}

TEST(EcrLayout, RefusesPlacesThatOverlapOrLeaveTheRecordOrMissAVariant) {
  // Every table here is refused when it is built: places that overlap at byte 1, a place that runs
  // past a 2-byte record, a column with one place for two variants, and a column with no name.
  EXPECT_THROW((EcrLayout{{3}, {{"A", T::Short, 0, C::Bcd, {{0, 2}}}, {"B", T::Short, 0, C::Bcd, {{1, 2}}}}}),
               EAssertionFailed);
  EXPECT_THROW((EcrLayout{{2}, {{"A", T::Short, 0, C::Bcd, {{1, 2}}}}}), EAssertionFailed);
  EXPECT_THROW((EcrLayout{{2, 2}, {{"A", T::Short, 0, C::Bcd, {{0, 2}}}}}), EAssertionFailed);
  EXPECT_THROW((EcrLayout{{2}, {{nullptr, T::Short, 0, C::Bcd, {{0, 2}}}}}), EAssertionFailed);
}
} // namespace
