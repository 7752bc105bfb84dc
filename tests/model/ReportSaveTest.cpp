// Saving a polled report: a work file becomes one AllPolls row and its report rows, all or
// nothing, chains keep consecutive Poll Ids, saves never interleave, and only a stored
// poll is exported and printed.
#include "model/ModelFixture.h"
#include "TestReports.h"
#include "TestSupport.h"

#include "model/ERecMismatch.h"
#include "model/EInOutError.h"
#include "model/TdmAllPolls.h"
#include "model/PollAutoExport.h"
#include "model/ZeroSkip.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TTable.h"
#include "model/EcrForms.h"
#include "platform/sys/FormRegistry.h"
#include "store/settings/SettingsFile.h"
#include "store/settings/TUtRegIni.h"

#include <QFile>
#include <QScopeGuard>
#include <QTimer>

#include <optional>

namespace {
const QString kData = QString::fromLatin1(EngineConfig::kDataAlias);

// Header block: four fixed bytes followed by 36 zero bytes, 40 bytes in all. Every well-formed
// work file built below starts with it.
QByteArray Header() { return QByteArray("\x10\x02\x01\x01", 4) + QByteArray(36, '\0'); }
// Builds one block by appending Bcd(v, 4) for each value in order, so Values({1, 2}) is two such
// chunks back to back. Inside ReportSave the fixture's own Values shadows it, which is why the
// tests call ::Values.
QByteArray Values(std::initializer_list<int> values) {
  QByteArray bytes;
  for (int v : values) bytes += Bcd(v, 4);
  return bytes;
}

class ReportSave : public SaveFixture {
protected:
  template <class T> std::unique_ptr<T> Report() { return tEcrFnct::New<T>(nullptr); }

  // ReadBlockFile both decodes and stores the poll. Any exception it throws reaches the test
  // unchanged, and EXPECT_THROW relies on that.
  void Save(tEcrRpt& report, const QString& path) {
    QFile file(path);
    report.ReadBlockFile(file);
  }
  QList<qint64> Values(const QString& table, qint64 pollId) {
    TQuery query(kData);
    // The table name has to be placed into the text, while the Poll Id is bound. Rows of other
    // polls in the same table are left out, and ordering by "Number" gives the stored order.
    query.Exec(QStringLiteral("SELECT \"Value\" FROM \"%1\" WHERE \"Poll Id\" = ? ORDER BY \"Number\"").arg(table), {pollId});
    QList<qint64> values;
    while (query.Next()) values.append(query.Value(0).toLongLong());
    return values;
  }
  // A stored poll to show that failures leave earlier polls alone.
  qint64 EarlierPoll() {
    auto report = Report<tTestRpt>();
    // One header and one block holding 7, so the earlier poll has exactly one tTestRpt row.
    Save(*report, WorkFile(QStringLiteral("earlier.blk"), {Header(), ::Values({7})}));
    return report->PollId;
  }
};

TEST_F(ReportSave, AFixtureWorkFileBecomesOnePollRowAndItsReportRows) {
  auto report = Report<tTestRpt>();
  Save(*report, TestSupport::DataPath(QStringLiteral("model/test_poll.blk")));
  ASSERT_GT(report->PollId, 0);
  EXPECT_EQ(PollIds(), QList<qint64>{report->PollId});
  EXPECT_EQ(Values(QStringLiteral("tTestRpt"), report->PollId), (QList<qint64>{11, 22, 33, 44, 55}));
  EXPECT_EQ(Rows(kData, QStringLiteral("tTestRpt")), 5);

  TQuery row(kData);
  row.Exec(QStringLiteral("SELECT \"EcrRptClass\", \"Report Name\", \"EcrClass\", \"Poll Date\" FROM \"AllPolls\""), {});
  ASSERT_TRUE(row.Next());
  EXPECT_EQ(row.Value(0).toString(), QStringLiteral("tTestRpt"));
  EXPECT_EQ(row.Value(1).toString(), QStringLiteral("Test Report"));
  EXPECT_EQ(row.Value(2).toString(), QStringLiteral("NIL"));
  // Poll Date is stored as a TDateTime double. It must equal the fixture clock's Now, so the save
  // stamps it from that clock.
  EXPECT_EQ(TDateTime(row.Value(3).toDouble()).ToQDateTime(), clock.Now());
}

TEST_F(ReportSave, AMalformedThirdBlockLeavesNoRowAnywhere) {
  const qint64 earlier = EarlierPoll();
  auto report = Report<tTestRpt>();
  // Header, a block of 1 and 2, a 5-byte zero block the save rejects with ERecMismatch, then a
  // block of 3. The first block decodes before the failure, so its rows would already exist if the
  // save were not all or nothing.
  const QString path = WorkFile(QStringLiteral("bad.blk"), {Header(), ::Values({1, 2}), QByteArray(5, '\0'), ::Values({3})});
  EXPECT_THROW(Save(*report, path), ERecMismatch);
  EXPECT_EQ(report->PollId, 0);
  EXPECT_EQ(PollIds(), QList<qint64>{earlier});
  // Only the earlier poll's single row is left in the table.
  EXPECT_EQ(Rows(kData, QStringLiteral("tTestRpt")), 1);
  // The protocol removes a failed poll's row: nothing of this save exists, so nothing goes.
  report->DeleteLastPoll();
  EXPECT_EQ(PollIds(), QList<qint64>{earlier});
}

TEST_F(ReportSave, ATruncatedWorkFileLeavesNoRow) {
  auto report = Report<tTestRpt>();
  QByteArray bytes = TestSupport::ReadFile(TestSupport::DataPath(QStringLiteral("model/test_poll.blk")));
  // Dropping the last 3 bytes makes the read run out before the file ends. That raises EInOutError
  // rather than the ERecMismatch of a bad block.
  bytes.chop(3);
  TestSupport::WriteFile(dir.filePath(QStringLiteral("cut.blk")), bytes);
  EXPECT_THROW(Save(*report, dir.filePath(QStringLiteral("cut.blk"))), EInOutError);
  EXPECT_TRUE(PollIds().isEmpty());
}

TEST_F(ReportSave, AChainSavesAsOneUnitWithConsecutivePollIds) {
  // An earlier poll exists first, so the chain's Ids continue after it rather than starting the
  // table.
  EarlierPoll();
  auto head = Report<tEcrRptCrs3000FnclTest>();
  Save(*head, WorkFile(QStringLiteral("chain.blk"), {Header(), ::Values({5, 6})}));
  const qint64 p = head->PollId;
  // The filter leaves out the earlier poll. The head's one save produced three AllPolls rows with
  // Ids p, p + 1 and p + 2.
  EXPECT_EQ(PollIds(QStringLiteral("\"Poll Id\" >= ?"), {p}), (QList<qint64>{p, p + 1, p + 2}));
  TQuery classes(kData);
  classes.Exec(QStringLiteral("SELECT \"EcrRptClass\" FROM \"AllPolls\" WHERE \"Poll Id\" >= ? ORDER BY \"Poll Id\""), {p});
  QStringList names;
  while (classes.Next()) names << classes.Value(0).toString();
  EXPECT_EQ(names, (QStringList{"tEcrRptCrs3000FnclTest", "tEcrRptCrs3000SalesTest", "tEcrRptCrs3000MemoTest"}));
  // Each section decodes the same block of 5 and 6 under its own Poll Id.
  EXPECT_EQ(Values(QStringLiteral("tEcrRptCrs3000FnclTest"), p), (QList<qint64>{5, 6}));
  EXPECT_EQ(Values(QStringLiteral("tEcrRptCrs3000SalesTest"), p + 1), (QList<qint64>{5, 6}));
  EXPECT_EQ(Values(QStringLiteral("tEcrRptCrs3000MemoTest"), p + 2), (QList<qint64>{5, 6}));
}

TEST_F(ReportSave, ASectionThatFailsFailsTheWholeChain) {
  const qint64 earlier = EarlierPoll();
  auto head = Report<tEcrRptCrs3000FnclTest>();
  const QString path = WorkFile(QStringLiteral("chain.blk"), {Header(), ::Values({5})});
  int block = 0;
  // The head and the sales section decode; the memo section meets a failure.
  tTestRpt::OnNextBlock = [&] {
    // Each handler replaces itself: the first call counts and arms the second, the second arms the
    // thrower, and the third call throws. block therefore stays at 1.
    tTestRpt::OnNextBlock = [&] { tTestRpt::OnNextBlock = [] { throw ERecMismatch(QStringLiteral("bad")); }; };
    ++block;
  };
  EXPECT_THROW(Save(*head, path), ERecMismatch);
  EXPECT_EQ(block, 1);
  EXPECT_EQ(PollIds(), QList<qint64>{earlier});
  // The rollback also covers the head and the section that had already decoded.
  EXPECT_EQ(Rows(kData, QStringLiteral("tEcrRptCrs3000FnclTest")), 0);
  EXPECT_EQ(Rows(kData, QStringLiteral("tEcrRptCrs3000SalesTest")), 0);
}

TEST_F(ReportSave, ASaveStartedByATimerMidChainWaitsItsTurnAndBothPollsAreWhole) {
  auto head = Report<tEcrRptCrs3000FnclTest>();
  auto other = Report<tTestRpt>();
  const QString otherPath = WorkFile(QStringLiteral("other.blk"), {Header(), ::Values({91, 92, 93})});
  bool otherSaved = false;
  // While the sales section decodes, events run: a timer starts the save of another poll.
  tTestRpt::OnNextBlock = [&] {
    tTestRpt::OnNextBlock = [&] {
      // The zero-delay timer only fires once events are processed during the chain's save, so the
      // other save starts in the middle of it.
      QTimer::singleShot(0, [&] {
        Save(*other, otherPath);
        otherSaved = true;
      });
    };
  };
  // Two value blocks, so each section's table gets 1, 2 and 3, as the loop below expects.
  Save(*head, WorkFile(QStringLiteral("chain.blk"), {Header(), ::Values({1, 2}), ::Values({3})}));
  ASSERT_TRUE(otherSaved);
  const qint64 p = head->PollId;
  // The other poll's Id is lower than all three chain Ids, yet the chain's stay consecutive, so
  // nothing of the other save lands between p and p + 2.
  EXPECT_EQ(PollIds(), (QList<qint64>{other->PollId, p, p + 1, p + 2}));
  EXPECT_EQ(Values(QStringLiteral("tTestRpt"), other->PollId), (QList<qint64>{91, 92, 93}));
  for (const auto& [table, id] : {std::pair{QStringLiteral("tEcrRptCrs3000FnclTest"), p},
                                  std::pair{QStringLiteral("tEcrRptCrs3000SalesTest"), p + 1},
                                  std::pair{QStringLiteral("tEcrRptCrs3000MemoTest"), p + 2}})
    EXPECT_EQ(Values(table, id), (QList<qint64>{1, 2, 3})) << qPrintable(table);
}

TEST_F(ReportSave, TheSameReportIsNotStartedAgainWhileItSaves) {
  auto report = Report<tTestRpt>();
  const QString second = WorkFile(QStringLiteral("second.blk"), {Header(), ::Values({9})});
  QString refused;
  tTestRpt::OnNextBlock = [&] {
    QTimer::singleShot(0, [&] {
      try {
        // A second save on the same object while its first is still running. The resulting
        // Exception's message is kept for the check below.
        Save(*report, second);
      } catch (const Exception& e) {
        refused = e.Message();
      }
    });
  };
  Save(*report, WorkFile(QStringLiteral("first.blk"), {Header(), ::Values({1}), ::Values({2})}));
  EXPECT_EQ(refused, QStringLiteral("tTestRpt is already saving a poll"));
  // The refused attempt added no poll, and the first save's two values are whole.
  EXPECT_EQ(PollIds(), QList<qint64>{report->PollId});
  EXPECT_EQ(Values(QStringLiteral("tTestRpt"), report->PollId), (QList<qint64>{1, 2}));
}

TEST_F(ReportSave, DeleteLastPollRemovesExactlyTheLastSaveOfTheObject) {
  const qint64 earlier = EarlierPoll();
  auto head = Report<tEcrRptCrs3000FnclTest>();
  Save(*head, WorkFile(QStringLiteral("chain.blk"), {Header(), ::Values({5})}));
  auto later = Report<tTestRpt>();
  Save(*later, WorkFile(QStringLiteral("later.blk"), {Header(), ::Values({8})}));
  // This removes the head's three polls but not the later one. Later has the highest Id, but it
  // belongs to a different object.
  head->DeleteLastPoll();
  EXPECT_EQ(PollIds(), (QList<qint64>{earlier, later->PollId}));
  EXPECT_EQ(Rows(kData, QStringLiteral("tEcrRptCrs3000SalesTest")), 0);
  // The earlier poll and the later poll each keep their one row.
  EXPECT_EQ(Rows(kData, QStringLiteral("tTestRpt")), 2);
  head->DeleteLastPoll(); // a second call finds nothing of its own left
  EXPECT_EQ(PollIds().size(), 2);
}

TEST_F(ReportSave, AnEmptyWorkFileStoresNothingAndExportsNothing) {
  auto report = Report<tTestRpt>();
  report->AutoExport = report->AutoReport = true;
  report->ExportFile = dir.filePath(QStringLiteral("export.txt"));
  // No blocks at all, not even a header. PollId stays 0, nothing is stored, and AutoExport creates
  // no file.
  Save(*report, WorkFile(QStringLiteral("empty.blk"), {}));
  EXPECT_EQ(report->PollId, 0);
  EXPECT_TRUE(PollIds().isEmpty());
  EXPECT_FALSE(QFile::exists(report->ExportFile));
}

// Which polls are exported and printed right after the save, by the report's class.
struct AutoCase {
  const char* name;
  std::function<std::unique_ptr<tEcrRpt>()> make;
  // With head Id p, the offsets {1, 2} mean polls p + 1 and p + 2, the two sections, are exported
  // and the head is not.
  QList<qint64> exportedOffsets; // the chain's polls exported, from the head's Poll Id
  bool printed;
};

TEST_F(ReportSave, AutomaticExportAndPrintFollowTheReportsPlaceInAChain) {
  const QList<AutoCase> cases = {
      {"plain report", [] { return tEcrFnct::New<tTestRpt>(nullptr); }, {0}, true},
      {"head of sections", [] { return tEcrFnct::New<tEcrRptCrs3000FnclTest>(nullptr); }, {1, 2}, true},
      {"a section alone", [] { return tEcrFnct::New<tEcrRptCrs3000MemoTest>(nullptr); }, {0}, false},
      {"sales and labour", [] { return tEcrFnct::New<tEcrRptCrs3000SalesLaborTest>(nullptr); }, {0}, true},
  };
  int run = 0;
  for (const AutoCase& c : cases) {
    QList<std::pair<bool, qint64>> prints; // print, poll id
    // The form registered as "TQrTestRpt" answers present requests by recording the print flag and
    // Poll Id.
    ScopedForm<RptPresentRequest> form(
        [&](RptPresentRequest& request) {
          prints.append({request.print, request.pollId});
          return 1;
        },
        QStringLiteral("TQrTestRpt"));
    ZeroSkip = false;
    std::unique_ptr<tEcrRpt> report = c.make();
    report->AutoExport = report->AutoReport = true;
    // A separate export file per case, so an earlier case's output cannot satisfy a later one.
    report->ExportFile = dir.filePath(QStringLiteral("export%1.txt").arg(++run));
    Save(*report, WorkFile(QStringLiteral("auto.blk"), {Header(), ::Values({42})}));
    QStringList expected;
    // Each exported line is "<Poll Id>,1,42". For a head with Id 10 that gives "11,1,42" and
    // "12,1,42".
    for (qint64 offset : c.exportedOffsets) expected << QStringLiteral("%1,1,42").arg(report->PollId + offset);
    // A missing export file reads as an empty list, which is what the "nothing exported" cases
    // compare against.
    const QString exported = QString::fromLatin1(QFile::exists(report->ExportFile) ? TestSupport::ReadFile(report->ExportFile) : QByteArray());
    EXPECT_EQ(exported.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts), expected) << c.name;
    ASSERT_EQ(prints.size(), c.printed ? 1 : 0) << c.name;
    if (c.printed) {
      // One print is requested, with print set and the report's own Poll Id (the head's for a
      // chain).
      EXPECT_EQ(prints[0], std::make_pair(true, qint64(report->PollId)));
      EXPECT_TRUE(ZeroSkip) << "the setting's default is true";
    }
  }
}

TEST_F(ReportSave, AFailedPollIsNeitherExportedNorPrinted) {
  int prints = 0;
  ScopedForm<RptPresentRequest> form([&](RptPresentRequest&) { return ++prints; }, QStringLiteral("TQrTestRpt"));
  auto report = Report<tTestRpt>();
  report->AutoExport = report->AutoReport = true;
  report->ExportFile = dir.filePath(QStringLiteral("export.txt"));
  // A 3-byte zero third block fails the save after the header and a value block decoded.
  EXPECT_THROW(Save(*report, WorkFile(QStringLiteral("bad.blk"), {Header(), ::Values({1}), QByteArray(3, '\0')})),
               ERecMismatch);
  EXPECT_FALSE(QFile::exists(report->ExportFile));
  EXPECT_EQ(prints, 0);
}

// Raised by the test form to stand for a printer that cannot take the job.
TB_EXCEPTION(ETestPrinter, Exception)

// What keeps the automatic print from printing puts up no box, which would hold up every
// line until someone came: it is a line naming the poll, in the program's log and, while a
// session has installed its log, in the session's. The poll stays.
struct UnprintedCase {
  const char* name;
  const char* printer;        // what the form raises; nullptr: it prints
  QList<QByteArray> blocks;    // the work file
  bool sessionLog;             // a session's log is installed
  // Appended to "Test Report (Poll Id N)". With Id 4 and no printer the line is "Test Report (Poll
  // Id 4) was not printed: No printer is installed."
  const char* line;           // after the poll's name and Poll Id
};

TEST_F(ReportSave, AnAutomaticPrintThatCannotPrintIsALineNeverABox) {
  const UnprintedCase cases[] = {
      {"no printer, in a session", "No printer is installed.", {Header(), ::Values({1})}, true,
       " was not printed: No printer is installed."},
      {"a refused job, in no session", "The printer Back did not accept the report.", {Header(), ::Values({1})}, false,
       " was not printed: The printer Back did not accept the report."},
      {"a poll without rows", nullptr, {Header()}, true, ": No Data Available"},
  };
  QStringList logged;
  // The handler must convert to a plain function pointer, so it cannot capture; it reaches the
  // list through this static.
  static QStringList* sink = nullptr;
  sink = &logged;
  const QtMessageHandler previous =
      qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) { sink->append(text); });
  // The previous handler comes back even when an ASSERT leaves the test early.
  const auto restore = qScopeGuard([previous] { qInstallMessageHandler(previous); });
  for (const UnprintedCase& c : cases) {
    logged.clear();
    prompter.shown.clear();
    int prints = 0;
    ScopedForm<RptPresentRequest> form(
        [&](RptPresentRequest&) -> int {
          ++prints;
          if (c.printer) throw ETestPrinter(QLatin1String(c.printer));
          return 1;
        },
        QStringLiteral("TQrTestRpt"));
    QStringList lines;
    std::optional<PollAutoExport::ScopedLog> session;
    // Only the session cases install a log; the optional ends it at the end of each iteration.
    if (c.sessionLog) session.emplace([&](const QString& line) { lines << line; });
    auto report = Report<tTestRpt>();
    report->AutoReport = true;
    Save(*report, WorkFile(QStringLiteral("ok.blk"), c.blocks));
    ASSERT_GT(report->PollId, 0) << c.name;
    const QString expected = QStringLiteral("Test Report (Poll Id %1)").arg(report->PollId) + QLatin1String(c.line);
    EXPECT_TRUE(prompter.Texts().isEmpty()) << c.name << ": " << prompter.Texts().join(u'|').toStdString();
    // In a session the log gets exactly the one line; outside a session it gets nothing.
    EXPECT_EQ(lines.join(u'|').toStdString(), c.sessionLog ? expected.toStdString() : std::string()) << c.name;
    EXPECT_TRUE(logged.contains(expected)) << c.name << ": " << logged.join(u'|').toStdString();
    // A header-only poll has no rows and never reaches the form; the two printer cases reach it
    // once each.
    EXPECT_EQ(prints, c.printer ? 1 : 0) << c.name;
    EXPECT_TRUE(PollIds().contains(report->PollId)) << c.name;
  }
}

TEST_F(ReportSave, TheZeroSkipSettingIsReadForTheAutomaticPrint) {
  OpenSettingsFile(QStringLiteral("Reports"))->WriteBoolean(QStringLiteral("Zero Skip"), false);
  // Set opposite to the stored false, so only a read of the setting during the automatic print can
  // bring it back to false.
  ZeroSkip = true;
  ScopedForm<RptPresentRequest> form([](RptPresentRequest&) { return 1; }, QStringLiteral("TQrTestRpt"));
  auto report = Report<tTestRpt>();
  report->AutoReport = true;
  Save(*report, WorkFile(QStringLiteral("ok.blk"), {Header(), ::Values({1})}));
  EXPECT_FALSE(ZeroSkip);
}
} // namespace
