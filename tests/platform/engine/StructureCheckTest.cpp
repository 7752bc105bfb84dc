/*
 * Checks how StructureCheck compares a declared table definition with the one stored in the
 * database, naming each difference as one line of text. CheckOrCreate returns an empty string when
 * the table passes, and creates the table when it is missing. It changes a stored table in only
 * two ways: it appends declared fields missing at the end, and it widens Short fields that are
 * declared Long, keeping rows, indexes and row ids. Any other difference, alone or beside a
 * widening, comes back as a message, and the table is left as it was.
 */
#include "EngineFixture.h"

#include "platform/engine/StructureCheck.h"

using StructureChecking = EngineFixture;

TEST_F(StructureChecking, AMissingTableIsCreatedAndThenPasses) {
  // The second call finds the table it just created and must pass, so a created table matches the
  // definition it came from.
  EXPECT_EQ(StructureCheck::CheckOrCreate(Db(), AllPollsDef()), QString());
  EXPECT_TRUE(Db().TableExists(QStringLiteral("AllPolls")));
  EXPECT_EQ(StructureCheck::CheckOrCreate(Db(), AllPollsDef()), QString());
}

TEST_F(StructureChecking, EachDifferenceIsNamed) {
  struct Case {
    const char* what;
    std::function<void(TTableDef&)> change;
    QString difference;
  };
  // Each case changes one thing in the declared copy and expects exactly one line back. Fields are
  // counted from one, so a change to fields[2] is reported as field 3. Each line gives the stored
  // form after "is" and the declared form after "declared".
  const QList<Case> cases = {
      {"size", [](TTableDef& d) { d.fields[2].size = 20; },
       QStringLiteral("field 3 is \"Report Name\" Alpha 24, declared \"Report Name\" Alpha 20")},
      {"type", [](TTableDef& d) { d.fields[11].type = TFieldType::Short; },
       QStringLiteral("field 12 is \"Store Number\" Long Integer, declared \"Store Number\" Short")},
      {"name", [](TTableDef& d) { d.fields[1].name = QStringLiteral("Class"); },
       QStringLiteral("field 2 is \"EcrRptClass\" Alpha 32, declared \"Class\" Alpha 32")},
      {"fewer", [](TTableDef& d) { d.fields.removeLast(); },
       QStringLiteral("field 24 \"Misc Data 3\" Alpha 32 is not declared")},
      {"index fields", [](TTableDef& d) { d.indexes[4].fields = {QStringLiteral("Machine Id")}; },
       QStringLiteral("index \"Machine Id\" is \"Machine Id;Poll Date\" case-insensitive, declared \"Machine Id\" case-insensitive")},
      {"index option", [](TTableDef& d) { d.indexes[1].caseInsensitive = false; },
       QStringLiteral("index \"Report Name\" is \"Report Name\" case-insensitive, declared \"Report Name\"")},
      {"new index", [](TTableDef& d) { d.indexes.append({QStringLiteral("Z"), {QStringLiteral("ROM")}}); },
       QStringLiteral("index \"Z\" is missing")},
      {"no primary", [](TTableDef& d) { d.indexes.removeFirst(); }, QStringLiteral("the primary index is not declared")},
  };
  // The stored side stays the unchanged AllPollsDef. Removing the last declared field therefore
  // leaves stored field 24 undeclared, and dropping indexes[0] is reported as a missing primary
  // index.
  const TTableDef stored = AllPollsDef();
  for (const Case& c : cases) {
    TTableDef declared = AllPollsDef();
    c.change(declared);
    EXPECT_EQ(StructureCheck::Differences(declared, stored), QStringList{c.difference}) << c.what;
  }
}

TEST_F(StructureChecking, AMismatchIsReportedAndTheTableLeftAlone) {
  CreateFilled(PeopleDef(), {{QVariant(), QStringLiteral("Ann"), QStringLiteral("Oslo"), 30}});
  TTableDef declared = PeopleDef();
  // fields[1] is Name. A changed size is not among the changes CheckOrCreate makes, so the message
  // names field 2 and the single row remains.
  declared.fields[1].size = 10;
  const QString message = StructureCheck::CheckOrCreate(Db(), declared);
  EXPECT_TRUE(message.startsWith(QStringLiteral("Table People does not match its definition: field 2 is"))) << message.toStdString();
  EXPECT_EQ(OpenTable(QStringLiteral("People"))->RecordCount(), 1);
}

TEST_F(StructureChecking, DeclaredFieldsMissingAtTheEndAreAddedKeepingTheRows) {
  CreateFilled(PeopleDef(), {{QVariant(), QStringLiteral("Ann"), QStringLiteral("Oslo"), 30}});
  TTableDef declared = PeopleDef();
  // The new field comes after PeopleDef's four, so it is appended, the field count goes from 4 to
  // 5, and the existing row reads null there.
  declared.fields.append({QStringLiteral("Percent"), TFieldType::Number});
  EXPECT_EQ(StructureCheck::CheckOrCreate(Db(), declared), QString());
  auto people = OpenTable(QStringLiteral("People"));
  EXPECT_EQ(people->FieldCount(), 5);
  EXPECT_EQ(people->FieldByName(QStringLiteral("Name")).AsString(), QStringLiteral("Ann"));
  EXPECT_TRUE(people->FieldByName(QStringLiteral("Percent")).IsNull());
}

// A short field declared long (a number that must hold more than 32767) is widened in
// place: the table keeps its rows and indexes and then holds the larger values.
TEST_F(StructureChecking, AShortFieldDeclaredLongIsWidenedKeepingTheRows) {
  CreateFilled(PeopleDef(), {{QVariant(), QStringLiteral("Ann"), QStringLiteral("Oslo"), 30},
                             {QVariant(), QStringLiteral("Bob"), QStringLiteral("Rome"), 40}});
  TTableDef declared = PeopleDef();
  declared.fields[3].type = TFieldType::Long;
  EXPECT_EQ(StructureCheck::CheckOrCreate(Db(), declared), QString());
  const std::optional<TTableDef> stored = Db().ReadTableDef(QStringLiteral("People"));
  ASSERT_TRUE(stored);
  // After the widening the stored definition matches the declared one exactly, so a later check
  // passes.
  EXPECT_TRUE(StructureCheck::Differences(declared, *stored).isEmpty());
  auto people = OpenTable(QStringLiteral("People"));
  EXPECT_EQ(people->RecordCount(), 2);
  people->Last();
  EXPECT_EQ(people->FieldByName(QStringLiteral("Name")).AsString(), QStringLiteral("Bob"));
  people->Edit();
  // 65535 is beyond a Short's 32767, so reading it back unchanged shows the column itself was
  // widened.
  people->FieldByName(QStringLiteral("Age")).SetAsInteger(65535);
  people->Post();
  EXPECT_EQ(people->FieldByName(QStringLiteral("Age")).AsInteger(), 65535);
}

// A table without a record id keeps its rows' hidden ids across the widening, gaps and all.
TEST_F(StructureChecking, AWidenedTableWithoutARecordIdKeepsItsRowIds) {
  TTableDef plain = PeopleDef();
  // Without the Id field and the first index the table has no record id of its own, and with Id
  // gone, fields[2] below is Age.
  plain.fields.removeFirst();
  plain.indexes.removeFirst();
  CreateFilled(plain, {{QStringLiteral("Ann"), QStringLiteral("Oslo"), 30},
                       {QStringLiteral("Bob"), QStringLiteral("Rome"), 40},
                       {QStringLiteral("Cy"), QStringLiteral("Lima"), 50}});
  // Ann held row id 1, so the remaining rows hold 2 and 3, and the widening must keep that gap.
  Db().Exec(QStringLiteral("DELETE FROM \"People\" WHERE \"Name\" = 'Ann'"), {}, QString());
  TTableDef declared = plain;
  declared.fields[2].type = TFieldType::Long;
  ASSERT_EQ(StructureCheck::CheckOrCreate(Db(), declared), QString());
  QSqlQuery rows = Db().Exec(QStringLiteral("SELECT rowid, \"Name\" FROM \"People\" ORDER BY rowid"), {}, QString());
  QStringList seen;
  while (rows.next()) seen << rows.value(0).toString() + QLatin1Char(' ') + rows.value(1).toString();
  EXPECT_EQ(seen, QStringList({QStringLiteral("2 Bob"), QStringLiteral("3 Cy")}));
}

// Another change beside a widening is still reported, and the table left alone.
TEST_F(StructureChecking, AWideningBesideAnotherDifferenceIsReported) {
  CreateFilled(PeopleDef(), {{QVariant(), QStringLiteral("Ann"), QStringLiteral("Oslo"), 30}});
  TTableDef declared = PeopleDef();
  declared.fields[3].type = TFieldType::Long;
  // City's size differs as well, which blocks everything. Age must still be Short afterwards, so
  // no part of the widening is done.
  declared.fields[2].size = 10;
  EXPECT_FALSE(StructureCheck::CheckOrCreate(Db(), declared).isEmpty());
  EXPECT_EQ(Db().ReadTableDef(QStringLiteral("People"))->fields[3].type, TFieldType::Short);
}
