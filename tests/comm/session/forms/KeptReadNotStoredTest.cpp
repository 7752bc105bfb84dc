// A read that kept its polls is its job's success, also when the job's end cannot be stored
// (its move into "History" is refused as on a full disk): the job is told and counted as a
// success, the session's lines say why its end was not stored, and the next start records
// the success that went into "Pending" with the keep, never a failure.
#include "WindowFixture.h"

#include "ScopedJobWriteFault.h"
#include "comm/actions/tActnRpt.h"
#include "comm/jobs/HisStatus.h"
#include "comm/jobs/tHistory.h"
#include "comm/jobs/tHistoryEvent.h"
#include "model/MachineList.h"
#include "model/tEcrRpt.h"
#include "model/tMachine.h"

namespace {
struct ReadMode {
  const char* name;
  int mode; // 0 X: kept as the read ends; 1 Z: kept before its clear goes out
};

void PrintTo(const ReadMode& m, std::ostream* os) { *os << m.name; }

class KeptReadNotStored : public WindowFixture, public ::testing::WithParamInterface<ReadMode> {
protected:
  KeptReadNotStored() {
    SetFinancial();
    AddRegister(QStringLiteral("Front"));
  }
  QString QueueRead() {
    std::unique_ptr<tMachine> machine = FindMachine(QStringLiteral("Front"));
    std::unique_ptr<tActnRpt> actn = ReportPoll(*machine, QStringLiteral("Financial"));
    actn->Rpt()->SetIntParam(5, GetParam().mode);
    tHistoryEvent job([this](int code) { codes << code; }, actn.get(), machine->CommPort, machine->MachineId,
                      QStringLiteral("Prompted"), QStringLiteral("User"), false);
    TheHistory().QueueEvent(job);
    return job.EventId;
  }
};

TEST_P(KeptReadNotStored, IsTheJobsSuccessNowAndAtTheNextStart) {
  const QString id = QueueRead();
  TheHistory().HistoryFile();
  {
    const ScopedJobWriteFault refused(QStringLiteral("History"), ScopedJobWriteFault::Write::Insert);
    TheHistory().StartNext(Port);
    ASSERT_TRUE(RunUntilIdle(30000));
  }
  EXPECT_EQ(codes, QList<int>{JobCallback::Success});
  EXPECT_TRUE(Ended().empty()) << "its end was not stored";
  EXPECT_GT(Polls(), 0);
  const auto rows = LogRows();
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].result, QStringLiteral("Successful"));
  for (const QString& said : {QStringLiteral("Job %1 could not be stored: ").arg(id),
                              QStringLiteral("Its read kept its polls: it has succeeded and is not run again; the next start "
                                             "of the program records it as successful.")})
    EXPECT_TRUE(rows[0].entry.contains(said)) << rows[0].entry.toStdString();
  EXPECT_FALSE(rows[0].entry.contains(QStringLiteral("Failed"))) << rows[0].entry.toStdString();

  FreeTheHistory(); // the next start
  TheHistory().FailPending();
  const auto ended = Ended();
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended[0]->Status, HisStatus::Successful);
  EXPECT_EQ(ended[0]->MachineId, QStringLiteral("Front"));
}

INSTANTIATE_TEST_SUITE_P(Modes, KeptReadNotStored,
                         ::testing::Values(ReadMode{"WithoutAClear", 0}, ReadMode{"WithItsClear", 1}),
                         [](const auto& param) { return std::string(param.param.name); });
} // namespace
