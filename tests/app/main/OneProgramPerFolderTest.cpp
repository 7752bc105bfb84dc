// Two programs started on one data folder: the second says that the folder is in use, by
// whom, and ends, having touched nothing of the first's (its database, its settings, its
// query server); the first goes on.
#include "ProgramEnvironment.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <unistd.h>

namespace {
constexpr int kFolderInUse = 5;

// Every file under the folders, by path, with a digest of its bytes and its permissions;
// not the engine's index of its log, which the first program's reads write.
QMap<QString, QByteArray> Snapshot(const QStringList& folders) {
  QMap<QString, QByteArray> files;
  for (const QString& folder : folders) {
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      if (path.endsWith(QStringLiteral("-shm"))) continue;
      QFile file(path);
      const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
      files.insert(path, QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex() + ' ' +
                             QByteArray::number(int(QFile::permissions(path)), 16));
    }
  }
  return files;
}

class OneProgramPerFolder : public ::testing::Test {
protected:
  OneProgramPerFolder() {
    QDir().mkpath(Config());
    // A settings file of the user's, which a start must leave as it is.
    QFile settings(Config() + QStringLiteral("/vaze424.cgr"));
    EXPECT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[History]\r\nInitRetry=2\r\n");
  }
  ~OneProgramPerFolder() override {
    if (first.state() == QProcess::NotRunning) return;
    first.terminate();
    if (!first.waitForFinished(30000)) first.kill();
  }

  QString Config() const { return home.path() + QStringLiteral("/.config/tillbridge"); }
  QString Data() const { return home.path() + QStringLiteral("/.local/share/tillbridge/data"); }
  QString Socket() const { return home.filePath(QStringLiteral("q.sock")); }
  // Asks the first program for its machine list; its reply.
  QByteArray AskTheFirst() {
    const QString answer = home.filePath(QStringLiteral("answer.txt"));
    return AskOnceStartedUp(Socket(), "MachineList\t\t" + answer.toUtf8() + '\t', 60000);
  }
  // The line that names the first program.
  QRegularExpression Refusal() const {
    return QRegularExpression(QStringLiteral("^tillbridge: The data folder %1 is in use by tillbridge \\(user [^,]+, process "
                                             "%2, started \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\): only one program works "
                                             "a data folder at a time\\.$")
                                  .arg(QRegularExpression::escape(Data()), QString::number(first.processId())),
                              QRegularExpression::MultilineOption);
  }
  void StartSecond(QProcess& second, const QStringList& options) {
    second.setProcessEnvironment(ProgramEnvironment(home.path(), Socket()));
    second.start(QStringLiteral(TB_PROGRAM), options);
    ASSERT_TRUE(second.waitForStarted(30000));
  }

  QTemporaryDir home;
  QProcess first;
};

TEST_F(OneProgramPerFolder, ASecondStartSaysWhoWorksTheFolderAndEndsTouchingNothing) {
  first.setProcessEnvironment(ProgramEnvironment(home.path(), Socket()));
  first.start(QStringLiteral(TB_PROGRAM), QStringList());
  ASSERT_TRUE(first.waitForStarted(30000));
  ASSERT_TRUE(AskTheFirst().startsWith("OK")) << first.readAllStandardError().toStdString();
  const QMap<QString, QByteArray> before = Snapshot({Data(), Config()});
  ASSERT_TRUE(before.contains(Data() + QStringLiteral("/tillbridge.db")));

  // Started by a script: the line on standard error, no box.
  for (const QStringList& options : {QStringList{QStringLiteral("--quit-after-start")},
                                     QStringList{QStringLiteral("--screenshot"), home.filePath(QStringLiteral("shot.png"))}}) {
    SCOPED_TRACE(options.join(QLatin1Char(' ')).toStdString());
    QProcess second;
    StartSecond(second, options);
    ASSERT_TRUE(second.waitForFinished(60000)) << "the second program did not end";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), kFolderInUse);
    const QString said = QString::fromLocal8Bit(second.readAllStandardError());
    EXPECT_TRUE(Refusal().match(said).hasMatch()) << said.toStdString();
    EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("shot.png"))));
  }

  // Started by the user: the line in a box, which a stop closes.
  QProcess second;
  StartSecond(second, {});
  second.setReadChannel(QProcess::StandardError);
  QByteArray said;
  while (!Refusal().match(QString::fromLocal8Bit(said)).hasMatch() && second.waitForReadyRead(60000))
    said += second.readAllStandardError();
  EXPECT_TRUE(Refusal().match(QString::fromLocal8Bit(said)).hasMatch()) << said.toStdString();
  EXPECT_EQ(second.state(), QProcess::Running) << "no box waited for the user";
  second.terminate();
  ASSERT_TRUE(second.waitForFinished(60000)) << "a stop did not close the box";
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), kFolderInUse);

  EXPECT_EQ(Snapshot({Data(), Config()}), before) << "the second program changed the first's files";
  EXPECT_TRUE(AskTheFirst().startsWith("OK")) << "the first program's query server was taken over";
  EXPECT_EQ(first.state(), QProcess::Running);
  first.terminate();
  ASSERT_TRUE(first.waitForFinished(60000));
  EXPECT_EQ(first.exitCode(), 0);

  // Once the first has ended, the folder is the next program's.
  QProcess next;
  StartSecond(next, {QStringLiteral("--quit-after-start")});
  ASSERT_TRUE(next.waitForFinished(60000));
  EXPECT_EQ(next.exitCode(), 0) << next.readAllStandardError().toStdString();
}
} // namespace
