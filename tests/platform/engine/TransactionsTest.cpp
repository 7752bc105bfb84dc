/*
 * Tests TDatabase transactions: rollback and commit of rows and schema, and at most one open
 * transaction per database. It also checks journal and sync settings for stored and scratch files,
 * and the Unflushed scopes that relax disk waits. The rest covers AfterCommit callbacks and when
 * they run for each way a transaction ends. EngineFixture supplies the database, its folder, table
 * cursors and EngineErrorOf. A second TDatabase on the same folder stands in for another
 * connection, to see what actually reached the file.
 */
#include "EngineFixture.h"

#include "platform/engine/TQuery.h"

#include <QDir>
#include <QSqlQuery>
#include <QStringList>
#include <optional>
#include <ostream>
#include <string>

using Transactions = EngineFixture;

TEST_F(Transactions, ARollbackTakesBackEveryRowAndCursorsFollow) {
  Db().CreateTable(PeopleDef());
  auto people = OpenTable(QStringLiteral("People"));
  Db().StartTransaction();
  for (int i = 0; i < 3; ++i) {
    people->Append();
    people->FieldByName(QStringLiteral("Name")).SetAsString(QStringLiteral("R%1").arg(i));
    people->Post();
  }
  EXPECT_EQ(people->RecordCount(), 3);
  Db().Rollback();
  EXPECT_EQ(people->RecordCount(), 0);
  // After the rollback, an open cursor must not still show a row that was undone. It is either on
  // an empty Name or past the end.
  EXPECT_TRUE(people->FieldByName(QStringLiteral("Name")).IsNull() || people->Eof());
  people->First();
  EXPECT_TRUE(people->Eof());
}

TEST_F(Transactions, ACommitAfterARollbackKeepsOnlyItsOwnRows) {
  Db().CreateTable(PeopleDef());
  auto people = OpenTable(QStringLiteral("People"));
  Db().StartTransaction();
  people->Append();
  people->FieldByName(QStringLiteral("Name")).SetAsString(QStringLiteral("undone"));
  people->Post();
  Db().Rollback();
  Db().StartTransaction();
  people->Append();
  people->FieldByName(QStringLiteral("Name")).SetAsString(QStringLiteral("kept"));
  people->Post();
  Db().Commit();
  people->First();
  EXPECT_EQ(people->RecordCount(), 1);
  EXPECT_EQ(people->FieldByName(QStringLiteral("Name")).AsString(), QStringLiteral("kept"));
}

TEST_F(Transactions, OneAtATimePerDatabase) {
  // Commit with nothing open and a second StartTransaction both fail, so transactions do not nest.
  EXPECT_EQ(EngineErrorOf([&] { Db().Commit(); }), EngineError::NoTransaction);
  Db().StartTransaction();
  EXPECT_EQ(EngineErrorOf([&] { Db().StartTransaction(); }), EngineError::TransactionActive);
  Db().Rollback();
  EXPECT_FALSE(Db().InTransaction());
}

// The CREATE TABLE is undone with the transaction, so schema changes share the transaction's fate.
TEST_F(Transactions, CreatingATableInsideATransactionGoesWithIt) {
  Db().StartTransaction();
  Db().CreateTable(PeopleDef());
  Db().Rollback();
  EXPECT_FALSE(Db().TableExists(QStringLiteral("People")));
}

// A stored file is written ahead and flushed on every commit; a scratch file, thrown away
// after use, is flushed never and keeps its undo in memory.
TEST_F(Transactions, AScratchFilePaysForNoFlushesAStoredOneForEveryCommit) {
  const auto pragma = [](TDatabase& db, const char* name) {
    QSqlQuery query = db.Exec(QStringLiteral("PRAGMA %1").arg(QLatin1String(name)), {}, QString());
    return query.next() ? query.value(0).toString() : QString();
  };
  EXPECT_EQ(pragma(Db(), "journal_mode"), "wal");
  EXPECT_EQ(pragma(Db(), "synchronous"), "2");
  QTemporaryDir scratchDir;
  // An empty name with a temporary folder, opened as Scratch, gives a throwaway database.
  TDatabase scratch(QString(), scratchDir.path());
  scratch.Open(TDatabase::Durability::Scratch);
  EXPECT_EQ(pragma(scratch, "journal_mode"), "memory");
  EXPECT_EQ(pragma(scratch, "synchronous"), "0");
  scratch.Close();
}

TEST_F(Transactions, WorkRunInATransactionIsCommittedOrOnAFailureRolledBack) {
  Db().CreateTable(PeopleDef());
  auto people = OpenTable(QStringLiteral("People"));
  const auto add = [&](const char* name) {
    people->Append();
    people->FieldByName(QStringLiteral("Name")).SetAsString(QString::fromLatin1(name));
    people->Post();
  };
  Db().RunInTransaction([&] { add("kept"); });
  EXPECT_FALSE(Db().InTransaction());
  // RunInTransaction rolls back and then rethrows the work's exception, so only "kept" remains.
  EXPECT_THROW(Db().RunInTransaction([&] {
    add("undone");
    throw EDBEngineError(EngineError::InvalidValue, QStringLiteral("stop"));
  }),
               EDBEngineError);
  EXPECT_FALSE(Db().InTransaction());
  people->First();
  EXPECT_EQ(people->RecordCount(), 1);
  EXPECT_EQ(people->FieldByName(QStringLiteral("Name")).AsString(), QStringLiteral("kept"));
}

namespace {
// The connection's safety level: 2 when every commit waits for the disk, 1 when not.
int Synchronous(TDatabase& db) {
  QSqlQuery q = db.Exec(QStringLiteral("PRAGMA synchronous"), {}, QString());
  return q.next() ? q.value(0).toInt() : -1;
}
} // namespace

// Unflushed scopes are counted. Nesting keeps synchronous at 1 until the outermost scope ends, and
// only then does it go back to 2.
TEST_F(Transactions, CommitsWaitForTheDiskAgainOnceTheLastUnflushedScopeEnds) {
  ASSERT_EQ(Synchronous(Db()), 2);
  {
    TDatabase::Unflushed outer(Db());
    EXPECT_EQ(Synchronous(Db()), 1);
    {
      TDatabase::Unflushed inner(Db());
      EXPECT_EQ(Synchronous(Db()), 1);
    }
    EXPECT_EQ(Synchronous(Db()), 1);
  }
  EXPECT_EQ(Synchronous(Db()), 2);
}

// A scope begun inside a transaction cannot lower the level there. The commit still waits for the
// disk.
TEST_F(Transactions, AnUnflushedScopeInsideATransactionLeavesItsCommitWaiting) {
  Db().CreateTable(PeopleDef());
  Db().StartTransaction();
  {
    TDatabase::Unflushed unflushed(Db());
    EXPECT_EQ(Synchronous(Db()), 2);
  }
  Db().Commit();
  EXPECT_EQ(Synchronous(Db()), 2);
}

// The scope lowers the level to 1 before the transaction begins, then ends while it is open.
// Restoring level 2 is deferred until Commit or Rollback, and both endings are checked.
TEST_F(Transactions, AScopeEndingInsideATransactionIsHonouredWhenTheTransactionEnds) {
  Db().CreateTable(PeopleDef());
  for (const bool commit : {true, false}) {
    std::optional<TDatabase::Unflushed> unflushed(std::in_place, Db());
    Db().StartTransaction();
    unflushed.reset(); // the engine cannot change the level now
    EXPECT_EQ(Synchronous(Db()), 1);
    if (commit)
      Db().Commit();
    else
      Db().Rollback();
    EXPECT_EQ(Synchronous(Db()), 2) << (commit ? "commit" : "rollback");
  }
}

// Reopening gives a fresh connection at level 2 even while the old scope lives. That scope's end
// leaves it at 2, and a new scope can lower it again.
TEST_F(Transactions, AConnectionOpenedAgainWithinAScopeWaitsForTheDisk) {
  {
    TDatabase::Unflushed unflushed(Db());
    Db().Close();
    Db().Open();
    EXPECT_EQ(Synchronous(Db()), 2);
  }
  EXPECT_EQ(Synchronous(Db()), 2);
  {
    TDatabase::Unflushed again(Db());
    EXPECT_EQ(Synchronous(Db()), 1);
  }
  EXPECT_EQ(Synchronous(Db()), 2);
}

// With synchronous at 1, a committed insert must still be visible to a second connection opened on
// the same folder.
TEST_F(Transactions, UnflushedWritesAreThereForOtherConnectionsAndAfterReopening) {
  Db().CreateTable(PeopleDef());
  {
    TDatabase::Unflushed unflushed(Db());
    TQuery(Db()).Exec(QStringLiteral("INSERT INTO \"People\" (\"Name\") VALUES ('quick')"), {});
  }
  TDatabase other(QString(), Folder());
  other.Open();
  QSqlQuery q = other.Exec(QStringLiteral("SELECT COUNT(*) FROM \"People\""), {}, QString());
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toInt(), 1);
}

// A scratch database stays at 0 whether or not a scope is open, so Unflushed never raises its
// level.
TEST_F(Transactions, AScratchFileNeverWaitsForTheDiskWithOrWithoutAScope) {
  TDatabase scratch(QString(), Folder() + QStringLiteral("/scratch"));
  QDir().mkpath(scratch.Folder());
  scratch.Open(TDatabase::Durability::Scratch);
  {
    TDatabase::Unflushed unflushed(scratch);
    EXPECT_EQ(Synchronous(scratch), 0);
  }
  EXPECT_EQ(Synchronous(scratch), 0);
}

namespace {
// How a transaction ends, for what waits for its commit.
enum class Ending { Committed, WorkRaised, RolledBack, CommitRefused, Closed };

// The name is used both for the parameter's test name and by PrintTo. `ran` says whether the
// callback must run exactly once.
struct AfterCommitCase {
  const char* name;
  Ending ending;
  bool ran;
};

void PrintTo(const AfterCommitCase& c, std::ostream* os) { *os << c.name; }

class AfterCommit : public EngineFixture, public ::testing::WithParamInterface<AfterCommitCase> {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Db().CreateTable(PeopleDef());
    // A row that breaks a deferred reference is refused by the commit itself, after every
    // statement of the transaction went through.
    Db().Exec(QStringLiteral("PRAGMA foreign_keys = ON"), {}, QString());
    // The temp tables exist only on this connection, so the second connection in CommittedRows
    // sees just People.
    Db().Exec(QStringLiteral("CREATE TEMP TABLE owner (id INTEGER PRIMARY KEY)"), {}, QString());
    Db().Exec(QStringLiteral("CREATE TEMP TABLE owned (owner INTEGER REFERENCES owner (id) DEFERRABLE INITIALLY DEFERRED)"),
              {}, QString());
  }
  void Write(const char* name) {
    TQuery(Db()).Exec(QStringLiteral("INSERT INTO \"People\" (\"Name\") VALUES (?)"), {QString::fromLatin1(name)});
  }
  // The rows another connection finds.
  int CommittedRows() {
    // A separate connection sees only committed rows, so the count tells what reached the file. It
    // returns -1 if the query yields no row.
    TDatabase other(QString(), Folder());
    other.Open();
    QSqlQuery q = other.Exec(QStringLiteral("SELECT COUNT(*) FROM \"People\""), {}, QString());
    return q.next() ? q.value(0).toInt() : -1;
  }
};

TEST_P(AfterCommit, RunsOnceTheWritesAreOnTheFileAndNeverForWritesUndone) {
  const AfterCommitCase& c = GetParam();
  int ran = 0;
  int seenCommitted = -1;
  bool seenInTransaction = true;
  // The callback records how often it ran, whether a transaction was still open and how many rows
  // another connection saw at that moment.
  const auto then = [&] {
    ++ran;
    seenInTransaction = Db().InTransaction();
    seenCommitted = CommittedRows();
  };
  const auto work = [&] {
    Write("one");
    Db().AfterCommit(then);
    EXPECT_EQ(ran, 0) << "not while the transaction is open";
  };
  switch (c.ending) {
  case Ending::Committed:
    Db().RunInTransaction(work);
    break;
  case Ending::WorkRaised:
    EXPECT_THROW(Db().RunInTransaction([&] {
      work();
      throw EDBEngineError(EngineError::InvalidValue, QStringLiteral("stop"));
    }),
                 EDBEngineError);
    break;
  case Ending::RolledBack:
    Db().StartTransaction();
    work();
    Db().Rollback();
    break;
  case Ending::CommitRefused:
    // Inserting 7 into owned has no matching owner row, so the deferred foreign key fails at
    // COMMIT itself. EngineErrorOf then returns a nonzero engine error.
    EXPECT_NE(EngineErrorOf([&] {
      Db().RunInTransaction([&] {
        work();
        TQuery(Db()).Exec(QStringLiteral("INSERT INTO temp.owned VALUES (7)"), {});
      });
    }),
              0);
    break;
  case Ending::Closed:
    // The transaction is left open and the connection is closed. The queued callback must be
    // dropped, not run on the reopened connection.
    Db().StartTransaction();
    work();
    Db().Close();
    Db().Open();
    break;
  }
  EXPECT_EQ(ran, c.ran ? 1 : 0);
  if (c.ran) {
    EXPECT_FALSE(seenInTransaction);
    EXPECT_EQ(seenCommitted, 1) << "the writes were on the file when it ran";
  }
  // A later transaction's commit does not run what an undone one left.
  Db().RunInTransaction([&] { Write("two"); });
  EXPECT_EQ(ran, c.ran ? 1 : 0);
  // Only "two" is committed unless the first transaction committed too, giving 1 or 2 rows.
  EXPECT_EQ(CommittedRows(), c.ran ? 2 : 1);
}

// The last argument gives each instance its readable case name instead of an index.
INSTANTIATE_TEST_SUITE_P(Endings, AfterCommit,
                         ::testing::Values(AfterCommitCase{"Committed", Ending::Committed, true},
                                           AfterCommitCase{"WorkRaised", Ending::WorkRaised, false},
                                           AfterCommitCase{"RolledBack", Ending::RolledBack, false},
                                           AfterCommitCase{"CommitRefused", Ending::CommitRefused, false},
                                           AfterCommitCase{"DatabaseClosed", Ending::Closed, false}),
                         [](const auto& param) { return std::string(param.param.name); });

// With no transaction open, AfterCommit runs the callback at once. Inside one, callbacks queue and
// run after the commit in the order registered.
TEST_F(Transactions, WhatWaitsForACommitRunsAtOnceOutsideATransactionAndInTheOrderGiven) {
  QStringList ran;
  Db().AfterCommit([&] { ran << QStringLiteral("now"); });
  EXPECT_EQ(ran, QStringList{"now"});
  Db().RunInTransaction([&] {
    Db().AfterCommit([&] { ran << QStringLiteral("first"); });
    Db().AfterCommit([&] { ran << QStringLiteral("second"); });
  });
  EXPECT_EQ(ran, (QStringList{"now", "first", "second"}));
}
} // namespace
