// A cursor that reads ahead takes its rows straight from the database library, where a
// cursor that reads each row alone goes through the SQL module. Both must give every
// field the same value of the same kind: nulls apart from 0 and "", money and large
// integers exact, texts beyond ASCII as they were stored; and a read-ahead cursor must
// show a change made in the middle of the batch it holds. A cursor also writes its new
// rows straight through the library, and they must be stored as the SQL module stores
// the same values; a select read through the library answers what the module answers.
#include "EngineFixture.h"

#include "platform/engine/DirectRowReader.h"
#include "platform/engine/DirectRowWriter.h"
#include "platform/engine/ReadAheadRows.h"
#include "platform/sys/Cp1252.h"

#include "platform/engine/FieldValue.h"
#include "platform/engine/SqlText.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <limits>

namespace {
const QString kTable = QStringLiteral("Kinds");

TTableDef KindsDef() {
  TTableDef def{kTable, {}, {}};
  def.fields = {{QStringLiteral("Id"), TFieldType::AutoInc},       {QStringLiteral("Alpha"), TFieldType::Alpha, 20},
                {QStringLiteral("Short"), TFieldType::Short},      {QStringLiteral("Long"), TFieldType::Long},
                {QStringLiteral("Money"), TFieldType::Money},      {QStringLiteral("Number"), TFieldType::Number},
                {QStringLiteral("Stamp"), TFieldType::DateTime},   {QStringLiteral("Logical"), TFieldType::Logical},
                {QStringLiteral("Memo"), TFieldType::Memo},        {QStringLiteral("Blob"), TFieldType::Blob},
                {QStringLiteral("Bytes"), TFieldType::Bytes, 4},   {QStringLiteral("Raw"), TFieldType::Alpha, 8}};
  def.fields.last().keepsEveryByte = true;
  def.indexes = {{QString(), {QStringLiteral("Id")}, true, true}};
  return def;
}

QList<QVariantList> KindsRows() {
  const QString cp1252 = Cp1252::Decode(QByteArray("Caf\xE9 \x80 \xBD \x9C", 9)); // é, €, ½, œ
  return {
      // Nulls in every field but the id.
      {},
      // Zeros and empties, which are not null.
      {QVariant(), QString(""), 0, 0, 0.0, 0.0, 0.0, false, QString(""), QByteArray(""), QByteArray(""), QString("")},
      {QVariant(), cp1252, -32768, Q_INT64_C(9007199254740993), 12345678.91, -0.1, 46000.75, true,
       cp1252 + QStringLiteral("\r\n\u4E2D"), QByteArray("\0\1\xFF", 3), QByteArray("\xFE\0", 2),
       QString::fromUtf16(u"a\0b", 3)},
      {QVariant(), QStringLiteral("PLAIN"), 32767, std::numeric_limits<qint64>::min() + 1, -99999999.99, 1e300, 1.5, true,
       QStringLiteral("memo"), QByteArray(1000, 'x'), QByteArray("abcd"), QStringLiteral("raw")},
  };
}

class DirectReadAhead : public EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    CreateFilled(KindsDef(), KindsRows());
    // A text the file holds as bytes that are no valid UTF-8.
    QSqlQuery(Db().Connection()).exec(QStringLiteral("UPDATE \"Kinds\" SET \"Memo\" = CAST(X'41C3' AS TEXT) WHERE rowid = 4"));
  }

  // Each field's value of every row as a cursor walks them, with its kind and nullness,
  // a line a field.
  static std::string Walk(TTable& cursor) {
    QStringList seen;
    for (cursor.First(); !cursor.Eof(); cursor.Next())
      for (int i = 0; i < cursor.FieldCount(); ++i) {
        const TField& field = cursor.Fields(i);
        const QVariant value = field.Value();
        seen << QStringLiteral("%1 %2 %3 %4 %5")
                    .arg(field.FieldName(), QLatin1String(value.typeName()), field.IsNull() ? QStringLiteral("null") : QString())
                    .arg(value.typeId() == QMetaType::QByteArray ? QString::fromLatin1(value.toByteArray().toHex())
                                                                 : value.toString())
                    .arg(field.AsString());
      }
    return seen.join(QLatin1Char('\n')).toStdString();
  }
};
} // namespace

TEST_F(DirectReadAhead, TheEnginesConnectionsAreReadDirectly) {
  EXPECT_NE(DirectRowReader::For(Db().Connection(), QStringLiteral("SELECT rowid FROM \"Kinds\" WHERE rowid IN (?)"),
                                 kTable),
            nullptr);
  EXPECT_EQ(DirectRowReader::For(QSqlDatabase(), QStringLiteral("SELECT 1"), kTable), nullptr);
}

TEST_F(DirectReadAhead, EveryKindOfValueReadsAsACursorReadingEachRowAloneReadsIt) {
  auto plain = OpenTable(kTable);
  auto ahead = OpenTable(kTable);
  ahead->SetReadAhead(true);
  const std::string expected = Walk(*plain);
  ASSERT_NE(expected.find("Id qlonglong  4 4\nAlpha QString  PLAIN PLAIN"), std::string::npos) << expected;
  EXPECT_EQ(Walk(*ahead), expected);
  EXPECT_EQ(Walk(*ahead), expected); // the batch read again into the values of the first
  // Ids with a gap between them are looked up one by one rather than read as a range.
  plain->SetRecNo(2);
  plain->Delete();
  const std::string withGap = Walk(*plain);
  ASSERT_EQ(withGap.find("Id qlonglong  2 2"), std::string::npos);
  EXPECT_EQ(Walk(*ahead), withGap);

}

TEST_F(DirectReadAhead, ValuesAreExactAndNullsStayApartFromZeroAndEmpty) {
  auto ahead = OpenTable(kTable);
  ahead->SetReadAhead(true);
  ahead->First();
  auto field = [&](const char* name) -> TField& { return ahead->FieldByName(QLatin1String(name)); };
  for (const char* name : {"Alpha", "Short", "Long", "Money", "Stamp", "Logical", "Memo", "Blob", "Bytes", "Raw"})
    EXPECT_TRUE(field(name).IsNull()) << name;
  EXPECT_EQ(field("Memo").AsBytes(), QByteArray());
  ahead->Next();
  for (const char* name : {"Alpha", "Short", "Long", "Money", "Logical", "Memo", "Raw"}) EXPECT_FALSE(field(name).IsNull()) << name;
  EXPECT_EQ(field("Alpha").Value(), QVariant(QString("")));
  EXPECT_EQ(field("Long").Value(), QVariant(qlonglong(0)));
  ahead->Next();
  EXPECT_EQ(field("Alpha").AsBytes(), QByteArray("Caf\xE9 \x80 \xBD \x9C", 9));
  EXPECT_EQ(field("Long").AsInteger(), Q_INT64_C(9007199254740993));
  EXPECT_EQ(field("Money").AsMoney(), Q_INT64_C(1234567891));
  EXPECT_EQ(field("Memo").AsString().right(3), QStringLiteral("\r\n\u4E2D"));
  EXPECT_EQ(field("Blob").AsBytes(), QByteArray("\0\1\xFF", 3));
  EXPECT_EQ(field("Raw").AsString(), QString::fromUtf16(u"a\0b", 3));
  ahead->Next();
  EXPECT_EQ(field("Long").AsInteger(), std::numeric_limits<qint64>::min() + 1);
  EXPECT_EQ(field("Money").AsMoney(), Q_INT64_C(-9999999999));
  EXPECT_EQ(field("Blob").AsBytes().size(), 1000);
}

TEST_F(DirectReadAhead, ACursorSeesChangesMadeInTheMiddleOfTheBatchItHolds) {
  Db().EmptyTable(kTable);
  auto ahead = OpenTable(kTable);
  for (int n = 1; n <= 20; ++n) {
    ahead->Append();
    ahead->FieldByName(QStringLiteral("Long")).SetAsInteger(n);
    ahead->Post();
  }
  ahead->SetReadAhead(true);
  auto other = OpenTable(kTable);
  TField& value = ahead->FieldByName(QStringLiteral("Long"));
  ahead->First();
  ahead->MoveBy(4); // the batch of all 20 rows is read
  ahead->Edit();
  value.SetAsInteger(500);
  ahead->Post();
  ahead->Next();
  EXPECT_EQ(value.AsInteger(), 6);
  ahead->Prior();
  EXPECT_EQ(value.AsInteger(), 500);
  // Row 10, read with the batch, changed by another cursor before this one gets there.
  other->SetRecNo(10);
  other->Edit();
  other->FieldByName(QStringLiteral("Long")).SetAsInteger(1000);
  other->Post();
  ahead->MoveBy(5);
  EXPECT_EQ(value.AsInteger(), 1000);
  ahead->Next();
  EXPECT_EQ(value.AsInteger(), 11);
}

TEST_F(DirectReadAhead, ATableGoneFromTheFileIsReportedAsMissing) {
  auto ahead = OpenTable(kTable);
  ahead->SetReadAhead(true);
  ASSERT_TRUE(QSqlQuery(Db().Connection()).exec(QStringLiteral("DROP TABLE \"Kinds\"")));
  EXPECT_EQ(EngineErrorOf([&] { ahead->Next(); }), EngineError::TableMissing);
  EXPECT_EQ(EngineErrorOf([&] { ahead->Refresh(); }), EngineError::TableMissing); // its ids read again
}

// The same values stored through the SQL module, field by field as a cursor binds them,
// into a twin table: both tables hold the same kinds and bytes.
TEST_F(DirectReadAhead, ACursorStoresItsRowsAsTheSqlModuleStoresThem) {
  TTableDef twin = KindsDef();
  twin.name = QStringLiteral("KindsModule");
  Db().CreateTable(twin);
  QStringList columns, marks;
  for (int i = 1; i < twin.fields.size(); ++i) {
    columns << SqlText::Quote(twin.fields[i].name);
    marks << QStringLiteral("?");
  }
  QSqlQuery insert(Db().Connection());
  ASSERT_TRUE(insert.prepare(QStringLiteral("INSERT INTO \"KindsModule\" (%1) VALUES (%2)")
                                 .arg(columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')))));
  for (const QVariantList& row : KindsRows()) {
    for (int i = 1; i < twin.fields.size(); ++i)
      insert.bindValue(i - 1, FieldValue::Stored(twin.fields[i], row.value(i)));
    ASSERT_TRUE(insert.exec()) << insert.lastError().text().toStdString();
  }
  QSqlQuery(Db().Connection()).exec(QStringLiteral("UPDATE \"KindsModule\" SET \"Memo\" = CAST(X'41C3' AS TEXT) WHERE rowid = 4"));
  const auto stored = [&](const QString& table) {
    QStringList kinds;
    for (const QString& column : columns) kinds << QStringLiteral("typeof(%1) || ' ' || hex(%1)").arg(column);
    QSqlQuery query(Db().Connection());
    EXPECT_TRUE(query.exec(QStringLiteral("SELECT %1 FROM \"%2\" ORDER BY rowid").arg(kinds.join(QLatin1Char(',')), table)));
    QStringList rows;
    while (query.next())
      for (int i = 0; i < columns.size(); ++i) rows << query.value(i).toString();
    return rows;
  };
  const QStringList direct = stored(kTable);
  ASSERT_EQ(direct.size(), 4 * columns.size());
  EXPECT_EQ(direct[0], QStringLiteral("null ")) << "a null stays null";
  EXPECT_EQ(direct[columns.size()], QStringLiteral("text ")) << "an empty text is no null";
  EXPECT_EQ(stored(QStringLiteral("KindsModule")), direct);
}

TEST_F(DirectReadAhead, ASelectReadThroughTheLibraryAnswersWhatTheSqlModuleAnswers) {
  const QString sql = QStringLiteral("SELECT * FROM \"Kinds\" ORDER BY rowid DESC");
  QStringList direct;
  ASSERT_TRUE(DirectRowReader::ReadRows(Db().Connection(), sql, kTable, [&](QVariant* values, int count) {
    for (int i = 0; i < count; ++i) direct << QStringLiteral("%1 %2").arg(QLatin1String(values[i].typeName()), values[i].toString());
  }));
  QStringList module;
  QSqlQuery query(Db().Connection());
  ASSERT_TRUE(query.exec(sql));
  while (query.next())
    for (int i = 0; i < query.record().count(); ++i)
      module << QStringLiteral("%1 %2").arg(QLatin1String(query.value(i).typeName()), query.value(i).toString());
  ASSERT_EQ(direct.size(), 4 * KindsDef().fields.size());
  EXPECT_EQ(direct, module);
  EXPECT_EQ(EngineErrorOf([&] { DirectRowReader::ReadRows(Db().Connection(), QStringLiteral("SELECT nothing"), kTable, {}); }),
            EngineError::SqlError);
}

TEST(ReadAheadRows, RowsFoundInAnyOrderAreTakenOnceEach) {
  ReadAheadRows rows;
  rows.Expect(2, {30, 10, 20, 40});
  for (qint64 id : {40, 20, 30}) { // answered out of order; 10 is gone
    QVariant* values = rows.Fill(id);
    ASSERT_NE(values, nullptr);
    values[0] = id;
    values[1] = QStringLiteral("row %1").arg(id);
  }
  EXPECT_EQ(rows.Fill(50), nullptr); // not asked for
  QVariantList taken;
  EXPECT_FALSE(rows.Take(10, taken));
  ASSERT_TRUE(rows.Take(20, taken));
  EXPECT_EQ(taken, QVariantList({qlonglong(20), QStringLiteral("row 20")}));
  EXPECT_FALSE(rows.Take(20, taken)); // taken already
  ASSERT_TRUE(rows.Take(30, taken));
  EXPECT_EQ(taken, QVariantList({qlonglong(30), QStringLiteral("row 30")}));
  ASSERT_TRUE(rows.Take(40, taken));
  EXPECT_EQ(taken[1], QStringLiteral("row 40"));
}

// A row given fewer values than the statement has marks stores the rest empty: a mark is
// never left holding a value of the row written before.
TEST_F(DirectReadAhead, AMarkNoValueReachesIsStoredEmptyNotAsTheRowBefore) {
  ASSERT_TRUE(QSqlQuery(Db().Connection()).exec(QStringLiteral("CREATE TABLE \"Pairs\" (\"A\" INTEGER, \"B\" TEXT)")));
  const auto writer = DirectRowWriter::For(Db().Connection(), QStringLiteral("INSERT INTO \"Pairs\" VALUES (?, ?)"),
                                           QStringLiteral("Pairs"));
  ASSERT_NE(writer, nullptr);
  writer->Insert({1, QStringLiteral("first")}, -1);
  writer->Insert({2}, -1);
  writer->Insert({3, QStringLiteral("skipped"), QStringLiteral("third")}, 1); // the value at 1 is left out
  QSqlQuery query(Db().Connection());
  ASSERT_TRUE(query.exec(QStringLiteral("SELECT \"A\", \"B\" FROM \"Pairs\" ORDER BY \"A\"")));
  QList<QVariantList> rows;
  while (query.next()) rows.append({query.value(0), query.value(1)});
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[0][1].toString(), QStringLiteral("first"));
  EXPECT_TRUE(rows[1][1].isNull()) << rows[1][1].toString().toStdString();
  EXPECT_EQ(rows[2][1].toString(), QStringLiteral("third"));
}
