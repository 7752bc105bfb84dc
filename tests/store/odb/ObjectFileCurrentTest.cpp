// The current object an object file is given: it is held as its stream form until asked
// for, and must store exactly what the object was when given, or what a caller changed
// through GetCurrent since.
#include "OdbTestSupport.h"

#include "store/odb/OdbErrors.h"

using ObjectFileCurrentTest = OdbFixture;

TEST_F(ObjectFileCurrentTest, AnObjectIsStoredAsItWasWhenGiven) {
  auto db = OpenDatabase();
  auto file = OpenFile(*db);
  TOdbTestItem item(QStringLiteral("A"), 1, QStringLiteral("before"));
  file->SetCurrent(&item);
  item.id = QStringLiteral("Z");
  item.text = QStringLiteral("after");
  file->Insert();
  EXPECT_FALSE(FindId(*file, QStringLiteral("Z")));
  ASSERT_TRUE(FindId(*file, QStringLiteral("A")));
  EXPECT_EQ(Current(*file).text, QStringLiteral("before"));

  item = TOdbTestItem(QStringLiteral("A"), 2, QStringLiteral("second"));
  file->SetCurrent(&item);
  item.text = QStringLiteral("third");
  file->Update();
  file->Update(); // the same bytes again, not a copy of a copy
  ASSERT_TRUE(FindId(*file, QStringLiteral("A")));
  EXPECT_EQ(Current(*file).text, QStringLiteral("second"));
  EXPECT_EQ(Current(*file).number, 2);
}

TEST_F(ObjectFileCurrentTest, ChangesMadeThroughGetCurrentAreWhatIsStored) {
  auto db = OpenDatabase();
  auto file = OpenFile(*db);
  const TOdbTestItem item(QStringLiteral("A"), 1, QStringLiteral("given"));
  file->SetCurrent(&item);
  auto& current = static_cast<TOdbTestItem&>(file->GetCurrent());
  current.id = QStringLiteral("B");
  current.text = QStringLiteral("changed");
  file->Insert();
  EXPECT_FALSE(FindId(*file, QStringLiteral("A")));
  ASSERT_TRUE(FindId(*file, QStringLiteral("B")));
  EXPECT_EQ(Current(*file).text, QStringLiteral("changed"));
}

// The key of the object given, not the key fields as a move or a search left them.
TEST_F(ObjectFileCurrentTest, FindAndRemoveUseTheKeyOfTheObjectGiven) {
  auto db = OpenDatabase();
  auto file = OpenFile(*db);
  InsertItems(*file, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
  ASSERT_TRUE(file->Last());
  const TOdbTestItem key(QStringLiteral("A"), 0, QString());
  file->SetCurrent(&key);
  ASSERT_TRUE(file->Locate());
  file->Remove();
  EXPECT_FALSE(file->HasCurrent());
  EXPECT_THROW(file->Remove(), EOdbObjectFileNotPositioned);
  EXPECT_EQ(ListIds(*file), (QStringList{"B", "C"}));
}

TEST_F(ObjectFileCurrentTest, TakeCurrentHandsOverTheObjectAsGiven) {
  auto db = OpenDatabase();
  auto file = OpenFile(*db);
  const TOdbTestItem item(QStringLiteral("A"), 7, QStringLiteral("given"));
  file->SetCurrent(&item);
  const std::unique_ptr<TObject> taken = file->TakeCurrent();
  ASSERT_NE(taken, nullptr);
  EXPECT_NE(taken.get(), &item);
  EXPECT_EQ(static_cast<const TOdbTestItem&>(*taken).number, 7);
  EXPECT_FALSE(file->HasCurrent());
}
