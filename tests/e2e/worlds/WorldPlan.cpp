/*
 * Draws a world plan from a seed and describes it in words. Every choice comes from one WorldDice
 * in a fixed order, so the same seed and arguments give the same plan, and a draw added or moved
 * changes every choice after it. Actors come first, each Poll or Decode actor with a register of
 * one report of its own, then the calendar's events with registers of one to three reports, then
 * perhaps a hand lock, and endMs last. Describe only reads the finished plan.
 */
#include "WorldPlan.h"

#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>

namespace {
// The reports of a CRS 3000 3.02 register that the worlds read: the financial report is
// consolidated (its read clears the register's flag in either mode), the others are not.
struct ReportKind {
  const char* synth;
  int code;
  int mostRecords;
};
// mostRecords bounds the records a report gets, drawn from 1 up to it.
constexpr ReportKind kReportKinds[] = {{"financial", 33, 1}, {"coupon", 44, 200}, {"plu", 38, 60}, {"majgroup", 42, 20}};
// Of picks each entry equally, so half the on-line registers are unpaced and a quarter each run at
// 38400 or 19200.
constexpr int kBauds[] = {0, 0, 38400, 19200};
// Register r is store 11 + r.
constexpr int kFirstStore = 11;

class WorldDice {
public:
  explicit WorldDice(quint32 seed) : random_(seed) {}
  // bounded excludes its upper end, hence the + 1: Between(1, 3) gives 1, 2 or 3.
  int Between(int low, int high) { return int(random_.bounded(low, high + 1)); }
  // Chance(30) holds for 30 of the 100 values.
  bool Chance(int percent) { return Between(1, 100) <= percent; }
  template <class T, size_t N> const T& Of(const T (&items)[N]) { return items[Between(0, int(N) - 1)]; }
  quint32 Seed() { return random_.generate(); }

private:
  QRandomGenerator random_;
};

// A register with `count` different reports, each with records and a seed of its own.
WorldRegister DrawRegister(WorldDice& draw, int store, int count, bool onLine) {
  WorldRegister reg;
  reg.store = store;
  reg.onLine = onLine;
  // An off-line register draws no baud, so it uses one draw fewer.
  reg.baud = onLine ? draw.Of(kBauds) : 0;
  QList<int> kinds{0, 1, 2, 3};
  while (reg.reports.size() < count) {
    // takeAt removes the kind it picks, so a register's reports are all different and count can be
    // at most four.
    const ReportKind& kind = kReportKinds[kinds.takeAt(draw.Between(0, int(kinds.size()) - 1))];
    reg.reports.append({QLatin1String(kind.synth), kind.code, draw.Between(1, kind.mostRecords), draw.Seed()});
  }
  return reg;
}

WorldKind DrawKind(WorldDice& draw) {
  // Rolls 1-40 give Program, 41-65 Poll, 66-80 Decode and 81-100 Reader.
  const int roll = draw.Between(1, 100);
  if (roll <= 40) return WorldKind::Program;
  if (roll <= 65) return WorldKind::Poll;
  if (roll <= 80) return WorldKind::Decode;
  return WorldKind::Reader;
}

QString FateWords(const WorldActor& actor) {
  switch (actor.fate) {
  case WorldFate::Stays: return QStringLiteral("stays");
  case WorldFate::Term: return QStringLiteral("SIGTERM at %1 ms").arg(actor.fateMs);
  case WorldFate::Kill: return QStringLiteral("SIGKILL at %1 ms").arg(actor.fateMs);
  }
  return QString();
}

QString ReportWords(const WorldRegister& reg) {
  QStringList reports;
  for (const WorldReport& report : reg.reports)
    reports << QStringLiteral("%1 (%2, %3 records)").arg(report.synth).arg(report.code).arg(report.records);
  return reports.join(QStringLiteral(", "));
}
} // namespace

QString WorldRegister::Machine() const { return QStringLiteral("Till%1").arg(store); }

QString WorldEvent::Script() const {
  return QStringLiteral("Read%1%2").arg(reg).arg(reset ? QStringLiteral("Z") : QStringLiteral("X"));
}

WorldPlan WorldPlan::Draw(quint32 seed, int accounts, int stretchMs) {
  WorldDice draw(seed);
  WorldPlan plan;
  plan.seed = seed;
  plan.accounts = accounts;
  const int count = draw.Between(2, 4);
  for (int i = 0; i < count; ++i) {
    WorldActor actor;
    // When the first actor's 80% chance holds, DrawKind is not called and uses no draw.
    actor.kind = i == 0 && draw.Chance(80) ? WorldKind::Program : DrawKind(draw);
    actor.account = draw.Between(0, accounts - 1);
    // The first actor starts within 2 s, the others within 20 s plus half the stretch.
    actor.startMs = i == 0 ? draw.Between(0, 2000) : draw.Between(0, 20000 + stretchMs / 2);
    const int fate = draw.Between(1, 100);
    // Half stay, 30% get SIGTERM and 20% SIGKILL.
    actor.fate = fate <= 50 ? WorldFate::Stays : fate <= 80 ? WorldFate::Term : WorldFate::Kill;
    actor.fateMs = actor.startMs + draw.Between(1500, 25000);
    if (actor.kind == WorldKind::Poll || actor.kind == WorldKind::Decode) {
      actor.reg = int(plan.registers.size());
      // A Decode actor's register is off-line, so it gets no simulator; its store still follows
      // the register index.
      plan.registers.append(DrawRegister(draw, kFirstStore + actor.reg, 1, actor.kind == WorldKind::Poll));
      actor.reset = draw.Chance(50);
    }
    plan.actors.append(actor);
  }
  const bool programs =
      std::any_of(plan.actors.cbegin(), plan.actors.cend(), [](const WorldActor& a) { return a.kind == WorldKind::Program; });
  int lastEvent = 0;
  // Events are drawn only when some actor is a program; otherwise no dice are used here.
  for (int e = programs ? draw.Between(1, 3) : 0; e > 0; --e) {
    WorldEvent event;
    event.reg = int(plan.registers.size());
    plan.registers.append(DrawRegister(draw, kFirstStore + event.reg, draw.Between(1, 3), true));
    event.reset = draw.Chance(50);
    event.atMs = draw.Between(12000, 22000 + stretchMs / 2);
    lastEvent = std::max(lastEvent, event.atMs);
    plan.events.append(event);
  }
  if (draw.Chance(30)) {
    WorldHandLock lock;
    lock.onFolder = draw.Chance(50);
    // -1 stands for the test's own user.
    lock.account = draw.Between(-1, accounts - 1);
    lock.fromMs = draw.Between(0, 20000);
    lock.toMs = lock.fromMs + draw.Between(2000, 10000);
    plan.lock = lock;
  }
  // E.g. stretch 0, a last event at 21000 and no lock give max(30000, 41000, 0) = 41000.
  plan.endMs = std::max({30000 + stretchMs, lastEvent + 20000, plan.lock ? plan.lock->toMs + 2000 : 0});
  // Each actor's start comes at least 8 s before the end.
  for (const WorldActor& actor : plan.actors) plan.endMs = std::max(plan.endMs, actor.startMs + 8000);
  return plan;
}

QString WorldPlan::KindName(WorldKind kind) {
  switch (kind) {
  case WorldKind::Program: return QStringLiteral("tillbridge");
  case WorldKind::Poll: return QStringLiteral("crs-poll");
  case WorldKind::Decode: return QStringLiteral("crs-decode");
  case WorldKind::Reader: return QStringLiteral("reader");
  }
  return QString();
}

QString WorldPlan::ActorName(int index) const {
  // Index 0 of a program reads "#1 tillbridge".
  return QStringLiteral("#%1 %2").arg(index + 1).arg(KindName(actors[index].kind));
}

QString WorldPlan::Describe() const {
  QStringList lines{QStringLiteral("world %1: %2 ms, %3 account(s)").arg(seed).arg(endMs).arg(accounts)};
  for (int i = 0; i < actors.size(); ++i) {
    const WorldActor& a = actors[i];
    QString line =
        QStringLiteral("  %1 as account %2 from %3 ms, %4").arg(ActorName(i)).arg(a.account).arg(a.startMs).arg(FateWords(a));
    // Only Poll and Decode actors have a register.
    if (a.reg >= 0)
      line += QStringLiteral("; store %1: %2%3")
                  .arg(registers[a.reg].store)
                  .arg(ReportWords(registers[a.reg]), a.reset ? QStringLiteral(", reset") : QString());
    lines << line;
  }
  for (const WorldEvent& e : events)
    lines << QStringLiteral("  event at %1 ms: %2 (store %3, %4 baud) %5%6")
                 .arg(e.atMs)
                 .arg(registers[e.reg].Machine())
                 .arg(registers[e.reg].store)
                 .arg(registers[e.reg].baud)
                 .arg(ReportWords(registers[e.reg]), e.reset ? QStringLiteral(", reset") : QString());
  if (lock)
    lines << QStringLiteral("  lock of the %1 by hand, account %2, %3 to %4 ms")
                 .arg(lock->onFolder ? QStringLiteral("folder") : QStringLiteral("lock file"))
                 .arg(lock->account)
                 .arg(lock->fromMs)
                 .arg(lock->toMs);
  return lines.join(QLatin1Char('\n'));
}
