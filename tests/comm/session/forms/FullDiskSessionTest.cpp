// A read whose data folder's disk runs full while its session ends: the read has kept its
// polls and its job has succeeded, but the session's row of the communication log cannot
// take its end. The program does not stop; its next start writes the row with the result
// the session had and a line that says its end could not be recorded, never that the
// program stopped. The disk is a real small one, filled when the session says it is
// terminating, or from the moment the register is told to clear its report on.
#include "WindowFixture.h"

#include "SmallDisk.h"
#include "WireTokens.h"
#include "comm/actions/tActnRpt.h"
#include "comm/crs/TProgressLines.h"
#include "comm/jobs/HisStatus.h"
#include "comm/jobs/tHistory.h"
#include "comm/jobs/tHistoryEvent.h"
#include "comm/session/TCommLogRow.h"
#include "comm/session/forms/TfrmCommunicate.h"
#include "crs-sim/CrsSim.h"
#include "model/MachineList.h"
#include "model/tEcrRpt.h"
#include "model/tMachine.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TQuery.h"

#include <QDir>
#include <QFileInfo>

namespace {
// Room for the data folder's database and a financial read.
constexpr qint64 kDiskBytes = 8 * 1024 * 1024;

struct OnASmallDisk {
  SmallDisk disk{kDiskBytes};
};

struct FillCase {
  const char* name;
  bool fromTheClear; // else only as the session ends
};

void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class FullDiskSession : protected OnASmallDisk, public WindowFixture, public ::testing::WithParamInterface<FillCase> {
protected:
  FullDiskSession() : WindowFixture(disk.Path()) {}
  ~FullDiskSession() override { sim.SetObserver(nullptr); }

  bool Mounted() const { return disk.Mounted(); }
  QString Why() const { return disk.Why(); }
  void FreeTheDisk() { disk.Free(); }

  // A reset read of the financial report, kept before the register is told to clear it.
  void QueueResetRead() {
    std::unique_ptr<tMachine> machine = FindMachine(QStringLiteral("Front"));
    std::unique_ptr<tActnRpt> actn = ReportPoll(*machine, QStringLiteral("Financial"));
    actn->Rpt()->SetIntParam(5, 1);
    tHistoryEvent job([this](int code) { codes << code; }, actn.get(), machine->CommPort, machine->MachineId,
                      QStringLiteral("Prompted"), QStringLiteral("User"), false);
    TheHistory().QueueEvent(job);
  }
  // The disk fills once the session's window says the session terminates (and, for a case
  // that fills it from the clear on, when the clear command reaches the register).
  void FillAsTheSessionEnds(bool fromTheClear) {
    if (fromTheClear)
      sim.SetObserver([this](const SimTranscriptEntry& entry) {
        if (WireTokens::Token(entry).startsWith(QLatin1String("> CMD B0"))) disk.Fill();
      });
    ASSERT_TRUE(WaitFor([&] { return Window() != nullptr; }, 10000));
    QObject::connect(&Window()->Progress(), &TProgressLines::LineAdded, [this](const QString& line) {
      if (line.contains(QLatin1String("Terminating Communications"))) disk.Fill();
    });
  }
  static QVariant EndTime() {
    TQuery query(QString::fromLatin1(EngineConfig::kDataAlias));
    query.Exec(QStringLiteral("SELECT \"EndTime\" FROM \"CommLog\""), {});
    return query.Next() ? query.Value(0) : QVariant(QStringLiteral("no row"));
  }
};

TEST_P(FullDiskSession, TheNextStartWritesTheEndTheSessionHadAndSaysItCouldNotBeRecorded) {
  if (!Mounted()) return RunWhereADiskMounts(Why());
  SetFinancial();
  AddRegister(QStringLiteral("Front"));
  QueueResetRead();
  TheHistory().StartNext(Port);
  FillAsTheSessionEnds(GetParam().fromTheClear);
  ASSERT_TRUE(RunUntilIdle(60000));
  ASSERT_EQ(codes, QList<int>{JobCallback::Success});
  EXPECT_EQ(WireTokens::Received(sim).filter(QStringLiteral("CMD B0")).size(), 1) << "the register was told to clear";
  ASSERT_TRUE(EndTime().isNull()) << "the row took its end: the disk did not fill in time";
  EXPECT_EQ(QDir(disk.Path() + QStringLiteral("/data")).entryList({QStringLiteral(".commlog-*.end")}, QDir::Files | QDir::Hidden).size(), 1);

  // The next start, once the disk has room again.
  FreeTheDisk();
  FreeTheHistory();
  TheHistory().FailPending();
  TCommLogRow::EndLeftRows();
  const auto ended = Ended();
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended[0]->Status, HisStatus::Successful);
  const auto rows = LogRows();
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].result, QStringLiteral("Successful"));
  EXPECT_FALSE(rows[0].duration.isEmpty());
  EXPECT_TRUE(rows[0].entry.endsWith(QStringLiteral(" The end of this session could not be recorded: The disk is full.\r\n")))
      << rows[0].entry.toStdString();
  EXPECT_FALSE(rows[0].entry.contains(QStringLiteral("The program stopped"))) << rows[0].entry.toStdString();
  EXPECT_FALSE(EndTime().isNull());
}

INSTANTIATE_TEST_SUITE_P(Fills, FullDiskSession,
                         ::testing::Values(FillCase{"AsTheSessionEnds", false}, FillCase{"FromTheClearOn", true}),
                         [](const auto& param) { return std::string(param.param.name); });
} // namespace
