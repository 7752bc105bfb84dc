// The report base apart from saving: the table of stored polls, the report table with its
// backup copy, presenting a stored poll, and the options form.
#include "model/ModelFixture.h"
#include "TestReports.h"

#include "model/EcrTableCheck.h"
#include "model/TdmAllPolls.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TSession.h"
#include "platform/engine/TTable.h"
#include "platform/engine/TableBackup.h"
#include "model/EcrForms.h"
#include "platform/sys/FormRegistry.h"
#include "platform/sys/TWaitMessage.h"

#include <QFile>

namespace {
// Tests the report base tEcrRpt apart from saving, with a fresh tTestRpt per test on the fixture's
// data database. SavedPoll reads a small poll file into the report and returns the poll id it
// stored, so most tests start from real stored polls. The shared AllPolls table lives in
// dmAllPolls and is opened by OpenAllPolls, which checks its structure and refuses a wrong one
// without rebuilding it. Each OpenTable of a report table refreshes a backup copy that
// RestoreFromBackup can bring back. Present and the options form are reached through form hooks
// registered with ScopedForm, and messages through the fixture's prompter.
const QString kData = QString::fromLatin1(EngineConfig::kDataAlias);
// Forty bytes in all, four given bytes followed by 36 zeros. It is the first block of every file
// SavedPoll writes.
QByteArray Header() { return QByteArray("\x10\x02\x01\x01", 4) + QByteArray(36, '\0'); }

class ReportBase : public SaveFixture {
protected:
  TDatabase& Data() { return TSession::Default().Database(kData); }
  // Writes poll.blk with the header block and, when values are given, one more block holding every
  // value's Bcd(v, 4) back to back. An empty list writes the header alone, which stores a poll
  // with no report rows.
  qint32 SavedPoll(tEcrRpt& report, QList<int> values) {
    QByteArray bytes;
    for (int v : values) bytes += Bcd(v, 4);
    QFile file(WorkFile(QStringLiteral("poll.blk"), values.isEmpty() ? QList<QByteArray>{Header()} : QList<QByteArray>{Header(), bytes}));
    report.ReadBlockFile(file);
    return report.PollId;
  }
  std::unique_ptr<tTestRpt> report = tEcrFnct::New<tTestRpt>(nullptr);
};

TEST_F(ReportBase, AllPollsHasItsFieldsAndIndexes) {
  tEcrRpt::OpenAllPolls();
  const TTableDef stored = dmAllPolls().tblAllPolls.Structure();
  // AllPolls has 24 fields with an AutoInc first, and five indexes. The unnamed one covers Poll Id
  // and EcrRptClass, and the Machine Id and Report Name indexes ignore case.
  ASSERT_EQ(stored.fields.size(), 24);
  EXPECT_EQ(stored.fields[0].type, TFieldType::AutoInc);
  EXPECT_EQ(stored.fields[1], (TFieldDef{QStringLiteral("EcrRptClass"), TFieldType::Alpha, 32}));
  EXPECT_EQ(stored.fields[23], (TFieldDef{QStringLiteral("Misc Data 3"), TFieldType::Alpha, 32}));
  QStringList indexes;
  for (const TIndexDef& index : stored.indexes) indexes << index.name + QLatin1Char('=') + index.FieldList();
  EXPECT_EQ(indexes, (QStringList{"=Poll Id;EcrRptClass", "Report Name=Report Name", "Poll Date=Poll Date",
                                  "Ecr Date=Ecr Date", "Machine Id=Machine Id;Poll Date"}));
  EXPECT_TRUE(stored.FindIndex(QStringLiteral("Machine Id"))->caseInsensitive);
  EXPECT_TRUE(stored.FindIndex(QStringLiteral("Report Name"))->caseInsensitive);
}

// The first open of a table in a run checks it and copies it: the wait window stands over
// that, for the table of stored polls and for each report table; later opens are quick.
TEST_F(ReportBase, TablesOpenedForTheFirstTimeAreWaitedForWithTheWaitWindow) {
  QStringList shown;
  // Records each text shown and each close. The second opens add nothing, so the list holds one
  // show/close pair for AllPolls and one for tTestRpt.
  const ScopedForm<WaitMessageRequest> wait{[&](WaitMessageRequest& request) {
    shown << request.text;
    request.close = [&] { shown << QStringLiteral("closed"); };
    return 0;
  }};
  tEcrRpt::OpenAllPolls();
  tEcrRpt::OpenAllPolls();
  TTable table;
  report->OpenTable(table);
  ASSERT_TRUE(table.Active());
  table.Close();
  report->OpenTable(table);
  EXPECT_EQ(shown, (QStringList{"Opening New Table... Please Wait", "closed", "Opening New Table... Please Wait",
                                "closed"}));
}

TEST_F(ReportBase, AnAllPollsThatFailsItsCheckIsReportedAndNeverMadeAfresh) {
  TTableDef wrong = tEcrRpt::AllPollsDef();
  wrong.fields[1].type = TFieldType::Long; // "EcrRptClass" holds numbers here
  Data().CreateTable(wrong);
  TQuery(Data()).Exec(QStringLiteral("INSERT INTO \"AllPolls\" (\"EcrRptClass\") VALUES (?)"), {5});
  // With EcrRptClass typed Long the check fails: OpenAllPolls throws ETableCheck, the shared table
  // stays closed, and its one row is kept.
  EXPECT_THROW(tEcrRpt::OpenAllPolls(), ETableCheck);
  EXPECT_FALSE(dmAllPolls().tblAllPolls.Active());
  EXPECT_EQ(Rows(kData, QStringLiteral("AllPolls")), 1);
}

TEST_F(ReportBase, TheInventoryExportsIndexIsNoDamage) {
  Data().CreateTable(tEcrRpt::AllPollsDef());
  // An extra case-insensitive index that AllPollsDef does not list must not make the check fail.
  TIndexDef inventory{QStringLiteral("InventoryUpdate"),
                      {QStringLiteral("Report Name"), QStringLiteral("Poll Type"), QStringLiteral("Polled Area")}};
  inventory.caseInsensitive = true;
  Data().AddIndex(QStringLiteral("AllPolls"), inventory);
  EXPECT_NO_THROW(tEcrRpt::OpenAllPolls());
  EXPECT_TRUE(dmAllPolls().tblAllPolls.Active());
}

TEST_F(ReportBase, AddPollOutsideASaveWritesTheSharedTable) {
  // Outside a save, AddPoll appends to the shared tblAllPolls itself. The report's PollsTable is
  // that same object, and its cursor stays on the new poll.
  report->AddPoll();
  EXPECT_EQ(PollIds(), QList<qint64>{report->PollId});
  EXPECT_EQ(&report->PollsTable(), &dmAllPolls().tblAllPolls);
  EXPECT_EQ(dmAllPolls().tblAllPolls.FieldByName(QStringLiteral("Poll Id")).AsInteger(), report->PollId);
}

TEST_F(ReportBase, PollIdsAreNeverGivenTwice) {
  const qint32 first = SavedPoll(*report, {1});
  report->DeleteLastPoll();
  // Deleting the last poll does not free its id: the next poll still gets a larger one.
  EXPECT_GT(SavedPoll(*report, {2}), first);
}

TEST_F(ReportBase, OpeningTheReportTableKeepsOneBackupCopyOfItsLatestState) {
  SavedPoll(*report, {1, 2});
  TTable table;
  report->OpenTable(table);
  ASSERT_TRUE(table.Active());
  table.Close();
  // The polls {1, 2} and {3} store 2 + 1 = 3 report rows. After the second open the copy holds all
  // 3, so each open replaces the copy with the current table.
  SavedPoll(*report, {3});
  report->OpenTable(table);
  table.Close();
  TDatabase backup(QString(), TableBackup::BackupFolder(Data()));
  backup.Open();
  TQuery query(backup);
  query.Exec(QStringLiteral("SELECT COUNT(*) FROM \"tTestRpt\""), {});
  ASSERT_TRUE(query.Next());
  EXPECT_EQ(query.Value(0).toInt(), 3);
}

TEST_F(ReportBase, AfterManySavesTheReportTableIsRestoredFromItsCopyAsAtItsLastOpen) {
  // Thirty polls of two rows each store 60 rows. Deleting the last poll removes 2 of them, leaving
  // the 58 the copy holds after the next open.
  for (int poll = 1; poll <= 30; ++poll) SavedPoll(*report, {poll, poll + 1});
  report->DeleteLastPoll(); // the undone poll's rows leave the copy with the next open
  TTable table;
  report->OpenTable(table);
  table.Close();
  auto rows = [&] {
    TQuery query(Data());
    query.Exec(QStringLiteral("SELECT \"Poll Id\", \"Value\" FROM \"tTestRpt\" ORDER BY rowid"), {});
    QStringList values;
    while (query.Next()) values << query.Value(0).toString() + QLatin1Char('=') + query.Value(1).toString();
    return values;
  };
  const QStringList saved = rows();
  ASSERT_EQ(saved.size(), 58);
  // Deleting the rows of polls below 10 damages the live table. Restoring from the copy brings
  // back the 58 rows in their stored order, and the table opens again afterwards.
  TQuery(Data()).Exec(QStringLiteral("DELETE FROM \"tTestRpt\" WHERE \"Poll Id\" < 10"), {});

  TableBackup::RestoreFromBackup(Data(), QStringLiteral("tTestRpt"));
  EXPECT_EQ(rows(), saved);
  report->OpenTable(table);
  EXPECT_TRUE(table.Active());
}

TEST_F(ReportBase, AReportTableThatCannotBeOpenedIsReportedAndLeftAlone) {
  // A tTestRpt made by raw SQL with a STRANGE_TYPE column cannot be opened. OpenTable leaves it
  // inactive and the prompter shows the corruption message. The row stays, and a save into the
  // table throws without storing a poll.
  TQuery(Data()).Exec(QStringLiteral("CREATE TABLE \"tTestRpt\" (\"Poll Id\" STRANGE_TYPE)"), {});
  TQuery(Data()).Exec(QStringLiteral("INSERT INTO \"tTestRpt\" VALUES (7)"), {});
  TTable table;
  report->OpenTable(table);
  EXPECT_FALSE(table.Active());
  EXPECT_TRUE(prompter.Texts().contains(QStringLiteral(
      "The table tTestRpt has been corrupted.  Please report this error to your system administrator.")));
  EXPECT_EQ(Rows(kData, QStringLiteral("tTestRpt")), 1);
  // A poll cannot be saved into it.
  EXPECT_ANY_THROW(SavedPoll(*report, {1}));
  EXPECT_TRUE(PollIds().isEmpty());
}

TEST_F(ReportBase, PresentShowsAStoredPollInItsForm) {
  const qint32 poll = SavedPoll(*report, {1});
  QList<std::pair<bool, qint32>> shown; // print, poll id
  ScopedForm<RptPresentRequest> form(
      [&](RptPresentRequest& request) {
        // The hook checks that it gets this very report and that the shared AllPolls cursor
        // already stands on the requested poll. It then records the print flag and poll id; a
        // shown form leaves no prompter text.
        EXPECT_EQ(&request.report, report.get());
        // The form follows the shared cursor, which stands on the poll.
        EXPECT_EQ(dmAllPolls().tblAllPolls.FieldByName(QStringLiteral("Poll Id")).AsInteger(), poll);
        shown.append({request.print, request.pollId});
        return 1;
      },
      QStringLiteral("TQrTestRpt"));
  report->Present(false, poll);
  ASSERT_EQ(shown.size(), 1);
  EXPECT_EQ(shown[0], std::make_pair(false, poll));
  EXPECT_TRUE(prompter.Texts().isEmpty());
}

TEST_F(ReportBase, PresentWithoutAPollOrItsRowsOrAForm) {
  int shown = 0;
  ScopedForm<RptPresentRequest> form([&](RptPresentRequest&) { return ++shown; }, QStringLiteral("TQrTestRpt"));
  // header is a poll saved without values, so it has no report rows, and header + 100 names no
  // stored poll.
  const qint32 header = SavedPoll(*report, {});
  report->Present(true, header + 100); // no such poll: nothing at all
  EXPECT_TRUE(prompter.Texts().isEmpty());
  report->Present(true, header); // a poll without report rows
  EXPECT_EQ(prompter.Texts(), QStringList{QStringLiteral("No Data Available")});
  // A bare tEcrRpt has an empty ReportFormClass, so Present only says so. The registered
  // TQrTestRpt form is never called by any of the three attempts.
  auto base = tEcrFnct::New<tEcrRpt>(nullptr);
  base->Present(true, header);
  EXPECT_EQ(prompter.Texts().last(), QStringLiteral("ReportFormClass is NIL."));
  EXPECT_EQ(shown, 0);
}

TEST_F(ReportBase, OptionsFormOnlyWhenTheReportHasOne) {
  auto base = tEcrFnct::New<tEcrRpt>(nullptr);
  EXPECT_TRUE(base->MntRptOpts()); // no form registered: none is asked for
  class WithOptions : public tTestRpt {
  public:
    WithOptions() : tTestRpt(TBlank{}) {}
    QString GetOptsFormClass() const override { return QStringLiteral("TfmTestOpts"); }
  } withOptions;
  int answer = 1;
  QString caption;
  // The form sees the caption Test Report and sets the report's integer parameter 5 directly.
  // MntRptOpts returns true for answer 1 and false for 0, and the parameter stays at 1.
  ScopedForm<RptOptsRequest> form(
      [&](RptOptsRequest& request) {
        caption = request.caption;
        request.report.SetIntParam(5, 1);
        return answer;
      },
      QStringLiteral("TfmTestOpts"));
  EXPECT_TRUE(withOptions.MntRptOpts());
  EXPECT_EQ(caption, QStringLiteral("Test Report"));
  EXPECT_EQ(withOptions.GetIntParam(5), 1);
  answer = 0;
  EXPECT_FALSE(withOptions.MntRptOpts());
}

TEST_F(ReportBase, BaseValues) {
  // The defaults of a bare tEcrRpt: code 0, name Undefined, the none options class, no report
  // form, no automatic report or export, and an empty SQL group list.
  auto base = tEcrFnct::New<tEcrRpt>(nullptr);
  EXPECT_EQ(base->GetRptCode(), 0);
  EXPECT_EQ(base->GetRptName(), QStringLiteral("Undefined"));
  EXPECT_EQ(base->GetOptsFormClass(), QStringLiteral("TfmEcrRptOptNone"));
  EXPECT_TRUE(base->ReportFormClass().isEmpty());
  EXPECT_FALSE(base->AutoReport || base->AutoExport || base->AppendExport);
  EXPECT_TRUE(base->SQLGroupList.isEmpty());
}
} // namespace
