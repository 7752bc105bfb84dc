// The mark of a file's content: the same while nothing could have changed what a read
// answers, another after any change made by this connection or committed by another
// (a change rolled back included), and none inside a transaction.
#include "EngineFixture.h"

#include <functional>

namespace {
// Each test starts from the database that EngineFixture::SetUp prepares, holding the People rows
// that CreateThreePeople adds.
class ContentMark : public EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    CreateThreePeople();
  }
};

// Runs one statement with no bound values, so each case below can state its change as plain SQL.
void RunOnMarked(TDatabase& db, const QString& sql) { db.Exec(sql, {}, QStringLiteral("test")); }

// The cases run in order on one connection, so each takes its before-mark from what the cases
// above it left; "changed" says whether the mark must differ afterwards. The update with WHERE 0
// matches no row and keeps the mark, while a rolled-back update still changes it.
TEST_F(ContentMark, ChangesOfEveryKindGiveAnotherMarkAndReadsTheSame) {
  const struct {
    const char* what;
    std::function<void(TDatabase& db, const QString& folder)> step;
    bool changed;
  } cases[] = {
      {"nothing", [](TDatabase&, const QString&) {}, false},
      {"a read", [](TDatabase& db, const QString&) { RunOnMarked(db, QStringLiteral("SELECT count(*) FROM People")); }, false},
      {"an insert", [](TDatabase& db, const QString&) { RunOnMarked(db, QStringLiteral("INSERT INTO People (Name) VALUES ('Eve')")); }, true},
      {"an update", [](TDatabase& db, const QString&) { RunOnMarked(db, QStringLiteral("UPDATE People SET Age = 41 WHERE Name = 'Bea'")); }, true},
      {"a delete", [](TDatabase& db, const QString&) { RunOnMarked(db, QStringLiteral("DELETE FROM People WHERE Name = 'Dan'")); }, true},
      {"an update of no row", [](TDatabase& db, const QString&) { RunOnMarked(db, QStringLiteral("UPDATE People SET Age = 1 WHERE 0")); }, false},
      {"a table made", [](TDatabase& db, const QString&) { RunOnMarked(db, QStringLiteral("CREATE TABLE Other (x)")); }, true},
      {"a change rolled back",
       [](TDatabase& db, const QString&) {
         db.StartTransaction();
         RunOnMarked(db, QStringLiteral("UPDATE People SET Age = 50"));
         db.Rollback();
       },
       true},
      {"a commit of another connection",
       [](TDatabase&, const QString& folder) {
         // A second connection on the same folder; it goes out of scope when the lambda returns,
         // before the mark is read again.
         TDatabase other(QString(), folder);
         other.Open();
         RunOnMarked(other, QStringLiteral("UPDATE People SET City = 'Bern'"));
       },
       true},
      {"the connection opened again",
       [](TDatabase& db, const QString&) {
         db.Close();
         db.Open();
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case must start outside a transaction, or there would be no mark; the rolled-back case
    // ends its own transaction before it returns.
    const std::optional<TDatabase::ContentMark> before = Db().CurrentContent();
    ASSERT_TRUE(before.has_value());
    c.step(Db(), Folder());
    EXPECT_EQ(Db().CurrentContent() != before, c.changed);
  }
}

TEST_F(ContentMark, NoneInsideATransaction) {
  Db().StartTransaction();
  EXPECT_FALSE(Db().CurrentContent().has_value());
  Db().Rollback();
  EXPECT_TRUE(Db().CurrentContent().has_value());
  // A BEGIN run as plain SQL rather than through StartTransaction must also leave no mark; the
  // ROLLBACK below ends that transaction.
  RunOnMarked(Db(), QStringLiteral("BEGIN"));
  EXPECT_FALSE(Db().CurrentContent().has_value()) << "one begun by a statement counts too";
  RunOnMarked(Db(), QStringLiteral("ROLLBACK"));
}
} // namespace
