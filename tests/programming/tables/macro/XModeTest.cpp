// The X mode program: one six-byte record of unsigned BCD in a block whose count byte
// is 5; the system password takes two bytes, and FF FF there reads 65535.
#include "TablesFixture.h"

#include "model/tEcrPrg.h"
#include "platform/engine/TTable.h"
#include "programming/tables/macro/tEcrPrgCrs3000XMode.h"

namespace {
class XMode : public TablesFixture {
protected:
  // Edits the first row, the table's only one; fields left out of values keep their current
  // values.
  void SetRow(const QVariantMap& values) {
    TTable& table = prg->OpenTable();
    table.First();
    table.Edit();
    for (auto it = values.cbegin(); it != values.cend(); ++it) table.FieldByName(it.key()).SetValue(it.value());
    table.Post();
    prg->CloseTable();
  }
  // Names all five fields, so the same map both sets a row and serves as the whole expected row
  // from RowsOf.
  static QVariantMap Row(int keyboard, int order, int password, int price, int shift) {
    return {{"Keyboard Level", keyboard},
            {"Date Order", order},
            {"System Password", password},
            {"Price Level", price},
            {"Set Day Shift", shift}};
  }

  std::unique_ptr<tEcrPrgCrs3000XMode> prg = tEcrFnct::New<tEcrPrgCrs3000XMode>(nullptr);
};
} // namespace

TEST_F(XMode, ANewTableHoldsOneRowOfZeros) {
  const QList<QVariantMap> rows = RowsOf(*prg);
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0], Row(0, 0, 0, 0, 0));
  EXPECT_EQ(prg->GetPrgCode(), 48);
  EXPECT_EQ(prg->GetPrgName(), "X Mode");
  EXPECT_EQ(prg->GetTableName(), "EcrPrgCrs3000XMode");
  EXPECT_EQ(prg->GetMaintFormClass(), "TFmEcrPrgCrs3000XMode");
}

TEST_F(XMode, TheBlockIsEightBytesWithCountByte5AndThePasswordInTwoBcdBytes) {
  const struct {
    QVariantMap row;
    const char* block;
  } cases[] = {{Row(3, 2, 1234, 8, 12), "01 05 03 02 12 34 08 12"},
               {Row(5, 3, 9999, 1, 99), "01 05 05 03 99 99 01 99"},
               {Row(0, 0, 0, 0, 0), "01 05 00 00 00 00 00 00"},
               {Row(1, 1, 65535, 0, 0), "01 05 01 01 ff ff 00 00"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.block);
    // SetRow writes every field, so each case starts from its own values only.
    SetRow(c.row);
    const QList<QByteArray> blocks = Send(*prg);
    ASSERT_EQ(blocks.size(), 1);
    EXPECT_EQ(blocks[0].toHex(' '), Hex(c.block).toHex(' '));
  }
}

// Each received block is the six record bytes alone, without the 01 05 that Send puts first.
TEST_F(XMode, AReceivedRecordReadsBackAndFFFFReadsAs65535) {
  const struct {
    const char* data;
    QVariantMap row;
  } cases[] = {{"03 02 12 34 08 12", Row(3, 2, 1234, 8, 12)}, {"01 01 ff ff 00 00", Row(1, 1, 65535, 0, 0)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data);
    Receive(*prg, {Hex(c.data)});
    const QList<QVariantMap> rows = RowsOf(*prg);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0], c.row);
  }
}

// Four BCD digits hold 9999 (and the two-byte mark 65535): a longer password is refused
// rather than sent with a digit cut off.
TEST_F(XMode, APasswordOfFiveDigitsStopsTheSend) {
  // 12345 needs five BCD digits, so the send throws EEncodeAborted with a message that names the
  // field.
  SetRow(Row(1, 1, 12345, 1, 1));
  try {
    Send(*prg);
    ADD_FAILURE() << "sent";
  } catch (const EEncodeAborted& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("\"System Password\""))) << e.what();
  }
}
