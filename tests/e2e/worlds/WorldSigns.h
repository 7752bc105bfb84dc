#pragma once
// What the processes of a world said and did, read from their output, the registers' frames
// and the answers to the queries: who was refused the data folder, naming whom, and the
// moments at which each surely worked the folder.
#include "WorldRun.h"

#include <QList>
#include <QString>

#include <optional>
#include <sys/types.h>

// "The data folder <folder> is in use by <holder>: only one program works a data folder at
// a time.", as a process that found the folder held said it.
struct WorldRefusal {
  qint64 at = 0;
  QString folder;
  QString holder;
  pid_t pid = 0; // the holder's process as the text names it; 0 when it names none
};

// The process worked the folder at some moment in [from, to] (world milliseconds).
struct WorldSign {
  qint64 from = 0;
  qint64 to = 0;
  QString what;
};

class WorldSigns {
public:
  explicit WorldSigns(const WorldRun& run);

  std::optional<WorldRefusal> Refusal(int actor) const;
  // Every sign of the actor's work, in the order they came.
  QList<WorldSign> Work(int actor) const;
  // The answers the program gave (queries that ended with 0), and every query of it.
  QList<const WorldChild*> Answers(int actor) const;
  QList<const WorldChild*> Queries(int actor) const;
  // How late a line can be read after it was written: the longest pause of the world's
  // loop, at least a little.
  qint64 Lateness() const;
  // The programs that ran the calendar's registers at the moment: alive and not refused,
  // and, where any of them was seen holding the folder then, only those; of these, where the
  // folder changed hands then, the one holding it at the last look before the moment.
  QList<int> ProgramsWorkingAt(qint64 moment) const;

private:
  static QList<qint64> OutputAt(const WorldChild& child, const QString& start);

  const WorldRun& run_;
  QList<std::optional<WorldRefusal>> refusals_;
};
