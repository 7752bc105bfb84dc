/*
 * Checks how each field type stores and returns values: a "Values" table holds one field of every
 * type, with "Alpha" sized 5 and "Bytes" sized 4 so that truncation shows. Each test works through
 * one cursor that SetUp leaves on a freshly appended record. Reread posts, closes, reopens and
 * moves to the last record, so a value read afterwards comes from the file and not from the
 * cursor's buffer. One test instead checks the stored bytes directly with SQL on the posted
 * record's rowid.
 */
#include "EngineFixture.h"

#include <QBuffer>

namespace {
class FieldValues : public EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Starts with empty field and index lists; the fields are filled in on the next line.
    TTableDef def{QStringLiteral("Values"), {}, {}};
    def.fields = {{QStringLiteral("Alpha"), TFieldType::Alpha, 5},   {QStringLiteral("Short"), TFieldType::Short},
                  {QStringLiteral("Long"), TFieldType::Long},        {QStringLiteral("Money"), TFieldType::Money},
                  {QStringLiteral("Number"), TFieldType::Number},    {QStringLiteral("Date"), TFieldType::Date},
                  {QStringLiteral("Time"), TFieldType::Time},        {QStringLiteral("Stamp"), TFieldType::DateTime},
                  {QStringLiteral("Logical"), TFieldType::Logical},  {QStringLiteral("Memo"), TFieldType::Memo},
                  {QStringLiteral("Blob"), TFieldType::Blob},        {QStringLiteral("Bytes"), TFieldType::Bytes, 4}};
    Db().CreateTable(def);
    table = OpenTable(def.name);
    // Tests that set fields without calling Append themselves, such as the refused-values, dates
    // and blobs tests, write into this pending record.
    table->Append();
  }

  TField& F(const char* name) { return table->FieldByName(QLatin1String(name)); }

  // Posts, reopens and lands on the record again, so values come from the file.
  void Reread() {
    table->Post();
    table->Close();
    table->Open();
    // Last finds the posted record only because each test's newest row is the last one in the
    // table.
    table->Last();
  }

  std::unique_ptr<TTable> table;
};
} // namespace

TEST_F(FieldValues, MoneyReadsBackAsTheSameCents) {
  // Includes a negative amount and 99999999999, which does not fit in 32 bits; each value gets a
  // record of its own.
  const QList<qint64> cents = {0, 1, 10, 1234, -1999, 33, 99999999999, 7, 1001};
  for (qint64 c : cents) {
    table->Append();
    F("Money").SetAsMoney(c);
    Reread();
    EXPECT_EQ(F("Money").AsMoney(), c);
  }
  // Edits the record just reread: "12.34" is parsed as 1234 cents, then comes back as the same
  // text and as 12.34.
  table->Edit();
  F("Money").SetAsString(QStringLiteral("12.34"));
  Reread();
  EXPECT_EQ(F("Money").AsMoney(), 1234);
  EXPECT_EQ(F("Money").AsString(), QStringLiteral("12.34"));
  EXPECT_DOUBLE_EQ(F("Money").AsFloat(), 12.34);
}

TEST_F(FieldValues, TextsAreStoredAndReadAsEachTypeHasThem) {
  struct Case {
    const char* field;
    QString in;
    QString out;
  };
  // "Alpha" keeps its first 5 characters, "Long" takes 9876543210 (above 32 bits), "Logical" reads
  // "yes" back as "True", and an empty text on "Short" comes back empty.
  const QList<Case> cases = {
      {"Alpha", QStringLiteral("Longer than five"), QStringLiteral("Longe")},
      {"Short", QStringLiteral("-32768"), QStringLiteral("-32768")},
      {"Long", QStringLiteral("9876543210"), QStringLiteral("9876543210")},
      {"Number", QStringLiteral("0.1"), QStringLiteral("0.1")},
      {"Date", QStringLiteral("12/8/2026"), QStringLiteral("12/8/2026")},
      {"Time", QStringLiteral("11:05:12 PM"), QStringLiteral("11:05:12 PM")},
      {"Stamp", QStringLiteral("1/2/2000 6:00:00 AM"), QStringLiteral("1/2/2000 6:00:00 AM")},
      {"Logical", QStringLiteral("yes"), QStringLiteral("True")},
      {"Memo", QStringLiteral("line 1\r\nline \"2\""), QStringLiteral("line 1\r\nline \"2\"")},
      {"Short", QString(), QString()},
  };
  for (const Case& c : cases) {
    table->Append();
    table->FieldByName(QLatin1String(c.field)).SetAsString(c.in);
    Reread();
    EXPECT_EQ(table->FieldByName(QLatin1String(c.field)).AsString(), c.out) << c.field;
  }
}

TEST_F(FieldValues, ValuesOutsideTheTypeAreRefusedNamingTheField) {
  struct Case {
    const char* field;
    QVariant value;
    int code;
  };
  // "Short" takes -32768 through 32767, so 32768 and -40000 fall outside it; neither call is
  // posted.
  const QList<Case> cases = {
      {"Short", 32768, EngineError::ValueOutOfRange},
      {"Short", -40000, EngineError::ValueOutOfRange},
      {"Long", QStringLiteral("12x"), EngineError::InvalidValue},
      {"Date", QStringLiteral("31/31/2026"), EngineError::InvalidValue},
      {"Logical", QStringLiteral("maybe"), EngineError::InvalidValue},
      {"Number", std::numeric_limits<double>::infinity(), EngineError::ValueOutOfRange},
  };
  for (const Case& c : cases) {
    try {
      table->FieldByName(QLatin1String(c.field)).SetValue(c.value);
      // Reached only when SetValue did not throw; the error must carry the expected code and also
      // name the field in its message.
      ADD_FAILURE() << c.field << " took " << c.value.toString().toStdString();
    } catch (const EDBEngineError& e) {
      EXPECT_EQ(e.ErrorCode(), c.code) << c.field;
      EXPECT_TRUE(e.Message().contains(QLatin1String(c.field))) << e.Message().toStdString();
    }
  }
}

TEST_F(FieldValues, DatesKeepTheirDayNumbersAndParts) {
  const TDateTime stamp = TDateTime::FromQDateTime(QDateTime(QDate(2026, 12, 8), QTime(23, 5, 12)));
  F("Date").SetAsDateTime(stamp);
  F("Time").SetAsDateTime(stamp);
  F("Stamp").SetAsDateTime(stamp);
  F("Logical").SetAsBoolean(true);
  Reread();
  EXPECT_EQ(F("Date").AsDateTime().Date(), QDate(2026, 12, 8));
  // A date field's float is its day number, the same one that the date part of the stamp gives.
  EXPECT_EQ(F("Date").AsFloat(), stamp.DatePart().Days());
  EXPECT_EQ(F("Time").AsDateTime().Time(), QTime(23, 5, 12));
  EXPECT_EQ(F("Stamp").AsDateTime(), stamp);
  EXPECT_EQ(F("Logical").Value(), QVariant(true));
}

TEST_F(FieldValues, BlobsGoToAndComeFromStreamsByteForByte) {
  QByteArray bytes;
  // Every byte value from 0 to 255 once, so any change to any byte, zero included, shows in the
  // comparison.
  for (int i = 0; i < 256; ++i) bytes.append(static_cast<char>(i));
  QBuffer in(&bytes);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  F("Blob").LoadFromStream(in);
  // Five bytes go into a four-byte field, so only the first four come back.
  F("Bytes").SetAsBytes(QByteArrayLiteral("\x01\x02\x03\x04\x05"));
  // Raw byte 0xE9 is stored as given; it reads back as the text "café" and as the unchanged bytes.
  F("Memo").SetAsBytes(QByteArray("caf\xe9"));
  Reread();
  QByteArray outBytes;
  QBuffer out(&outBytes);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  F("Blob").SaveToStream(out);
  EXPECT_EQ(outBytes, bytes);
  EXPECT_EQ(F("Bytes").AsBytes(), QByteArrayLiteral("\x01\x02\x03\x04"));
  EXPECT_EQ(F("Memo").AsString(), QStringLiteral("caf\u00e9"));
  EXPECT_EQ(F("Memo").AsBytes(), QByteArray("caf\xe9"));
}

TEST_F(FieldValues, AnAlphaTextEndsAtItsFirstZeroCharacter) {
  for (const QString& in : {QStringLiteral("AB"), QString(QStringLiteral("AB")) + QChar(0) + QStringLiteral("CD"),
                            QString(QChar(0)) + QStringLiteral("XY")}) {
    table->Append();
    F("Alpha").SetAsString(in);
    Reread();
    // The expected text is everything before the first zero character; "\0XY" therefore reads back
    // empty.
    EXPECT_EQ(F("Alpha").AsString(), in.left(in.indexOf(QChar(0)) < 0 ? in.size() : in.indexOf(QChar(0))));
    EXPECT_FALSE(F("Alpha").AsString().contains(QChar(0)));
  }
}

// A text is written as its UTF-8 bytes whatever way it is bound: plain ASCII, empty,
// accented, and longer than a short text.
TEST_F(FieldValues, TextsAreWrittenToTheFileAsTheirUtf8Bytes) {
  struct Case {
    QString in;
    QByteArray hex;
  };
  // SQL hex() gives uppercase digits; the empty text is still expected to be stored with type
  // "text", not NULL.
  const QList<Case> cases = {
      {QStringLiteral("PLU 7"), QByteArrayLiteral("504C552037")},
      {QStringLiteral(""), QByteArray()},
      {QStringLiteral("caf\u00e9 \u20ac"), QByteArrayLiteral("636166C3A920E282AC")},
      {QString(300, QLatin1Char('x')), QByteArray(300, 'x').toHex().toUpper()},
  };
  for (const Case& c : cases) {
    table->Append();
    F("Memo").SetAsString(c.in);
    table->Post();
    // The posted record's id serves as the rowid, so the query reads exactly the row that was just
    // written, without rereading it.
    QSqlQuery query = Db().Exec(QStringLiteral("SELECT typeof(\"Memo\"), hex(\"Memo\") FROM \"Values\" WHERE rowid = ?"),
                                {*table->RecordId()}, QString());
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toString(), QStringLiteral("text")) << c.in.left(10).toStdString();
    EXPECT_EQ(query.value(1).toString().toLatin1(), c.hex) << c.in.left(10).toStdString();
  }
}
