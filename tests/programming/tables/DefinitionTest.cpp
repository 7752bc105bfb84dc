// What a definition says beyond the built tables' own values: a count byte that is not the
// record count, fixed slots, and the numbering of records in a table whose slot starts at a
// later block.
#include "TablesFixture.h"

#include "programming/framework/PrgTableColumns.h"
#include "programming/framework/tEcrPrgCrs3000Table.h"

namespace {
// A table of two-byte values, two a block, whose slot starts at FirstBlock; with Fixed
// its register keeps exactly two blocks of slots.
template <int FirstBlock, bool Fixed = false> class tTestSlotPrg final : public tEcrPrgCrs3000Table {
public:
  explicit tTestSlotPrg(TBlank blank) : tEcrPrgCrs3000Table(blank) {}
  static const TClass& StaticClass() {
    static const TClass cls("tTestSlotPrg", &tEcrPrgCrs3000Table::StaticClass(),
                            []() -> TObject* { return new tTestSlotPrg(TBlank{}); });
    return cls;
  }
  const TClass& ClassType() const override { return StaticClass(); }
  const PrgTableDef& Definition() const override {
    using namespace PrgTableColumns;
    static const PrgTableDef def{
        .code = 99,
        .name = "Test Slot",
        .recordsPerBlock = 2,
        .firstBlock = FirstBlock,
        .lastBlock = Fixed ? FirstBlock + 1 : 32767,
        .initialRows = 3,
        .countByte = 5,
        .fixedSlots = Fixed,
        .numberField = "Number",
        .layout = EcrLayout{{2}, {Local("Number", TFieldType::Short), Bcd("Value", TFieldType::Long, 0, 2)}},
        .indexes = {PrgTableIndexes::Primary("Number")},
    };
    return def;
  }
};
} // namespace

namespace {
class Definition : public TablesFixture {
protected:
  std::unique_ptr<tTestSlotPrg<2>> prg = tEcrFnct::New<tTestSlotPrg<2>>(nullptr);
};
} // namespace

TEST_F(Definition, ANewTablesRowsAreNumberedFromOneThoughItsSlotStartsAtBlockTwo) {
  const QList<QVariantMap> rows = RowsOf(*prg);
  ASSERT_EQ(rows.size(), 3);
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(rows[n - 1], (QVariantMap{{"Number", n}, {"Value", 0}}));
}

TEST_F(Definition, AReceiveNumbersTheRecordsOfItsOwnBlocksOnly) {
  Receive(*prg, {Hex("11 11 22 22"), Hex("00 01 00 02"), Hex("00 03")});
  const QList<QVariantMap> rows = RowsOf(*prg);
  ASSERT_EQ(rows.size(), 3);
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(rows[n - 1], (QVariantMap{{"Number", n}, {"Value", n}}));
}

// Three rows, two a block: byte 1 is the definition's 5 in every block, and a table in
// fixed slots sends its empty slot as zero bytes where another ends at its last row.
TEST_F(Definition, EveryBlockItBuildsCarriesTheCountByteAndFixedSlotsAreAllSent) {
  const struct {
    const char* what;
    std::unique_ptr<tEcrPrg> program;
    const char* lastBlock;
  } cases[] = {
      {"ends at its rows", tEcrFnct::New<tTestSlotPrg<1>>(nullptr), "02 05 00 00"},
      {"fixed slots", tEcrFnct::New<tTestSlotPrg<1, true>>(nullptr), "02 05 00 00 00 00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QList<QByteArray> blocks = Send(*c.program);
    ASSERT_EQ(blocks.size(), 2);
    EXPECT_EQ(blocks[0].toHex(' '), Hex("01 05 00 00 00 00").toHex(' '));
    EXPECT_EQ(blocks[1].toHex(' '), Hex(c.lastBlock).toHex(' '));
  }
}

TEST_F(Definition, AFixedSlotTableWithMoreRowsThanSlotsIsNotSent) {
  auto fixed = tEcrFnct::New<tTestSlotPrg<1, true>>(nullptr);
  TTable& table = fixed->OpenTable();
  for (int n = 4; n <= 5; ++n) {
    table.Append();
    table.FieldByName(QStringLiteral("Number")).SetAsInteger(n);
    table.Post();
  }
  fixed->CloseTable();
  EXPECT_THROW(Send(*fixed), EEncodeAborted);
}
