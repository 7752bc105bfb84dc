// A report read stopped from outside at each point of a poll with sub-reports: Cancel (and
// the program's stop) resets the step, Cancel All and a closing window stop the line. The
// read ends as a failed one does: what it saved is removed and no clear goes out, so the
// next poll stores the register's report once. Only a read whose clear has gone out keeps
// what it saved: the register may have emptied its report by then.
#include "ProtoFixture.h"
#include "ProtoStandIns.h"
#include "WireTokens.h"

#include "comm/crs/CommTurn.h"
#include "crs-sim/SimFault.h"
#include "model/PendingClears.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TSession.h"

#include <QTimer>

namespace {
enum class PollKind { TimePeriod, TimeKeeping };
enum class StopBy { Cancel, CancelAll };

struct StopPoint {
  const char* name;
  PollKind kind;
  const char* fault;      // holds the read where it is stopped; none for a stop inside a save
  QStringList heldAfter;  // the last frames on the line while the read is held
  int inSave;             // the stop comes inside the n-th save (0: none)
  bool saved;             // something of the read was saved when it was stopped
  int pollsKept;          // AllPolls rows after the stop
};

void PrintTo(const StopPoint& p, std::ostream* os) { *os << p.name; }

QString WireCmd(int command, int code) {
  return QStringLiteral("> CMD %1 0001 0124").arg(WireTokens::Hex(QByteArray(1, char(command)) + char(code)));
}

// Time Period with parameter 6 = 15: the sub-reports 36, 56, 57 and 58 after it, five
// polls in all. Time Keeping with its clock punches: two.
const StopPoint kPoints[] = {
    {"WhileTheParentIsRead", PollKind::TimePeriod, "silence:cmd=D0,n=1,frame=2", {"< BLK 1", "> ACK"}, 0, false, 0},
    {"WhileTheParentIsSaved", PollKind::TimePeriod, "", {}, 1, true, 0},
    {"AfterTheParentWasSaved", PollKind::TimePeriod, "silence:cmd=D0,n=2", {WireCmd(0xD0, 36)}, 0, true, 0},
    {"WhileTheSecondSubReportIsSaved", PollKind::TimePeriod, "", {}, 3, true, 0},
    {"AfterTheSecondSubReportWasSaved", PollKind::TimePeriod, "silence:cmd=D0,n=4", {WireCmd(0xD0, 57)}, 0, true, 0},
    // The clear follows this save at once: the stop takes effect before it goes out.
    {"WhileTheLastSubReportIsSaved", PollKind::TimePeriod, "", {}, 5, true, 0},
    {"AfterTheClearWentOut", PollKind::TimePeriod, "silence:cmd=B0", {WireCmd(0xB0, 35)}, 0, true, 5},
    {"TimeKeepingAfterThePunchesWereAskedFor", PollKind::TimeKeeping, "silence:cmd=D0,n=2", {WireCmd(0xD0, 80)}, 0, true, 0},
};

QList<QByteArray> PlainBlocks(int count) {
  QList<QByteArray> blocks;
  for (int i = 0; i < count; ++i) blocks.append(QByteArray(1, '\0') + char(1) + QByteArray(6 + i, char('a' + i)));
  return blocks;
}

class ReportStop : public ProtoFixture, public ::testing::WithParamInterface<std::tuple<StopPoint, StopBy>> {
protected:
  ReportStop() {
    // A register that says nothing holds the read until the test stops it.
    for (const char* wait : {"crs.readRptMs", "crs.clearFlagMs"}) SetMs(wait, 60000);
    sim.SetReport(35, PlainBlocks(2));
    sim.SetReport(36, ProtoStandIns::HeaderThenRecords(2, QByteArray(231, '\0')));
    for (int code : {56, 57, 58}) sim.SetReport(code, ProtoStandIns::HeaderThenRecords(2, QByteArray(9, '\0')));
    sim.SetReport(81, PlainBlocks(1));
    sim.SetReport(80, ProtoStandIns::HeaderThenRecords(2, QByteArray::fromHex("223006150001")));
  }

  static qint64 Polls() {
    tEcrRpt::OpenAllPolls();
    TQuery query(QString::fromLatin1(EngineConfig::kDataAlias));
    query.Exec(QStringLiteral("SELECT COUNT(*) FROM \"AllPolls\""), {});
    return query.Next() ? query.Value(0).toLongLong() : -1;
  }

  std::unique_ptr<tEcrRpt> Report(PollKind kind) {
    std::unique_ptr<tEcrRpt> rpt;
    if (kind == PollKind::TimePeriod) rpt = NewRpt<ProtoStandIns::TimePeriodRpt>();
    else rpt = NewRpt<ProtoStandIns::TimeKeepingRpt>();
    for (const auto& [param, value] : {std::pair{5, 1}, std::pair{6, kind == PollKind::TimePeriod ? 15 : 1}})
      rpt->SetIntParam(param, value);
    return rpt;
  }

  int Sent(const QString& token) const { return int(Wire().count(token)); }

  static qint64 PendingClearRecords() {
    const QString table = QString::fromLatin1(PendingClears::kTable);
    if (!TSession::Default().Database(QString::fromLatin1(EngineConfig::kDataAlias)).TableExists(table)) return 0;
    TQuery query(QString::fromLatin1(EngineConfig::kDataAlias));
    query.Exec(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table), {});
    return query.Next() ? query.Value(0).toLongLong() : -1;
  }

  void Stop(StopBy by) {
    if (by == StopBy::Cancel) return module->ResetStep();
    module->StopComm();
  }

  // Stops the read from inside its n-th save, as a click handled between the blocks of the
  // save does.
  void StopInSave(int n, StopBy by, QTimer& watch) {
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [this, n, by, &watch] {
      if (!CommTurn::Taken() || Lines().count(T + QStringLiteral("Saving Report to Database ")) != n) return;
      watch.stop();
      Stop(by);
    });
    watch.start();
  }

  // The next poll of the same report, as the session's next job makes it: on the same module
  // after a Cancel, on a new session's module after Cancel All.
  tMpMessage PollAgain(tEcrRpt& rpt, StopBy by) {
    sim.ClearFaults();
    sim.ClearTranscript();
    if (by == StopBy::CancelAll) {
      module = std::make_unique<TdmCommCrs>();
      module->InitSession(&machine, &port, kSlot, &receiver, &progress);
    }
    return Run([&] { module->PollRpt(rpt); });
  }
};
} // namespace

TEST_P(ReportStop, TheStoppedReadLeavesNothingSavedAndTheNextPollStoresItOnce) {
  const auto& [point, by] = GetParam();
  const int code = point.kind == PollKind::TimePeriod ? 35 : 81;
  const int wholePoll = point.kind == PollKind::TimePeriod ? 5 : 2;
  if (*point.fault) sim.AddFault(SimFault::Parse(QLatin1String(point.fault)));
  auto rpt = Report(point.kind);
  QTimer watch;
  if (point.inSave) StopInSave(point.inSave, by, watch);

  module->PollRpt(*rpt);
  if (point.inSave) {
    ASSERT_TRUE(WaitFor([&] { return !watch.isActive(); }, 20000)) << Wire().join('|').toStdString();
  } else {
    const auto held = [&, &heldAfter = point.heldAfter] {
      const QStringList wire = Wire();
      return wire.size() >= heldAfter.size() && wire.mid(wire.size() - heldAfter.size()) == heldAfter;
    };
    ASSERT_TRUE(WaitFor(held, 20000)) << Wire().join('|').toStdString();
    Stop(by);
  }
  WaitFor([] { return false; }, 200); // any pause the read had armed is long over

  EXPECT_TRUE(receiver.messages.isEmpty()) << "the one who stopped the read reports it";
  EXPECT_EQ(Polls(), point.pollsKept);
  EXPECT_EQ(Sent(WireCmd(0xB0, code)), point.pollsKept ? 1 : 0);
  EXPECT_EQ(module->Rpt, rpt.get()) << "the read is back on the report it started with";
  const QString removed = T + QStringLiteral("The read was stopped: what it saved is removed");
  const QString kept = T + QStringLiteral("The read was stopped after its clear was sent: what it saved is kept");
  EXPECT_EQ(Lines().contains(removed), point.saved && !point.pollsKept) << Lines().join('\n').toStdString();
  EXPECT_EQ(Lines().contains(kept), point.pollsKept > 0) << Lines().join('\n').toStdString();
  // The clear's end was never seen: the register may still hold the report it was told to clear.
  const QString notCleared = T + QStringLiteral("The register may not have cleared the report %1: the polls kept (Poll Ids "
                                                "1 to %2) hold its totals, and its next read may hold them again")
                                     .arg(point.kind == PollKind::TimePeriod ? "TimePeriod" : "TimeKeeping")
                                     .arg(wholePoll);
  EXPECT_EQ(Lines().contains(notCleared), point.pollsKept > 0) << Lines().join('\n').toStdString();
  EXPECT_EQ(PendingClearRecords(), 0) << "the stopped read has said what became of its clear";
  EXPECT_EQ(module->KeptWhenStopped(), point.pollsKept > 0) << "the job did its work when the clear had gone out";
  if (point.pollsKept) return; // the register was told to clear: its next report is another

  ASSERT_EQ(PollAgain(*rpt, by), MpmSuccessfull) << Lines().join('\n').toStdString();
  EXPECT_EQ(Polls(), wholePoll) << "no poll stored twice";
  EXPECT_EQ(Sent(WireCmd(0xB0, code)), 1);
}

INSTANTIATE_TEST_SUITE_P(Points, ReportStop, ::testing::Combine(::testing::ValuesIn(kPoints),
                                                               ::testing::Values(StopBy::Cancel, StopBy::CancelAll)),
                         [](const auto& param) {
                           return std::string(std::get<0>(param.param).name) +
                                  (std::get<1>(param.param) == StopBy::Cancel ? "_Cancel" : "_CancelAll");
                         });

// Every session stops its line when it ends, after its reads have ended: a read that
// ended is not undone by that stop.
TEST_F(ReportStop, AReadThatEndedIsLeftAloneByTheStopAfterIt) {
  auto rpt = Report(PollKind::TimePeriod);
  ASSERT_EQ(Run([&] { module->PollRpt(*rpt); }), MpmSuccessfull);
  ASSERT_EQ(Polls(), 5);
  module->StopComm();
  module->ResetStep();
  EXPECT_EQ(Polls(), 5);
}

// A new read asked of a module whose read is still under way (a session's retry after its
// watchdog gave up on it): the earlier read ends first as a stop ends it, so what it saved
// is removed and the new read stores the register's poll once.
TEST_F(ReportStop, ANewReadOnABusyModuleEndsTheEarlierOneAsAStopDoes) {
  sim.AddFault(SimFault::Parse(QStringLiteral("silence:cmd=D0,n=4")));
  auto rpt = Report(PollKind::TimePeriod);
  module->PollRpt(*rpt);
  ASSERT_TRUE(WaitFor([&] { return Wire().endsWith(WireCmd(0xD0, 57)); }, 20000)) << Wire().join('|').toStdString();
  ASSERT_EQ(Polls(), 3);
  ASSERT_EQ(Run([&] { module->PollRpt(*rpt); }), MpmSuccessfull) << Lines().join('\n').toStdString();
  EXPECT_EQ(Polls(), 5) << "no poll stored twice";
  EXPECT_EQ(Sent(WireCmd(0xB0, 35)), 1);
  EXPECT_TRUE(Lines().contains(T + QStringLiteral("The read was stopped: what it saved is removed")));
}
