// A report poll through a dial-up modem, paced: the whole program's side - the job queue,
// the controller, the session with its communication window (offscreen), the telephony
// device dialling the configured modem, the protocol module on the call's data channel, the
// save of the poll - against the simulated modem at 9600 baud, whose call reaches a
// simulated register sending at the same rate. Every interval of the program is its own.
//
// Two polls, each read without consolidation or clear, about 64 blocks:
//  - plu: the PLU report, 3200 records, 50 a block as the register sends them (about 2 KB
//    a block);
//  - journal: the electronic journal, 6500 entries in full blocks (about 4 KB a block).
// TB_BENCH_RECORDS sets the count of both.
//
// Printed: the poll's wall time, from the job's start to its end in "History"; the line
// time of the bytes the call carried both ways (10 bits a character at 9600 baud, one
// direction after the other as on a half-duplex line); the dial, from the dial command to
// CONNECT; and the wall time over the line time plus the dial (target at most 1.05). Then
// the fixed waits of the protocol and the session (the wait before each block's ACK, the
// pause after CONNECT, the pause at the session's end) and the wall time over the line
// time, the dial and those waits: what the program itself adds. Where the rest goes: the
// modem's set-up before the dial, the time from CONNECT to the call's first byte, and what
// remains (the waits before commands and the status checks, the save).
//
// The run checks that the job ended Successful and that every row was stored, and fails
// loudly otherwise. TB_BENCH_TIMING=name=ms,... sets intervals of the program for a run;
// TB_BENCH_TRANSCRIPT=1 prints the modem's transcript.
#include "comm/actions/tActnRpt.h"
#include "comm/crs/TCommWorkFile.h"
#include "comm/jobs/HisStatus.h"
#include "comm/jobs/tHisEvFile.h"
#include "comm/jobs/tHistory.h"
#include "comm/jobs/tHistoryEvent.h"
#include "comm/link/ConfiguredModems.h"
#include "comm/link/SclFiles.h"
#include "comm/session/SessionTiming.h"
#include "comm/session/TfmComCtrl.h"
#include "comm/session/forms/SessionForms.h"
#include "crs-synth/Synthesiser.h"
#include "modem-sim/ModemSim.h"
#include "model/EcrForms.h"
#include "model/MachineList.h"
#include "model/tEcr.h"
#include "model/tEcrRpt.h"
#include "model/tMachine.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TSession.h"
#include "platform/serialdev/SerialLockFile.h"
#include "platform/sys/Folders.h"
#include "platform/sys/FormRegistry.h"
#include "platform/sys/Prompter.h"
#include "platform/sys/TimingProfile.h"
#include "store/settings/SettingsFile.h"
#include "store/settings/TUtRegIni.h"
#include "store/streaming/StreamRegistry.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {
constexpr int kBaud = 9600;
const QString kModem = QStringLiteral("Bench modem");
const QString kMachine = QStringLiteral("Till");

struct BenchReport {
  const char* kind; // crs-synth's
  int code;
  int records;
};
constexpr BenchReport kReports[] = {{"plu", 38, 3200}, {"ej", 96, 6500}};

QString gHome;
bool gFailed = false;

// The register's answer: the blocks without their frames, as the simulator keeps them, and
// the table and rows a decoder stores.
struct Answer {
  QList<QByteArray> bodies;
  QString table;
  int rows = 0;
};

Answer Synthesise(const BenchReport& report) {
  SynthRequest request;
  request.report = QString::fromLatin1(report.kind);
  const int records = qEnvironmentVariableIntValue("TB_BENCH_RECORDS");
  request.records = records > 0 ? records : report.records;
  const SynthAnswer made = Synthesiser::Synthesise(request);
  Answer answer;
  for (const QByteArray& frame : made.blocks) answer.bodies << frame.mid(2, frame.size() - 6);
  for (const QString& line : made.expectations) {
    if (line.startsWith(QLatin1String("table\t"))) answer.table = line.section(QLatin1Char('\t'), 1, 1);
    if (line.startsWith(QLatin1String("row\t"))) ++answer.rows;
  }
  return answer;
}

void AddTill() {
  tMachine machine;
  machine.MachineId = kMachine;
  machine.CommPort = kModem;
  machine.DialStr = QStringLiteral("555-1234");
  machine.StoreNumber = 1;
  machine.BaudRate = kBaud;
  machine.SwitchType = QStringLiteral("None");
  machine.SetEcr(tEcr::New(ClassByName(QStringLiteral("tEcrCrs3000V0304")), &machine));
  ::AddMachine(machine);
}

void QueuePoll(int code) {
  std::unique_ptr<tMachine> machine = FindMachine(kMachine);
  auto actn = tActn::New<tActnRpt>(machine.get(), machine->Ecr());
  for (int i = 1; i <= machine->Ecr()->RptCount(); ++i)
    if (machine->Ecr()->Rpt(i)->GetRptCode() == code) actn->SetRpt(machine->Ecr()->Rpt(i));
  tHistoryEvent job(nullptr, actn.get(), machine->CommPort, machine->MachineId, QStringLiteral("Prompted"),
                    QStringLiteral("User"), false);
  TheHistory().QueueEvent(job);
}

qint64 Count(const QString& sql) {
  TQuery query(QString::fromLatin1(EngineConfig::kDataAlias));
  query.Exec(sql, {});
  return query.Next() ? query.Value(0).toLongLong() : -1;
}

// Empty when the job ended Successful with every row stored.
QString Check(const Answer& answer) {
  int ended = 0, successful = 0;
  tHistoryFile& file = TheHistory().HistoryFile();
  for (bool more = file.First(); more; more = file.Next()) {
    ++ended;
    successful += static_cast<const tHistoryEvent&>(file.GetCurrent()).Status == HisStatus::Successful ? 1 : 0;
  }
  if (ended != 1 || successful != 1) return QStringLiteral("%1 jobs ended, %2 Successful").arg(ended).arg(successful);
  tEcrRpt::OpenAllPolls();
  const qint64 rows = Count(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(answer.table));
  if (rows != answer.rows) return QStringLiteral("%1 rows stored in %2, not %3").arg(rows).arg(answer.table).arg(answer.rows);
  return QString();
}

// Processes events until the controller has no session left (10 minutes at most).
void RunUntilIdle(TfmComCtrl& ctrl, const QElapsedTimer& timer) {
  QEventLoop loop;
  QTimer look;
  QObject::connect(&look, &QTimer::timeout, [&] {
    if ((ctrl.SessionCount() == 0 && ctrl.PendingRelease() == 0) || timer.elapsed() > 600000) loop.quit();
  });
  look.start(5);
  loop.exec();
}

void PacedModemPoll(benchmark::State& state, const BenchReport& report) {
  const Answer answer = Synthesise(report);
  double wall = 0, line = 0, dial = 0, setUp = 0, connectToData = 0;
  int run = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const QString folder = QStringLiteral("%1/%2-%3").arg(gHome, QString::fromLatin1(report.kind)).arg(++run);
    QDir().mkpath(folder);
    EngineConfig::SetAlias(QString::fromLatin1(EngineConfig::kDataAlias), folder);
    ModemSimConfig config;
    config.baud = kBaud;
    ModemSim modem(config);
    modem.Register().SetReport(report.code, answer.bodies);
    SaveConfiguredModem({kModem, modem.OpenPty(), QStringLiteral("ATE0V1Q0X4&C1&D2"), ModemDialing::Tone, QString()});
    AddTill();
    QueuePoll(report.code);
    TfmComCtrl ctrl;
    TheHistory().SetSessionStarter(&ctrl);
    state.ResumeTiming();

    QElapsedTimer timer;
    timer.start();
    TheHistory().StartNext(kModem);
    RunUntilIdle(ctrl, timer);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    state.SetIterationTime(seconds);

    state.PauseTiming();
    if (!qEnvironmentVariableIsEmpty("TB_BENCH_TRANSCRIPT"))
      for (const ModemEvent& e : modem.Transcript()) std::fprintf(stderr, "%s\n", qPrintable(e.Format()));
    QString problem = Check(answer);
    const ModemSim::Calls calls = modem.CallList();
    if (problem.isEmpty() && (calls.size() != 1 || !calls[0].Connected()))
      problem = QStringLiteral("%1 calls, the first not connected").arg(calls.size());
    if (problem.isEmpty()) {
      const ModemCall& call = calls[0];
      wall += seconds;
      line += double(call.fromHost + call.fromRegister) * 10 / kBaud;
      dial += double(call.resultUs - call.dialUs) / 1e6;
      // The modem's set-up: from its first command to the dial; the call's first bytes: the
      // first data of the transcript after CONNECT.
      qint64 firstCommandUs = -1, firstDataUs = -1;
      for (const ModemEvent& e : modem.Transcript()) {
        if (e.kind == ModemEvent::Command && firstCommandUs < 0) firstCommandUs = e.us;
        if (e.kind == ModemEvent::Data && e.us >= call.resultUs && firstDataUs < 0) firstDataUs = e.us;
      }
      setUp += double(call.dialUs - firstCommandUs) / 1e6;
      connectToData += double(firstDataUs - call.resultUs) / 1e6;
    }
    TheHistory().SetSessionStarter(nullptr);
    FreeTheHistory();
    CloseMachineFile();
    TSession::Default().CloseAll(); // the next run's data go into a folder of their own
    RemoveConfiguredModem(kModem);
    modem.Stop();
    if (!problem.isEmpty()) {
      std::fprintf(stderr, "bench_modem: %s\n", qPrintable(problem));
      gFailed = true;
      state.SkipWithError(qPrintable(problem));
      return;
    }
    state.ResumeTiming();
  }
  const double runs = double(state.iterations());
  const int blocks = int(answer.bodies.size());
  // The protocol's and the session's own fixed waits: before each block's ACK, after
  // CONNECT before the logon, and at the session's end.
  const double ackWaits = blocks * TimingMs("crs.rptAckWaitMs", 200) / 1000.0;
  const double fixedWaits = ackWaits + (SessionTiming::Ms(SessionTiming::ModemConnectPause) +
                                        SessionTiming::Ms(SessionTiming::EndPause)) / 1000.0;
  wall /= runs;
  line /= runs;
  dial /= runs;
  state.counters["wall_s"] = wall;
  state.counters["line_s"] = line;
  state.counters["dial_s"] = dial;
  state.counters["ratio"] = wall / (line + dial);
  state.counters["set_up_s"] = setUp / runs;
  state.counters["connect_to_data_s"] = connectToData / runs;
  state.counters["ack_waits_s"] = ackWaits;
  state.counters["rest_s"] = wall - line - dial - setUp / runs - connectToData / runs - ackWaits;
  state.counters["ratio_beyond_fixed_waits"] = wall / (line + dial + fixedWaits);
  std::printf("paced modem poll, %s: %d blocks, wall %.2f s, line %.2f s + dial %.2f s: ratio %.3f (target at most 1.05)\n"
              "  of which the fixed waits of the protocol and the session: %.2f s; "
              "wall over line, dial and those waits: %.3f\n",
              report.kind, blocks, wall, line, dial, wall / (line + dial), fixedWaits, wall / (line + dial + fixedWaits));
}
} // namespace

int main(int argc, char** argv) {
  QTemporaryDir home;
  gHome = home.path();
  qputenv("HOME", home.path().toLocal8Bit());
  qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toLocal8Bit());
  qputenv("XDG_DATA_HOME", (home.path() + "/.local/share").toLocal8Bit());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QDir().mkpath(Folders::CommonFolder());
  TCommWorkFile::SetFolder(home.path());
  SetSclFileFolder(home.path());
  SerialLockFile::SetFolder(home.path());
  {
    // No port of the machine's own is touched.
    auto ports = OpenSettingsFile(QStringLiteral("ComPorts"));
    for (int n = 1; n <= 50; ++n)
      ports->WriteString(QStringLiteral("COM%1").arg(n), QStringLiteral("/nonexistent/ttyCOM%1").arg(n));
  }
  TimingProfile profile;
  for (const QString& kv : qEnvironmentVariable("TB_BENCH_TIMING").split(QLatin1Char(','), Qt::SkipEmptyParts))
    profile.intervals.insert(kv.section(QLatin1Char('='), 0, 0), kv.section(QLatin1Char('='), 1).toInt());
  ScopedTimingProfile scopedProfile(profile);
  RegisterSessionForms();
  ScriptedPrompter prompter;
  ScopedPrompter scopedPrompter(prompter);
  ScopedForm<RptSelectRequest> noFollowUp([](RptSelectRequest&) { return 0; });

  for (const BenchReport& report : kReports)
    benchmark::RegisterBenchmark((std::string("PacedModemPoll/") + report.kind).c_str(),
                                 [report](benchmark::State& state) { PacedModemPoll(state, report); })
        ->Unit(benchmark::kSecond)
        ->UseManualTime()
        ->Iterations(1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (gFailed) std::fprintf(stderr, "bench_modem: FAILED: the poll was not complete or not stored\n");
  return gFailed ? 1 : 0;
}
