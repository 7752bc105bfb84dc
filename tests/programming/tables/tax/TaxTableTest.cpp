// The four tax tables of program 15: their scalars, the break list with its separator and
// terminator (a list of any length reads back as it was sent), the four fixed places of
// the block, and the records the register cannot take.
#include "TablesFixture.h"

#include "model/ERecMismatch.h"
#include "model/tEcrPrg.h"
#include "platform/engine/TTable.h"
#include "programming/tables/tax/tEcrPrgCrs3000TaxTable.h"

namespace {
constexpr int kRecord = 166;

class TaxTable : public TablesFixture {
protected:
  // Sets fields of table n.
  void Set(int number, const QVariantMap& values) {
    TTable& table = prg->OpenTable();
    ASSERT_TRUE(table.FindKey({number}));
    table.Edit();
    for (auto it = values.cbegin(); it != values.cend(); ++it) table.FieldByName(it.key()).SetValue(it.value());
    table.Post();
    prg->CloseTable();
  }
  // Breaks 1.. of table n, the rest of the 72 zero, and its flag.
  void SetBreaks(int number, const QList<int>& breaks, int flag) {
    QVariantMap values{{"Flag", flag}};
    for (int i = 1; i <= 72; ++i) values.insert(tEcrPrgCrs3000TaxTable::BreakField(i), breaks.value(i - 1));
    Set(number, values);
  }
  // The record of table n in the one block sent.
  QByteArray SentRecord(int number) {
    const QList<QByteArray> blocks = Send(*prg);
    EXPECT_EQ(blocks.size(), 1);
    return blocks.value(0).mid(2 + kRecord * (number - 1), kRecord);
  }
  static QByteArray Record(const QByteArray& head, const QByteArray& breakList) {
    QByteArray record = head + breakList;
    record.append(kRecord - record.size(), '\0');
    return record;
  }
  static std::string HexOf(const QByteArray& bytes) { return bytes.toHex(' ').toStdString(); }
  QList<int> Breaks(const QVariantMap& row) {
    QList<int> breaks;
    for (int i = 1; i <= 72; ++i) breaks << row[tEcrPrgCrs3000TaxTable::BreakField(i)].toInt();
    while (!breaks.isEmpty() && breaks.last() == 0) breaks.removeLast();
    return breaks;
  }

  std::unique_ptr<tEcrPrgCrs3000TaxTable> prg = tEcrFnct::New<tEcrPrgCrs3000TaxTable>(nullptr);
};
} // namespace

TEST_F(TaxTable, ANewTableHoldsFourZeroTablesWithoutBreaks) {
  const QList<QVariantMap> rows = RowsOf(*prg);
  ASSERT_EQ(rows.size(), 4);
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(rows[n - 1]["Number"].toInt(), n);
    EXPECT_EQ(rows[n - 1]["Type"].toInt(), 0);
    EXPECT_EQ(rows[n - 1]["Flag"].toInt(), 0);
    EXPECT_EQ(rows[n - 1]["Tax Percent"].toDouble(), 0.0);
    EXPECT_TRUE(Breaks(rows[n - 1]).isEmpty());
  }
  EXPECT_EQ(rows[0].size(), 81); // Number, seven values, 72 breaks, Flag
}

TEST_F(TaxTable, TheValuesGoAsSignedBcdAtTheirPlaces) {
  Set(1, {{"Type", 2},
          {"Max Non-Tax Amt", 12.34},
          {"Tax Percent", 8.25},
          {"Tax Calc First Num", 12345},
          {"Tax Calc Second Num", 67},
          {"Max Non Tax", 0.5},
          {"First Tax", 99.99}});
  const QByteArray head = Hex("02 01 23 4C 08 25 0C 12 34 5C 06 7C 00 05 0C 09 99 9C");
  EXPECT_EQ(HexOf(SentRecord(1)), HexOf(Record(head, Hex("FF FF FF FF"))));
}

// Without a break table the list is FF FF FF FF and zeros, whatever the break fields hold.
TEST_F(TaxTable, NoBreakTableIsFourMarkerBytes) {
  const struct {
    const char* name;
    QList<int> breaks;
    int flag;
  } cases[] = {{"flag 0 with breaks", {10, 20, 30}, 0}, {"first break 65535", {65535, 20}, 1}, {"nothing", {}, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetBreaks(3, c.breaks, c.flag);
    EXPECT_EQ(HexOf(SentRecord(3).mid(18)), HexOf(Hex("FF FF FF FF") + QByteArray(144, '\0')));
  }
}

TEST_F(TaxTable, BreakListsReadBackAsTheyWereSent) {
  const struct {
    const char* name;
    QList<int> breaks;
    int flag;
    const char* list;
  } cases[] = {
      {"two and two", {10, 20, 30, 40}, 2, "01 0C 02 0C FF FF 03 0C 04 0C FF FF"},
      {"one non-repeat, no repeat", {10}, 1, "01 0C FF FF FF FF"},
      {"one non-repeat, two repeat", {10, 20, 30}, 1, "01 0C FF FF 02 0C 03 0C FF FF"},
      {"three non-repeat", {5, 15, 25}, 3, "00 5C 01 5C 02 5C FF FF FF FF"},
      {"a three-digit break", {999, 1}, 1, "99 9C FF FF 00 1C FF FF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetBreaks(2, c.breaks, c.flag);
    const QByteArray record = SentRecord(2);
    const QByteArray list = Hex(c.list);
    EXPECT_EQ(HexOf(record.mid(18)), HexOf(list + QByteArray(148 - list.size(), '\0')));
    Receive(*prg, {QByteArray(kRecord, '\0') + record + QByteArray(2 * kRecord, '\0')});
    const QVariantMap row = RowsOf(*prg).value(1);
    EXPECT_EQ(row["Flag"].toInt(), c.flag);
    EXPECT_EQ(Breaks(row), c.breaks);
  }
}

// All 72 breaks travel: with the separator and the terminator they fill the 74 entries.
TEST_F(TaxTable, SeventyTwoBreaksFillTheWholeList) {
  QList<int> breaks;
  for (int i = 1; i <= 72; ++i) breaks << i;
  SetBreaks(1, breaks, 2);
  const QByteArray list = SentRecord(1).mid(18);
  EXPECT_EQ(HexOf(list.left(10)), std::string("00 1c 00 2c ff ff 00 3c 00 4c"));
  EXPECT_EQ(HexOf(list.mid(2 * 72, 4)), std::string("07 2c ff ff")); // break 72, then the terminator
  Receive(*prg, {SentRecord(1) + QByteArray(3 * kRecord, '\0')});
  const QVariantMap row = RowsOf(*prg).value(0);
  EXPECT_EQ(row["Flag"].toInt(), 2);
  EXPECT_EQ(Breaks(row), breaks);
}

// 72 breaks of which 70, 71 or all 72 are non-repeat breaks: the separator stands after
// the last of them, the repeat breaks follow, and the terminator ends the 74 entries. The
// record read back is sent again byte for byte.
TEST_F(TaxTable, SeventyTwoBreaksTravelWhateverTheirFlag) {
  QList<int> breaks;
  for (int i = 1; i <= 72; ++i) breaks << i;
  const struct {
    int flag;
    const char* tail; // entries 70 to 74
  } cases[] = {{70, "07 0c ff ff 07 1c 07 2c ff ff"},
               {71, "07 0c 07 1c ff ff 07 2c ff ff"},
               {72, "07 0c 07 1c 07 2c ff ff ff ff"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flag);
    SetBreaks(3, breaks, c.flag);
    const QByteArray first = SentRecord(3);
    EXPECT_EQ(HexOf(first.mid(18 + 2 * 69)), std::string(c.tail));
    Receive(*prg, {QByteArray(2 * kRecord, '\0') + first + QByteArray(kRecord, '\0')});
    const QVariantMap row = RowsOf(*prg).value(2);
    EXPECT_EQ(row["Flag"].toInt(), c.flag);
    EXPECT_EQ(Breaks(row), breaks);
    EXPECT_EQ(HexOf(SentRecord(3)), HexOf(first));
  }
}

TEST_F(TaxTable, ARegisterRecordWithoutBreaksReadsAsFlagZero) {
  const QByteArray none = Record(Hex("01 00 00 0C 08 25 0C"), Hex("FF FF FF FF"));
  const QByteArray zeros(kRecord, '\0');
  Receive(*prg, {none + zeros + none + zeros});
  const QList<QVariantMap> rows = RowsOf(*prg);
  ASSERT_EQ(rows.size(), 4);
  EXPECT_EQ(rows[0]["Type"].toInt(), 1);
  EXPECT_DOUBLE_EQ(rows[0]["Tax Percent"].toDouble(), 8.25);
  for (const QVariantMap& row : rows) {
    EXPECT_EQ(row["Flag"].toInt(), 0);
    EXPECT_TRUE(Breaks(row).isEmpty());
  }
  EXPECT_EQ(rows[3]["Number"].toInt(), 4);
}

TEST_F(TaxTable, ANegativeAmountKeepsItsSign) {
  Set(4, {{"Max Non-Tax Amt", -1.5}});
  EXPECT_EQ(HexOf(SentRecord(4).mid(1, 3)), std::string("00 15 0d"));
}

// A table the register cannot hold stops the send before a block is written.
TEST_F(TaxTable, ABreakOrFlagTheListCannotHoldSendsNothing) {
  const struct {
    const char* name;
    QList<int> breaks;
    int flag;
    const char* says;
  } cases[] = {{"four digits", {10, 1000}, 1, "field \"Break 02\": Max Value is 999"},
               {"flag past 72", {10}, 73, "field \"Flag\": Max Value is 72"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetBreaks(2, c.breaks, c.flag);
    try {
      Send(*prg);
      ADD_FAILURE() << "sent";
    } catch (const EEncodeAborted& e) {
      EXPECT_TRUE(e.Message().contains(QLatin1String(c.says))) << e.Message().toStdString();
      EXPECT_TRUE(e.Message().contains(QStringLiteral("Number 2"))) << e.Message().toStdString();
    }
    SetBreaks(2, {}, 0);
  }
}

// The four tables keep their places: a missing one goes as a zero record, a fifth is refused.
TEST_F(TaxTable, TablesGoAtTheirNumbersPlaces) {
  Set(4, {{"Type", 3}});
  TTable& table = prg->OpenTable();
  ASSERT_TRUE(table.FindKey({3}));
  table.Delete();
  prg->CloseTable();
  const QList<QByteArray> blocks = Send(*prg);
  ASSERT_EQ(blocks.size(), 1);
  EXPECT_EQ(blocks[0].size(), 2 + 4 * kRecord);
  EXPECT_EQ(blocks[0][1], 4);
  EXPECT_EQ(HexOf(blocks[0].mid(2 + 2 * kRecord, kRecord)), HexOf(QByteArray(kRecord, '\0')));
  EXPECT_EQ(blocks[0][2 + 3 * kRecord], 3);

  Store(*prg, {{{"Number", 5}, {"Type", 1}}});
  EXPECT_THROW(Send(*prg), EEncodeAborted);
}

TEST_F(TaxTable, ABlockOfMoreThanFourTablesChangesNothing) {
  Set(1, {{"Type", 1}});
  EXPECT_THROW(Receive(*prg, {QByteArray(5 * kRecord, '\0')}), ERecMismatch);
  EXPECT_THROW(Receive(*prg, {QByteArray(kRecord + 10, '\0')}), ERecMismatch);
  EXPECT_EQ(RowsOf(*prg).value(0)["Type"].toInt(), 1);
}

TEST_F(TaxTable, TheConstantsAreThoseOfProgram15) {
  EXPECT_EQ(prg->GetPrgCode(), 15);
  EXPECT_EQ(prg->GetPrgName(), QStringLiteral("Tax Tables"));
  EXPECT_EQ(prg->GetTableName(), QStringLiteral("EcrPrgCrs3000TaxTable"));
  EXPECT_EQ(prg->GetPrgRecSize(), kRecord);
  EXPECT_EQ(prg->GetMaxRecsInBlk(), 4);
  EXPECT_EQ(prg->GetInitRecs(), 4);
  EXPECT_TRUE(prg->GetPrgCapSet().Has(tEcrPrgCaps::EcrPrgSend));
  EXPECT_TRUE(prg->GetPrgCapSet().Has(tEcrPrgCaps::EcrPrgReceive));
  EXPECT_EQ(prg->GetMaintFormClass(), QStringLiteral("TFrmEcrPrgMntGrd"));
  EXPECT_EQ(prg->GetDetailFormClass(), QStringLiteral("TFrmEcrPrgCrs3000TaxTableFm"));
  EXPECT_EQ(prg->GetPrintFormClass(), QStringLiteral("TFrmEcrPrgCrs3000TaxTableQr"));
  EXPECT_EQ(prg->NextPrgClass(), nullptr);
}
