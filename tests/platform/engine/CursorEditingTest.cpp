/*
 * Checks the editing cursor TTable against a People table that starts with Bea, Dan and Fay. It
 * covers where the cursor stands after posts, edits, cancels and deletes, which states refuse
 * changes, when events fire, how autoincrement ids are handed out and what another cursor on the
 * same table sees. The last test checks that the writing cursor's place matches a fresh cursor's
 * walk of the index. The fixture opens one cursor, people, after CreateThreePeople, and the
 * helpers F, Name and AppendPerson all act on that cursor's current record.
 */
#include "EngineFixture.h"

#include <random>

namespace {
class CursorEditing : public EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    CreateThreePeople();
    people = OpenTable(QStringLiteral("People"));
  }

  TField& F(const char* name) { return people->FieldByName(QLatin1String(name)); }
  QString Name() { return F("Name").AsString(); }

  // Leaves the cursor on the posted record, which the tests below rely on when they read Id or
  // RecNo right after it.
  void AppendPerson(const char* name, int age) {
    people->Append();
    F("Name").SetAsString(QLatin1String(name));
    F("Age").SetAsInteger(age);
    people->Post();
  }

  std::unique_ptr<TTable> people;
};
} // namespace

// RecNo is one-based: in Name order the table is Bea, Cal, Dan, Fay, so Cal is 2. Its Id is 4, the
// next after the three fixture rows.
TEST_F(CursorEditing, APostedRecordIsCurrentAtItsPlaceInTheIndex) {
  people->SetIndexName(QStringLiteral("Name"));
  AppendPerson("Cal", 50);
  EXPECT_EQ(Name(), QStringLiteral("Cal"));
  EXPECT_EQ(F("Id").AsInteger(), 4);
  EXPECT_EQ(people->RecNo(), 2); // Bea, Cal, Dan, Fay
  people->Next();
  EXPECT_EQ(Name(), QStringLiteral("Dan"));
}

// The other cursor edits Bea, and people's Edit must read that change afresh. Renaming Bea to Zoe
// moves her to the end (Dan, Fay, Zoe), so RecNo becomes 3 and First lands on Dan.
TEST_F(CursorEditing, EditReadsTheRecordAfreshAndAChangedKeyMovesIt) {
  people->SetIndexName(QStringLiteral("Name"));
  auto other = OpenTable(QStringLiteral("People"));
  other->Edit();
  other->FieldByName(QStringLiteral("City")).SetAsString(QStringLiteral("Bern"));
  other->Post();
  people->Edit(); // on Bea, changed by the other cursor
  EXPECT_EQ(F("City").AsString(), QStringLiteral("Bern"));
  F("Name").SetAsString(QStringLiteral("Zoe"));
  people->Post();
  EXPECT_EQ(people->RecNo(), 3);
  people->First();
  EXPECT_EQ(Name(), QStringLiteral("Dan"));
}

// Cancelling the insert returns the cursor to Fay with the count still 3. Cancelling the edit
// restores Age 25 in the buffer, and Refresh confirms that 99 was never written.
TEST_F(CursorEditing, CancelRestoresTheRecordAndThePlace) {
  people->Last();
  people->Insert();
  F("Name").SetAsString(QStringLiteral("Tmp"));
  people->Cancel();
  EXPECT_EQ(Name(), QStringLiteral("Fay"));
  EXPECT_EQ(people->RecordCount(), 3);
  people->Edit();
  F("Age").SetAsInteger(99);
  people->Cancel();
  EXPECT_EQ(F("Age").AsInteger(), 25);
  people->Refresh();
  EXPECT_EQ(F("Age").AsInteger(), 25);
}

// Deleting Dan moves the cursor to Fay; deleting Fay, the last, moves it to Bea. Deleting Bea
// empties the table: Bof and Eof both hold, fields read null, and a further Delete throws
// NoCurrentRecord.
TEST_F(CursorEditing, AfterADeleteTheCursorStandsOnTheFollowingRecord) {
  people->First();
  people->Next();
  people->Delete(); // Dan: Fay follows
  EXPECT_EQ(Name(), QStringLiteral("Fay"));
  people->Delete(); // the last: the new last
  EXPECT_EQ(Name(), QStringLiteral("Bea"));
  people->Delete(); // the only one: nothing
  EXPECT_TRUE(people->Bof() && people->Eof());
  EXPECT_TRUE(F("Name").IsNull());
  EXPECT_EQ(EngineErrorOf([&] { people->Delete(); }), EngineError::NoCurrentRecord);
}

TEST_F(CursorEditing, EditOnAnEmptyTableStartsANewRecord) {
  people->EmptyTable();
  people->Edit();
  EXPECT_EQ(people->State(), TDataSetState::Insert);
  F("Name").SetAsString(QStringLiteral("New"));
  people->Post();
  EXPECT_EQ(people->RecordCount(), 1);
}

// In Browse state, both a field assignment and a Post throw NotEditing, and Bea's record is left
// as it was.
TEST_F(CursorEditing, ChangesOutsideEditOrInsertAreRefused) {
  EXPECT_EQ(EngineErrorOf([&] { F("Name").SetAsString(QStringLiteral("x")); }), EngineError::NotEditing);
  EXPECT_EQ(EngineErrorOf([&] { people->Post(); }), EngineError::NotEditing);
  EXPECT_EQ(Name(), QStringLiteral("Bea"));
}

// Next posts the pending City edit, which is why First reads Kyiv. Close while appending drops the
// new record, so the count stays 3.
TEST_F(CursorEditing, AMovePostsAndACloseDropsTheUnpostedRecord) {
  people->Edit();
  F("City").SetAsString(QStringLiteral("Kyiv"));
  people->Next();
  people->First();
  EXPECT_EQ(F("City").AsString(), QStringLiteral("Kyiv"));
  people->Append();
  F("Name").SetAsString(QStringLiteral("Lost"));
  people->Close();
  people->Open();
  EXPECT_EQ(people->RecordCount(), 3);
}

// OnNewRecord's default City survives because AppendPerson sets only Name and Age. AfterPost sees
// 4 rows and AfterDelete sees 3. Once AfterPost is set to nullptr, Hal's post adds no entry, so
// the list ends with "new".
TEST_F(CursorEditing, EventsFollowPostsDeletesAndNewRecords) {
  QStringList seen;
  people->SetOnNewRecord([&](TTable& t) {
    seen << QStringLiteral("new");
    t.FieldByName(QStringLiteral("City")).SetAsString(QStringLiteral("Default"));
  });
  people->SetAfterPost([&](TTable& t) { seen << QStringLiteral("posted %1").arg(t.RecordCount()); });
  people->SetAfterDelete([&](TTable& t) { seen << QStringLiteral("deleted %1").arg(t.RecordCount()); });
  AppendPerson("Gil", 20);
  EXPECT_EQ(F("City").AsString(), QStringLiteral("Default"));
  people->Delete();
  people->SetAfterPost(nullptr);
  AppendPerson("Hal", 21);
  EXPECT_EQ(seen, (QStringList{"new", "posted 4", "deleted 3", "new"}));
}

// A new poll must never take the id of a removed one: its orphan rows would attach to it.
TEST_F(CursorEditing, AnAutoincrementValueIsNeverGivenTwice) {
  // Deleting the top id, 3, does not free it, so Ivy gets 4. After EmptyTable and a new connection
  // on the same folder, Jo still gets 5.
  people->Last();
  people->Delete(); // the top id, 3
  AppendPerson("Ivy", 33);
  EXPECT_EQ(F("Id").AsInteger(), 4);
  people->EmptyTable();
  people->Close();
  // The old connection is destroyed before the new one opens the same folder.
  db_.reset();
  db_ = std::make_unique<TDatabase>(QString(), Folder());
  db_->Open();
  people = OpenTable(QStringLiteral("People"));
  AppendPerson("Jo", 34);
  EXPECT_EQ(F("Id").AsInteger(), 5);
  people->Edit();
  // Setting Id during an edit is accepted by the field, but after Post and Refresh the stored Id
  // is still 5.
  F("Id").SetAsInteger(1); // the engine's value: a change does not stick
  people->Post();
  people->Refresh();
  EXPECT_EQ(F("Id").AsInteger(), 5);
}

// people deletes Dan while other still stands on Dan, then other appends Kim. Both cursors must
// then see Bea, Fay, Kim, with no Dan.
TEST_F(CursorEditing, AnotherCursorsChangesAreSeenAtTheNextMove) {
  auto other = OpenTable(QStringLiteral("People"));
  other->Next(); // Dan
  people->Next(); // Dan too
  people->Delete();
  other->Append();
  other->FieldByName(QStringLiteral("Name")).SetAsString(QStringLiteral("Kim"));
  other->Post();
  people->Refresh();
  EXPECT_EQ(people->RecordCount(), 3);
  other->First();
  QStringList names;
  for (; !other->Eof(); other->Next()) names << other->FieldByName(QStringLiteral("Name")).AsString();
  EXPECT_EQ(names, (QStringList{"Bea", "Fay", "Kim"}));
}

// 500 appends plus the 3 fixture rows make 503, and the last append stands at RecNo 503 in the
// unindexed order. Under AgeDesc each Age must be no more than the one before; previous starts at
// 1000, above any age used here.
TEST_F(CursorEditing, ManyAppendsThenAWalkSeeEveryRecordOnce) {
  for (int i = 0; i < 500; ++i) AppendPerson("Row", i % 100);
  EXPECT_EQ(people->RecordCount(), 503);
  EXPECT_EQ(people->RecNo(), 503);
  people->SetIndexName(QStringLiteral("AgeDesc"));
  int count = 0;
  int previous = 1000;
  for (people->First(); !people->Eof(); people->Next(), ++count) {
    EXPECT_LE(F("Age").AsInteger(), previous);
    previous = static_cast<int>(F("Age").AsInteger());
  }
  EXPECT_EQ(count, 503);
}

// The writing cursor keeps its ids in order without reading them again; a fresh cursor
// reads them from the file. After every change both must put the record at the same place.
TEST_F(CursorEditing, PostsKeepTheOrderExactlyAsTheIndexHasIt) {
  // The fixed seed makes every run repeat the same steps. The names include case variants, a
  // non-ASCII letter, an empty string and quotes, so the index has ties and unusual keys to order.
  std::mt19937 random(7);
  const QStringList names = {"ann", "Ann", "ANN", "bo", "Bo", "zed", "Zed", "m\u00fcller", "Muller", "", "a'b", "a\"b"};
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  // An empty index name is checked too, alongside the two named indexes.
  for (const char* index : {"Name", "AgeDesc", ""}) {
    people->SetIndexName(QLatin1String(index));
    auto fresh = OpenTable(QStringLiteral("People"));
    fresh->SetIndexName(QLatin1String(index));
    for (int i = 0; i < 120; ++i) {
      // Action values 0 to 5 append, 6 to 8 edit and 9 deletes; an empty table always appends,
      // since there is nothing to edit or delete.
      const int action = pick(10);
      if (action < 6 || people->IsEmpty()) {
        people->Append();
      } else if (action < 9) {
        // pick returns 0 to count minus 1, and SetRecNo is one-based, hence the plus one.
        people->SetRecNo(pick(people->RecordCount()) + 1);
        people->Edit();
      } else {
        people->SetRecNo(pick(people->RecordCount()) + 1);
        people->Delete();
      }
      // After a Delete the cursor is back in Browse, so only appends and edits are filled and
      // posted. Ages 0 to 4 give many ties under AgeDesc.
      if (people->State() != TDataSetState::Browse) {
        F("Name").SetAsString(names[pick(static_cast<int>(names.size()))]);
        F("Age").SetAsInteger(pick(5));
        people->Post();
      }
      // An empty table has no current record to place, so the check is skipped.
      if (people->IsEmpty()) continue;
      int expected = 0;
      // expected counts the fresh cursor's records from First up to and including the one whose Id
      // matches people's current record, giving its one-based place.
      for (fresh->First(); !fresh->Eof(); fresh->Next()) {
        ++expected;
        if (fresh->FieldByName(QStringLiteral("Id")).AsInteger() == F("Id").AsInteger()) break;
      }
      ASSERT_EQ(people->RecNo(), expected) << index << " step " << i;
    }
  }
}
