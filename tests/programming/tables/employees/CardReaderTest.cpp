// The card reader's one record: 100 bytes, or 350 with the 25 media-type entries of the
// later ROMs, over one table of 234 fields.
#include "TablesFixture.h"

#include "model/ERecMismatch.h"
#include "programming/tables/employees/tEcrPrgCrs3000CrdRdr.h"
#include "programming/tables/employees/tEcrPrgCrs3000CrdRdrV224.h"

namespace {
// Each test gets both classes afresh: short_ works on the 100-byte record and long_ on the
// 350-byte one, over the same fields, so a test picks the record size by the object it passes.
class CardReader : public TablesFixture {
protected:
  std::unique_ptr<tEcrPrgCrs3000CrdRdr> short_ = tEcrFnct::New<tEcrPrgCrs3000CrdRdr>(nullptr);
  std::unique_ptr<tEcrPrgCrs3000CrdRdrV224> long_ = tEcrFnct::New<tEcrPrgCrs3000CrdRdrV224>(nullptr);

  // An all-zero record of the given size, which each receiving test patches only at the offsets it
  // checks.
  static QByteArray Zeros(int size) { return QByteArray(size, '\0'); }
  // The one row, with these fields changed.
  void Set(tEcrPrg& prg, const QVariantMap& values) {
    // Only the first row is edited, the card reader's table holding one row; the edit is posted
    // before the table is closed, so a following Send encodes the changed values.
    TTable& table = prg.OpenTable();
    table.First();
    table.Edit();
    for (auto it = values.cbegin(); it != values.cend(); ++it) table.FieldByName(it.key()).SetValue(it.value());
    table.Post();
    prg.CloseTable();
  }
  // The texts come from tEcrPrgCrs3000CrdRdr alone and serve rows of both classes, whose field
  // lists are equal.
  QString Shown(const char* field, const QVariant& value) const {
    return tEcrPrgCrs3000CrdRdr::Texts(QLatin1String(field)).TextOf(value);
  }
};
} // namespace

// 0x09 is 0x01 plus 0x08: with the 0x11 (Enabled plus UC2Frmt) of the blank-padding test this puts
// Enabled at 0x01, UC2Frmt at 0x10 and SignOn's "Enter Code" at 0x08, while the swipe flags stay
// clear.
TEST_F(CardReader, FlagByte9IsTheReaderOnAndSignOnByCode) {
  QByteArray record = Zeros(100);
  record[0] = 0x09;
  Receive(*short_, {record});
  const QVariantMap row = RowsOf(*short_).value(0);
  EXPECT_EQ(Shown("Enabled", row["Enabled"]), "Enabled");
  EXPECT_EQ(Shown("SignOn", row["SignOn"]), "Enter Code");
  for (const char* off : {"CCSwipe", "UCSwipe", "UC2Frmt"}) EXPECT_EQ(Shown(off, row[off]), "Disabled") << off;
}

TEST_F(CardReader, EachCardDecodesFromItsBytes) {
  QByteArray record = Zeros(100);
  // Each card takes 16 bytes: a flag byte, five column bytes and a ten-character id; the second
  // universal card at byte 83 has one byte more, its function column, and ends at byte 99, the
  // record's last.
  record.replace(1, 16, Hex("05 01 02 03 04 05") + "EMPLOYEE01");
  record.replace(17, 16, Hex("02 11 12 13 14 15") + "UNIVERSAL1");
  record.replace(83, 17, Hex("09 21 22 23 24 25") + "UNIVERSAL2" + Hex("07"));
  Receive(*short_, {record});
  const QVariantMap row = RowsOf(*short_).value(0);
  EXPECT_EQ(Shown("EcTrack", row["EcTrack"]), "Track1");
  EXPECT_EQ(Shown("EcIdChecked", row["EcIdChecked"]), "No");
  EXPECT_EQ(Shown("EcDateChecked", row["EcDateChecked"]), "Yes");
  // Column bytes are read as two decimal digits: 0x01 and 0x05 give columns 1 and 5, 0x14 gives 14
  // digits and 0x21 column 21.
  EXPECT_EQ(row["EcIdCol"].toInt(), 1);
  EXPECT_EQ(row["EcDateCol"].toInt(), 5);
  EXPECT_EQ(row["EcId"].toString(), "EMPLOYEE01");
  EXPECT_EQ(Shown("Uc1Track", row["Uc1Track"]), "Track2");
  EXPECT_TRUE(row["Uc1IdChecked"].toBool());
  EXPECT_EQ(row["Uc1NumDigits"].toInt(), 14);
  EXPECT_EQ(row["Uc1Id"].toString(), "UNIVERSAL1");
  EXPECT_TRUE(row["Uc2Track"].toBool());
  EXPECT_TRUE(row["Uc2PassNumber"].toBool());
  EXPECT_FALSE(row["Uc2IdChecked"].toBool());
  EXPECT_EQ(row["Uc2IdCol"].toInt(), 21);
  EXPECT_EQ(row["Uc2Id"].toString(), "UNIVERSAL2");
  EXPECT_EQ(row["Uc2FuncCol"].toInt(), 7);
}

TEST_F(CardReader, TheMacroNumbersAreBytes33To82) {
  Set(*short_, {{"Uc1Macro01", 1}, {"Uc1Macro50", 12}, {"Macro Table 50", 77}});
  const QList<QByteArray> blocks = Send(*short_);
  ASSERT_EQ(blocks.size(), 1);
  // 102 is the 100-byte record behind two leading bytes, which mid(2) strips.
  ASSERT_EQ(blocks[0].size(), 102);
  const QByteArray record = blocks[0].mid(2);
  // Uc1Macro01 to Uc1Macro50 fill bytes 33 to 82, one byte each written as two decimal digits, so
  // 12 goes out as 0x12.
  EXPECT_EQ(record[33], '\x01');
  EXPECT_EQ(record[82], '\x12');
  // The 48 macros between the first and the last were left zero and go out as zeros.
  EXPECT_EQ(record.mid(34, 48), Zeros(48));
  EXPECT_EQ(record[83], '\0') << "the local macro tables are not sent";
}

TEST_F(CardReader, AShortCardIdIsSentWithBlanks) {
  Set(*short_, {{"EcId", "ABCD"}, {"Enabled", true}, {"UC2Frmt", true}, {"Uc1DateChecked", true}});
  const QByteArray record = Send(*short_).value(0).mid(2);
  // "ABCD" fills the ten-character id with six blanks after it, at bytes 7 to 16, behind the six
  // bytes that start the employee card.
  EXPECT_EQ(record.mid(7, 10), QByteArray("ABCD      "));
  // 0x11 is Enabled 0x01 plus UC2Frmt 0x10; byte 17, the first universal card's flag byte, carries
  // Uc1DateChecked as 0x04.
  EXPECT_EQ(record[0], '\x11');
  EXPECT_EQ(record[17], '\x04');
}

// Media entries take 10 bytes each from byte 100: type, four-character from, four-character to and
// the length in decimal digits, so entry 25 starts at 100 + 24 × 10 = 340 and a length of 16 goes
// out as 0x16.
TEST_F(CardReader, The350ByteRecordCarriesMediaEntry25AtBytes340To349) {
  Set(*long_, {{"MediaType25", 7}, {"MediaFrom25", "1234"}, {"MediaTo25", "5678"}, {"MediaLen25", 16},
               {"MediaType01", 3}});
  const QList<QByteArray> blocks = Send(*long_);
  ASSERT_EQ(blocks.size(), 1);
  // 352 is the 350-byte record behind its two leading bytes.
  ASSERT_EQ(blocks[0].size(), 352);
  const QByteArray record = blocks[0].mid(2);
  EXPECT_EQ(record.mid(340, 10), Hex("07") + "1234" + "5678" + Hex("16"));
  EXPECT_EQ(record[100], '\x03');
}

TEST_F(CardReader, The100ByteRecordNeitherSendsNorReceivesTheMedia) {
  Set(*short_, {{"MediaType01", 3}, {"MediaFrom01", "1111"}});
  // The media fields set on short_ change nothing in its send: still 2 + 100 bytes.
  EXPECT_EQ(Send(*short_).value(0).size(), 102);
  Receive(*short_, {Zeros(100)});
  const QVariantMap row = RowsOf(*short_).value(0);
  // A 100-byte record has no media bytes, so those fields come back null rather than zero.
  EXPECT_TRUE(row["MediaType01"].isNull());
  EXPECT_TRUE(row["MediaFrom01"].isNull());

  QByteArray record = Zeros(350);
  record.replace(100, 10, Hex("04") + "0001" + "0099" + Hex("12"));
  Receive(*long_, {record});
  const QVariantMap full = RowsOf(*long_).value(0);
  EXPECT_EQ(full["MediaType01"].toInt(), 4);
  EXPECT_EQ(full["MediaFrom01"].toString(), "0001");
  EXPECT_EQ(full["MediaTo01"].toString(), "0099");
  // 0x12 at byte 109 reads back as 12, the length's two decimal digits.
  EXPECT_EQ(full["MediaLen01"].toInt(), 12);
}

// No record is received here: the one row is already there, its text fields showing '0's and its
// flags and numbers zero, as if read from a record of zeros.
TEST_F(CardReader, ANewTableHasOneRowReadFromZeros) {
  // QList::value gives an empty map when there is no row, so this line cannot fail before the size
  // is asserted.
  const QVariantMap row = RowsOf(*long_).value(0);
  ASSERT_EQ(RowsOf(*long_).size(), 1);
  EXPECT_EQ(row["EcId"].toString(), "0000000000");
  EXPECT_EQ(row["Uc2Id"].toString(), "0000000000");
  EXPECT_EQ(row["MediaFrom25"].toString(), "0000");
  EXPECT_FALSE(row["Enabled"].toBool());
  EXPECT_EQ(row["Uc1Macro50"].toInt(), 0);
}

// Each class refuses a record of the other's size with ERecMismatch, whose message names both
// sizes with two spaces before "expecting"; a Receive that returns normally adds a failure.
TEST_F(CardReader, ARecordOfTheOtherSizeIsAMismatch) {
  const struct {
    tEcrPrg* prg;
    int size;
    const char* message;
  } cases[] = {{short_.get(), 350, "Block Size Mismatch, got: 350  expecting: 100"},
               {long_.get(), 100, "Block Size Mismatch, got: 100  expecting: 350"}};
  for (const auto& c : cases) {
    try {
      Receive(*c.prg, {Zeros(c.size)});
      ADD_FAILURE() << "no mismatch for " << c.size;
    } catch (const ERecMismatch& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}

// Fields 1 to 23 are the flags and first two cards, 24 to 73 the fifty Uc1Macro numbers, 74 to 123
// the fifty local macro tables, 124 to 134 the second universal card and 135 to 234 the 25 media
// entries of four fields each.
TEST_F(CardReader, BothClassesKeepOneTableOf234Fields) {
  EXPECT_EQ(short_->GetTableName(), "tEcrPrgCrs3000CrdRdr");
  EXPECT_EQ(long_->GetTableName(), "tEcrPrgCrs3000CrdRdr");
  EXPECT_EQ(long_->GetPrgCode(), 33);
  EXPECT_EQ(long_->GetMaintFormClass(), "TFrmEcrPrgCrs3000CardReader");
  const std::optional<TTableDef> def = long_->DescribeTable();
  ASSERT_TRUE(def);
  ASSERT_EQ(def->fields.size(), 234);
  // The two classes differ in record size only, not in their fields.
  EXPECT_EQ(def->fields, short_->DescribeTable()->fields);
  EXPECT_TRUE(def->indexes.isEmpty());
  const struct {
    int number;
    const char* name;
    TFieldType type;
    int size;
  } spots[] = {{1, "Enabled", TFieldType::Logical, 0},    {6, "EcId", TFieldType::Alpha, 10},
               {7, "EcTrack", TFieldType::Logical, 0},    {14, "EcDateCol", TFieldType::Short, 0},
               {24, "Uc1Macro01", TFieldType::Short, 0},  {74, "Macro Table 01", TFieldType::Short, 0},
               {124, "Uc2Id", TFieldType::Alpha, 10},     {128, "Uc2PassNumber", TFieldType::Logical, 0},
               {134, "Uc2FuncCol", TFieldType::Short, 0}, {135, "MediaType01", TFieldType::Short, 0},
               {136, "MediaFrom01", TFieldType::Alpha, 4}, {234, "MediaLen25", TFieldType::Short, 0}};
  for (const auto& s : spots) {
    // The numbers are 1-based; a size is checked only where one is given, for the alpha fields.
    const TFieldDef& field = def->fields[s.number - 1];
    EXPECT_EQ(field.name, s.name) << s.number;
    EXPECT_EQ(field.type, s.type) << s.name;
    if (s.size) {
      EXPECT_EQ(field.size, s.size) << s.name;
    }
  }
}
