// The employee file: a 34-byte record per employee, whose number is its place in the
// transfer, the flags of compulsory job and tips entry, and the ten-digit key and social
// security number.
#include "TablesFixture.h"

#include "model/ERecMismatch.h"
#include "platform/engine/TblScnRecords.h"
#include "programming/tables/employees/tEcrPrgCrs3000Employee.h"

namespace {
class Employee : public TablesFixture {
protected:
  std::unique_ptr<tEcrPrgCrs3000Employee> prg = tEcrFnct::New<tEcrPrgCrs3000Employee>(nullptr);

  // A record written out by hand: name, key, the job and rate pairs, flags, SSN, cashier,
  // authority.
  static QByteArray Record(const char* name, const char* rest) {
    // 12 name bytes, blank-padded (a longer name is not cut), then the 22 bytes given in hex: five
    // key bytes, eight job and rate bytes, flags, five SSN bytes, two cashier bytes and one
    // authority byte, 34 in all.
    return QByteArray(name).leftJustified(12, ' ') + Hex(rest);
  }
  static QByteArray Blank(const char* name) {
    // All 22 bytes zero, so records built this way differ only in their names.
    return Record(name, "00 00 00 00 00  00 00 00 00 00 00 00 00  00  00 00 00 00 00  00 00  00");
  }
  QString Shown(const char* field, const QVariant& value) const { return prg->FieldTexts(QLatin1String(field)).TextOf(value); }
};
} // namespace

// Bit 1 of the flag byte (0x02) makes job entry compulsory and bit 0 (0x01) tips entry.
TEST_F(Employee, TheFlagByteGivesJobAndTipsEntry) {
  const struct {
    const char* flags;
    const char* job;
    const char* tips;
  } cases[] = {{"03", "Compulsory", "Compulsory"},
               {"02", "Compulsory", "Optional"},
               {"01", "Optional", "Compulsory"},
               {"00", "Optional", "Optional"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    // The flag byte lands at offset 25, after the name, the key and the job and rate bytes.
    Receive(*prg, {Record("ANN", (QByteArray("00 00 00 00 00  00 00 00 00 00 00 00 00 ") + c.flags +
                                  " 00 00 00 00 00  00 00  00").constData())});
    const QVariantMap row = RowsOf(*prg).value(0);
    EXPECT_EQ(Shown("Job Entry", row["Job Entry"]), c.job);
    EXPECT_EQ(Shown("Tips Entry", row["Tips Entry"]), c.tips);
  }
}

TEST_F(Employee, EveryFieldDecodesFromItsPlace) {
  // Every byte is read as two decimal digits: 98 76 54 32 10 gives the key 9876543210, 09 87 65 43
  // 21 the SSN 987654321, 01 23 cashier code 123 and 0x45 authority 45, while 01 to 08 fill Job
  // Code1, Pay Rate1 and on to Pay Rate4.
  Receive(*prg, {Record("ANN SMITH", "98 76 54 32 10  01 02 03 04 05 06 07 08  02  09 87 65 43 21  01 23  45")});
  const QList<QVariantMap> rows = RowsOf(*prg);
  ASSERT_EQ(rows.size(), 1);
  const QVariantMap& row = rows[0];
  // Number comes from the record's place, 1 for the first, not from its bytes.
  EXPECT_EQ(row["Number"].toInt(), 1);
  // The name keeps its blank padding.
  EXPECT_EQ(row["Name"].toString(), "ANN SMITH   ");
  EXPECT_EQ(row["Key"].toLongLong(), 9876543210LL) << "a key past 2147483647 is held whole";
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(row[QStringLiteral("Job Code%1").arg(i)].toInt(), 2 * i - 1) << i;
    EXPECT_EQ(row[QStringLiteral("Pay Rate%1").arg(i)].toInt(), 2 * i) << i;
  }
  EXPECT_EQ(row["SS Num"].toDouble(), 987654321.0);
  EXPECT_EQ(row["Cashier Code"].toInt(), 123);
  EXPECT_EQ(row["Authority Level"].toInt(), 45);
  EXPECT_TRUE(row["Job Entry"].toBool());
  EXPECT_FALSE(row["Tips Entry"].toBool());
}

// Fifty records fill the first block, so the second block's third record is employee 53; the
// numbering does not restart with the block.
TEST_F(Employee, TheThirdRecordOfTheSecondBlockIsEmployee53) {
  QByteArray first;
  for (int i = 0; i < 50; ++i) first += Blank("FIRST");
  const QByteArray second = Blank("A") + Blank("B") + Blank("C");
  Receive(*prg, {first, second});
  const QList<QVariantMap> rows = RowsOf(*prg);
  ASSERT_EQ(rows.size(), 53);
  EXPECT_EQ(rows[52]["Number"].toInt(), 53);
  EXPECT_EQ(rows[52]["Name"].toString().trimmed(), "C");
  EXPECT_EQ(rows[49]["Name"].toString().trimmed(), "FIRST");
}

// Number sets the record's place and the leading 01 01 (block 1, one record), not a byte of the
// record; 12 and 50 go out as 0x12 and 0x50, cashier 7 as 00 07, unset fields as zeros, and
// toHex(' ') keeps a mismatch readable.
TEST_F(Employee, ARowIsSentAsItsRecordWithoutItsNumber) {
  Store(*prg, {{{"Number", 1},
                {"Name", "BOB"},
                {"Key", 9876543210LL},
                {"Job Code1", 1},
                {"Pay Rate1", 2},
                {"Job Code3", 12},
                {"Pay Rate4", 50},
                {"Job Entry", true},
                {"Tips Entry", false},
                {"SS Num", 987654321.0},
                {"Cashier Code", 7},
                {"Authority Level", 3}}});
  const QList<QByteArray> blocks = Send(*prg);
  ASSERT_EQ(blocks.size(), 1);
  EXPECT_EQ(blocks[0].toHex(' '),
            (Hex("01 01") + Record("BOB", "98 76 54 32 10  01 02 00 00 12 00 00 50  02  09 87 65 43 21  00 07  03"))
                .toHex(' '));
}

TEST_F(Employee, EmptyFieldsAreSentAsZeroAndTheSsnIsRoundedWhole) {
  Store(*prg, {{{"Number", 1}, {"Name", "EVE"}, {"SS Num", 123456788.5}}});
  // Unset fields go out as zero bytes, and the .5 of 123456788.5 is dropped: 01 23 45 67 88.
  EXPECT_EQ(Send(*prg).value(0).mid(2).toHex(' '),
            Record("EVE", "00 00 00 00 00  00 00 00 00 00 00 00 00  00  01 23 45 67 88  00 00  00").toHex(' '));
}

TEST_F(Employee, EmployeesGoOutFiftyToABlockInNumberOrder) {
  QList<QVariantMap> rows;
  // Rows are stored from 51 down to 1, yet go out by Number: E1 heads block 1 (01, then 0x32 = 50
  // records, 2 + 50 × 34 = 1702 bytes) and E51 stands alone in block 2.
  for (int n = 51; n >= 1; --n) rows << QVariantMap{{"Number", n}, {"Name", QStringLiteral("E%1").arg(n)}};
  Store(*prg, rows);
  const QList<QByteArray> blocks = Send(*prg);
  ASSERT_EQ(blocks.size(), 2);
  EXPECT_EQ(blocks[0].size(), 2 + 50 * 34);
  EXPECT_EQ(blocks[0].left(2), Hex("01 32"));
  EXPECT_EQ(blocks[0].mid(2, 12), QByteArray("E1          "));
  EXPECT_EQ(blocks[1].left(2), Hex("02 01"));
  EXPECT_EQ(blocks[1].mid(2, 12), QByteArray("E51         "));
}

TEST_F(Employee, ANewTableHasNoRowsAndSendsNothing) {
  // Unlike the card reader's table, this one starts empty, and an empty table sends no block at
  // all.
  EXPECT_TRUE(RowsOf(*prg).isEmpty());
  EXPECT_TRUE(Send(*prg).isEmpty());
}

TEST_F(Employee, ABlockOfPartRecordsIsRefusedAndTheTableKeepsItsRows) {
  Store(*prg, {{{"Number", 1}, {"Name", "KEEP"}}});
  // 35 bytes are one record and one byte more, not a multiple of 34; the refusal leaves the stored
  // row as it was.
  EXPECT_THROW(Receive(*prg, {Blank("X") + QByteArray(1, '\0')}), ERecMismatch);
  const QList<QVariantMap> rows = RowsOf(*prg);
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0]["Name"].toString().trimmed(), "KEEP");
}

TEST_F(Employee, AValueWiderThanItsFieldStopsTheSend) {
  // 100 needs three decimal digits where the job code has one byte of two, so Send throws rather
  // than write it.
  Store(*prg, {{{"Number", 1}, {"Name", "BIG"}, {"Job Code2", 100}}});
  EXPECT_ANY_THROW(Send(*prg));
}

// The report decoders and the employee list read these names; the register's key needs a
// 64-bit field.
TEST_F(Employee, TheTableHasTheSixteenFieldsAndThreeIndexes) {
  // The field order differs from the record's: SS Num comes before Key.
  const std::optional<TTableDef> def = prg->DescribeTable();
  ASSERT_TRUE(def);
  QStringList fields;
  for (const TFieldDef& field : def->fields) fields << field.name;
  EXPECT_EQ(fields, (QStringList{"Number", "Name", "SS Num", "Key", "Job Code1", "Pay Rate1", "Job Code2", "Pay Rate2",
                                 "Job Code3", "Pay Rate3", "Job Code4", "Pay Rate4", "Authority Level", "Cashier Code",
                                 "Job Entry", "Tips Entry"}));
  // fields[2] is SS Num, fields[3] Key and fields[14] Job Entry.
  EXPECT_EQ(def->fields[2].type, TFieldType::Number);
  EXPECT_EQ(def->fields[3].type, TFieldType::Long);
  EXPECT_EQ(def->fields[14].type, TFieldType::Logical);
  // The indexes are the primary one on Number, then Cashier Code, then Name without case.
  ASSERT_EQ(def->indexes.size(), 3);
  EXPECT_TRUE(def->indexes[0].primary);
  EXPECT_EQ(def->indexes[0].fields, QStringList{"Number"});
  EXPECT_EQ(def->indexes[1].fields, QStringList{"Cashier Code"});
  EXPECT_EQ(def->indexes[2].fields, QStringList{"Name"});
  EXPECT_TRUE(def->indexes[2].caseInsensitive);
  EXPECT_EQ(prg->GetTableName(), "EcrPrgCrs3000Employee");
  EXPECT_EQ(prg->GetPrgCode(), 20);
  EXPECT_EQ(prg->GetDetailFormClass(), "TfrmEcrPrgCrs3000Employee");
}

namespace {
// Short helpers, so the expected records read as rows of integers and texts.
TDefValue I(qint64 v) { return TDefValue::Int(v); }
TDefValue T(const char* v) { return TDefValue::Text(QString::fromLatin1(v)); }

// The employee table's declaration as the table-definition library receives it, record for
// record: the table, 16 fields, the primary index, "Cashier Code" (id 14, no options) and
// "Name" (id 256, case-insensitive: 64). "Cashier Code" is a long field (267): its two bytes
// may hold the register's FF FF, 65535, more than a short field holds.
QList<TDefValues> EmployeeRecords() {
  // The table record's 16 and 3 match the counts of field and index records that follow.
  QList<TDefValues> records{{I(1), T("Default.EcrPrgCrs3000Employee.DB"), T(""), T("DBWINUS0"), I(16), I(3), I(0), I(0), I(0)},
                            {I(2), T("Number"), I(267), I(0), I(1), I(0)},
                            {I(2), T("Name"), I(257), I(0), I(12), I(0)},
                            {I(2), T("SS Num"), I(258), I(0), I(1), I(0)},
                            {I(2), T("Key"), I(267), I(0), I(1), I(0)}};
  // The eight job and rate fields share one declaration and keep the table's field order.
  for (const char* field : {"Job Code1", "Pay Rate1", "Job Code2", "Pay Rate2", "Job Code3", "Pay Rate3", "Job Code4", "Pay Rate4"})
    records.append({I(2), T(field), I(267), I(0), I(1), I(0)});
  records << TDefValues{I(2), T("Authority Level"), I(261), I(0), I(1), I(0)}
          << TDefValues{I(2), T("Cashier Code"), I(267), I(0), I(1), I(0)}
          << TDefValues{I(2), T("Job Entry"), I(270), I(0), I(1), I(0)}
          << TDefValues{I(2), T("Tips Entry"), I(270), I(0), I(1), I(0)}
          << TDefValues{I(3), T(""), T(""), T(""), T(""), I(1), I(-1), I(0), I(1), I(0), I(2048), I(6)}
          << TDefValues{I(3), T("Cashier Code"), T(""), T(""), T(""), I(14), I(-1), I(14), I(1), I(0), I(2048), I(0)}
          << TDefValues{I(3), T("Name"), T(""), T(""), T(""), I(2), I(-1), I(256), I(1), I(0), I(2048), I(64)};
  return records;
}

// Each record prints as one line of comma-joined values with texts quoted, so a text "1" and an
// integer 1 differ and a failure shows the record that differs.
QStringList Printed(const QList<TDefValues>& records) {
  QStringList lines;
  for (const TDefValues& record : records) {
    QStringList values;
    for (const TDefValue& v : record) values << (v.kind == TDefValue::Kind::Text ? QLatin1Char('"') + v.text + QLatin1Char('"') : QString::number(v.integer));
    lines << values.join(QLatin1String(", "));
  }
  return lines;
}
} // namespace

// Declare turns the table's description into the library's records, compared line by line through
// Printed.
TEST_F(Employee, TheTableIsDeclaredInTheRecordsOfTheEmployeeTable) {
  const std::optional<TTableDef> declared = prg->DescribeTable();
  ASSERT_TRUE(declared);
  EXPECT_EQ(Printed(TblScnRecords::Declare(*declared, QStringLiteral("Default.EcrPrgCrs3000Employee.DB"))),
            Printed(EmployeeRecords()));
}

// Read back, those records give the table itself: "Name" ignores case, "Cashier Code" not.
TEST_F(Employee, TheDeclarationsRecordsReadBackAsTheTable) {
  // Records are added in order, table record first, then fields and indexes; Result builds the
  // description, which must equal what DescribeTable gives.
  TDeclarationReader reader;
  for (const TDefValues& record : EmployeeRecords()) reader.Add(record);
  const TTableDef read = reader.Result();
  EXPECT_EQ(read, *prg->DescribeTable());
  ASSERT_EQ(read.indexes.size(), 3);
  EXPECT_TRUE(read.indexes[0].primary);
  EXPECT_FALSE(read.indexes[1].caseInsensitive);
  // FindIndex looks the index up by its name, here the Name index.
  EXPECT_TRUE(read.FindIndex(QStringLiteral("Name"))->caseInsensitive);
}
