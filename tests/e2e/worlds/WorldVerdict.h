#pragma once
// What must hold after every world, each rule a line when it does not:
// - exactly one process worked the data folder at any moment: every process that worked it
//   held it then, no other held it meanwhile, and no two worked it at once; every other said
//   it found the folder in use, named the process that held it, did nothing and failed;
// - every planned event and every read ran once or not at all; a register was cleared only
//   where its polls were kept, and every poll kept is what the register sent;
// - no process died of a signal it was not sent, and none reported a sanitizer's finding;
// - the database passes its integrity check;
// - every program that ran answered its queries, each within a bound;
// - every SIGTERM ended its process within a bound.
// Besides the rules, what a world can show of the system working at all: a tool left alone
// saves its poll, and an event whose program held the folder throughout runs.
// The figures the bounds apply to are kept for the report.
#include "WorldDatabase.h"
#include "WorldRun.h"
#include "WorldSigns.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class WorldVerdict {
public:
  // The differences between the report rows stored from the poll on and the expectations.
  using Differences = std::function<QStringList(const QStringList& expectations, qint64 firstPoll)>;
  // Bounds asserted with a margin for a loaded machine under the sanitizers; the figures
  // say how far they are from the system's own (5 s for a SIGTERM, a few seconds an answer).
  static constexpr qint64 kStopBoundMs = 15000;
  static constexpr qint64 kAnswerBoundMs = 15000;

  WorldVerdict(const WorldRun& run, const WorldDatabase& database, const Differences& differences);

  const QStringList& Violations() const { return violations_; }
  // How long each SIGTERM took to end its process, and each answer to come.
  const QList<qint64>& StopTimes() const { return stopTimes_; }
  const QList<qint64>& AnswerTimes() const { return answerTimes_; }
  // One line of what the world did: refusals, reads, polls kept, clears.
  QString Summary() const;

private:
  void Fail(const QString& text) { violations_ << text; }
  QList<const WorldChild*> Processes() const;
  void Signals();
  void Stops();
  void Refusals();
  void Holding();
  void OneAtATime();
  void Registers(const Differences& differences);
  void Tools();
  void Events();
  void Answers();
  void Database();
  // The poll ids of the report kept for the register: the first poll of each save.
  QList<qint64> Kept(int reg, int report) const;

  const WorldRun& run_;
  const WorldDatabase& database_;
  WorldSigns signs_;
  QStringList violations_;
  QList<qint64> stopTimes_;
  QList<qint64> answerTimes_;
  int refused_ = 0;
  int reads_ = 0;
  int kept_ = 0;
  int clears_ = 0;
};
