/*
 * Tests TableBackup, which copies one table of the data file into a database in a Backup folder
 * and restores it from there. A table's first copy is made in full. Later copies apply only the
 * rows named in the source file's change list, tb_backup_changes, and each copy clears the entries
 * for its own table. A table made anew, or a copy made inside the caller's open transaction, is
 * copied in full. Contents compares source and copy by record id and values, so a copy must keep
 * each row's id as well as its data.
 */
#include "EngineFixture.h"

#include "platform/engine/StructureCheck.h"
#include "platform/engine/TableBackup.h"
#include "platform/engine/TableBackupLog.h"

#include <QFileInfo>
#include <QSqlRecord>

using TableBackupCopy = EngineFixture;

TEST_F(TableBackupCopy, TheCopyHasTheStructureAndRowsAndReplacesTheLastCopy) {
  CreateFilled(PeopleDef(), {{QVariant(), QStringLiteral("Ann"), QStringLiteral("Oslo"), 30},
                             {QVariant(), QStringLiteral("Bob"), QStringLiteral("Rome"), 40}});
  // The table may be named with a .DB suffix. The copy is placed in Backup/tillbridge.db under the
  // data folder.
  TableBackup::CopyToBackup(Db(), QStringLiteral("People.DB"));
  EXPECT_TRUE(QFileInfo::exists(Folder() + QStringLiteral("/Backup/tillbridge.db")));
  auto people = OpenTable(QStringLiteral("People"));
  // The freshly opened cursor stands on Ann, so the second copy must drop Ann and keep Bob with
  // his Id of 2.
  people->Delete();
  TableBackup::CopyToBackup(Db(), QStringLiteral("People"));

  TDatabase backup(QString(), Folder() + QStringLiteral("/Backup"));
  backup.Open();
  // The copy carries the table's structure as well as its rows: its stored definition has no
  // difference from PeopleDef.
  EXPECT_TRUE(StructureCheck::Differences(PeopleDef(), *backup.ReadTableDef(QStringLiteral("People"))).isEmpty());
  TTable copy;
  copy.SetDatabase(&backup);
  copy.SetTableName(QStringLiteral("People"));
  copy.Open();
  ASSERT_EQ(copy.RecordCount(), 1);
  EXPECT_EQ(copy.FieldByName(QStringLiteral("Name")).AsString(), QStringLiteral("Bob"));
  EXPECT_EQ(copy.FieldByName(QStringLiteral("Id")).AsInteger(), 2);
}

TEST_F(TableBackupCopy, AMissingTableIsReportedAndNoCopyIsMade) {
  EXPECT_EQ(EngineErrorOf([&] { TableBackup::CopyToBackup(Db(), QStringLiteral("Nowhere")); }), EngineError::TableMissing);
  // A failed copy must not even create the Backup folder.
  EXPECT_FALSE(QFileInfo::exists(Folder() + QStringLiteral("/Backup")));
}

TEST_F(TableBackupCopy, ACopyDoesNotWaitForTheSourcesWriter) {
  CreateFilled(PeopleDef(), {{QVariant(), QStringLiteral("Ann"), QStringLiteral("Oslo"), 30}});
  Db().StartTransaction();
  // This row is inserted in an open transaction on the same connection and rolled back after the
  // copy, and the copy holds only the committed row.
  Db().Exec(QStringLiteral("INSERT INTO \"People\" (\"Name\") VALUES (?)"), {QStringLiteral("uncommitted")}, QString());
  TableBackup::CopyToBackup(Db(), QStringLiteral("People"));
  Db().Rollback();
  TDatabase backup(QString(), Folder() + QStringLiteral("/Backup"));
  backup.Open();
  TTable copy;
  copy.SetDatabase(&backup);
  copy.SetTableName(QStringLiteral("People"));
  copy.Open();
  EXPECT_EQ(copy.RecordCount(), 1); // the table as last committed
}

namespace {
// A report-like table without an autoincrement field, so that record ids of rows deleted
// at the top are given again.
TTableDef RowsDef() {
  TTableDef def{QStringLiteral("Rows"), {}, {}};
  def.fields = {{QStringLiteral("Poll Id"), TFieldType::Long}, {QStringLiteral("Text"), TFieldType::Alpha, 20}};
  def.indexes = {{QStringLiteral("ByPoll"), {QStringLiteral("Poll Id")}, false, false}};
  return def;
}

// Every row with its record id, in record id order.
QStringList Contents(TDatabase& db, const QString& table) {
  // The row id comes first, then every column, joined by '|'. For example, "1|1|row 1" is row id
  // 1, Poll Id 1, Text "row 1".
  QSqlQuery query = db.Exec(QStringLiteral("SELECT rowid, * FROM \"%1\" ORDER BY rowid").arg(table), {}, QString());
  QStringList rows;
  while (query.next()) {
    QStringList values;
    for (int i = 0; i < query.record().count(); ++i) values << query.value(i).toString();
    rows << values.join(QLatin1Char('|'));
  }
  return rows;
}

class TableBackupChanges : public EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Db().CreateTable(RowsDef());
  }
  void Run(const QString& sql, const QVariantList& values = {}) { Db().Exec(sql, values, QString()); }
  void Add(int poll, const QString& text) {
    Run(QStringLiteral("INSERT INTO \"Rows\" VALUES (?, ?)"), {poll, text});
  }
  // A connection of its own each time: the copy's structure may have changed under the
  // last one.
  TDatabase& Backup() {
    // The old connection is closed before the new one opens. TearDown also closes it before the
    // fixture's own teardown runs.
    backup_.reset();
    backup_ = std::make_unique<TDatabase>(QString(), TableBackup::BackupFolder(Db()));
    backup_->Open();
    return *backup_;
  }
  void TearDown() override {
    backup_.reset();
    EngineFixture::TearDown();
  }
  qint64 Logged() {
    QSqlQuery query = Db().Exec(QStringLiteral("SELECT count(*) FROM tb_backup_changes"), {}, QString());
    // Gives -1 when the count query yields no row, so a failed query never looks like an empty
    // list.
    return query.next() ? query.value(0).toLongLong() : -1;
  }
  std::unique_ptr<TDatabase> backup_;
};
} // namespace

TEST_F(TableBackupChanges, EachCopyFollowsTheRowsAddedChangedAndDeletedSinceTheLast) {
  for (int i = 1; i <= 5; ++i) Add(i, QStringLiteral("row %1").arg(i));
  // This first copy is full. Each step below must then leave the copy equal to the source and
  // leave no entries in the change list.
  TableBackup::CopyToBackup(Db(), QStringLiteral("Rows"));
  const QList<std::pair<const char*, QString>> steps = {
      {"added at the top", QStringLiteral("INSERT INTO \"Rows\" VALUES (6, 'six')")},
      {"changed", QStringLiteral("UPDATE \"Rows\" SET \"Text\" = 'two' WHERE \"Poll Id\" = 2")},
      {"moved to another record id", QStringLiteral("UPDATE \"Rows\" SET rowid = 100 WHERE \"Poll Id\" = 3")},
      {"deleted in the middle", QStringLiteral("DELETE FROM \"Rows\" WHERE \"Poll Id\" = 4")},
      {"deleted at the top", QStringLiteral("DELETE FROM \"Rows\" WHERE rowid >= 6")},
      {"its record id given again", QStringLiteral("INSERT INTO \"Rows\" VALUES (7, 'seven')")},
      {"emptied", QStringLiteral("DELETE FROM \"Rows\"")},
      {"filled anew", QStringLiteral("INSERT INTO \"Rows\" VALUES (8, 'eight'), (9, 'nine')")},
  };
  // Trace of the row id steps: moving Poll 3 to id 100 and then deleting ids 6 and up removes rows
  // 6 and 100. That leaves 5 as the highest id, so Poll 7 takes id 6 again, an id the copy has
  // already seen deleted.
  for (const auto& [what, sql] : steps) {
    Run(sql);
    TableBackup::CopyToBackup(Db(), QStringLiteral("Rows"));
    EXPECT_EQ(Contents(Backup(), QStringLiteral("Rows")), Contents(Db(), QStringLiteral("Rows"))) << what;
    EXPECT_EQ(Logged(), 0) << what << ": the copy has taken the change list";
  }
}

// The change list then names rows the copy never held: they are passed over, and only
// what the table holds above the copy's top is added.
TEST_F(TableBackupChanges, RowsAddedAndChangedOrDeletedBetweenTwoCopiesAreCopiedAsTheyStand) {
  for (int i = 1; i <= 3; ++i) Add(i, QStringLiteral("row %1").arg(i));
  TableBackup::CopyToBackup(Db(), QStringLiteral("Rows"));
  for (int i = 4; i <= 7; ++i) Add(i, QStringLiteral("row %1").arg(i));
  // Trace: ids 1 to 3 were copied and 4 to 7 added after. Deleting Polls 2 and 5, then moving Poll
  // 7 from id 7 to the freed 2, leaves ids 1, 2, 3, 4 and 6, as the expected list shows.
  Run(QStringLiteral("DELETE FROM \"Rows\" WHERE \"Poll Id\" IN (2, 5)"));
  Run(QStringLiteral("UPDATE \"Rows\" SET \"Text\" = 'six' WHERE \"Poll Id\" = 6"));
  Run(QStringLiteral("UPDATE \"Rows\" SET rowid = 2 WHERE \"Poll Id\" = 7"));
  TableBackup::CopyToBackup(Db(), QStringLiteral("Rows"));
  EXPECT_EQ(Contents(Backup(), QStringLiteral("Rows")), Contents(Db(), QStringLiteral("Rows")));
  EXPECT_EQ(Contents(Backup(), QStringLiteral("Rows")),
            (QStringList{QStringLiteral("1|1|row 1"), QStringLiteral("2|7|row 7"), QStringLiteral("3|3|row 3"),
                         QStringLiteral("4|4|row 4"), QStringLiteral("6|6|six")}));
  EXPECT_EQ(Logged(), 0);
}

// One change list serves every table of the file: a copy clears its own table's entries
// only, those of another table stay for that table's copy.
TEST_F(TableBackupChanges, ACopyLeavesTheEntriesOfAnotherTableToItsOwnCopy) {
  TTableDef others = RowsDef();
  others.name = QStringLiteral("Others");
  Db().CreateTable(others);
  for (int i = 1; i <= 3; ++i) {
    Add(i, QStringLiteral("row %1").arg(i));
    Run(QStringLiteral("INSERT INTO \"Others\" VALUES (?, 'other')"), {i});
  }
  TableBackup::CopyToBackup(Db(), QStringLiteral("Rows"));
  TableBackup::CopyToBackup(Db(), QStringLiteral("Others"));
  Run(QStringLiteral("UPDATE \"Others\" SET \"Text\" = 'changed' WHERE \"Poll Id\" = 2"));
  Run(QStringLiteral("DELETE FROM \"Rows\""));
  TableBackup::CopyToBackup(Db(), QStringLiteral("Rows"));
  EXPECT_EQ(Contents(Backup(), QStringLiteral("Rows")), QStringList());
  // The one entry left is the update to Others, kept for that table's own copy.
  EXPECT_EQ(Logged(), 1);
  TableBackup::CopyToBackup(Db(), QStringLiteral("Others"));
  EXPECT_EQ(Contents(Backup(), QStringLiteral("Others")), Contents(Db(), QStringLiteral("Others")));
  EXPECT_EQ(Logged(), 0);
}

TEST_F(TableBackupChanges, ALaterCopyWritesOnlyWhatChanged) {
  Add(1, QStringLiteral("one"));
  Add(2, QStringLiteral("two"));
  TableBackup::CopyToBackup(Db(), QStringLiteral("Rows"));
  // A mark in the copy that a full copy would overwrite.
  Backup().Exec(QStringLiteral("UPDATE \"Rows\" SET \"Text\" = 'mark' WHERE \"Poll Id\" = 1"), {}, QString());
  Add(3, QStringLiteral("three"));
  Run(QStringLiteral("UPDATE \"Rows\" SET \"Text\" = 'TWO' WHERE \"Poll Id\" = 2"));
  TableBackup::CopyToBackup(Db(), QStringLiteral("Rows"));
  // Row 1 still reads 'mark', so the second copy wrote only row 2, which changed, and row 3, which
  // was added.
  EXPECT_EQ(Contents(Backup(), QStringLiteral("Rows")), (QStringList{QStringLiteral("1|1|mark"), QStringLiteral("2|2|TWO"),
                                                                     QStringLiteral("3|3|three")}));
}

TEST_F(TableBackupChanges, ATableMadeAgainIsCopiedInFull) {
  Add(1, QStringLiteral("one"));
  TableBackup::CopyToBackup(Db(), QStringLiteral("Rows"));
  TableBackup::CopyToBackup(Db(), QStringLiteral("Rows"));
  const QList<std::pair<const char*, TTableDef>> remakes = {
      {"same structure", RowsDef()},
      {"another structure", [] {
         TTableDef def = RowsDef();
         def.fields.append({QStringLiteral("More"), TFieldType::Long});
         return def;
       }()},
  };
  for (const auto& [what, def] : remakes) {
    Db().DeleteTable(QStringLiteral("Rows"));
    Db().CreateTable(def);
    // Made without the change list's triggers: record ids 1 and 2 hold other rows now.
    Run(QStringLiteral("INSERT INTO \"Rows\" (\"Poll Id\", \"Text\") VALUES (5, 'five'), (6, 'six')"));
    // Following only the empty change list would keep the old 1|1|one. Instead the copy must match
    // the new rows and, in the second case, the extra field.
    TableBackup::CopyToBackup(Db(), QStringLiteral("Rows"));
    EXPECT_EQ(Contents(Backup(), QStringLiteral("Rows")), Contents(Db(), QStringLiteral("Rows"))) << what;
    EXPECT_TRUE(StructureCheck::Differences(def, *Backup().ReadTableDef(QStringLiteral("Rows"))).isEmpty()) << what;
  }
}

TEST_F(TableBackupChanges, ACopyInsideTheCallersTransactionIsMadeInFullAndTheNextOneStillFollows) {
  Add(1, QStringLiteral("one"));
  Db().StartTransaction();
  Add(2, QStringLiteral("uncommitted"));
  // The copy is made while this connection's transaction holds the uncommitted row 2, and after
  // the rollback the copy has only the committed row.
  TableBackup::CopyToBackup(Db(), QStringLiteral("Rows"));
  Db().Rollback();
  EXPECT_EQ(Contents(Backup(), QStringLiteral("Rows")), QStringList{QStringLiteral("1|1|one")});
  Run(QStringLiteral("UPDATE \"Rows\" SET \"Text\" = 'ONE'"));
  TableBackup::CopyToBackup(Db(), QStringLiteral("Rows"));
  Run(QStringLiteral("DELETE FROM \"Rows\""));
  Add(3, QStringLiteral("three"));
  // The table was emptied, so the new row takes id 1 again. The copies must keep following the
  // change list through the update, the emptying and this reused id.
  TableBackup::CopyToBackup(Db(), QStringLiteral("Rows"));
  EXPECT_EQ(Contents(Backup(), QStringLiteral("Rows")), Contents(Db(), QStringLiteral("Rows")));
}

TEST_F(TableBackupChanges, AfterManyCopiesTheTableIsRestoredAsLastCopiedAndTheCopyGoesOn) {
  quint32 seed = 11;
  // A fixed seed makes every run produce the same rounds. next(below) takes the upper bits of the
  // state and returns a value from 0 to below - 1.
  auto next = [&seed](quint32 below) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % below;
  };
  int poll = 0;
  for (int round = 0; round < 60; ++round) {
    // Each round adds 0 to 3 rows. Then it may delete a chosen Poll Id, delete the top row, or
    // update one row, each only on some rounds, and it always ends with a copy.
    for (quint32 n = next(4); n > 0; --n) {
      ++poll;
      Add(poll, QStringLiteral("poll %1").arg(poll));
    }
    // next(poll + 1) may give 0 or a Poll Id already deleted, and then the statement changes
    // nothing.
    if (next(3) == 0) Run(QStringLiteral("DELETE FROM \"Rows\" WHERE \"Poll Id\" = ?"), {int(next(poll + 1))});
    if (next(3) == 0) Run(QStringLiteral("DELETE FROM \"Rows\" WHERE rowid = (SELECT max(rowid) FROM \"Rows\")"));
    if (next(4) == 0) Run(QStringLiteral("UPDATE \"Rows\" SET \"Text\" = ? WHERE \"Poll Id\" = ?"), {round, int(next(poll + 1))});
    TableBackup::CopyToBackup(Db(), QStringLiteral("Rows"));
  }
  const QStringList copied = Contents(Db(), QStringLiteral("Rows"));
  ASSERT_GT(copied.size(), 20);
  // This row is added after the last copy, so the restored table must not hold it.
  Add(999, QStringLiteral("after the last copy"));
  Db().DeleteTable(QStringLiteral("Rows"));

  TableBackup::RestoreFromBackup(Db(), QStringLiteral("Rows"));
  EXPECT_EQ(Contents(Db(), QStringLiteral("Rows")), copied);
  EXPECT_TRUE(StructureCheck::Differences(RowsDef(), *Db().ReadTableDef(QStringLiteral("Rows"))).isEmpty());
  // The restored table's changes reach the copy again.
  Run(QStringLiteral("DELETE FROM \"Rows\" WHERE rowid = (SELECT min(rowid) FROM \"Rows\")"));
  Add(1000, QStringLiteral("after the restore"));
  // After the restore, deleting the lowest row and adding a new one must reach the copy again.
  TableBackup::CopyToBackup(Db(), QStringLiteral("Rows"));
  EXPECT_EQ(Contents(Backup(), QStringLiteral("Rows")), Contents(Db(), QStringLiteral("Rows")));
}

TEST_F(TableBackupChanges, ARestoreNeedsACopyAndATableNoCursorHoldsOpen) {
  // Rows exists but has never been copied, so there is nothing to restore from.
  EXPECT_EQ(EngineErrorOf([&] { TableBackup::RestoreFromBackup(Db(), QStringLiteral("Rows")); }), EngineError::TableMissing);
  Add(1, QStringLiteral("one"));
  TableBackup::CopyToBackup(Db(), QStringLiteral("Rows"));
  EXPECT_EQ(EngineErrorOf([&] { TableBackup::RestoreFromBackup(Db(), QStringLiteral("Nowhere")); }), EngineError::TableMissing);
  Add(2, QStringLiteral("two"));
  {
    auto open = OpenTable(QStringLiteral("Rows"));
    // The cursor is still open inside this block, which gives TableBusy, and the block's end
    // closes it.
    EXPECT_EQ(EngineErrorOf([&] { TableBackup::RestoreFromBackup(Db(), QStringLiteral("Rows")); }), EngineError::TableBusy);
  }
  EXPECT_EQ(Contents(Db(), QStringLiteral("Rows")).size(), 2); // a refused restore changes nothing
  TableBackup::RestoreFromBackup(Db(), QStringLiteral("Rows"));
  // With no cursor open, the restore takes Rows back to the copy and drops row 2, which was added
  // after it.
  EXPECT_EQ(Contents(Db(), QStringLiteral("Rows")), QStringList{QStringLiteral("1|1|one")});
}

TEST_F(TableBackupCopy, TheListOfChangedRowsIsNotAmongTheFilesTables) {
  CreateFilled(PeopleDef(), {{QVariant(), QStringLiteral("Ann"), QStringLiteral("Oslo"), 30}});
  TableBackup::CopyToBackup(Db(), QStringLiteral("People"));
  // The copy has started the change list for People, yet TableNames lists only People, so the
  // list's own table is kept out of the names.
  ASSERT_TRUE(TableBackupLog::IsLogged(Db(), QStringLiteral("People")));
  EXPECT_EQ(Db().TableNames(), QStringList{QStringLiteral("People")});
}
