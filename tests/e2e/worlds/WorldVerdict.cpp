/*
 * Judges one finished world run against the rules the header lists, collecting each broken rule as
 * a line in violations_. The constructor runs every check at once, beginning with the run's own
 * troubles, so a WorldVerdict is complete as soon as it is built. The checks read the run's
 * processes, the folder holders' observations, the signs WorldSigns draws from the actors, the
 * simulated registers' frames and the database read. Several checks also tally figures (stop and
 * answer times, refusals, reads, clears, polls kept) that Summary reports.
 */
#include "WorldVerdict.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <csignal>

namespace {
// Matches the first line of a sanitizer error report, a ThreadSanitizer warning, a sanitizer
// summary or an undefined-behaviour runtime error. Every form but the runtime error must start the
// line; that one may follow any text.
bool SanitizerLine(const QString& line) {
  static const QRegularExpression report(
      QStringLiteral("^(==\\d+==ERROR: \\w+Sanitizer|WARNING: ThreadSanitizer:|SUMMARY: \\w+Sanitizer|.*: runtime error: )"));
  return report.match(line).hasMatch();
}

// When a signal first went to the process, if any did before the moment.
bool SignalledBefore(const WorldChild& child, qint64 moment) {
  // Only SIGTERM and SIGKILL are looked at, and the moment is exclusive: a signal sent exactly at
  // it does not count. This is why Tools passes EndedAt() + 1, to catch a signal sent in the very
  // millisecond of the end.
  for (int signal : {SIGTERM, SIGKILL})
    if (const std::optional<qint64> at = child.SentAt(signal); at && *at < moment) return true;
  return false;
}

// Until when the process ran undisturbed: its end or the first signal sent to it.
qint64 UndisturbedUntil(const WorldChild& child, qint64 worldEnd) {
  // A process still running counts as running until the world's end. Any signal, even one sent
  // after the end, can only shorten the span, since the minimum is taken.
  qint64 until = child.Ended() ? child.EndedAt() : worldEnd;
  for (int signal : {SIGTERM, SIGKILL})
    if (const std::optional<qint64> at = child.SentAt(signal)) until = std::min(until, *at);
  return until;
}

// The class of the first poll an answer stores ("table\t<table>\tclass=<class>\t...").
QString HeadClass(const QStringList& expectations) {
  // Only lines that begin with the table field are read. The first class= field on the first such
  // line wins, and the result is empty when no line has one.
  for (const QString& line : expectations) {
    if (!line.startsWith(QLatin1String("table\t"))) continue;
    for (const QString& field : line.split(QLatin1Char('\t')))
      if (field.startsWith(QLatin1String("class="))) return field.mid(6);
  }
  return QString();
}
} // namespace

// Every check appends through Fail and none stops the others, so one broken rule never hides
// another.
WorldVerdict::WorldVerdict(const WorldRun& run, const WorldDatabase& database, const Differences& differences)
    : run_(run), database_(database), signs_(run) {
  // The run's own troubles become violations ahead of any rule's.
  for (const QString& trouble : run.Troubles()) Fail(QStringLiteral("the world could not be run as planned: ") + trouble);
  Signals();
  Stops();
  Refusals();
  Holding();
  OneAtATime();
  Registers(differences);
  Tools();
  Events();
  Answers();
  Database();
}

// Lists the actors in plan order, then each register's simulator that exists, the hand lock if
// there is one, and every query client.
QList<const WorldChild*> WorldVerdict::Processes() const {
  QList<const WorldChild*> all;
  for (int i = 0; i < run_.Plan().actors.size(); ++i) all << &run_.Actor(i);
  for (int r = 0; r < run_.Plan().registers.size(); ++r)
    if (const WorldSim* sim = run_.Sim(r)) all << &sim->Process();
  if (run_.HandLock()) all << run_.HandLock();
  for (const WorldRun::Query& query : run_.Queries()) all << query.client.get();
  return all;
}

// A process that died of a signal is blamed only when that signal is not among those it was sent.
// One that ended without a signal passes.
void WorldVerdict::Signals() {
  for (const WorldChild* child : Processes()) {
    if (child->EndSignal() && !child->SignalsSent().contains(*child->EndSignal()))
      Fail(QStringLiteral("%1 died of signal %2, which it was not sent").arg(child->Name()).arg(*child->EndSignal()));
    // Only stderr lines are searched. The break keeps one violation per process, however many
    // lines its sanitizer printed.
    for (const WorldChild::Line& line : child->Lines())
      if (line.error && SanitizerLine(line.text)) {
        Fail(QStringLiteral("%1 reported: %2").arg(child->Name(), line.text));
        break;
      }
  }
}

// Only actors sent SIGTERM are judged. A SIGKILL that came after it means the SIGTERM was not
// enough; that is a violation on its own and records no stop time.
void WorldVerdict::Stops() {
  for (int i = 0; i < run_.Plan().actors.size(); ++i) {
    const WorldChild& actor = run_.Actor(i);
    const std::optional<qint64> sent = actor.SentAt(SIGTERM);
    if (!sent) continue;
    const std::optional<qint64> killed = actor.SentAt(SIGKILL);
    if (killed && *killed > *sent) {
      Fail(QStringLiteral("SIGTERM did not end %1 (sent at %2 ms)").arg(actor.Name()).arg(*sent));
      continue;
    }
    // The time the holders report as paused within the span is taken off. For example, a SIGTERM
    // sent at 1000 ms, an end at 7000 ms and 2000 ms paused give 4000 ms.
    const qint64 took = actor.EndedAt() - *sent - run_.Holders().PausedWithin(*sent, actor.EndedAt());
    stopTimes_ << took;
    if (took > kStopBoundMs) Fail(QStringLiteral("SIGTERM took %1 ms to end %2").arg(took).arg(actor.Name()));
  }
}

// Folders are compared by canonical path, so different spellings of the world's folder agree.
void WorldVerdict::Refusals() {
  const QString folder = QFileInfo(run_.Setup().DataFolder()).canonicalFilePath();
  // Lateness widens each window on both sides, from the actor's start to its refusal, to allow for
  // holders being observed late.
  const qint64 late = signs_.Lateness();
  for (int i = 0; i < run_.Plan().actors.size(); ++i) {
    const std::optional<WorldRefusal> refusal = signs_.Refusal(i);
    if (!refusal) continue;
    ++refused_;
    const WorldChild& actor = run_.Actor(i);
    const QString name = actor.Name();
    if (QFileInfo(refusal->folder).canonicalFilePath() != folder)
      Fail(QStringLiteral("%1 was refused the folder %2, not the world's").arg(name, refusal->folder));
    const WorldChild* hand = run_.HandLock();
    const bool handHeld = hand && run_.Holders().SeenHolding(hand->Pid(), actor.StartedAt() - late, refusal->at + late);
    // A pid of 0 means the refusal named no process. That is accepted only when the hand lock,
    // which is no actor, was seen holding in the window.
    if (refusal->pid == 0) {
      if (!handHeld) Fail(QStringLiteral("%1 named no process as the holder: %2").arg(name, refusal->holder));
    } else if (!run_.Holders().SeenHolding(refusal->pid, actor.StartedAt() - late, refusal->at + late)) {
      Fail(QStringLiteral("%1 named process %2 as the holder, which did not hold the folder then: %3")
               .arg(name)
               .arg(refusal->pid)
               .arg(refusal->holder));
    } else {
      // The holder text must begin with the holding actor's program name and contain "user "
      // followed by its account's user name. A named pid that belongs to no actor, such as the
      // hand lock's, leaves the text unchecked.
      for (int j = 0; j < run_.Plan().actors.size(); ++j) {
        if (run_.Actor(j).Pid() != refusal->pid) continue;
        const QString program = WorldPlan::KindName(run_.Plan().actors[j].kind);
        const QString user = WorldSetup::UserName(run_.Setup().Account(run_.Plan().actors[j].account));
        if (!refusal->holder.startsWith(program) || !refusal->holder.contains(QStringLiteral("user ") + user))
          Fail(QStringLiteral("%1 named the holder %2 \"%3\", not as %4 of the user %5")
                   .arg(name, run_.Actor(j).Name(), refusal->holder, program, user));
      }
    }
    // Any sign of work contradicts the refusal; only the first sign is named.
    const QList<WorldSign> work = signs_.Work(i);
    if (!work.isEmpty())
      Fail(QStringLiteral("%1 was refused the folder but %2 at %3 ms").arg(name, work.first().what).arg(work.first().to));
    // A status of 0 counts against the actor only when it ended on its own, with no signal sent
    // before its end.
    if (actor.Ended() && !SignalledBefore(actor, actor.EndedAt()) && actor.ExitCode() == 0)
      Fail(QStringLiteral("%1 was refused the folder but ended with status 0").arg(name));
  }
}

// Each work sign must fall in a span where the actor was seen holding the folder, widened by the
// lateness on both sides. Only the first sign outside such a span is reported for each actor.
void WorldVerdict::Holding() {
  const qint64 late = signs_.Lateness();
  for (int i = 0; i < run_.Plan().actors.size(); ++i) {
    const WorldChild& actor = run_.Actor(i);
    for (const WorldSign& sign : signs_.Work(i)) {
      if (run_.Holders().SeenHolding(actor.Pid(), sign.from - late, sign.to + late)) continue;
      Fail(QStringLiteral("%1 %2 at %3 ms without holding the data folder").arg(actor.Name(), sign.what).arg(sign.to));
      break;
    }
  }
}

// Makes two checks. First, no actor's work sign may lie inside a span where another process held
// the folder. Second, no two actors' certain working intervals may overlap.
void WorldVerdict::OneAtATime() {
  const QList<FolderHolders::Span> spans = run_.Holders().Spans();
  // Names a pid as an actor, else as the hand lock, else by its number.
  const auto nameOf = [this](pid_t pid) {
    for (int j = 0; j < run_.Plan().actors.size(); ++j)
      if (run_.Actor(j).Pid() == pid) return run_.Actor(j).Name();
    if (run_.HandLock() && run_.HandLock()->Pid() == pid) return run_.HandLock()->Name();
    return QStringLiteral("process %1").arg(pid);
  };
  struct Certain {
    int actor;
    qint64 from;
    qint64 to;
  };
  QList<Certain> certain;
  for (int i = 0; i < run_.Plan().actors.size(); ++i) {
    const WorldChild& actor = run_.Actor(i);
    const QList<WorldSign> work = signs_.Work(i);
    bool told = false;
    for (const WorldSign& sign : work)
      for (const FolderHolders::Span& span : spans) {
        // A span counts only when it belongs to another pid and covers the whole sign, from the
        // sign's start to its end. Setting told stops further reports for this actor after the
        // first.
        if (told || span.pid == actor.Pid() || span.from > sign.from || span.to < sign.to) continue;
        Fail(QStringLiteral("%1 %2 at %3 ms while %4 held the data folder (%5 to %6 ms)")
                 .arg(actor.Name(), sign.what)
                 .arg(sign.to)
                 .arg(nameOf(span.pid))
                 .arg(span.from)
                 .arg(span.to));
        told = true;
      }
    // Between its first sign's end and its last sign's start it surely worked throughout.
    if (work.size() >= 2 && work.first().to < work.last().from) certain.append({i, work.first().to, work.last().from});
  }
  // Each pair is compared once. Two intervals overlap when each starts before the other ends:
  // 100–500 and 400–900 overlap and are reported as 400 to 500 ms, while 100–400 and 400–900 only
  // touch and pass.
  for (int a = 0; a < certain.size(); ++a)
    for (int b = a + 1; b < certain.size(); ++b)
      if (certain[a].from < certain[b].to && certain[b].from < certain[a].to)
        Fail(QStringLiteral("%1 and %2 both worked the data folder from %3 to %4 ms")
                 .arg(run_.Actor(certain[a].actor).Name(), run_.Actor(certain[b].actor).Name())
                 .arg(std::max(certain[a].from, certain[b].from))
                 .arg(std::min(certain[a].to, certain[b].to)));
}

// Looks up the polls of the register's store under the class of the first table line of that
// report's expectations.
QList<qint64> WorldVerdict::Kept(int reg, int report) const {
  return database_.PollsOf(run_.Plan().registers[reg].store, HeadClass(run_.Setup().Expectations(reg, report)));
}

// For each planned register and report, weighs the simulator's counts against the polls kept and
// each kept poll against the expectations. It then checks the frames and the database for stores
// that are not the register's.
void WorldVerdict::Registers(const Differences& differences) {
  QList<int> stores;
  for (int r = 0; r < run_.Plan().registers.size(); ++r) {
    const WorldRegister& reg = run_.Plan().registers[r];
    stores << reg.store;
    const WorldSim* sim = run_.Sim(r);
    for (int k = 0; k < reg.reports.size(); ++k) {
      const int code = reg.reports[k].code;
      const QList<qint64> kept = Kept(r, k);
      kept_ += int(kept.size());
      const QString what = QStringLiteral("register %1, report %2").arg(reg.store).arg(code);
      // Without a simulator there are no frames to count, so only the number of saves is bounded,
      // at one.
      if (sim) {
        const int asked = sim->ReadsAsked(code);
        const int whole = sim->ReadsEnded(code);
        const int clears = sim->ClearsAsked(code);
        reads_ += asked;
        clears_ += clears;
        // A whole read is one the register sent to its end; each clear needs a poll of its own.
        if (whole > 1) Fail(QStringLiteral("%1: read whole %2 times (asked %3 times)").arg(what).arg(whole).arg(asked));
        // Polls kept may not outnumber whole reads: 2 whole reads allow up to 2 kept, and 3 kept
        // would fail.
        if (kept.size() > whole)
          Fail(QStringLiteral("%1: %2 polls kept of %3 whole reads").arg(what).arg(kept.size()).arg(whole));
        // Clears may not outnumber polls kept: 1 kept poll with 2 clears fails.
        if (clears > kept.size())
          Fail(QStringLiteral("%1: cleared %2 times, but %3 polls of it are kept").arg(what).arg(clears).arg(kept.size()));
      } else if (kept.size() > 1) {
        Fail(QStringLiteral("%1: its work file saved %2 times").arg(what).arg(kept.size()));
      }
      for (qint64 poll : kept) {
        // The caller's Differences compares each kept poll with the expectations; at most the
        // first three differences go into the line.
        const QStringList wrong = differences(run_.Setup().Expectations(r, k), poll);
        if (!wrong.isEmpty())
          Fail(QStringLiteral("%1: poll %2 is not what the register sent: %3")
                   .arg(what)
                   .arg(poll)
                   .arg(wrong.mid(0, 3).join(QStringLiteral("; "))));
      }
    }
    // A frame whose note mentions another store's means the register was asked for a store not its
    // own. Only the first such frame is reported per register.
    if (sim)
      for (const WorldSim::Frame& frame : sim->Frames())
        if (frame.note.contains(QStringLiteral("another store's"))) {
          Fail(QStringLiteral("register %1 was asked for another store: %2").arg(reg.store).arg(frame.note));
          break;
        }
  }
  // A poll of a store that no planned register has is a violation, whoever saved it.
  for (const WorldPoll& poll : database_.polls)
    if (!stores.contains(poll.store))
      Fail(QStringLiteral("poll %1 (%2) is of store %3, which no register has").arg(poll.id).arg(poll.rptClass).arg(poll.store));
}

// Judges only Poll and Decode actors that were not refused, have ended, and were sent no signal up
// to and including their end's millisecond. Such a tool must exit 0 and leave exactly one poll
// kept for its register's first report.
void WorldVerdict::Tools() {
  for (int i = 0; i < run_.Plan().actors.size(); ++i) {
    const WorldActor& planned = run_.Plan().actors[i];
    const WorldChild& actor = run_.Actor(i);
    if ((planned.kind != WorldKind::Poll && planned.kind != WorldKind::Decode) || signs_.Refusal(i) || !actor.Ended()) continue;
    if (SignalledBefore(actor, actor.EndedAt() + 1)) continue;
    if (actor.ExitCode() != 0) {
      QStringList said;
      for (const WorldChild::Line& line : actor.Lines())
        if (line.error) said << line.text;
      Fail(QStringLiteral("%1 failed (%2) though no one held the folder: %3")
               .arg(actor.Name(), actor.EndText(), said.join(QStringLiteral(" | "))));
    } else if (Kept(planned.reg, 0).size() != 1) {
      Fail(QStringLiteral("%1 succeeded, but %2 polls of it are kept").arg(actor.Name()).arg(Kept(planned.reg, 0).size()));
    }
  }
}

void WorldVerdict::Events() {
  // Its program had started up well before the event and ran undisturbed until the world's
  // end, which waited for its reads.
  constexpr qint64 kUpBeforeMs = WorldRun::kUpBeforeMs;
  // Skips events that never happened, recorded as a time below 0. The actor judged must be an
  // unrefused program whose first answered query ended at least kUpBeforeMs before the event, and
  // it must have run undisturbed until the world settled.
  for (int e = 0; e < run_.Plan().events.size(); ++e) {
    const qint64 at = run_.EventsAt().value(e, -1);
    if (at < 0) continue;
    const WorldEvent& event = run_.Plan().events[e];
    for (int i = 0; i < run_.Plan().actors.size(); ++i) {
      const WorldChild& actor = run_.Actor(i);
      if (run_.Plan().actors[i].kind != WorldKind::Program || signs_.Refusal(i)) continue;
      const QList<const WorldChild*> answers = signs_.Answers(i);
      const bool upBefore = !answers.isEmpty() && answers.first()->EndedAt() <= at - kUpBeforeMs;
      if (!upBefore || UndisturbedUntil(actor, run_.EndedAt()) < run_.SettledAt()) continue;
      bool alone = true;
      for (int j = 0; j < run_.Plan().actors.size(); ++j) {
        const WorldChild& other = run_.Actor(j);
        if (j == i || run_.Plan().actors[j].kind != WorldKind::Program || signs_.Refusal(j) || !other.Started()) continue;
        // Another program still running, or one that ended too close to the event, means the actor
        // was not alone. A program that never started is ignored.
        alone = alone && other.Ended() && other.EndedAt() < at - kUpBeforeMs;
      }
      if (!alone) continue;
      const WorldRegister& reg = run_.Plan().registers[event.reg];
      // Each report of the event's register must have been read whole exactly once and kept
      // exactly once.
      for (int k = 0; k < reg.reports.size(); ++k)
        if (run_.Sim(event.reg)->ReadsEnded(reg.reports[k].code) != 1 || Kept(event.reg, k).size() != 1)
          Fail(QStringLiteral("the event at %1 ms (%2, %3) did not read and keep report %4, though %5 held the folder throughout")
                   .arg(at)
                   .arg(reg.Machine(), event.Script())
                   .arg(reg.reports[k].code)
                   .arg(actor.Name()));
    }
  }
}

void WorldVerdict::Answers() {
  // A program that ran this long undisturbed has ended its start-up.
  constexpr qint64 kStartedUpMs = 30000;
  for (int i = 0; i < run_.Plan().actors.size(); ++i) {
    if (run_.Plan().actors[i].kind != WorldKind::Program || signs_.Refusal(i)) continue;
    const WorldChild& actor = run_.Actor(i);
    bool answered = false;
    for (const WorldChild* query : signs_.Queries(i)) {
      // Refused once the start-up has ended (a reason on the way) is answered too.
      const bool refused = query->ExitCode() == 1 && !query->Transcript().contains(QStringLiteral("start-up"));
      // A query counts as answered when it exited 0. It also counts when, after an earlier answer,
      // it exited 1 without mentioning start-up. Each answered query's duration, less the time
      // paused, is recorded and bounded.
      if (query->ExitCode() == 0 || (answered && refused)) {
        answered = true;
        const qint64 took =
            query->EndedAt() - query->StartedAt() - run_.Holders().PausedWithin(query->StartedAt(), query->EndedAt());
        answerTimes_ << took;
        if (took > kAnswerBoundMs) Fail(QStringLiteral("%1 took %2 ms to answer a query").arg(actor.Name()).arg(took));
      } else if (answered && !SignalledBefore(actor, query->EndedAt()) &&
                 (!actor.Ended() || actor.EndedAt() > query->EndedAt() + 1000)) {
        // A failed query after the first answer is blamed only when the program had no signal
        // before the query ended and was still running more than a second after it. Failures
        // before the first answer are not judged.
        Fail(QStringLiteral("%1 did not answer a query at %2 ms: %3")
                 .arg(actor.Name())
                 .arg(query->StartedAt())
                 .arg(query->Transcript()));
      }
    }
    // A program that never answered is blamed only after at least kStartedUpMs undisturbed from
    // its start. For example, a start at 2000 ms undisturbed until 35000 ms gives 33000 ms, over
    // the 30000 ms bound.
    if (!answered && actor.Started() && UndisturbedUntil(actor, run_.EndedAt()) - actor.StartedAt() >= kStartedUpMs)
      Fail(QStringLiteral("%1 answered no query in its %2 ms")
               .arg(actor.Name())
               .arg(UndisturbedUntil(actor, run_.EndedAt()) - actor.StartedAt()));
  }
}

// A read error and a failed integrity check are separate violations; the integrity result is
// looked at only when the database exists.
void WorldVerdict::Database() {
  if (!database_.error.isEmpty()) Fail(QStringLiteral("the database could not be read: ") + database_.error);
  if (database_.exists && database_.integrity != QLatin1String("ok"))
    Fail(QStringLiteral("the database's integrity check says: ") + database_.integrity);
}

QString WorldVerdict::Summary() const {
  // Gives 0 for an empty list, so a world with no stops or answers shows 0 ms.
  const auto most = [](const QList<qint64>& times) {
    return times.isEmpty() ? 0 : *std::max_element(times.begin(), times.end());
  };
  return QStringLiteral(
             "%1 refused, %2 reads, %3 polls kept, %4 clears; SIGTERM ended a process in at most %5 ms (%6 stops), "
             "a program answered in at most %7 ms (%8 answers); the holders were looked at %9 times, at most %10 ms apart")
      .arg(refused_)
      .arg(reads_)
      .arg(kept_)
      .arg(clears_)
      .arg(most(stopTimes_))
      .arg(stopTimes_.size())
      .arg(most(answerTimes_))
      .arg(answerTimes_.size())
      .arg(run_.Holders().Looks())
      .arg(run_.Holders().LongestGap());
}
