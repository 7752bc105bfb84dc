// The log row of a session: inserted at the start, completed at the end, with no lock or
// transaction held in between.
#include "CommLogFixture.h"
#include "model/CommLogDuration.h"
#include "model/CommLogErrors.h"
#include "model/CommLogTable.h"
#include "comm/session/TCommLogRow.h"
#include "platform/engine/EDBEngineError.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TSession.h"
#include "platform/engine/TTable.h"
#include "store/settings/SettingsFile.h"

#include <optional>

namespace {
// Milliseconds between start and end, and the duration text expected for them.
struct DurationCase {
  qint64 ms;
  const char* text;
};

class DurationTest : public ::testing::TestWithParam<DurationCase> {};

TEST_P(DurationTest, IsRoundedToTheNearestSecondHalfUp) {
  // The start sits just before midnight, so the longer cases cross into the next day.
  const QDateTime start(QDate(2026, 3, 4), QTime(23, 59, 58, 700));
  const TDateTime from = TDateTime::FromQDateTime(start);
  const TDateTime to = TDateTime::FromQDateTime(start.addMSecs(GetParam().ms));
  EXPECT_EQ(CommLogDuration(from, to), QLatin1String(GetParam().text));
}

// 499 ms rounds down and 500 up. 59600 gives a full minute and 3599500 a full hour. 90061000 shows
// hours past 24 are not wrapped. A negative span gives zero.
INSTANTIATE_TEST_SUITE_P(Durations, DurationTest,
                         ::testing::Values(DurationCase{0, "0:00:00"}, DurationCase{499, "0:00:00"},
                                           DurationCase{500, "0:00:01"}, DurationCase{59400, "0:00:59"},
                                           DurationCase{59600, "0:01:00"}, DurationCase{3723000, "1:02:03"},
                                           DurationCase{3599500, "1:00:00"}, DurationCase{90061000, "25:01:01"},
                                           DurationCase{-5000, "0:00:00"}));

// Reads the CommLog table through cursors of the test's own, apart from the TCommLogRow being
// tested.
class CommLogRow : public CommLogFixture {
protected:
  // The row of the id, read through a cursor of the test's own.
  QVariantMap Row(qint64 id) {
    TTable table;
    CommLogTable::Locate(table);
    table.Open();
    QVariantMap row;
    // Every field is read as a string, keyed by its name. An id that is not found gives an empty
    // map.
    if (table.FindKey({id}))
      for (int i = 0; i < table.FieldCount(); ++i) row.insert(table.Fields(i).FieldName(), table.Fields(i).AsString());
    return row;
  }
  int RowCount() {
    TTable table;
    CommLogTable::Locate(table);
    table.Open();
    return table.RecordCount();
  }
  // The database behind the fixture's data alias, used to look at the table's definition and at
  // transaction state.
  TDatabase& Database() { return TSession::Default().Database(GetDataAlias()); }
};

// The table does not exist until Start creates it with CommLogTable's definition. The row it
// inserts has no end time and no result yet.
TEST_F(CommLogRow, StartCreatesTheTableAndInsertsTheStartRow) {
  EXPECT_FALSE(Database().TableExists(QStringLiteral("CommLog")));
  TCommLogRow log;
  log.Start(machine, 8);
  ASSERT_TRUE(log.Started());
  const QVariantMap row = Row(*log.Id());
  // Start time, store, machine and id come from the fixture's clock (10:30:00 AM) and machine.
  EXPECT_EQ(row["StartTime"], "3/4/2026 10:30:00 AM");
  EXPECT_EQ(row["StoreNumber"], "12");
  EXPECT_EQ(row["MachineNumber"], "3");
  EXPECT_EQ(row["MachineID"], "Front Till");
  EXPECT_EQ(row["CommType"], "Script");
  EXPECT_EQ(row["EndTime"], "");
  EXPECT_EQ(row["Result"], "");
  EXPECT_EQ(Database().ReadTableDef(QStringLiteral("CommLog"))->fields, CommLogTable::Def().fields);
}

TEST_F(CommLogRow, EndCompletesTheRowWithResultLogEntryAndDuration) {
  TCommLogRow log;
  log.Start(machine, CtGetSingleReport);
  clock.Advance(59600);
  // Every log line is written followed by CRLF, the last one included.
  log.End(MpmSuccessfull, {QStringLiteral("10:30:00 AM Initiating Communications"),
                           QStringLiteral("10:30:59 AM Terminating Communications")});
  const QVariantMap row = Row(*log.Id());
  EXPECT_EQ(row["CommType"], "Get Single Report");
  EXPECT_EQ(row["Result"], "Successful");
  // 59600 ms after the start, the end time shows 10:30:59 while the duration rounds to 0:01:00.
  EXPECT_EQ(row["EndTime"], "3/4/2026 10:30:59 AM");
  EXPECT_EQ(row["Duration"], "0:01:00");
  EXPECT_EQ(row["LogEntry"],
            "10:30:00 AM Initiating Communications\r\n10:30:59 AM Terminating Communications\r\n");
  // End completes the row Start inserted instead of adding another.
  EXPECT_EQ(RowCount(), 1);
}

TEST_F(CommLogRow, AnHourLongSessionAndAUserCancelAll) {
  TCommLogRow log;
  log.Start(machine, CtGetSingleReport);
  clock.Advance((3600 + 2 * 60 + 3) * 1000);
  // An empty list of lines leaves LogEntry empty rather than a lone CRLF.
  log.End(MpmUserCancelAll, {});
  const QVariantMap row = Row(*log.Id());
  EXPECT_EQ(row["Duration"], "1:02:03");
  EXPECT_EQ(row["Result"], "User Cancel");
  EXPECT_EQ(row["LogEntry"], "");
}

// The program was stopped while a session ran: the next start ends its row as failed, at
// that start, and says why; a row that ended stays as it was.
TEST_F(CommLogRow, TheRowOfASessionTheProgramLeftIsEndedFailedAtTheNextStart) {
  TCommLogRow ended;
  ended.Start(machine, CtGetSingleReport);
  ended.End(MpmSuccessfull, {QStringLiteral("10:30:00 AM Done")});
  // Held in an optional so the row object can be destroyed without End, as when the program stops.
  std::optional<TCommLogRow> left(std::in_place);
  left->Start(machine, CtGetSingleReport);
  const qint64 leftId = *left->Id();
  left.reset(); // the program stops
  // Kept so the ended row can be shown to stay unchanged.
  const QVariantMap endedBefore = Row(*ended.Id());

  // Two hours and five seconds after 10:30:00 gives 12:30:05 PM. The stop's line is stamped with
  // that time, the time of EndLeftRows.
  clock.Advance((2 * 3600 + 5) * 1000); // the next start
  TCommLogRow::EndLeftRows();
  const QVariantMap row = Row(leftId);
  EXPECT_EQ(row["Result"], "Failed");
  EXPECT_EQ(row["EndTime"], "3/4/2026 12:30:05 PM");
  EXPECT_EQ(row["Duration"], "2:00:05");
  EXPECT_EQ(row["LogEntry"], "12:30:05 PM The program stopped while this session ran\r\n");
  EXPECT_EQ(Row(*ended.Id()), endedBefore);
}

// The progress written as the session went stays when the program is stopped: the next
// start ends the row with the stop's line after it.
TEST_F(CommLogRow, WhatTheSessionSaidBeforeTheProgramStoppedStaysInItsRow) {
  std::optional<TCommLogRow> log(std::in_place);
  log->Start(machine, CtScript);
  // Progress is given every line so far each time, and the second call's three lines replace the
  // first. The empty QString becomes an empty CRLF line.
  log->Progress({QStringLiteral("10:30:00 AM Initiating Communications"), QString()});
  log->Progress({QStringLiteral("10:30:00 AM Initiating Communications"), QString(),
                 QStringLiteral("10:30:40 AM The register did not clear the report Coupon")});
  EXPECT_EQ(Row(*log->Id())["EndTime"], "") << "not ended by its progress";
  EXPECT_EQ(Row(*log->Id())["LogEntry"],
            "10:30:00 AM Initiating Communications\r\n\r\n10:30:40 AM The register did not clear the report Coupon\r\n");
  const qint64 id = *log->Id();
  log.reset(); // the program stops

  // The stop line is appended after the progress already written, stamped 10:31:00 AM.
  clock.Advance(60000); // the next start
  TCommLogRow::EndLeftRows();
  const QVariantMap row = Row(id);
  EXPECT_EQ(row["Result"], "Failed");
  EXPECT_EQ(row["LogEntry"], "10:30:00 AM Initiating Communications\r\n\r\n10:30:40 AM The register did not clear the "
                             "report Coupon\r\n10:31:00 AM The program stopped while this session ran\r\n");
  EXPECT_EQ(RowCount(), 1);
}

// A row deleted meanwhile, or never inserted (the table could not be written at the start),
// is written again whole with the progress, still to be ended.
TEST_F(CommLogRow, ProgressWritesAMissingRowAgainWhole) {
  // Deleting the row through another cursor stands for a row that is missing when Progress comes.
  TCommLogRow log;
  log.Start(machine, CtGetSingleReport);
  {
    TTable other;
    CommLogTable::Locate(other);
    other.Open();
    ASSERT_TRUE(other.FindKey({*log.Id()}));
    other.Delete();
  }
  log.Progress({QStringLiteral("said")});
  // Progress inserted the row again with its start fields, still without an end time.
  EXPECT_EQ(RowCount(), 1);
  QVariantMap row = Row(*log.Id());
  EXPECT_EQ(row["MachineID"], "Front Till");
  EXPECT_EQ(row["LogEntry"], "said\r\n");
  EXPECT_EQ(row["EndTime"], "");
  log.End(MpmSuccessfull, {QStringLiteral("said"), QStringLiteral("done")});
  // End then completes that same row rather than inserting a second.
  EXPECT_EQ(RowCount(), 1);
  EXPECT_EQ(Row(*log.Id())["Result"], "Successful");
}

TEST_F(CommLogRow, NoLogYetIsLeftWithout) {
  // With no table yet, EndLeftRows does not create one.
  TCommLogRow::EndLeftRows();
  EXPECT_FALSE(Database().TableExists(QStringLiteral("CommLog")));
}

TEST_F(CommLogRow, NoLockOrTransactionIsHeldWhileTheSessionRuns) {
  TCommLogRow first, second;
  first.Start(machine, CtGetSingleReport);
  machine.MachineId = QStringLiteral("Back Till");
  // Two sessions run at once, each with its own row.
  second.Start(machine, CtGetSingleReport);
  EXPECT_FALSE(Database().InTransaction());

  // Another writer edits the running session's row: no record lock stands in the way.
  {
    TTable other;
    CommLogTable::Locate(other);
    other.Open();
    ASSERT_TRUE(other.FindKey({*first.Id()}));
    // Edit would fail here if Start had left a record lock on the row.
    EXPECT_NO_THROW(other.Edit());
    other.FieldByName(QStringLiteral("StoreNumber")).SetAsInteger(99);
    other.Post();
  }
  clock.Advance(2000);
  second.End(MpmFailed, {QStringLiteral("b")});
  // The sessions end in the reverse order of their starts. The StoreNumber of 99 written by the
  // other writer survives first's End, so an End on an existing row does not rewrite the start
  // fields.
  first.End(MpmSuccessfull, {QStringLiteral("a")});
  EXPECT_EQ(Row(*first.Id())["Result"], "Successful");
  EXPECT_EQ(Row(*first.Id())["StoreNumber"], "99");
  EXPECT_EQ(Row(*second.Id())["Result"], "Failed");
  EXPECT_EQ(Row(*second.Id())["MachineID"], "Back Till");
  EXPECT_EQ(RowCount(), 2);
}

TEST_F(CommLogRow, ARowDeletedMeanwhileIsWrittenAgainWhole) {
  TCommLogRow log;
  // This time the row goes missing before End, with no Progress in between.
  log.Start(machine, 8);
  {
    TTable other;
    CommLogTable::Locate(other);
    other.Open();
    ASSERT_TRUE(other.FindKey({*log.Id()}));
    other.Delete();
  }
  clock.Advance(5000);
  log.End(MpmDone, {QStringLiteral("line")});
  // End inserted the missing row whole, start fields included. 5000 ms gives 0:00:05, and MpmDone
  // is shown as "Done".
  EXPECT_EQ(RowCount(), 1);
  const QVariantMap row = Row(*log.Id());
  EXPECT_EQ(row["StartTime"], "3/4/2026 10:30:00 AM");
  EXPECT_EQ(row["MachineID"], "Front Till");
  EXPECT_EQ(row["CommType"], "Script");
  EXPECT_EQ(row["Duration"], "0:00:05");
  EXPECT_EQ(row["Result"], "Done");
}

TEST_F(CommLogRow, ATableWithoutItsLastFieldsGetsThemBack) {
  TTableDef old = CommLogTable::Def();
  // Leaves a table without its LogEntry field. Start gives the field back, so the log entry is
  // still stored.
  old.fields.removeLast(); // LogEntry
  Database().CreateTable(old);
  TCommLogRow log;
  log.Start(machine, CtGetSingleReport);
  log.End(MpmSuccessfull, {QStringLiteral("kept")});
  EXPECT_EQ(Row(*log.Id())["LogEntry"], "kept\r\n");
}

TEST_F(CommLogRow, ATableOfAnotherShapeIsNotWrittenInto) {
  TTableDef other = CommLogTable::Def();
  // Index 3 is Duration. Changing its type makes the table a shape Start refuses: it throws
  // ECommLogTable and the row counts as not started.
  other.fields[3].type = TFieldType::Long; // Duration
  other.fields[3].size = 0;
  Database().CreateTable(other);
  TCommLogRow log;
  EXPECT_THROW(log.Start(machine, CtGetSingleReport), ECommLogTable);
  EXPECT_FALSE(log.Started());
}
} // namespace

// The viewer keeps its cursor open while sessions write their rows: it sees each row come
// and be completed at its next move, and the rows already there stay as they were.
TEST_F(CommLogRow, AnOpenCursorSeesTheRowComeAndBeCompleted) {
  TCommLogRow earlier;
  earlier.Start(machine, CtGetSingleReport);
  earlier.End(MpmFailed, {});
  TTable viewer;
  CommLogTable::Locate(viewer);
  viewer.Open();
  // The viewer's cursor stays open through the rest of the test.
  ASSERT_EQ(viewer.RecordCount(), 1);

  TCommLogRow log;
  log.Start(machine, CtGetSingleReport);
  // Moving to the last row lets the viewer see the row Start inserted, still without a result.
  viewer.Last();
  EXPECT_EQ(viewer.RecordCount(), 2);
  EXPECT_EQ(viewer.FieldByName(QStringLiteral("ID")).AsInteger(), *log.Id());
  EXPECT_EQ(viewer.FieldByName(QStringLiteral("Result")).AsString(), "");

  clock.Advance(2000);
  log.End(MpmSuccessfull, {});
  // Moving off the row and back makes the cursor read the values End wrote.
  viewer.First();
  viewer.Last();
  EXPECT_EQ(viewer.FieldByName(QStringLiteral("Result")).AsString(), "Successful");
  EXPECT_EQ(viewer.FieldByName(QStringLiteral("Duration")).AsString(), "0:00:02");
  viewer.First();
  // The row that ended before the viewer opened keeps its result.
  EXPECT_EQ(viewer.FieldByName(QStringLiteral("Result")).AsString(), "Failed");
}
