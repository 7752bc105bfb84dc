// A receive counts the records of a table whose count the register's program fixes (300
// function keys, 4 tax tables, 99 sub groups and 20 major groups): fewer fails, naming the
// table and both counts, and no table of the transfer changes. Where nothing fixes the
// count, what came is stored: the memory allocation's counts (the PLU memory, the
// employees, coupons, price tables and the rest) are only the register's room.
#include "PluFixture.h"

#include "crs3000/tEcrCrs3000.h"
#include "model/ERecMismatch.h"
#include "model/EcrErrors.h"
#include "model/tEcr.h"

#include <algorithm>

namespace {
// Blocks of so many zero records of the size, as many to a block as given.
QList<QByteArray> ZeroBlocks(int records, int size, int perBlock) {
  QList<QByteArray> blocks;
  for (int done = 0; done < records; done += perBlock) blocks << QByteArray(std::min(perBlock, records - done) * size, '\0');
  return blocks;
}

class HeldRecords : public PluFixture {
protected:
  tEcrPrg& Own(tMachine& m, const char* cls) { return *m.Ecr()->FindPrgByClass(QLatin1String(cls)); }
  // The count of the memory allocation's field as a logon leaves it in the driver.
  static void Allocate(tMachine& m, const char* field, int count) {
    auto& sizes = dynamic_cast<tEcrCrs3000&>(*m.Ecr()).EcrSizes;
    sizes.Set(int(TEcrSizes::FieldNames().indexOf(QLatin1String(field))), count);
  }
  // The message of the refused receive; "" when it was stored.
  std::string Refusal(tEcrPrg& prg, const QList<QByteArray>& data) {
    try {
      Receive(prg, data);
    } catch (const ERecordsMissing& e) {
      return e.Message().toStdString();
    }
    return {};
  }
};
} // namespace

// Each table received whole first, a row of it marked; then a transfer that lacks records.
TEST_F(HeldRecords, AFixedTableThatComesShortFailsAndEveryTableOfItsTransferKeepsItsRows) {
  const struct {
    const char* name;
    const char* head;
    QList<const char*> tables; // the transfer's tables, the head first
    QList<QByteArray> whole;
    QList<QByteArray> shortOf;
    const char* says;
  } cases[] = {
      // The register left out its first block: keys 70 to 299 came, in four blocks.
      {"function keys without their first block",
       "tEcrPrgCrs3000FnctKys",
       {"tEcrPrgCrs3000FnctKys"},
       ZeroBlocks(300, 27, 70),
       ZeroBlocks(230, 27, 70),
       "Function Keys: 230 of the register's 300 records were received: nothing is stored"},
      {"function keys with a short last block",
       "tEcrPrgCrs3000FnctKys",
       {"tEcrPrgCrs3000FnctKys"},
       ZeroBlocks(300, 27, 70),
       ZeroBlocks(299, 27, 70),
       "Function Keys: 299 of the register's 300 records were received: nothing is stored"},
      {"three tax tables", "tEcrPrgCrs3000TaxTable", {"tEcrPrgCrs3000TaxTable"}, {QByteArray(4 * 166, '\0')},
       {QByteArray(3 * 166, '\0')}, "Tax Tables: 3 of the register's 4 records were received: nothing is stored"},
      // The sub groups came whole; the major groups' block is one short.
      {"nineteen major groups",
       "tEcrPrgCrs3000Groups",
       {"tEcrPrgCrs3000Groups", "tEcrPrgCrs3000MajGrp"},
       {QByteArray(99 * 15, '\0'), QByteArray(20 * 13, '\0')},
       {QByteArray(99 * 15, '\0'), QByteArray(19 * 13, '\0')},
       "Major Groups: 19 of the register's 20 records were received: nothing is stored"},
      // The first block lost: the major groups' block came alone, the transfer's last.
      {"groups without their first block",
       "tEcrPrgCrs3000Groups",
       {"tEcrPrgCrs3000Groups", "tEcrPrgCrs3000MajGrp"},
       {QByteArray(99 * 15, '\0'), QByteArray(20 * 13, '\0')},
       {QByteArray(20 * 13, '\0')},
       "Sub Groups: 0 of the register's 99 records were received: nothing is stored"},
      // A register without major groups sends its sub groups alone: they are read as such.
      {"sub groups alone",
       "tEcrPrgCrs3000Groups",
       {"tEcrPrgCrs3000Groups", "tEcrPrgCrs3000MajGrp"},
       {QByteArray(99 * 15, '\0'), QByteArray(20 * 13, '\0')},
       {QByteArray(99 * 15, '\0')},
       "Major Groups: 0 of the register's 20 records were received: nothing is stored"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<tMachine> m = NewMachine(NextMachineId());
    tEcrPrg& head = Own(*m, c.head);
    Receive(head, c.whole);
    QList<QList<QVariantMap>> before;
    for (const char* table : c.tables) {
      tEcrPrg& prg = Own(*m, table);
      TTable& rows = prg.OpenTable();
      rows.Edit();
      rows.Fields(1).SetValue(rows.Fields(1).DataType() == TFieldType::Alpha ? QVariant("KEPT") : QVariant(7));
      rows.Post();
      prg.CloseTable();
      before << RowsOf(prg);
    }
    EXPECT_EQ(Refusal(head, c.shortOf), c.says);
    for (qsizetype t = 0; t < c.tables.size(); ++t) EXPECT_EQ(RowsOf(Own(*m, c.tables[t])), before[t]) << c.tables[t];
  }
}

// Groups without their first block received into a data folder that has no groups yet: the
// tables are made (with their new rows) as the receive starts, and the count is said as for
// tables that held rows.
TEST_F(HeldRecords, GroupsWithoutTheirFirstBlockIntoNewTablesSayTheSubGroupsCameShort) {
  const std::unique_ptr<tMachine> m = NewMachine(NextMachineId());
  EXPECT_EQ(Refusal(Own(*m, "tEcrPrgCrs3000Groups"), {QByteArray(20 * 13, '\0')}),
            "Sub Groups: 0 of the register's 99 records were received: nothing is stored");
  EXPECT_EQ(RowsOf(Own(*m, "tEcrPrgCrs3000Groups")).size(), 99);
  EXPECT_EQ(RowsOf(Own(*m, "tEcrPrgCrs3000MajGrp")).size(), 20);
}

// A table the memory allocation sizes: its count is the room the register has for it, not
// what it sends. Three records under a count of sixty are stored as three rows.
TEST_F(HeldRecords, ATableTheMemoryAllocationSizesStoresWhatCame) {
  const struct {
    const char* rom;
    const char* head;       // the program received
    const char* table;      // the table of its transfer that gets the three records
    const char* allocation; // the table's count in the memory allocation
    QList<QByteArray> blocks;
  } cases[] = {
      {"tEcrCrs3000V0302", "tEcrPrgCrs3000Employee", "tEcrPrgCrs3000Employee", "Employee", ZeroBlocks(3, 34, 50)},
      {"tEcrCrs3000V0302", "tEcrPrgCrs3000Coupon", "tEcrPrgCrs3000Coupon", "Coupon", ZeroBlocks(3, 62, 30)},
      {"tEcrCrs3000V0221", "tEcrPrgCrs3000Coupon224", "tEcrPrgCrs3000Coupon224", "Coupon", ZeroBlocks(3, 27, 70)},
      {"tEcrCrs3000V0302", "tEcrPrgCrs3000CondTables", "tEcrPrgCrs3000CondTables", "Condiment Table",
       ZeroBlocks(3, 41, 40)},
      {"tEcrCrs3000V0302", "tEcrPrgCrs3000CondChains", "tEcrPrgCrs3000CondChains", "Condiment Chain",
       ZeroBlocks(3, 32, 60)},
      {"tEcrCrs3000V0302", "tEcrPrgCrs3000ProductMix", "tEcrPrgCrs3000ProductMix", "Prod Mix Group",
       ZeroBlocks(3, 19, 99)},
      {"tEcrCrs3000V0302", "tEcrPrgCrs3000Recipes", "tEcrPrgCrs3000Recipes", "Inventory Recipe", ZeroBlocks(3, 62, 30)},
      {"tEcrCrs3000V0302", "tEcrPrgCrs3000InvtItm", "tEcrPrgCrs3000InvtItm", "Inventory Items", ZeroBlocks(3, 29, 65)},
      {"tEcrCrs3000V0302", "tEcrPrgCrs3000DiscCat", "tEcrPrgCrs3000DiscCat", "Discount Catagory",
       ZeroBlocks(3, 12, 160)},
      {"tEcrCrs3000V0302", "tEcrPrgCrs3000SpItmStk", "tEcrPrgCrs3000SpItmStk", "Spec Itm Stock", ZeroBlocks(3, 7, 255)},
      // The eight schedules in block 1, three price tables in block 2.
      {"tEcrCrs3000V0302", "tEcrPrgCrs3000PriceSchedule", "tEcrPrgCrs3000PriceTable", "Price Schedule",
       {QByteArray(8 * 11, '\0'), QByteArray(3 * 32, '\0')}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    const std::unique_ptr<tMachine> m = NewMachine(NextMachineId(), c.rom);
    Allocate(*m, c.allocation, 60);
    EXPECT_EQ(Refusal(Own(*m, c.head), c.blocks), "");
    EXPECT_EQ(RowsOf(Own(*m, c.table)).size(), 3);
  }
}

// The PLU memory is the most the register holds, not what it sends: forty PLUs of a memory
// of 2000 are stored.
TEST_F(HeldRecords, APluFileShorterThanThePluMemoryIsStored) {
  const std::unique_ptr<tMachine> m = NewMachine(NextMachineId());
  Allocate(*m, "PLU", 2000);
  QByteArray block;
  for (int code = 1; code <= 40; ++code) block += PluRecord(code);
  tEcrPrg& plu = Own(*m, "tEcrPrgCrs3000PLU");
  EXPECT_EQ(Refusal(plu, {block}), "");
  EXPECT_EQ(RowsOf(plu).size(), 40);
}

// A block that does not decode is what a receive says first, before any count.
TEST_F(HeldRecords, ABlockOfTheWrongSizeIsSaidBeforeTheCount) {
  const std::unique_ptr<tMachine> m = NewMachine(NextMachineId());
  tEcrPrg& keys = Own(*m, "tEcrPrgCrs3000FnctKys");
  QList<QByteArray> blocks = ZeroBlocks(230, 27, 70);
  blocks.last().chop(1);
  try {
    Receive(keys, blocks);
    ADD_FAILURE() << "the receive was stored";
  } catch (const ERecMismatch& e) {
    EXPECT_EQ(e.Message(), "Block Size Mismatch, got: 539  expecting: 1890");
  }
}
