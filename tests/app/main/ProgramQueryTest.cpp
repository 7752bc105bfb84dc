// The program as built, asked by another program: its first table check finds the
// table-definition module where the build put our libraries (the program's run path), also
// when a sanitizer's library stands between the program and the system's loader.
#include "ProgramEnvironment.h"

#include "LangEnvironment.h"
#include "crs-synth/Synthesiser.h"
#include "crs3000/Crs3000RomClasses.h"
#include "model/MachineList.h"
#include "model/tEcrRpt.h"
#include "model/tMachine.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TSession.h"
#include "platform/localsrv/LocalLineClient.h"
#include "platform/localsrv/LocalSrvErrors.h"
#include "platform/sys/Clock.h"
#include "store/odb/StorageGlobals.h"
#include "store/settings/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Stores a machine of a CRS 3000 "3.02" register in the data folder, and a PLU poll of it
// polled at the time given, when one is.
void StoreMachine(const QString& data, const QString& id, const QDateTime& polled = QDateTime()) {
  QDir().mkpath(data);
  EngineConfig::SetAlias(GetDataAlias(), data);
  tMachine machine;
  machine.MachineId = id;
  machine.SetEcr(tEcr::New(tEcrCrs3000V0302::StaticClass()));
  AddMachine(machine);
  if (polled.isValid()) {
    SynthRequest request;
    request.report = QStringLiteral("plu");
    request.records = 2;
    const QString work = data + QStringLiteral("/plu.ecr");
    Synthesiser::WriteWorkFile(Synthesiser::Synthesise(request), work);
    FakeClock clock(polled);
    const ScopedClock scoped(clock);
    QFile file(work);
    machine.Ecr()->FindRptByClass(QStringLiteral("tEcrRptCrs3000PLU"))->ReadBlockFile(file);
  }
  CloseMachineFile();
  CloseObjectDatabase();
  TSession::Default().CloseAll();
  EngineConfig::DeleteAlias(GetDataAlias());
}

struct Asked {
  QByteArray reply; // empty when the program could not be asked
  QString log;      // what the program wrote on its standard error
};

// Starts the program in the environment, asks it the request once its start-up has ended,
// and stops it again.
Asked AskTheProgram(const QProcessEnvironment& env, const QString& socket, const QByteArray& line) {
  QProcess program;
  program.setProcessEnvironment(env);
  program.start(QStringLiteral(TB_PROGRAM), QStringList());
  Asked asked;
  if (!program.waitForStarted(30000)) return asked;
  if (WaitForQueryServer(program, socket)) {
    try {
      asked.reply = AskOnceStartedUp(socket, line, 60000);
    } catch (const ELocalClient& e) {
      ADD_FAILURE() << e.what();
    }
  }
  program.terminate();
  program.waitForFinished(30000);
  asked.log = QString::fromLocal8Bit(program.readAllStandardError());
  return asked;
}

QStringList AnswerLines(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
  lines.removeLast();
  return lines;
}
} // namespace

TEST(ProgramQueryTest, TheFirstTableCheckOfAQueryFindsTheTableDefinitionModule) {
  QTemporaryDir home;
  QDir().mkpath(home.filePath(QStringLiteral(".config/tillbridge")));
  const QString data = home.filePath(QStringLiteral(".local/share/tillbridge/data"));
  StoreMachine(data, QStringLiteral("Front"));
  const QString socket = home.filePath(QStringLiteral("query.sock"));

  // The group program's table is made at its first opening, after the module checked it.
  const QString answer = home.filePath(QStringLiteral("groups.txt"));
  const Asked asked = AskTheProgram(ProgramEnvironment(home.path(), socket), socket,
                                    "GroupList\tFront\t" + answer.toUtf8() + '\t');
  EXPECT_EQ(asked.reply, "OK") << asked.log.toStdString();
  EXPECT_EQ(AnswerLines(answer).value(0), QStringLiteral("20"));
  EXPECT_FALSE(asked.log.contains(QStringLiteral("Could not find libtblscn.so"))) << asked.log.toStdString();
}

// The program writes poll dates in the short date and long time of the locale it was
// started under (LANG here), as its windows show them; the C locale names no region and
// gives the United States forms.
TEST(ProgramQueryTest, PollDatesAreAnsweredInTheLocaleTheProgramStartedUnder) {
  QTemporaryDir home;
  QDir().mkpath(home.filePath(QStringLiteral(".config/tillbridge")));
  const QString data = home.filePath(QStringLiteral(".local/share/tillbridge/data"));
  StoreMachine(data, QStringLiteral("Front"), QDateTime(QDate(2026, 12, 13), QTime(23, 59, 59)));
  const QString socket = home.filePath(QStringLiteral("query.sock"));
  const QString answer = home.filePath(QStringLiteral("polls.txt"));
  const struct {
    const char* lang;
    const char* pollDate;
  } cases[] = {
      {"de_DE.UTF-8", "13.12.2026 23:59:59"},
      {"en_US.UTF-8", "12/13/2026 11:59:59 PM"},
      {"C.UTF-8", "12/13/2026 11:59:59 PM"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lang);
    const QProcessEnvironment env = UnderLang(ProgramEnvironment(home.path(), socket), c.lang);
    const Asked asked = AskTheProgram(env, socket, "PollList\tFront\t" + answer.toUtf8() + "\t0");
    EXPECT_EQ(asked.reply, "OK") << asked.log.toStdString();
    const QStringList lines = AnswerLines(answer);
    ASSERT_EQ(lines.size(), 5) << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(lines[2].toStdString(), c.pollDate);
  }
}
