// A report table that cannot be made, met in the save of a read. A job nobody waits for at
// the screen (a script's, a calendar run's) puts up no box: what the table check would show
// goes to the session's lines and so to its row of the communication log, the job fails into
// "History", and the machine's next job runs. A job the user just asked for (Prompted)
// keeps the check's box.
#include "WindowFixture.h"

#include "comm/actions/tActnRpt.h"
#include "comm/jobs/HisStatus.h"
#include "comm/jobs/tHistory.h"
#include "comm/jobs/tHistoryEvent.h"
#include "comm/scripts/tScrpt.h"
#include "model/MachineList.h"
#include "model/tMachine.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TQuery.h"

namespace {
// The coupon report's table cannot be made: an index of another table has its name.
const QString kCouponTable = QStringLiteral("tEcrRptCrs3000Coupon");
const QString kTaken = QStringLiteral("there is already an index named ") + kCouponTable;

struct AttendanceCase {
  const char* name;
  const char* scriptId; // the jobs' name: a menu's or a script's
  bool boxShown;
};

void PrintTo(const AttendanceCase& c, std::ostream* os) { *os << c.name; }

class UnattendedSave : public WindowFixture, public ::testing::WithParamInterface<AttendanceCase> {
protected:
  UnattendedSave() {
    SetReport(sim, 44, QStringLiteral("coupon"));
    SetFinancial();
    AddRegister(QStringLiteral("Front"));
    TQuery query(QString::fromLatin1(EngineConfig::kDataAlias));
    query.Exec(QStringLiteral("CREATE TABLE \"Blocker\" (\"a\" INTEGER)"), {});
    query.Exec(QStringLiteral("CREATE INDEX \"%1\" ON \"Blocker\" (\"a\")").arg(kCouponTable), {});
  }
  // The coupon report, then the financial one, of the machine, under the case's name.
  void QueueCouponThenFinancial() {
    std::unique_ptr<tMachine> machine = FindMachine(QStringLiteral("Front"));
    for (const QString& report : {QStringLiteral("Coupon"), QStringLiteral("Financial")}) {
      std::unique_ptr<tActnRpt> actn = ReportPoll(*machine, report);
      tHistoryEvent job([this](int code) { codes << code; }, actn.get(), machine->CommPort, machine->MachineId,
                        QLatin1String(GetParam().scriptId), QStringLiteral("User"), false);
      TheHistory().QueueEvent(job);
    }
  }
};

TEST_P(UnattendedSave, ATableThatCannotBeMadeFailsTheJobAndTheNextRuns) {
  QueueCouponThenFinancial();
  TheHistory().StartNext(Port);
  ASSERT_TRUE(RunUntilIdle(60000));

  EXPECT_EQ(codes, (QList<int>{JobCallback::Failure, JobCallback::Success}));
  const auto ended = Ended();
  ASSERT_EQ(ended.size(), 2u);
  EXPECT_EQ(ended[0]->Status, HisStatus::Failed);
  EXPECT_EQ(ended[1]->Status, HisStatus::Successful);
  EXPECT_EQ(Polls(), 6) << "the financial poll's six tables, nothing of the coupon poll";
  const auto rows = LogRows();
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].result, QStringLiteral("Failed"));
  EXPECT_TRUE(rows[0].entry.contains(QStringLiteral("Table: ") + kCouponTable)) << rows[0].entry.toStdString();
  const QStringList boxes = prompter.Texts().filter(kTaken);
  if (GetParam().boxShown) {
    ASSERT_EQ(boxes.size(), 1) << prompter.Texts().join('\n').toStdString();
    EXPECT_EQ(prompter.shown[0].kind, Prompter::Kind::Error);
  } else {
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.Texts().join('\n').toStdString();
    EXPECT_TRUE(rows[0].entry.contains(kTaken)) << "the check's message is in the log: " << rows[0].entry.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Jobs, UnattendedSave,
                         ::testing::Values(AttendanceCase{"AScriptsJobs", "Morning", false},
                                           AttendanceCase{"PromptedJobs", "Prompted", true}),
                         [](const auto& param) { return std::string(param.param.name); });
} // namespace
