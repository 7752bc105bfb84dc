// A job's automatic print on a computer without a printer: the read that asked for it and
// the read of another line beside it both end successful, the print's failure is a line of
// its session and of the session's log row, and no box comes up to hold up the lines.
#include "WindowFixture.h"

#include "WireTokens.h"

#include "comm/actions/tActnRpt.h"
#include "comm/jobs/HisStatus.h"
#include "comm/jobs/tHistory.h"
#include "comm/jobs/tHistoryEvent.h"
#include "model/MachineList.h"
#include "model/tEcrRpt.h"
#include "model/tMachine.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TQuery.h"
#include "reports/engine/RptOutputErrors.h"

namespace {
class AutoPrint : public WindowFixture {
protected:
  AutoPrint() {
    for (CrsSim* s : {&sim, &line8.sim}) SetReport(*s, 35, QStringLiteral("timeperiod"));
    AddRegister(QStringLiteral("Front"));
    AddRegister(QStringLiteral("Back"), line8.port);
  }

  // A Time Period poll in reset mode, printed once it is kept.
  void QueuePrintedPoll(const QString& machineId) {
    std::unique_ptr<tMachine> machine = FindMachine(machineId);
    std::unique_ptr<tActnRpt> actn = ReportPoll(*machine, QStringLiteral("Time Period"));
    actn->Rpt()->SetIntParam(5, 1);
    actn->AutoReport = true;
    tHistoryEvent job([this](int code) { codes << code; }, actn.get(), machine->CommPort, machineId,
                      QStringLiteral("Prompted"), QStringLiteral("User"), false);
    TheHistory().QueueEvent(job);
  }

  static qint64 PollIdOf(const QString& machineId) {
    TQuery query(QString::fromLatin1(EngineConfig::kDataAlias));
    query.Exec(QStringLiteral("SELECT \"Poll Id\" FROM \"AllPolls\" WHERE \"Machine Id\" = ?"), {machineId});
    return query.Next() ? query.Value(0).toLongLong() : 0;
  }

  SimLineOnPort line8{8};
};

TEST_F(AutoPrint, APrintWithoutAPrinterIsALineOfItsSessionAndEveryLineGoesOn) {
  QList<qint32> asked;
  const ScopedForm<RptPresentRequest> noPrinter(
      [&](RptPresentRequest& request) -> int {
        asked << request.pollId;
        throw ERptNoPrinter(QStringLiteral("No printer is installed."));
      },
      QStringLiteral("TQrEcrRptCrs3000TimePrd"));
  QueuePrintedPoll(QStringLiteral("Front"));
  QueuePrintedPoll(QStringLiteral("Back"));
  TheHistory().StartNext(Port);
  TheHistory().StartNext(line8.port);
  ASSERT_TRUE(RunUntilIdle(40000));

  EXPECT_TRUE(prompter.Texts().isEmpty()) << prompter.Texts().join(u'|').toStdString();
  const auto jobs = Ended();
  ASSERT_EQ(jobs.size(), 2u);
  for (const auto& job : jobs) EXPECT_EQ(job->Status, HisStatus::Successful) << job->MachineId.toStdString();
  EXPECT_EQ(asked.size(), 2) << "each read's poll was sent to the printer once";
  const auto rows = LogRows();
  ASSERT_EQ(rows.size(), 2) << "one session a line";
  for (const LogRow& row : rows) {
    EXPECT_EQ(row.result, QStringLiteral("Successful")) << row.machine.toStdString();
    const QString line =
        QStringLiteral("Time Period (Poll Id %1) was not printed: No printer is installed.").arg(PollIdOf(row.machine));
    EXPECT_TRUE(row.entry.contains(line)) << row.machine.toStdString() << ": " << row.entry.toStdString();
  }
  for (const CrsSim* s : {&sim, &line8.sim})
    EXPECT_EQ(WireTokens::Received(*s).filter(QStringLiteral("CMD B0 23")).size(), 1) << "each register was cleared";
}
} // namespace
