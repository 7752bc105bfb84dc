// The program as built, asked by another program: its first table check finds the
// table-definition module where the build put our libraries (the program's run path), also
// when a sanitizer's library stands between the program and the system's loader.
#include "ProgramEnvironment.h"

#include "crs3000/Crs3000RomClasses.h"
#include "model/MachineList.h"
#include "model/tMachine.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TSession.h"
#include "platform/localsrv/LocalLineClient.h"
#include "platform/localsrv/LocalSrvErrors.h"
#include "store/odb/StorageGlobals.h"
#include "store/settings/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Stores a machine of a CRS 3000 "3.02" register in the data folder.
void StoreMachine(const QString& data, const QString& id) {
  QDir().mkpath(data);
  EngineConfig::SetAlias(GetDataAlias(), data);
  tMachine machine;
  machine.MachineId = id;
  machine.SetEcr(tEcr::New(tEcrCrs3000V0302::StaticClass()));
  AddMachine(machine);
  CloseMachineFile();
  CloseObjectDatabase();
  TSession::Default().CloseAll();
  EngineConfig::DeleteAlias(GetDataAlias());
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

  QProcess program;
  program.setProcessEnvironment(ProgramEnvironment(home.path(), socket));
  program.start(QStringLiteral(TB_PROGRAM), QStringList());
  ASSERT_TRUE(program.waitForStarted(30000));
  ASSERT_TRUE(WaitForQueryServer(program, socket)) << program.readAllStandardError().toStdString();

  // The group program's table is made at its first opening, after the module checked it.
  const QString answer = home.filePath(QStringLiteral("groups.txt"));
  QByteArray reply;
  try {
    reply = LocalLineClient::Ask(socket, "GroupList\tFront\t" + answer.toUtf8() + '\t', 60000);
  } catch (const ELocalClient& e) {
    ADD_FAILURE() << e.what();
  }
  program.terminate();
  program.waitForFinished(30000);
  const QString log = QString::fromLocal8Bit(program.readAllStandardError());
  EXPECT_EQ(reply, "OK") << log.toStdString();
  EXPECT_EQ(AnswerLines(answer).value(0), QStringLiteral("20"));
  EXPECT_FALSE(log.contains(QStringLiteral("Could not find libtblscn.so"))) << log.toStdString();
}
