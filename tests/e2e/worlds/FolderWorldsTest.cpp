// Worlds of many processes on one data folder: the program, crs-poll and crs-decode with
// --data and a shop's report tool, as one or two accounts, on crs-sim registers, with a
// calendar due, random starts, reads, SIGTERM and SIGKILL, and a lock of the folder taken by
// hand. After each world the rules of WorldVerdict must hold.
//   TB_FOLDER_WORLDS         how many worlds to run (default 2)
//   TB_FOLDER_WORLD_SEED     the first world's seed (default 16; the others follow it)
//   TB_FOLDER_WORLD_MINUTES  where given, worlds run until that time is up instead
//   TB_FOLDER_WORLD_SECONDS  every world that much longer, its processes starting throughout
//   TB_FOLDER_WORLD_STORY    where set, every world's processes' output is printed
//   TB_FOLDER_WORLD_PLANS    where set, the worlds are described, not run
// Every world prints its seed, what it was, its verdict and its figures; a world that fails
// prints its processes' output and the command that runs it again alone.
#include "WorldDatabase.h"
#include "WorldPlan.h"
#include "WorldRun.h"
#include "WorldVerdict.h"

#include "SynthCheck.h"
#include "platform/engine/TSession.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {
// The worlds a test run has by default, 16 and 17, hold between them two programs of one
// account, the program and crs-poll of two accounts, crs-decode, the report tool, a kill,
// and locks of the folder and of its lock file taken by hand.
constexpr quint32 kFirstSeed = 16;

WorldPrograms BuiltPrograms() {
  return {QStringLiteral(TB_PROGRAM),      QStringLiteral(CRS_POLL_PROGRAM),     QStringLiteral(CRS_DECODE_PROGRAM),
          QStringLiteral(CRS_SIM_PROGRAM), QStringLiteral(QUERY_CLIENT_PROGRAM), QStringLiteral(FOLDER_READER_PROGRAM)};
}

qint64 Setting(const char* name, qint64 fallback) {
  bool ok = false;
  const qint64 value = qEnvironmentVariable(name).toLongLong(&ok);
  return ok ? value : fallback;
}

void Say(const QString& text) {
  std::fputs(qPrintable(text + QLatin1Char('\n')), stdout);
  std::fflush(stdout);
}

// What a failed world's reader needs: every process's output and end.
QString Story(const WorldRun& run) {
  QStringList story;
  for (int i = 0; i < run.Plan().actors.size(); ++i) {
    const WorldChild& actor = run.Actor(i);
    story << QStringLiteral("%1 (process %2, account %3): started at %4 ms, %5")
                 .arg(actor.Name())
                 .arg(actor.Pid())
                 .arg(run.Setup().Account(run.Plan().actors[i].account))
                 .arg(actor.StartedAt())
                 .arg(actor.EndText())
          << actor.Transcript();
  }
  if (const WorldChild* hand = run.HandLock())
    story << QStringLiteral("%1 (process %2): %3").arg(hand->Name()).arg(hand->Pid()).arg(hand->EndText()) << hand->Transcript();
  for (int r = 0; r < run.Plan().registers.size(); ++r)
    if (const WorldSim* sim = run.Sim(r))
      story << QStringLiteral("%1 on %2: %3").arg(sim->Process().Name(), sim->Line(), sim->Process().EndText())
            << sim->Process().Transcript();
  QStringList holders;
  for (const FolderHolders::Span& span : run.Holders().Spans())
    holders << QStringLiteral("%1 %2-%3").arg(span.pid).arg(span.from).arg(span.to);
  story << QStringLiteral("holders of the folder (process from-to ms, %1 looks): %2")
               .arg(run.Holders().Looks())
               .arg(holders.join(QStringLiteral(", ")));
  return story.join(QLatin1Char('\n'));
}

// The figures the issue bounds, over all worlds of the run.
struct Measured {
  QList<qint64> stops;
  QList<qint64> answers;

  static QString Line(const char* what, QList<qint64> times, qint64 target) {
    std::sort(times.begin(), times.end());
    const qint64 over = std::count_if(times.cbegin(), times.cend(), [target](qint64 t) { return t > target; });
    return QStringLiteral("%1: %2 measured, median %3 ms, most %4 ms, %5 over %6 ms")
        .arg(QLatin1String(what))
        .arg(times.size())
        .arg(times.isEmpty() ? 0 : times[times.size() / 2])
        .arg(times.isEmpty() ? 0 : times.last())
        .arg(over)
        .arg(target);
  }
};

// The expectations without the names and codes a report row takes from the machine's
// program tables: the program makes those tables with names of their own, which the
// register's answer does not say.
QStringList WithoutLookUps(const QStringList& expectations) {
  QStringList kept;
  for (const QString& line : expectations) {
    QStringList fields = line.split(QLatin1Char('\t'));
    if (fields.first() == QLatin1String("row"))
      fields.removeIf([](const QString& field) {
        return field.startsWith(QLatin1String("Name=")) || field.startsWith(QLatin1String("PluCode="));
      });
    kept << fields.join(QLatin1Char('\t'));
  }
  return kept;
}

// Runs the world of the seed; whether every rule held.
bool RunWorld(quint32 seed, const WorldPrograms& programs, Measured& measured) {
  const int stretch = int(Setting("TB_FOLDER_WORLD_SECONDS", 0));
  const WorldPlan plan = WorldPlan::Draw(seed, ::geteuid() == 0 ? 2 : 1, stretch * 1000);
  Say(plan.Describe());
  if (qEnvironmentVariableIsSet("TB_FOLDER_WORLD_PLANS")) return true;
  QTemporaryDir folder;
  EXPECT_TRUE(folder.isValid());
  WorldRun run(plan, programs, folder.path());
  run.Run();
  const WorldDatabase database = WorldDatabase::Read(run.Setup().DataFolder() + QStringLiteral("/tillbridge.db"));
  const auto differences = [&](const QStringList& expectations, qint64 firstPoll) {
    const QStringList wrong = SynthCheck::Differences(TSession::Default().DatabaseForFolder(run.Setup().DataFolder()),
                                                      WithoutLookUps(expectations), firstPoll);
    TSession::Default().CloseAll();
    return wrong;
  };
  const WorldVerdict verdict(run, database, differences);
  measured.stops += verdict.StopTimes();
  measured.answers += verdict.AnswerTimes();
  Say(QStringLiteral("world %1: %2; %3")
          .arg(seed)
          .arg(verdict.Violations().isEmpty() ? QStringLiteral("ok") : QStringLiteral("FAILED"), verdict.Summary()));
  if (verdict.Violations().isEmpty()) {
    if (qEnvironmentVariableIsSet("TB_FOLDER_WORLD_STORY")) Say(Story(run));
    return true;
  }
  ADD_FAILURE() << "world " << seed << ":\n  " << verdict.Violations().join(QStringLiteral("\n  ")).toStdString() << "\n"
                << Story(run).toStdString() << "\nrun it again alone: TB_FOLDER_WORLD_SEED=" << seed
                << (stretch ? " TB_FOLDER_WORLD_SECONDS=" + std::to_string(stretch) : std::string()) << " TB_FOLDER_WORLDS=1 "
                << QCoreApplication::applicationFilePath().toStdString() << " --gtest_filter=FolderWorlds.*";
  return false;
}
} // namespace

TEST(FolderWorlds, OneProgramWorksTheDataFolderAtATimeAndNothingIsReadOrClearedTwice) {
  const quint32 first = quint32(Setting("TB_FOLDER_WORLD_SEED", kFirstSeed));
  const qint64 worlds = Setting("TB_FOLDER_WORLDS", 2);
  const qint64 minutes = Setting("TB_FOLDER_WORLD_MINUTES", 0);
  const WorldPrograms programs = BuiltPrograms();
  QElapsedTimer took;
  took.start();
  int run = 0;
  int failed = 0;
  Measured measured;
  for (quint32 seed = first;; ++seed) {
    if (minutes > 0 ? took.elapsed() >= minutes * 60000 : run >= worlds) break;
    ++run;
    if (!RunWorld(seed, programs, measured)) ++failed;
  }
  Say(QStringLiteral("%1 worlds in %2 s, %3 failed").arg(run).arg(took.elapsed() / 1000).arg(failed));
  Say(Measured::Line("a SIGTERM's end", measured.stops, 5000));
  Say(Measured::Line("a program's answer", measured.answers, 3000));
}
