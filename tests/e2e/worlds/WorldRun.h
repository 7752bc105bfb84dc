#pragma once
// A world run for real: its registers started, its folders and stored things made, its
// processes started, signalled and ended at their times, every program asked over its
// query socket while it runs, and the holders of the data folder watched throughout. Every
// wait is bounded, and when Run returns every process it started has ended.
#include "FolderHolders.h"
#include "WorldChild.h"
#include "WorldPlan.h"
#include "WorldSetup.h"
#include "WorldSim.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

// The program files a world runs.
struct WorldPrograms {
  QString program;
  QString poll;
  QString decode;
  QString sim;
  QString query;
  QString reader;
};

class WorldRun {
public:
  // A request of tillbridge-query to a program: when it was asked and answered, and how.
  struct Query {
    int actor = 0;
    std::unique_ptr<WorldChild> client;
    bool followed = false; // the next question was planned after its answer
  };

  // How long before an event its program must have started up for the event to be sure to
  // run: the calendar's first tick comes a moment after the start-up.
  static constexpr qint64 kUpBeforeMs = 10000;

  WorldRun(const WorldPlan& plan, WorldPrograms programs, const QString& folder);
  ~WorldRun();
  WorldRun(const WorldRun&) = delete;
  WorldRun& operator=(const WorldRun&) = delete;

  void Run();

  const WorldPlan& Plan() const { return plan_; }
  const WorldSetup& Setup() const { return setup_; }
  const FolderHolders& Holders() const { return holders_; }
  // By register; none for a register no line reaches.
  const WorldSim* Sim(int reg) const { return sims_[size_t(reg)].get(); }
  // By actor.
  const WorldChild& Actor(int index) const { return *actors_[size_t(index)]; }
  const WorldChild* HandLock() const { return handLock_.get(); }
  const std::vector<Query>& Queries() const { return queries_; }
  // The world milliseconds of each event's start, -1 where the calendar plans none.
  const QList<qint64>& EventsAt() const { return eventsAt_; }
  // What kept the world from being run as planned (a register without a line, say).
  const QStringList& Troubles() const { return troubles_; }
  qint64 EndedAt() const { return endedAt_; }
  // When the world's end began: its plan's end, or later where events were still under way.
  qint64 SettledAt() const { return settledAt_; }
  // The query socket of a program.
  QString Socket(int actor) const;

private:
  qint64 Now() const { return clock_.elapsed(); }
  // Waits at most that long for output, then reads it, notes ends and looks at the holders.
  void Pump(int waitMs);
  QList<WorldChild*> Children() const;
  bool StartRegisters();
  WorldChild::Command ActorCommand(int index) const;
  void StartActors();
  void SignalActors();
  void HoldByHand();
  void AskPrograms();
  // Past the plan's end, waits (bounded) while an event that is due may still be under way:
  // a program that had started up well before it still runs, sent no signal, and its
  // register has not sent every report or has just been talked to. A slow machine so does
  // not end a world in the middle of its reads.
  void Settle();
  bool EventUnderWay() const;
  // Whether a program that runs, sent no signal, had answered a query by the moment.
  bool ProgramUpBefore(qint64 moment) const;

  // Every actor stopped with SIGTERM (or, when that does not end it, SIGKILL), then the
  // rest: the hand's lock, the queries and the registers.
  void EndWorld();
  void StopAll(const QList<WorldChild*>& children, int signal, qint64 boundMs);

  const WorldPlan& plan_;
  WorldPrograms programs_;
  WorldSetup setup_;
  FolderHolders holders_;
  std::vector<std::unique_ptr<WorldSim>> sims_;
  std::vector<std::unique_ptr<WorldChild>> actors_;
  std::unique_ptr<WorldChild> handLock_;
  std::vector<Query> queries_;
  QList<qint64> nextQuery_;
  QList<qint64> eventsAt_;
  QStringList troubles_;
  QElapsedTimer clock_;
  qint64 endedAt_ = 0;
  qint64 settledAt_ = 0;
  bool looking_ = false; // the holders are watched from the world's start
};
