// The answer to "Poll <id> 3" for a time-keeping poll of 320 employees, each with four jobs:
// once with 8784 regular and 8784 overtime hours on every job (a year round the clock, the
// most an answer spreads over entries of 23 hours: the largest answer there can be), once
// at the register's largest values (9,999,999.99 hours, which the answer refuses). Prints
// for each the wall time of the request, the answer's size and how far the process's
// resident memory rose above what it held before.
#include "BenchHome.h"

#include "app/query/QueryHandler.h"
#include "crs-synth/Synthesiser.h"
#include "crs3000/Crs3000RomClasses.h"
#include "model/MachineList.h"
#include "model/tEcrRpt.h"
#include "model/tMachine.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace {
constexpr int kEmployees = 320;

// A line of /proc/self/status, in kB.
long StatusKb(const char* key) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith(key)) return line.mid(qsizetype(qstrlen(key))).trimmed().split(' ').value(0).toLong();
  return -1;
}

// The peak resident memory counts from now.
void ResetPeak() {
  QFile refs(QStringLiteral("/proc/self/clear_refs"));
  if (refs.open(QIODevice::WriteOnly)) refs.write("5");
}

qint32 StorePoll(tMachine& machine, const SynthRequest& request, const QString& work) {
  Synthesiser::WriteWorkFile(Synthesiser::Synthesise(request), work);
  QFile file(work);
  tEcrRpt* report = machine.Ecr()->FindRptByClass(QStringLiteral("tEcrRptCrs3000TimeKeeping"));
  report->ReadBlockFile(file);
  return report->PollId;
}

void Ask(const char* what, qint32 pollId, const QString& answer) {
  const QByteArray line = "Poll\tFront\t" + answer.toUtf8() + '\t' + QByteArray::number(pollId) + "\t3";
  ResetPeak();
  const long before = StatusKb("VmRSS:");
  QElapsedTimer took;
  took.start();
  const QueryHandler::Outcome outcome = QueryHandler::Answer(line);
  const qint64 ms = took.elapsed();
  const long peak = StatusKb("VmHWM:");
  std::printf("%s: %s in %lld ms; answer file %lld bytes; resident memory rose by %ld kB at most (%ld kB before)\n",
              what, outcome.reply.left(120).constData(), (long long)ms, (long long)QFileInfo(answer).size(),
              peak - before, before);
}
} // namespace

int main(int argc, char** argv) {
  const BenchHome home;
  QCoreApplication app(argc, argv);
  tMachine machine;
  machine.MachineId = QStringLiteral("Front");
  machine.SetEcr(tEcr::New(tEcrCrs3000V0302::StaticClass()));
  AddMachine(machine);

  SynthRequest year;
  year.report = QStringLiteral("timekeeping");
  year.records = kEmployees;
  for (int place = 1; place <= kEmployees; ++place)
    for (int job = 1; job <= 4; ++job)
      for (const char* column : {"Regular Hrs %1", "Over Time Hrs %1"})
        year.overrides.append({QString::number(place), QString::fromLatin1(column).arg(job), QStringLiteral("8784.00")});
  const qint32 yearPoll = StorePoll(machine, year, home.FilePath(QStringLiteral("year.ecr")));

  SynthRequest largest;
  largest.report = QStringLiteral("timekeeping");
  largest.records = kEmployees;
  largest.largest = true;
  const qint32 largestPoll = StorePoll(machine, largest, home.FilePath(QStringLiteral("largest.ecr")));

  const QString answer = home.FilePath(QStringLiteral("answer.txt"));
  Ask("320 employees, 8784 hours on every job", yearPoll, answer);
  Ask("320 employees, the register's largest values", largestPoll, answer);
  CloseMachineFile();
  return 0;
}
