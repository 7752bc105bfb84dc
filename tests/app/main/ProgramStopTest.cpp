// The program as built, offscreen, stopped from outside (SIGTERM) whatever it is doing: with
// windows and boxes open (opened by a driver loaded into it, as a user's clicks open them),
// and while a script's session reads a register, after an error in the script's save that
// put up no box. It ends in order (exit status 0), its session ended as Cancel ends it. Where
// the orderly end cannot finish (its thread held in a write to a log nobody reads), the
// stop's deadline ends it.
#include "ProgramEnvironment.h"

#include "LinkTestSupport.h"
#include "comm/actions/tActnRpt.h"
#include "comm/jobs/HisStatus.h"
#include "comm/jobs/tHisEvFile.h"
#include "comm/jobs/tHistory.h"
#include "comm/jobs/tHistoryEvent.h"
#include "comm/scripts/ScrptList.h"
#include "comm/scripts/tScrpt.h"
#include "crs-sim/CrsSim.h"
#include "crs-sim/SimCommand.h"
#include "crs-sim/SimFault.h"
#include "crs-synth/Synthesiser.h"
#include "crs3000/Crs3000RomClasses.h"
#include "model/MachineList.h"
#include "model/tEcrRpt.h"
#include "model/tMachine.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TSession.h"
#include "platform/sys/TStopDeadline.h"
#include "store/odb/StorageGlobals.h"
#include "store/settings/SettingsFile.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {
// Generous bounds: a verdict waits for what must come, never on how fast it comes.
constexpr int kStartBoundMs = 90000;
constexpr int kEndBoundMs = 60000;

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  file.write(bytes);
}

QString ReadText(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The program with the driver loaded, opening what the steps name; its output in files.
class DrivenProgram {
public:
  DrivenProgram(const QString& home, const QStringList& steps, const QProcessEnvironment& extra = {})
      : home_(home), report_(home + QStringLiteral("/driver.txt")) {
    QDir().mkpath(home + QStringLiteral("/.config/tillbridge"));
    QProcessEnvironment env = ProgramEnvironment(home, home + QStringLiteral("/q.sock"));
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(TB_DRIVER));
    env.insert(QStringLiteral("TB_DRIVER_STEPS"), steps.join(QLatin1Char(',')));
    env.insert(QStringLiteral("TB_DRIVER_REPORT"), report_);
    env.insert(QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1"));
    env.insert(extra);
    program.setProcessEnvironment(env);
    program.setStandardOutputFile(home + QStringLiteral("/out.txt"));
    program.setStandardErrorFile(home + QStringLiteral("/err.txt"));
  }
  ~DrivenProgram() {
    if (program.state() == QProcess::NotRunning) return;
    program.kill();
    program.waitForFinished();
  }
  void Start() {
    program.start(QStringLiteral(TB_PROGRAM), QStringList());
    program.waitForStarted(kStartBoundMs);
  }
  // The driver's lines once it has said `lines` of them or ended; the program's end ends
  // the wait too.
  QStringList WaitForReport(int lines) {
    const QDeadlineTimer deadline(kStartBoundMs);
    for (;;) {
      const QStringList said = Report();
      if (said.size() >= lines || Ended(said) || deadline.hasExpired() || program.state() != QProcess::Running)
        return said;
      QThread::msleep(20);
    }
  }
  QStringList Report() const { return ReadText(report_).split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
  static bool Ended(const QStringList& said) {
    return !said.isEmpty() && !said.last().startsWith(QLatin1String("up "));
  }
  // SIGTERM; whether the program ended within the bound, and how long it took.
  bool Stop(qint64* tookMs = nullptr) {
    QElapsedTimer took;
    took.start();
    program.terminate();
    const bool ended = program.waitForFinished(kEndBoundMs);
    if (tookMs) *tookMs = took.elapsed();
    return ended;
  }
  QString Log() const { return ReadText(home_ + QStringLiteral("/err.txt")); }

  QProcess program;

private:
  QString home_;
  QString report_;
};

// What the user opens, a window on the one before: dialogs opened with exec, message boxes
// over them, the machine model's choosers, a menu of the menu bar.
const QList<QStringList> kOpeners = {
    {"mnuAbout"},
    {"bbtnComm", "btnPrompted"},
    {"mnuPolledData", "btnCons"},                 // a message box over the polled data
    {"mnuSchedules", "btnAdd", "btnAcpt"},        // "Schedule ID required" over two dialogs
    {"mnuSchedules", "btnAdd", "btnAdd"},         // the event editor
    {"mnuMachines", "btnAddMachine", "btnOK"},    // the register's maker, then its model
    {"bbtnSetup"},
    {"menu:Communicate"},
};

// Over random chains of windows and boxes, stopped at random moments while they open: each
// time the program ends in order, whatever is open.
TEST(ProgramStop, ASigtermEndsTheProgramWhateverWindowsAndBoxesAreOpen) {
  const quint32 seed = qEnvironmentVariableIsSet("TB_SEED") ? quint32(qEnvironmentVariableIntValue("TB_SEED"))
                                                             : QRandomGenerator::system()->generate();
  SCOPED_TRACE("seed " + std::to_string(seed) + " (TB_SEED repeats it)");
  QRandomGenerator random(seed);
  for (int round = 0; round < 6; ++round) {
    const QStringList steps = kOpeners[int(random.bounded(quint32(kOpeners.size())))];
    const int upTo = 1 + int(random.bounded(quint32(steps.size()))); // stopped after this many are up
    const int pauseMs = int(random.bounded(300u));
    SCOPED_TRACE(QStringLiteral("round %1: %2, stopped once %3 up and %4 ms after")
                     .arg(round).arg(steps.join(QLatin1Char(','))).arg(upTo).arg(pauseMs).toStdString());
    QTemporaryDir home;
    DrivenProgram program(home.path(), steps);
    program.Start();
    const QStringList said = program.WaitForReport(upTo);
    ASSERT_GE(said.size(), upTo) << said.join(QLatin1Char('|')).toStdString();
    for (int i = 0; i < upTo; ++i) ASSERT_TRUE(said[i].startsWith(QLatin1String("up "))) << said[i].toStdString();
    QThread::msleep(pauseMs);
    qint64 took = 0;
    ASSERT_TRUE(program.Stop(&took)) << "SIGTERM did not end the program; its log:\n" << program.Log().toStdString();
    EXPECT_EQ(program.program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.program.exitCode(), 0) << program.Log().toStdString();
    EXPECT_TRUE(program.Log().contains(QStringLiteral("Stopped from outside (SIGTERM)"))) << program.Log().toStdString();
    RecordProperty("round" + std::to_string(round) + "EndedInMs", int(took));
  }
}

// The register answers a read of the report code with crs-synth's answer of the kind.
void SetReport(CrsSim& register_, int code, const QString& kind) {
  SynthRequest request;
  request.report = kind;
  QList<QByteArray> bodies;
  for (const QByteArray& frame : Synthesiser::Synthesise(request).blocks) bodies << frame.mid(2, frame.size() - 6);
  register_.SetReport(code, bodies);
}

const QString kCouponTable = QStringLiteral("tEcrRptCrs3000Coupon");

// In the data folder: the machine "Front", a CRS 3000 3.04 on "Direct to COM7", and its
// script "Morning": a read of its coupon report, then of its financial one. The coupon
// report's table cannot be made: an index of another table has its name.
void StoreScriptedMachine(const QString& data) {
  QDir().mkpath(data);
  EngineConfig::SetAlias(GetDataAlias(), data);
  tMachine machine;
  machine.MachineId = QStringLiteral("Front");
  machine.CommPort = QStringLiteral("Direct to COM7");
  machine.StoreNumber = 1;
  machine.BaudRate = 9600;
  machine.SwitchType = QStringLiteral("None");
  machine.SetEcr(tEcr::New(tEcrCrs3000V0304::StaticClass(), &machine));
  AddMachine(machine);
  {
    tScrpt script(machine.Ecr());
    script.SetScrptID(QStringLiteral("Morning"));
    for (const QString& report : {QStringLiteral("Coupon"), QStringLiteral("Financial")}) {
      auto actn = tActn::New<tActnRpt>(&machine, machine.Ecr());
      actn->SetRpt(machine.Ecr()->FindRptByName(report).get());
      script.AddActn(std::move(actn));
    }
    InsertScrpt(script);
  }
  TQuery query(GetDataAlias());
  query.Exec(QStringLiteral("CREATE TABLE \"Blocker\" (\"a\" INTEGER)"), {});
  query.Exec(QStringLiteral("CREATE INDEX \"%1\" ON \"Blocker\" (\"a\")").arg(kCouponTable), {});
  CloseScrptFile();
  CloseMachineFile();
  CloseObjectDatabase();
  TSession::Default().CloseAll();
  EngineConfig::DeleteAlias(GetDataAlias());
}

struct EndedJob {
  QString report;
  qint32 status;
};

// What the data folder holds once the program has ended: the ended jobs, the rows of the
// communication log, how many polls and how many jobs still queued.
struct Left {
  QList<EndedJob> ended;
  QStringList logEntries;
  qint64 polls = -1;
  qint64 pending = -1;
};

// A table the program never made holds nothing.
qint64 Count(const QString& table) {
  if (!TSession::Default().Database(GetDataAlias()).ReadTableDef(table)) return 0;
  TQuery query(GetDataAlias());
  query.Exec(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table), {});
  return query.Next() ? query.Value(0).toLongLong() : -1;
}

Left WhatIsLeft(const QString& data) {
  EngineConfig::SetAlias(GetDataAlias(), data);
  Left left;
  {
    tHistoryFile& file = TheHistory().HistoryFile();
    file.SetIndexName(QStringLiteral("HisEvId"));
    for (bool more = file.First(); more; more = file.Next()) {
      const auto& job = static_cast<const tHistoryEvent&>(file.GetCurrent());
      left.ended.append({job.GetActn() ? job.GetActn()->DispTitle().section(QStringLiteral(" - "), 1) : QString(), job.Status});
    }
    TQuery query(GetDataAlias());
    query.Exec(QStringLiteral("SELECT LogEntry FROM CommLog ORDER BY ID"), {});
    while (query.Next()) left.logEntries << query.Value(0).toString();
    left.polls = Count(QStringLiteral("AllPolls"));
    left.pending = Count(QStringLiteral("Pending"));
  }
  FreeTheHistory();
  CloseMachineFile();
  CloseObjectDatabase();
  TSession::Default().CloseAll();
  EngineConfig::DeleteAlias(GetDataAlias());
  return left;
}

// A script run from the menu (Communicate > Scripted): its coupon read's save meets a table
// that cannot be made, which puts up no box (nobody waits at the screen for a script's
// jobs) and fails the job, and the financial read goes on, until the register stops
// answering after its first block. A stop then ends the program in order, the session
// ended as Cancel ends it: the read cancelled, nothing of it stored.
TEST(ProgramStop, ASigtermEndsAScriptsSessionAsCancelDoesAfterASaveErrorThatPutUpNoBox) {
  QTemporaryDir home;
  const QString data = home.path() + QStringLiteral("/shop");
  PtyPair pty;
  const int held = ::open(pty.SlavePath().toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  CrsSim sim;
  SetReport(sim, 44, QStringLiteral("coupon"));
  SetReport(sim, 33, QStringLiteral("fncl303"));
  sim.AddFault(SimFault::Parse(QStringLiteral("silence:cmd=D0,n=2,frame=2,times=forever")));
  sim.Start(pty.Master());
  StoreScriptedMachine(data);
  const QString config = home.path() + QStringLiteral("/.config/tillbridge");
  WriteBytes(config + QStringLiteral("/engine.ini"), "[Aliases]\r\nV6_CRS_DATA=" + QFile::encodeName(data) + "\r\n");
  // One attempt a job: the failed read is not tried again.
  WriteBytes(config + QStringLiteral("/vaze424.cgr"), "[ComPorts]\r\nCOM7=" + QFile::encodeName(pty.SlavePath()) +
                                                          "\r\n[History]\r\nInitRetry=0\r\nDefRetry=0\r\n");
  QProcessEnvironment timing;
  timing.insert(QStringLiteral("TILLBRIDGE_TIMING"),
                QStringLiteral("session.cancelPauseMs=100,session.endPauseMs=100,%1=%2")
                    .arg(QLatin1String(TStopDeadline::kIntervalName)).arg(kEndBoundMs));
  DrivenProgram program(home.path(), {"mnuScripted", "btnSelect", "~btnSelect"}, timing);
  program.Start();
  const auto readingFinancial = [](const CrsSim::Entries& entries) {
    for (const SimTranscriptEntry& e : entries)
      if (!e.sent && e.kind == SimWireFrame::Data && e.body.size() > 1 && quint8(e.body[0]) == SimCommand::ReadReport &&
          quint8(e.body[1]) == 33)
        return true;
    return false;
  };
  const bool reading = sim.WaitFor(readingFinancial, kStartBoundMs);
  const QString shown = program.Report().join(QLatin1Char('|'));
  EXPECT_TRUE(reading) << "the financial read never started; the driver said: " << shown.toStdString()
                       << "\nthe program's log:\n" << program.Log().toStdString();
  qint64 took = 0;
  const bool ended = program.Stop(&took);
  sim.Stop();
  ::close(held);
  ASSERT_TRUE(ended) << "SIGTERM did not end the program; its log:\n" << program.Log().toStdString();
  EXPECT_EQ(program.program.exitCode(), 0) << program.Log().toStdString();
  RecordProperty("EndedInMs", int(took));
  ASSERT_TRUE(reading);

  const Left left = WhatIsLeft(data);
  QStringList endedText;
  for (const EndedJob& job : left.ended) endedText << job.report + QLatin1Char(' ') + QString::number(job.status);
  SCOPED_TRACE("ended: " + endedText.join(QLatin1String(", ")).toStdString() + "\nlog rows:\n" +
               left.logEntries.join(QLatin1String("\n--\n")).toStdString() + "\nthe program's log:\n" +
               program.Log().toStdString());
  ASSERT_EQ(left.ended.size(), 2);
  EXPECT_EQ(left.ended[0].report, QStringLiteral("Coupon"));
  EXPECT_EQ(left.ended[0].status, HisStatus::Failed);
  EXPECT_EQ(left.ended[1].report, QStringLiteral("Financial"));
  EXPECT_EQ(left.ended[1].status, HisStatus::UserCancel);
  EXPECT_EQ(left.pending, 0);
  EXPECT_EQ(left.polls, 0);
  ASSERT_EQ(left.logEntries.size(), 1);
  EXPECT_TRUE(left.logEntries[0].contains(QStringLiteral("there is already an index named ") + kCouponTable))
      << "the table check's message is in the communication log: " << left.logEntries[0].toStdString();
  EXPECT_FALSE(program.Log().contains(QStringLiteral("This program has generated an error"))) << program.Log().toStdString();
}

// A log nobody reads (a pipe whose reader has stopped) holds the program's thread in its
// next write, its line of the stop: the orderly end cannot finish, and the deadline, set
// small here, ends the program with its own exit status.
TEST(ProgramStop, WhereTheOrderlyEndCannotFinishTheDeadlineEndsTheProgram) {
  QTemporaryDir home;
  int log[2];
  ASSERT_EQ(::pipe2(log, O_CLOEXEC), 0);
  QProcessEnvironment timing;
  timing.insert(QStringLiteral("TILLBRIDGE_TIMING"), QLatin1String(TStopDeadline::kIntervalName) + QStringLiteral("=300"));
  DrivenProgram program(home.path(), {}, timing);
  const int logEnd = log[1];
  program.program.setChildProcessModifier([logEnd] { ::dup2(logEnd, STDERR_FILENO); });
  program.Start();
  const QStringList said = program.WaitForReport(1);
  ASSERT_EQ(said, QStringList{"done"}) << "the program did not come up";
  // Filled through a way into the pipe of its own, which does not wait: the program's own
  // writes still do.
  const int filler = ::open(QStringLiteral("/proc/self/fd/%1").arg(log[1]).toLocal8Bit().constData(), O_WRONLY | O_NONBLOCK);
  ASSERT_GE(filler, 0);
  const QByteArray chunk(4096, 'x');
  while (::write(filler, chunk.constData(), size_t(chunk.size())) > 0) {
  }
  ASSERT_EQ(errno, EAGAIN);
  const bool ended = program.Stop();
  ::close(filler);
  ::close(log[0]);
  ::close(log[1]);
  ASSERT_TRUE(ended) << "the deadline did not end the program";
  EXPECT_EQ(program.program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.program.exitCode(), TStopDeadline::kExitCode);
}
} // namespace
