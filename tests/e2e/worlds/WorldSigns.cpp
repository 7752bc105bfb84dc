/*
 * Reads from a finished WorldRun what each actor said and did. The constructor scans every actor's
 * output once for a refusal of the data folder. Work then gathers one actor's signs by kind:
 * answered queries, frames its register heard and lines of its output. Frames are credited to
 * programs through ProgramsWorkingAt, which uses the holder observations widened by Lateness.
 */
#include "WorldSigns.h"

#include <QRegularExpression>

#include <algorithm>

namespace {
// Only the first matching line counts. The pid is taken from "process N" in the holder text:
// "process 4242 of x" gives 4242; with no such text it stays 0.
std::optional<WorldRefusal> RefusalIn(const WorldChild& child) {
  static const QRegularExpression said(
      QStringLiteral("The data folder (.+) is in use by (.+): only one program works a data folder at a time\\."));
  static const QRegularExpression process(QStringLiteral("\\bprocess (\\d+)\\b"));
  for (const WorldChild::Line& line : child.Lines()) {
    const QRegularExpressionMatch match = said.match(line.text);
    if (!match.hasMatch()) continue;
    WorldRefusal refusal{line.at, match.captured(1), match.captured(2), 0};
    const QRegularExpressionMatch named = process.match(refusal.holder);
    if (named.hasMatch()) refusal.pid = pid_t(named.captured(1).toInt());
    return refusal;
  }
  return std::nullopt;
}

// A child still running counts as alive at any moment after its start.
bool AliveAt(const WorldChild& child, qint64 moment) {
  return child.Started() && child.StartedAt() <= moment && (!child.Ended() || child.EndedAt() >= moment);
}
} // namespace

WorldSigns::WorldSigns(const WorldRun& run) : run_(run) {
  // Indexed by actor, one entry for each planned actor.
  for (int i = 0; i < run.Plan().actors.size(); ++i) refusals_ << RefusalIn(run.Actor(i));
}

std::optional<WorldRefusal> WorldSigns::Refusal(int actor) const { return refusals_[actor]; }

// A longest gap of 400 gives 500; a gap of 50 gives the floor of 250.
qint64 WorldSigns::Lateness() const { return std::max<qint64>(250, run_.Holders().LongestGap() + 100); }

QList<qint64> WorldSigns::OutputAt(const WorldChild& child, const QString& start) {
  QList<qint64> times;
  for (const WorldChild::Line& line : child.Lines())
    if (!line.error && line.text.startsWith(start)) times << line.at;
  return times;
}

QList<const WorldChild*> WorldSigns::Queries(int actor) const {
  QList<const WorldChild*> queries;
  for (const WorldRun::Query& query : run_.Queries())
    if (query.actor == actor && query.client->Started()) queries << query.client.get();
  return queries;
}

QList<const WorldChild*> WorldSigns::Answers(int actor) const {
  QList<const WorldChild*> answers;
  for (const WorldChild* query : Queries(actor))
    if (query->ExitCode() == 0) answers << query;
  return answers;
}

QList<int> WorldSigns::ProgramsWorkingAt(qint64 moment) const {
  QList<int> alive;
  QList<int> holding;
  const qint64 late = Lateness();
  for (int i = 0; i < run_.Plan().actors.size(); ++i) {
    const WorldChild& actor = run_.Actor(i);
    // Skips every actor that is not a program, was refused, or was not alive at the moment.
    if (run_.Plan().actors[i].kind != WorldKind::Program || refusals_[i] || !AliveAt(actor, moment)) continue;
    alive << i;
    // Seen holding within late milliseconds either side of the moment.
    if (run_.Holders().SeenHolding(actor.Pid(), moment - late, moment + late)) holding << i;
  }
  // A line is read a little after it was written: where the folder changed hands about
  // then, the one seen holding it last before the line was read talked.
  QList<int> before;
  const QSet<pid_t> last = run_.Holders().HoldersAt(moment);
  for (int i : holding)
    if (last.contains(run_.Actor(i).Pid())) before << i;
  // The order of choice is: holders at the last look, else any holder nearby, else every living
  // program. So if programs 0 and 1 both held the folder nearby and only 1 held it last, the
  // result is {1}.
  return !before.isEmpty() ? before : holding.isEmpty() ? alive : holding;
}

QList<WorldSign> WorldSigns::Work(int actor) const {
  const WorldActor& planned = run_.Plan().actors[actor];
  const WorldChild& child = run_.Actor(actor);
  const qint64 late = Lateness();
  QList<WorldSign> signs;
  switch (planned.kind) {
  case WorldKind::Program: {
    for (const WorldChild* answer : Answers(actor))
      signs.append({answer->StartedAt(), answer->EndedAt(), QStringLiteral("answered a query")});
    for (int e = 0; e < run_.Plan().events.size(); ++e) {
      // An event whose register has no sim adds nothing.
      const WorldSim* sim = run_.Sim(run_.Plan().events[e].reg);
      for (qint64 heard : sim ? sim->Heard() : QList<qint64>())
        if (ProgramsWorkingAt(heard).contains(actor))
          signs.append({heard - late, heard, QStringLiteral("talked to register %1").arg(sim->Store())});
    }
    break;
  }
  case WorldKind::Poll:
    // Every frame its register heard counts, in the window [heard - late, heard].
    for (qint64 heard : run_.Sim(planned.reg)->Heard())
      signs.append({heard - late, heard, QStringLiteral("talked to register %1").arg(run_.Sim(planned.reg)->Store())});
    for (qint64 saved : OutputAt(child, QStringLiteral("Saved: ")))
      signs.append({saved - late, saved, QStringLiteral("saved a poll")});
    break;
  case WorldKind::Decode:
    for (qint64 saved : OutputAt(child, QStringLiteral("Poll Id ")))
      signs.append({child.StartedAt(), saved, QStringLiteral("saved a poll")});
    break;
  case WorldKind::Reader: break;
  }
  // Sorted by the end of each window.
  std::sort(signs.begin(), signs.end(), [](const WorldSign& a, const WorldSign& b) { return a.to < b.to; });
  return signs;
}
