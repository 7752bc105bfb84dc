/*
 * Plays a WorldPlan in real time with its processes as WorldChild objects. The constructor makes a
 * simulator per on-line register and a child per actor; Run starts the registers and writes their
 * lines into the settings, stores the calendar, restarts the clock, then loops about every 50 ms,
 * starting, signalling, locking and querying on the plan's schedule and pumping every pipe. Any
 * entry in troubles_ ends that loop. Settle then waits while an event is still being read, and
 * EndWorld stops the actors, the queries, the hand lock and the simulators in that order.
 */
#include "WorldRun.h"

#include <QFile>

#include <csignal>
#include <utility>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Generous bounds for what must happen: a loaded machine under the sanitizers is slow.
constexpr qint64 kLineBoundMs = 30000;
// The bound of each round of StopAll, as the line bound is of the wait for the simulators' lines.
constexpr qint64 kEndBoundMs = 30000;
// How often a program is asked: while its start-up has not ended, and after.
constexpr qint64 kAskStartingMs = 1000;
// A program that answered its query is asked again 4 s later, one that did not after 1 s.
constexpr qint64 kAskRunningMs = 4000;
// Passed to the query tool; EndWorld allows its queries 5 s more than this.
constexpr int kQueryTimeoutSeconds = 30;
// How long the world waits past its plan for the events under way to end, and how long a
// register keeps quiet once a program is done with it.
constexpr qint64 kSettleBoundMs = 90000;
// A register heard within this time counts as still being read in EventUnderWay.
constexpr qint64 kQuietMs = 3000;
// About how long storing the calendar's schedule takes.
constexpr qint64 kPlanningMs = 1000;
} // namespace

WorldRun::WorldRun(const WorldPlan& plan, WorldPrograms programs, const QString& folder)
    : plan_(plan), programs_(std::move(programs)), setup_(plan, folder), holders_(setup_.DataFolder(), setup_.LockFile()) {
  // sims_ keeps the plan's register indices: an off-line register holds a null entry.
  for (const WorldRegister& reg : plan_.registers) sims_.push_back(reg.onLine ? std::make_unique<WorldSim>(reg.store) : nullptr);
  for (int i = 0; i < plan_.actors.size(); ++i) {
    actors_.push_back(std::make_unique<WorldChild>(plan_.ActorName(i)));
    // The first question to a program comes 1 s after its planned start.
    nextQuery_ << plan_.actors[i].startMs + kAskStartingMs;
  }
}

WorldRun::~WorldRun() = default;

QString WorldRun::Socket(int actor) const {
  // For actor 0 the socket is q1.sock in its account's home.
  return setup_.Home(plan_.actors[actor].account) + QStringLiteral("/q%1.sock").arg(actor + 1);
}

QList<WorldChild*> WorldRun::Children() const {
  QList<WorldChild*> children;
  for (const auto& sim : sims_)
    if (sim) children << &sim->Process();
  for (const auto& actor : actors_) children << actor.get();
  if (handLock_) children << handLock_.get();
  // Children is rebuilt on each Pump, so queries started since are included.
  for (const Query& query : queries_) children << query.client.get();
  return children;
}

void WorldRun::Pump(int waitMs) {
  const QList<WorldChild*> children = Children();
  std::vector<pollfd> fds;
  for (WorldChild* child : children)
    for (int fd : child->OpenPipes()) fds.push_back({fd, POLLIN, 0});
  // With no open pipe, poll on nothing just sleeps for waitMs.
  if (!fds.empty())
    ::poll(fds.data(), nfds_t(fds.size()), waitMs);
  else if (waitMs > 0)
    ::poll(nullptr, 0, waitMs);
  // One moment for all children, so the lines read in one Pump share a time.
  const qint64 now = Now();
  for (WorldChild* child : children) child->Pump(now);
  // holders_ looks only once Run sets looking_, after the registers are up and the clock
  // restarted.
  if (looking_) holders_.Look(now);
}

bool WorldRun::StartRegisters() {
  for (int r = 0; r < plan_.registers.size(); ++r) {
    if (!sims_[size_t(r)]) continue;
    const WorldRegister& reg = plan_.registers[r];
    WorldChild::Command command;
    command.program = programs_.sim;
    command.arguments = {QStringLiteral("--pty"), QStringLiteral("--fixtures"), setup_.Fixtures(r), QStringLiteral("--store"),
                         QString::number(reg.store)};
    if (reg.baud) command.arguments << QStringLiteral("--baud") << QString::number(reg.baud);
    command.environment = setup_.Environment(0);
    if (!sims_[size_t(r)]->Process().Start(command, Now()))
      troubles_ << QStringLiteral("crs-sim %1: %2").arg(reg.store).arg(sims_[size_t(r)]->Process().StartError());
  }
  const qint64 bound = Now() + kLineBoundMs;
  for (;;) {
    bool all = true;
    // A simulator that ended without a line no longer holds up the wait.
    for (const auto& sim : sims_)
      if (sim && sim->Line().isEmpty() && sim->Process().Running()) all = false;
    // The wait lasts at most 30 s in all.
    if (all || Now() > bound) break;
    Pump(50);
  }
  QStringList lines;
  for (const auto& sim : sims_) {
    // lines keeps one entry per register, empty for an off-line one, so WriteSettings sees the
    // plan's indices.
    const QString line = sim ? sim->Line() : QString();
    if (sim && line.isEmpty())
      troubles_ << QStringLiteral("crs-sim %1 printed no line: %2").arg(sim->Store()).arg(sim->Process().Transcript());
    // Every account's program opens the register's line.
    if (!line.isEmpty() && ::geteuid() == 0) ::chmod(QFile::encodeName(line).constData(), 0666);
    lines << line;
  }
  setup_.WriteSettings(lines);
  // False when any simulator failed; Run then goes straight to EndWorld.
  return troubles_.isEmpty();
}

WorldChild::Command WorldRun::ActorCommand(int index) const {
  const WorldActor& actor = plan_.actors[index];
  WorldChild::Command command;
  command.account = setup_.Account(actor.account);
  command.folder = setup_.Home(actor.account);
  command.environment = setup_.Environment(actor.account);
  const QString data = setup_.DataFolder();
  // Called only in the Poll and Decode cases, where reg is not -1.
  const auto report = [&] { return QString::number(plan_.registers[actor.reg].reports.first().code); };
  const QString store = actor.reg >= 0 ? QString::number(plan_.registers[actor.reg].store) : QString();
  switch (actor.kind) {
  case WorldKind::Program:
    command.program = programs_.program;
    // The program's environment also names its query socket.
    command.environment = setup_.Environment(actor.account, Socket(index));
    break;
  case WorldKind::Poll:
    command.program = programs_.poll;
    // The work folder is per actor, so two crs-poll runs of one account do not share it.
    command.arguments = {QStringLiteral("--rom"),      QStringLiteral("3.02"),
                         QStringLiteral("--report"),   report(),
                         QStringLiteral("--device"),   sims_[size_t(actor.reg)]->Line(),
                         QStringLiteral("--store"),    store,
                         QStringLiteral("--data"),     data,
                         QStringLiteral("--work-dir"), setup_.Home(actor.account) + QStringLiteral("/work/%1").arg(index + 1)};
    if (actor.reset) command.arguments << QStringLiteral("--mode") << QStringLiteral("reset");
    break;
  case WorldKind::Decode:
    command.program = programs_.decode;
    command.arguments = {QStringLiteral("--rom"),     QStringLiteral("3.02"),
                         QStringLiteral("--report"),  report(),
                         QStringLiteral("--work"),    setup_.WorkFile(actor.reg),
                         QStringLiteral("--data"),    data,
                         QStringLiteral("--machine"), plan_.registers[actor.reg].Machine(),
                         QStringLiteral("--store"),   store};
    break;
  case WorldKind::Reader:
    command.program = programs_.reader;
    command.arguments = {data + QStringLiteral("/tillbridge.db")};
    break;
  }
  return command;
}

void WorldRun::StartActors() {
  for (int i = 0; i < plan_.actors.size(); ++i) {
    WorldChild& actor = *actors_[size_t(i)];
    // An actor is started at most once: a failed start leaves StartError set, and the trouble it
    // adds ends Run's loop.
    if (actor.Started() || !actor.StartError().isEmpty() || Now() < plan_.actors[i].startMs) continue;
    if (!actor.Start(ActorCommand(i), Now())) troubles_ << QStringLiteral("%1: %2").arg(actor.Name(), actor.StartError());
  }
}

void WorldRun::SignalActors() {
  for (int i = 0; i < plan_.actors.size(); ++i) {
    const WorldActor& planned = plan_.actors[i];
    WorldChild& actor = *actors_[size_t(i)];
    if (planned.fate == WorldFate::Stays || !actor.Running() || Now() < planned.fateMs) continue;
    const int signal = planned.fate == WorldFate::Term ? SIGTERM : SIGKILL;
    // Each planned signal goes once; a process still running afterwards is not signalled again
    // here.
    if (!actor.SentAt(signal)) actor.Send(signal, Now());
  }
}

void WorldRun::HoldByHand() {
  if (!plan_.lock) return;
  const WorldHandLock& lock = *plan_.lock;
  if (!handLock_ && Now() >= lock.fromMs) {
    handLock_ = std::make_unique<WorldChild>(QStringLiteral("the hand's lock"));
    // -1 gives uid 0, which BecomeAccount treats as the test's own account.
    const uid_t account = lock.account < 0 ? 0 : setup_.Account(lock.account);
    handLock_->StartHolder(lock.onFolder ? setup_.DataFolder() : setup_.LockFile(), lock.onFolder, account, Now());
  }
  // SIGTERM goes once at toMs; the holder ends, and its lock with it.
  if (handLock_ && handLock_->Running() && Now() >= lock.toMs && !handLock_->SentAt(SIGTERM)) handLock_->Send(SIGTERM, Now());
}

void WorldRun::AskPrograms() {
  for (int i = 0; i < plan_.actors.size(); ++i) {
    const WorldChild& actor = *actors_[size_t(i)];
    if (plan_.actors[i].kind != WorldKind::Program || !actor.Running() || Now() < nextQuery_[i]) continue;
    bool asking = false;
    // A program is never asked again while a query of it is still running.
    for (const Query& query : queries_) asking = asking || (query.actor == i && !query.client->Ended());
    if (asking) continue;
    Query query{i, std::make_unique<WorldChild>(QStringLiteral("query of %1").arg(actor.Name())), false};
    WorldChild::Command command;
    command.program = programs_.query;
    command.arguments = {
        QStringLiteral("--socket"),    Socket(i), QStringLiteral("--timeout"), QString::number(kQueryTimeoutSeconds),
        QStringLiteral("MachineList"), QString(), QStringLiteral("-")};
    command.account = setup_.Account(plan_.actors[i].account);
    command.environment = setup_.Environment(plan_.actors[i].account, Socket(i));
    query.client->Start(command, Now());
    queries_.push_back(std::move(query));
  }
  // The next question once the last is answered: soon while the start-up lasts.
  for (Query& query : queries_) {
    // std::exchange marks the query followed, so each ended query sets the next time only once.
    if (!query.client->Ended() || std::exchange(query.followed, true)) continue;
    // E.g. a query that exited 0 at 9000 ms sets the next for 13000 ms; one that failed, for 10000
    // ms.
    nextQuery_[query.actor] = Now() + (query.client->ExitCode() == 0 ? kAskRunningMs : kAskStartingMs);
  }
}

void WorldRun::StopAll(const QList<WorldChild*>& children, int signal, qint64 boundMs) {
  // A signal already sent is not sent again, so a later round with SIGKILL reaches only those
  // still running.
  for (WorldChild* child : children)
    if (child->Running() && !child->SentAt(signal)) child->Send(signal, Now());
  // Returns once all have ended or the bound has passed, whichever comes first.
  const qint64 bound = Now() + boundMs;
  for (;;) {
    bool running = false;
    for (WorldChild* child : children) running = running || child->Running();
    if (!running || Now() > bound) return;
    Pump(50);
  }
}

void WorldRun::EndWorld() {
  QList<WorldChild*> actors;
  for (const auto& actor : actors_) actors << actor.get();
  StopAll(actors, SIGTERM, kEndBoundMs);
  StopAll(actors, SIGKILL, kEndBoundMs);
  QList<WorldChild*> rest;
  for (const Query& query : queries_) rest << query.client.get();
  // Queries get their own timeout plus 5 s, 35 s, to end under SIGTERM.
  StopAll(rest, SIGTERM, (kQueryTimeoutSeconds + 5) * 1000);
  // rest still holds the queries, so the next two rounds kill any left; their SIGTERM is not
  // repeated.
  if (handLock_) rest << handLock_.get();
  for (const auto& sim : sims_)
    if (sim) rest << &sim->Process();
  StopAll(rest, SIGTERM, kEndBoundMs);
  StopAll(rest, SIGKILL, kEndBoundMs);
  endedAt_ = Now();
}

void WorldRun::Run() {
  clock_.start();
  if (StartRegisters()) {
    // The schedule is stored before the world starts, for the start it will have about then.
    const QList<QDateTime> moments = setup_.PlanCalendar(QDateTime::currentDateTime().addMSecs(kPlanningMs));
    // Times from here on count from the world's start, after the planning.
    clock_.restart();
    const QDateTime start = QDateTime::currentDateTime();
    // Each moment becomes milliseconds from the start; an invalid one becomes -1, which
    // EventUnderWay skips.
    for (const QDateTime& at : moments) eventsAt_ << (at.isValid() ? start.msecsTo(at) : -1);
    looking_ = true;
    // The loop stops at endMs or at the first trouble.
    while (Now() < plan_.endMs && troubles_.isEmpty()) {
      StartActors();
      SignalActors();
      HoldByHand();
      AskPrograms();
      Pump(50);
    }
    Settle();
  }
  // Taken before EndWorld, so it leaves out the time spent stopping.
  settledAt_ = Now();
  EndWorld();
}

bool WorldRun::EventUnderWay() const {
  for (int e = 0; e < plan_.events.size(); ++e) {
    const qint64 at = eventsAt_.value(e, -1);
    // An event not yet due, or with no program answering kUpBeforeMs before it, is not waited for.
    if (at < 0 || at > Now() || !ProgramUpBefore(at - kUpBeforeMs)) continue;
    // Event registers are on-line, so this entry is not null.
    const WorldSim& sim = *sims_[size_t(plan_.events[e].reg)];
    const QList<qint64> heard = sim.Heard();
    // Traffic within the last 3 s, or a report with no read ended, keeps the event under way.
    if (!heard.isEmpty() && Now() - heard.last() < kQuietMs) return true;
    for (const WorldReport& report : plan_.registers[plan_.events[e].reg].reports)
      if (sim.ReadsEnded(report.code) == 0) return true;
  }
  return false;
}

bool WorldRun::ProgramUpBefore(qint64 moment) const {
  for (int i = 0; i < plan_.actors.size(); ++i) {
    const WorldChild& actor = *actors_[size_t(i)];
    // A program that was sent any signal no longer counts as up.
    if (plan_.actors[i].kind != WorldKind::Program || !actor.Running() || !actor.SignalsSent().isEmpty()) continue;
    for (const Query& query : queries_)
      if (query.actor == i && query.client->ExitCode() == 0 && query.client->EndedAt() <= moment) return true;
  }
  return false;
}

void WorldRun::Settle() {
  const qint64 bound = Now() + kSettleBoundMs;
  // Settle gives up after 90 s or at the first trouble.
  while (Now() < bound && troubles_.isEmpty() && EventUnderWay()) {
    AskPrograms();
    Pump(50);
  }
}
