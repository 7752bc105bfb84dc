// A cursor whose list of records another cursor has made out of date: it finds, edits,
// deletes and answers IsEmpty without reading the list first, and must still act on the
// table as it now is.
#include "EngineFixture.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace {
class StaleCursor : public EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    CreateThreePeople();
    people = OpenTable(QStringLiteral("People"));
    people->SetIndexName(QStringLiteral("Name"));
    other = OpenTable(QStringLiteral("People"));
  }

  QString Name() { return people->FieldByName(QStringLiteral("Name")).AsString(); }

  void Add(TTable& cursor, const char* name) {
    cursor.Append();
    cursor.FieldByName(QStringLiteral("Name")).SetAsString(QLatin1String(name));
    cursor.Post();
  }

  void Remove(const char* name) {
    other->SetIndexName(QStringLiteral("Name"));
    ASSERT_TRUE(other->FindKey({QLatin1String(name)}));
    other->Delete();
  }

  QStringList Walk() {
    QStringList names;
    for (people->First(); !people->Eof(); people->Next()) names << Name();
    return names;
  }

  std::unique_ptr<TTable> people;
  std::unique_ptr<TTable> other;
};
} // namespace

TEST_F(StaleCursor, AFoundRecordHasItsPlaceAmongRecordsAddedMeanwhile) {
  Add(*other, "Cal");
  Add(*other, "Eli");
  ASSERT_TRUE(people->FindKey({QStringLiteral("dan")}));
  EXPECT_EQ(Name(), QStringLiteral("Dan"));
  EXPECT_EQ(people->RecNo(), 3);
  people->Next();
  EXPECT_EQ(Name(), QStringLiteral("Eli"));
  people->Prior();
  people->Prior();
  EXPECT_EQ(Name(), QStringLiteral("Cal"));
  EXPECT_FALSE(people->Bof());
}

TEST_F(StaleCursor, EditAndDeleteAfterAFindActOnTheTableAsItNowIs) {
  Add(*other, "Eli");
  ASSERT_TRUE(people->FindKey({QStringLiteral("Dan")}));
  people->Edit();
  people->FieldByName(QStringLiteral("Name")).SetAsString(QStringLiteral("Abe"));
  people->Post();
  EXPECT_EQ(Walk(), (QStringList{"Abe", "Bea", "Eli", "Fay"}));

  Add(*other, "Gus");
  ASSERT_TRUE(people->FindKey({QStringLiteral("Eli")}));
  people->Delete();
  EXPECT_EQ(Name(), QStringLiteral("Fay")); // the record that followed it
  EXPECT_EQ(Walk(), (QStringList{"Abe", "Bea", "Fay", "Gus"}));
}

// Edit on a record another cursor deleted moves on, as after a move, to the record that
// took its place, even when the cursor found it without reading the list.
TEST_F(StaleCursor, EditOfARecordDeletedMeanwhileTakesTheOneInItsPlace) {
  Add(*other, "Eli");
  ASSERT_TRUE(people->FindKey({QStringLiteral("Dan")}));
  Remove("Dan");
  people->Edit();
  EXPECT_EQ(Name(), QStringLiteral("Eli"));
  people->Cancel();
  ASSERT_TRUE(people->FindKey({QStringLiteral("Fay")}));
  Remove("Fay");
  people->Edit();
  EXPECT_EQ(Name(), QStringLiteral("Eli")); // the last one, when nothing followed
  people->Cancel();
  EXPECT_FALSE(people->FindKey({QStringLiteral("Dan")}));
}

TEST_F(StaleCursor, IsEmptyFollowsEveryCursorsWrites) {
  struct Step {
    const char* what;
    std::function<void()> act;
    bool empty;
  };
  const QList<Step> steps = {
      {"another cursor empties it", [&] { Remove("Bea"); Remove("Dan"); Remove("Fay"); }, true},
      {"another cursor adds one", [&] { Add(*other, "Ida"); }, false},
      {"SQL empties it", [&] { Db().EmptyTable(QStringLiteral("People")); }, true},
      {"a rollback takes back this cursor's record",
       [&] {
         Db().StartTransaction();
         Add(*people, "Kay");
         Db().Rollback();
       },
       true},
      {"this cursor adds one, not yet placed", [&] { Add(*people, "Joe"); }, false},
      {"a range that holds nothing", [&] { people->SetRange({QStringLiteral("A")}, {QStringLiteral("B")}); }, true},
      {"another cursor adds into the range", [&] { Add(*other, "Amy"); }, false},
  };
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(people->IsEmpty(), step.empty) << step.what;
    EXPECT_EQ(people->RecordCount() == 0, step.empty) << step.what;
  }
}

TEST_F(StaleCursor, ASearchKeptPreparedTakesEachCallsValuesAndRange) {
  const QStringList names = {"Fay", "Bea", "Dan"};
  for (const QString& name : names) {
    ASSERT_TRUE(people->FindKey({name}));
    EXPECT_EQ(Name(), name);
  }
  people->SetRange({QStringLiteral("C")}, {QStringLiteral("E")});
  EXPECT_FALSE(people->FindKey({QStringLiteral("Bea")}));
  EXPECT_TRUE(people->FindKey({QStringLiteral("Dan")}));
  people->CancelRange();
  EXPECT_TRUE(people->FindKey({QStringLiteral("Bea")}));
}

// Another program writes the file through a connection of its own, of which no cursor of
// this one hears: a record it added is found all the same, by key, by value and nearest.
TEST_F(StaleCursor, ARecordAnotherProgramAddedMeanwhileIsFound) {
  EXPECT_EQ(Walk(), (QStringList{"Bea", "Dan", "Fay"}));
  {
    QSqlDatabase program = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("another program"));
    program.setDatabaseName(Db().FilePath());
    ASSERT_TRUE(program.open());
    QSqlQuery insert(program);
    ASSERT_TRUE(insert.exec(QStringLiteral("INSERT INTO \"People\" (\"Name\", \"City\", \"Age\") VALUES ('Eli', 'Kiev', 35)")));
    insert.finish();
    program.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("another program"));
  ASSERT_TRUE(people->FindKey({QStringLiteral("Eli")}));
  EXPECT_EQ(Name(), QStringLiteral("Eli"));
  people->First();
  ASSERT_TRUE(people->Locate({QStringLiteral("City")}, {QStringLiteral("Kiev")}, {}));
  EXPECT_EQ(Name(), QStringLiteral("Eli"));
  people->First();
  people->FindNearest({QStringLiteral("Ea")});
  EXPECT_EQ(Name(), QStringLiteral("Eli"));
  EXPECT_EQ(Walk(), (QStringList{"Bea", "Dan", "Eli", "Fay"}));
}
