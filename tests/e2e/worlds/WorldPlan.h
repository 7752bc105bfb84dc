#pragma once
// A folder world drawn from its seed: the registers (crs-sim on a pseudo-terminal, one
// store each, answering reports the synthesiser made), the calendar's events on them, the
// processes that work the one data folder (the program, crs-poll and crs-decode with
// --data, a shop's report tool reading the database) with their accounts, starts and ends
// (SIGTERM, SIGKILL), and a lock of the folder or its lock file taken by hand. Times are
// milliseconds from the world's start; the same seed draws the same world.
#include <QList>
#include <QString>

#include <optional>

// A report a register answers: crs-synth's name for it, its code, and the answer's records
// and seed.
struct WorldReport {
  QString synth;
  int code = 0;
  int records = 1;
  quint32 seed = 1;
};

// A register, and the store its commands name. A register no line reaches holds the work
// file crs-decode saves (one report): its polls are stored under its store too.
struct WorldRegister {
  int store = 0;
  int baud = 0; // 0: the line unpaced
  bool onLine = true;
  QList<WorldReport> reports;
  QString Machine() const; // the machine the program polls it as
};

// An event of the calendar: the register's machine polled by a script that reads each of
// its reports, in read or reset mode.
struct WorldEvent {
  int reg = 0;
  bool reset = false;
  int atMs = 0;
  QString Script() const;
};

enum class WorldKind { Program, Poll, Decode, Reader };
// How a process's run ends: by itself or at the world's end, or by a signal at fateMs.
enum class WorldFate { Stays, Term, Kill };

struct WorldActor {
  WorldKind kind = WorldKind::Program;
  int account = 0; // which of the world's accounts runs it
  int startMs = 0;
  WorldFate fate = WorldFate::Stays;
  int fateMs = 0;
  int reg = -1;       // crs-poll: the register it reads; crs-decode: the one whose work file it saves
  bool reset = false; // crs-poll: reset mode
};

// A lock taken by hand on the data folder or its lock file, by a process of an account of
// the world, or (-1) of the test's own user.
struct WorldHandLock {
  bool onFolder = true;
  int account = -1;
  int fromMs = 0;
  int toMs = 0;
};

struct WorldPlan {
  quint32 seed = 0;
  int accounts = 1;
  QList<WorldRegister> registers;
  QList<WorldEvent> events;
  QList<WorldActor> actors;
  std::optional<WorldHandLock> lock;
  int endMs = 0;

  // accounts: 2 where the test may run processes as the shop's accounts (root), else 1.
  // stretchMs: how much longer than the least the world lasts, its processes starting and its
  // events falling due throughout (long enough, a calendar run missed is offered and counted
  // down).
  static WorldPlan Draw(quint32 seed, int accounts, int stretchMs = 0);
  QString Describe() const;
  static QString KindName(WorldKind kind);
  QString ActorName(int index) const;
};
