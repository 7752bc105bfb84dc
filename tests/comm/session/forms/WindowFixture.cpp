/*
 * Builds each test's whole polling world and tears it down again: a timing profile with every
 * protocol interval shortened, the movable clock, the scripted prompter, work folders, a
 * pseudo-terminal to the simulated register on COM7, and a fresh history whose session starter is
 * the controller. Tests queue report polls through the helpers, then RunUntilIdle drives the event
 * loop until the controller has no session and no pending release. The rest read results back
 * afterwards: the history file, the CommLog table and AllPolls. The destructor drains the loop
 * first, then undoes the setup.
 */
#include "WindowFixture.h"

#include "comm/actions/tActnRpt.h"
#include "comm/crs/CommTurn.h"
#include "comm/crs/CrsTiming.h"
#include "comm/crs/TCommWorkFile.h"
#include "comm/jobs/tHisEvFile.h"
#include "comm/jobs/tHistory.h"
#include "comm/jobs/tHistoryEvent.h"
#include "comm/link/SclFiles.h"
#include "comm/session/SessionTiming.h"
#include "comm/session/TPollSession.h"
#include "comm/session/forms/SessionForms.h"
#include "comm/session/forms/TfrmCommunicate.h"
#include "crs-synth/Synthesiser.h"
#include "model/MachineList.h"
#include "model/PollExport.h"
#include "model/tEcr.h"
#include "model/tEcrRpt.h"
#include "model/tMachine.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TQuery.h"
#include "platform/sys/Folders.h"
#include "store/streaming/StreamRegistry.h"
#include "TestSupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <fcntl.h>
#include <unistd.h>

namespace {
// Relies on the enum's order: every interval from PrgReceiveCmd to Status, both included, counts
// as a wait for the register's answer.
bool WaitsForAnAnswer(CrsTiming::Interval interval) {
  return interval >= CrsTiming::PrgReceiveCmd && interval <= CrsTiming::Status;
}

// Used for both the fixture's register and each SimLineOnPort's, so every simulated line resends
// after 30 ms.
CrsSimConfig SimConfig() {
  CrsSimConfig config;
  config.lostAckResendMs = 30;
  return config;
}
} // namespace

// The member order matters: held opens pty's slave path, so pty must be declared before held.
// Opening the slave here keeps the line's far end open while no session holds the port.
SimLineOnPort::SimLineOnPort(int com)
    : port(QStringLiteral("Direct to COM%1").arg(com)),
      held(::open(pty.SlavePath().toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK)), sim(SimConfig()) {
  MapComPort(com, pty.SlavePath());
  sim.Start(pty.Master());
}

// The simulator stops before its line is closed; held is -1 when the open failed.
SimLineOnPort::~SimLineOnPort() {
  sim.Stop();
  if (held >= 0) ::close(held);
}

// data is built from work.path(), so work must be declared before data.
WindowFixture::WindowFixture(const QString& dataParent)
    : data(dataParent.isEmpty() ? work.path() : dataParent), sim(SimConfig()) {
  QDir().mkpath(Folders::CommonFolder());
  for (int i = 0; i < CrsTiming::IntervalCount; ++i) {
    const auto interval = CrsTiming::Interval(i);
    // Intervals that wait for an answer get 1000 ms; the others get a fiftieth of their default,
    // at least 1: a default of 500 gives 10, one of 20 gives 1.
    profile.intervals.insert(QString::fromLatin1(CrsTiming::Name(interval)),
                             WaitsForAnAnswer(interval) ? 1000 : std::max(1, CrsTiming::DefaultMs(interval) / 50));
  }
  for (int i = 0; i < SessionTiming::IntervalCount; ++i) {
    const auto interval = SessionTiming::Interval(i);
    // A hundredth here: a default of 250 gives 2.
    profile.intervals.insert(QString::fromLatin1(SessionTiming::Name(interval)),
                             std::max(1, SessionTiming::DefaultMs(interval) / 100));
  }
  // The watchdog stays out of a poll whose save takes long on a busy machine; tests of the
  // watchdog set their own.
  profile.intervals.insert(QStringLiteral("session.noActivityMs"), 10000);
  scopedProfile_ = std::make_unique<ScopedTimingProfile>(profile);
  scopedClock_ = std::make_unique<ScopedClock>(clock);
  scopedPrompter_ = std::make_unique<ScopedPrompter>(prompter);
  SetSclFileFolder(work.path());
  TCommWorkFile::SetFolder(work.path());
  RegisterSessionForms();
  // For the fixture's whole life, every RptSelectRequest form is answered with 0 and no window
  // shows.
  noFollowUp_ = std::make_unique<ScopedForm<RptSelectRequest>>([](RptSelectRequest&) { return 0; });

  // COM7 is the port named by Port, so AddRegister's default reaches this simulator.
  MapComPort(7, pty.SlavePath());
  held_ = ::open(pty.SlavePath().toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  sim.Start(pty.Master());
  FreeTheHistory();
  CloseMachineFile();
  TheHistory().SetSessionStarter(&ctrl);
  // One attempt, unless a test sets the retries it needs.
  TheHistory().SetInitRetry(0);
  TheHistory().SetDefRetry(0);
}

WindowFixture::~WindowFixture() {
  // Sessions must end before their windows are deleted. Each pass deletes the first kept window
  // found, so the loop runs until no TfrmCommunicate is left at the top level.
  RunUntilIdle();
  while (TfrmCommunicate* kept = KeptWindow()) delete kept;
  // The starter is cleared only when a history exists.
  if (HistoryExists()) TheHistory().SetSessionStarter(nullptr);
  FreeTheHistory();
  CloseMachineFile();
  sim.Stop();
  if (held_ >= 0) ::close(held_);
  TCommWorkFile::SetFolder(QString());
  SetSclFileFolder(QString());
}

void WindowFixture::AddRegister(const QString& id, const QString& port) {
  tMachine machine;
  machine.MachineId = id;
  machine.CommPort = port;
  machine.StoreNumber = 1;
  machine.BaudRate = 9600;
  machine.SwitchType = QStringLiteral("None");
  // Every register added is a CRS 3000 machine of class tEcrCrs3000V0304 at store 1 and 9600 baud.
  machine.SetEcr(tEcr::New(ClassByName(QStringLiteral("tEcrCrs3000V0304")), &machine));
  ::AddMachine(machine);
}

std::unique_ptr<tActnRpt> WindowFixture::ReportPoll(const tMachine& machine, const QString& reportName) {
  auto actn = tActn::New<tActnRpt>(&machine, machine.Ecr());
  // Reports are numbered from 1 to RptCount. When several reports share the name, the last one
  // wins; when none matches, the EXPECT fails and the action is returned without a target.
  for (int i = 1; i <= machine.Ecr()->RptCount(); ++i)
    if (machine.Ecr()->Rpt(i)->GetRptName() == reportName) actn->SetRpt(machine.Ecr()->Rpt(i));
  EXPECT_TRUE(actn->TargetAttached()) << reportName.toStdString();
  return actn;
}

QString WindowFixture::QueueFinancial(const QString& machineId) {
  std::unique_ptr<tMachine> machine = FindMachine(machineId);
  std::unique_ptr<tActnRpt> actn = ReportPoll(*machine, QStringLiteral("Financial"));
  // The callback appends each code to codes, which is how tests see Failure or Success in order.
  tHistoryEvent job([this](int code) { codes << code; }, actn.get(), machine->CommPort, machineId,
                    QStringLiteral("Prompted"), QStringLiteral("User"), false);
  TheHistory().QueueEvent(job);
  return job.EventId;
}

bool WindowFixture::RunUntilIdle(int timeoutMs) {
  // Returns false when the timeout ends first, but the deferred deletes and pending events are
  // still flushed either way, so windows released with deleteLater are gone afterwards.
  const bool idle = WaitFor([this] { return ctrl.SessionCount() == 0 && ctrl.PendingRelease() == 0; }, timeoutMs);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  return idle;
}

TfrmCommunicate* WindowFixture::Window(int slot) const {
  TPollSession* session = ctrl.Session(slot);
  // nullptr when the slot holds no session, or when its window is not a TfrmCommunicate.
  return session ? dynamic_cast<TfrmCommunicate*>(session->Window()) : nullptr;
}

bool WindowFixture::ClickWhileSaving(const char* button, int timeoutMs) const {
  QTimer click;
  // A 0-ms timer checks on every pass of the event loop. It waits until the turn is taken, a
  // window exists and its progress shows the save line.
  click.setInterval(0);
  QObject::connect(&click, &QTimer::timeout, [&] {
    if (!CommTurn::Taken() || !Window()) return;
    if (Window()->Progress().Lines().filter(QStringLiteral("Saving Report to Database")).isEmpty()) return;
    // The timer stops before the click, so there is only one click; the wait below ends as soon as
    // the timer is inactive.
    click.stop();
    Window()->findChild<QPushButton*>(QLatin1String(button))->click();
  });
  click.start();
  return WaitFor([&] { return !click.isActive(); }, timeoutMs);
}

TfrmCommunicate* WindowFixture::KeptWindow() {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* window = qobject_cast<TfrmCommunicate*>(top)) return window;
  return nullptr;
}

void WindowFixture::SetReport(CrsSim& register_, int code, const QString& kind) {
  SynthRequest request;
  request.report = kind;
  QList<QByteArray> bodies; // the register keeps its blocks without their frames
  // Each frame loses 2 bytes at its start and 4 at its end: a 40-byte frame gives the 34 bytes
  // from index 2.
  for (const QByteArray& frame : Synthesiser::Synthesise(request).blocks) bodies << frame.mid(2, frame.size() - 6);
  register_.SetReport(code, bodies);
}

// The waits for the modem's answers are long enough for a busy machine to see them first; a
// test that lets one run out shortens it.
void WindowFixture::ScaleModemWaits() {
  profile.intervals.insert(QStringLiteral("modem.initAnswerMs"), 3000);
  profile.intervals.insert(QStringLiteral("modem.guardMs"), 60);
  profile.intervals.insert(QStringLiteral("modem.escapeAnswerMs"), 3000);
  profile.intervals.insert(QStringLiteral("modem.hangUpAnswerMs"), 3000);
  profile.intervals.insert(QStringLiteral("modem.carrierWaitMs"), 3000);
}

std::vector<std::unique_ptr<tHistoryEvent>> WindowFixture::Ended() {
  std::vector<std::unique_ptr<tHistoryEvent>> jobs;
  tHistoryFile& file = TheHistory().HistoryFile();
  // The rows come in HisEvId index order. Each is copied so that it outlives the file's cursor.
  file.SetIndexName(QStringLiteral("HisEvId"));
  for (bool more = file.First(); more; more = file.Next())
    jobs.push_back(CopyEvent(static_cast<const tHistoryEvent&>(file.GetCurrent())));
  return jobs;
}

QList<WindowFixture::LogRow> WindowFixture::LogRows() {
  TQuery query(QString::fromLatin1(EngineConfig::kDataAlias));
  // Columns are selected in LogRow's field order, oldest row first by ID.
  query.Exec(QStringLiteral("SELECT Result, Duration, MachineID, LogEntry, CommType FROM CommLog ORDER BY ID"), {});
  QList<LogRow> rows;
  while (query.Next())
    rows.append({query.Value(0).toString(), query.Value(1).toString(), query.Value(2).toString(),
                 query.Value(3).toString(), query.Value(4).toString()});
  return rows;
}

QByteArray WindowFixture::StoredPollsExported(const QString& path, const QString& condition, const QVariant& value) {
  const QString alias = QString::fromLatin1(EngineConfig::kDataAlias);
  TQuery query(alias);
  // condition is pasted into the SQL text; value is bound to its placeholder.
  query.Exec(QStringLiteral("SELECT \"Poll Id\", \"EcrRptClass\" FROM \"AllPolls\" WHERE %1 ORDER BY \"Poll Id\"").arg(condition),
             {value});
  while (query.Next()) {
    // Each poll's report class is created again only to learn which table holds its records.
    const auto rpt = tEcrFnct::CreateByClass(ClassByName(query.Value(1).toString()), nullptr);
    PollExport::WritePoll(alias, rpt->GetTableName(), qint32(query.Value(0).toLongLong()), 0, PollExport::OpenOutput(path));
  }
  // An empty array when no file was written, such as when no poll matched.
  return QFile::exists(path) ? TestSupport::ReadFile(path) : QByteArray();
}

qint64 WindowFixture::Polls(const QString& machineId) {
  // AllPolls is opened before it is counted. The result is -1 when the count query gives no row.
  tEcrRpt::OpenAllPolls();
  TQuery query(QString::fromLatin1(EngineConfig::kDataAlias));
  if (machineId.isEmpty()) query.Exec(QStringLiteral("SELECT COUNT(*) FROM \"AllPolls\""), {});
  else query.Exec(QStringLiteral("SELECT COUNT(*) FROM \"AllPolls\" WHERE \"Machine Id\" = ?"), {machineId});
  return query.Next() ? query.Value(0).toLongLong() : -1;
}
