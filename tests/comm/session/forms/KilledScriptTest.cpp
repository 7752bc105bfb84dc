// A program killed (SIGKILL: nothing of it runs any more) while a session of a script ran:
// the first action's read was kept and the register refused its clear, and the kill came in
// the second action's read. A child run of this test program runs the session and is
// killed; the next start (the log rows of the sessions left ended, the reads left taken up)
// names the clear the register refused, in its own words, and the communication log keeps
// both what the session said before the kill and what the start named, also once the
// program has started again.
#include "WindowFixture.h"

#include "comm/actions/tActnRpt.h"
#include "comm/crs/TProgressLines.h"
#include "comm/scripts/tScrpt.h"
#include "comm/session/TCommLogRow.h"
#include "comm/session/forms/TfrmCommunicate.h"
#include "crs-sim/SimFault.h"
#include "model/MachineList.h"
#include "model/ScopedDataFolder.h"
#include "model/StoppedReads.h"
#include "model/tEcrRpt.h"
#include "model/tMachine.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TQuery.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {
const char* const kChildVariable = "TB_KILLED_SCRIPT_CHILD";
const char* const kFolderMark = "Data folder of the killed run: ";
const char* const kHomeMark = "Home of the killed run: ";

// What follows the mark in the child's output, to the line's end.
QString Marked(const QString& out, const char* mark) {
  const qsizetype at = out.indexOf(QLatin1String(mark));
  return at < 0 ? QString() : out.mid(at + qsizetype(qstrlen(mark))).section(QLatin1Char('\n'), 0, 0).trimmed();
}

using KilledScriptChild = WindowFixture;

// The child's part: prints its folder, runs the script and is killed once the second read
// has begun.
TEST_F(KilledScriptChild, RunsTwoReadsAndIsKilledInTheSecond) {
  if (qEnvironmentVariableIsEmpty(kChildVariable)) GTEST_SKIP() << "the child run of KilledScript";
  work.setAutoRemove(false);
  std::printf("%s%s\n%s%s\n", kFolderMark, qUtf8Printable(work.path()), kHomeMark, qgetenv("HOME").constData());
  std::fflush(stdout);
  SetReport(sim, 35, QStringLiteral("timeperiod"));
  SetReport(sim, 36, QStringLiteral("tpgrp"));
  SetReport(sim, 38, QStringLiteral("plu"));
  AddRegister(QStringLiteral("Front"));
  sim.AddFault(SimFault::Parse(QStringLiteral("error:cmd=B0")));
  std::unique_ptr<tMachine> machine = FindMachine(QStringLiteral("Front"));
  auto script = std::make_unique<tScrpt>(machine->Ecr());
  script->SetScrptID(QStringLiteral("Nightly"));
  std::unique_ptr<tActnRpt> timePeriod = ReportPoll(*machine, QStringLiteral("Time Period"));
  timePeriod->Rpt()->SetIntParam(5, 1);
  timePeriod->Rpt()->SetIntParam(6, 1);
  script->AddActn(std::move(timePeriod));
  script->AddActn(ReportPoll(*machine, QStringLiteral("PLU")));
  ASSERT_TRUE(script->RunScrpt(*machine, false, nullptr, false, false, QString(), true, QStringLiteral("Night")));
  ASSERT_TRUE(WaitFor([&] { return Window() != nullptr; }, 10000));
  QObject::connect(&Window()->Progress(), &TProgressLines::LineAdded, [](const QString& line) {
    if (line.contains(QStringLiteral("Reading Report PLU"))) ::kill(::getpid(), SIGKILL);
  });
  RunUntilIdle(60000);
  FAIL() << "the second read never began";
}

struct LogRowOf {
  QString machine, result, entry;
};

QList<LogRowOf> CommLogRows() {
  TQuery query(QString::fromLatin1(EngineConfig::kDataAlias));
  query.Exec(QStringLiteral("SELECT \"MachineID\", \"Result\", \"LogEntry\" FROM \"CommLog\" ORDER BY \"ID\""), {});
  QList<LogRowOf> rows;
  while (query.Next()) rows.append({query.Value(0).toString(), query.Value(1).toString(), query.Value(2).toString()});
  return rows;
}

// What the program's first activation does with what a stopped run left.
QStringList Start() {
  TCommLogRow::EndLeftRows();
  return StoppedReads::TakeLeftOver();
}

TEST(KilledScript, TheNextStartNamesTheClearTheRegisterRefusedAndTheLogKeepsItsLine) {
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
  child.setProcessEnvironment(environment);
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=KilledScriptChild.RunsTwoReadsAndIsKilledInTheSecond")});
  ASSERT_TRUE(child.waitForFinished(120000));
  const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
  ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << out.toStdString() << child.readAllStandardError().toStdString();
  const QString folder = Marked(out, kFolderMark);
  const QString home = Marked(out, kHomeMark);
  // What the killed run could not remove.
  struct Removed {
    QStringList folders;
    ~Removed() {
      for (const QString& folder : folders)
        if (!folder.isEmpty()) QDir(folder).removeRecursively();
    }
  } removed{{folder, home}};
  ASSERT_TRUE(!folder.isEmpty() && QDir(folder).exists()) << out.toStdString();
  const ScopedDataFolder data(folder);

  const QString named = QStringLiteral("The register of Front did not clear the report Time Period: the polls kept (Poll Ids "
                                       "1 to 2) hold its totals, and its next read will hold them again");
  EXPECT_EQ(Start(), QStringList{named});
  const QList<LogRowOf> rows = CommLogRows();
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0].result, QStringLiteral("Failed"));
  for (const char* said : {"Save Completed",
                           "The register did not clear the report Time Period: the polls kept (Poll Ids 1 to 2) hold its "
                           "totals, and its next read will hold them again"})
    EXPECT_TRUE(rows[0].entry.contains(QLatin1String(said))) << "what the session said before the kill: " << said << "\n"
                                                             << rows[0].entry.toStdString();
  EXPECT_TRUE(rows[0].entry.endsWith(QStringLiteral(" The program stopped while this session ran\r\n"))) << rows[0].entry.toStdString();
  EXPECT_EQ(rows[1].machine, QStringLiteral("Front"));
  EXPECT_TRUE(rows[1].entry.endsWith(QLatin1Char(' ') + named + QStringLiteral("\r\n"))) << rows[1].entry.toStdString();

  // Started again: nothing more is named, and the log still holds the line.
  EXPECT_TRUE(Start().isEmpty());
  const QList<LogRowOf> again = CommLogRows();
  ASSERT_EQ(again.size(), 2);
  EXPECT_EQ(again[1].entry, rows[1].entry);
}
} // namespace
