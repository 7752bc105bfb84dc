// The condiment tables: 41 bytes a table (count, flags, 13 PLU numbers of six digits), a
// table's number its place in the transfer.
#include "TablesFixture.h"

#include "model/ERecMismatch.h"
#include "programming/tables/employees/tEcrPrgCrs3000CondTables.h"

namespace {
class CondTables : public TablesFixture {
protected:
  std::unique_ptr<tEcrPrgCrs3000CondTables> prg = tEcrFnct::New<tEcrPrgCrs3000CondTables>(nullptr);

  // Count and flag bytes, then any PLU bytes, both given in hex and zero-padded to the 41 bytes of
  // one table.
  static QByteArray Record(const char* countAndFlags, const char* plus = "") {
    QByteArray record = Hex(countAndFlags) + Hex(plus);
    return record + QByteArray(41 - record.size(), '\0');
  }
  QString Shown(const char* field, const QVariant& value) const { return prg->FieldTexts(QLatin1String(field)).TextOf(value); }
};
} // namespace

// Bit 0 of the flag byte is Done and bit 1 Mult: 0x03 sets both, 0x01 Done alone, 0x02 Mult alone;
// "Done " keeps its trailing blank.
TEST_F(CondTables, TheFlagsShowAsDoneAndMult) {
  const struct {
    const char* flags;
    const char* done;
    const char* mult;
  } cases[] = {{"03", "Done ", "Yes"}, {"00", "Not Done", "No"}, {"01", "Done ", "No"}, {"02", "Not Done", "Yes"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    Receive(*prg, {Record((QByteArray("05 ") + c.flags).constData())});
    const QVariantMap row = RowsOf(*prg).value(0);
    EXPECT_EQ(Shown("Done", row["Done"]), c.done);
    EXPECT_EQ(Shown("Mult", row["Mult"]), c.mult);
    EXPECT_EQ(row["Count"].toInt(), 5);
  }
}

TEST_F(CondTables, ATableIsSentWithItsPlusInOrder) {
  QVariantMap row{{"Table", 1}, {"Count", 5}, {"Done", true}, {"Mult", false}};
  for (int i = 1; i <= 13; ++i) row.insert(QStringLiteral("PLU %1").arg(i, 2, 10, QLatin1Char('0')), 0.0);
  row["PLU 01"] = 1.0;
  row["PLU 07"] = 123456.0;
  row["PLU 13"] = 999999.0;
  Store(*prg, {row});
  const QList<QByteArray> blocks = Send(*prg);
  ASSERT_EQ(blocks.size(), 1);
  // PLU n sits at 2 + 3 × (n − 1) as six decimal digits in three bytes: PLU 07 at 20 gives 12 34
  // 56 for 123456 and PLU 13 at 38 ends the 41 bytes; the Table field is no byte of the record.
  const QByteArray record = blocks[0].mid(2);
  ASSERT_EQ(record.size(), 41);
  // Count 5, then flags 0x01 for Done without Mult.
  EXPECT_EQ(record.left(2), Hex("05 01"));
  EXPECT_EQ(record.mid(2, 3), Hex("00 00 01"));
  EXPECT_EQ(record.mid(20, 3), Hex("12 34 56"));
  EXPECT_EQ(record.mid(38, 3), Hex("99 99 99"));
  EXPECT_EQ(record.mid(5, 15), QByteArray(15, '\0'));
}

TEST_F(CondTables, EmptyPlusAndFlagsAreSentAsZeros) {
  Store(*prg, {{{"Table", 1}}});
  // The two bytes ahead are block 1 and one record; a row with only its Table number goes out as
  // 41 zeros.
  EXPECT_EQ(Send(*prg).value(0), Hex("01 01") + QByteArray(41, '\0'));
}

TEST_F(CondTables, ThePlusDecodeFromTheirPlaces) {
  // After count 0x12 (read as 12) and the flags, PLU 01's bytes 00 00 07 give 7, and the 15 zero
  // bytes of PLUs 2 to 6 put 12 34 56 at PLU 07.
  Receive(*prg, {Record("12 02", "00 00 07 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 12 34 56")});
  const QVariantMap row = RowsOf(*prg).value(0);
  EXPECT_EQ(row["PLU 01"].toDouble(), 7.0);
  EXPECT_EQ(row["PLU 07"].toDouble(), 123456.0);
  EXPECT_EQ(row["PLU 08"].toDouble(), 0.0);
  EXPECT_EQ(row["Count"].toInt(), 12);
}

// Table numbers run on across blocks: forty tables in the first block make the second block's
// records tables 41 and 42.
TEST_F(CondTables, TheFirstRecordOfTheSecondBlockIsTable41) {
  QByteArray first;
  for (int i = 0; i < 40; ++i) first += Record("01 00");
  Receive(*prg, {first, Record("02 00") + Record("03 00")});
  const QList<QVariantMap> rows = RowsOf(*prg);
  ASSERT_EQ(rows.size(), 42);
  EXPECT_EQ(rows[40]["Table"].toInt(), 41);
  EXPECT_EQ(rows[40]["Count"].toInt(), 2);
  EXPECT_EQ(rows[41]["Table"].toInt(), 42);
}

TEST_F(CondTables, FortyOneTablesGoOutAsBlocksOf40And1) {
  QList<QVariantMap> rows;
  for (int n = 1; n <= 41; ++n) rows << QVariantMap{{"Table", n}, {"Count", n % 10}};
  Store(*prg, rows);
  const QList<QByteArray> blocks = Send(*prg);
  ASSERT_EQ(blocks.size(), 2);
  // 1642 = 2 + 40 × 41, the second leading byte 0x28 being the 40 records; table 41 follows alone,
  // its count 41 % 10 = 1.
  EXPECT_EQ(blocks[0].size(), 1642);
  EXPECT_EQ(blocks[0].left(2), Hex("01 28"));
  EXPECT_EQ(blocks[1], Hex("02 01 01") + QByteArray(40, '\0'));
}

// Forty-one records exceed the 40 that one block may hold.
TEST_F(CondTables, ABlockOfMoreThan40RecordsIsRefused) {
  QByteArray tooMany;
  for (int i = 0; i < 41; ++i) tooMany += Record("01 00");
  EXPECT_THROW(Receive(*prg, {tooMany}), ERecMismatch);
}

TEST_F(CondTables, TheTableIsNamedAfterTheClassAndItsPluFieldsMatchWithoutCase) {
  EXPECT_EQ(prg->GetTableName(), "tEcrPrgCrs3000CondTables");
  EXPECT_EQ(prg->GetPrgCode(), 26);
  EXPECT_EQ(prg->GetPrgRecSize(), 41);
  TTable& table = prg->OpenTable();
  // 17 fields: Table, Count, Done, Mult and PLU 01 to 13; "Plu 13" finds "PLU 13" because field
  // names match without case.
  EXPECT_EQ(table.FieldCount(), 17);
  EXPECT_NE(table.FindField(QStringLiteral("Plu 13")), nullptr);
  prg->CloseTable();
}
