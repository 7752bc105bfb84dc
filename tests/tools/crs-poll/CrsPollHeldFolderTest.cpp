// crs-poll --data on a data folder another program works (here this test's process, which
// holds it as the program does): refused before anything is read or sent, the holder named
// and what to do instead said; the folder and the register are left as they were.
#include "CrsPollFixture.h"

#include "model/FolderInUseText.h"
#include "platform/engine/DataFolderHold.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <unistd.h>

namespace {
// Every file under the folder, by path, with its bytes.
QMap<QString, QByteArray> HeldFolderFiles(const QString& folder) {
  QMap<QString, QByteArray> files;
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile file(it.next());
    files.insert(file.fileName(), file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>"));
  }
  return files;
}

TEST_F(CrsPollCli, AFolderAnotherProgramWorksIsRefusedBeforeAByteGoesToTheRegister) {
  const QString data = dir.filePath(QStringLiteral("shop"));
  ASSERT_TRUE(QDir().mkpath(data));
  const TDataFolderHold held(data);
  const QMap<QString, QByteArray> before = HeldFolderFiles(data);
  const QRegularExpression refusal(
      QStringLiteral("^crs-poll: %1\n"
                     "crs-poll: Read through the program that works the folder, or end that program first; or read without "
                     "--data and decode the work file into the folder later with crs-decode --data\\.\n$")
          .arg(FolderInUsePattern(data, QCoreApplication::applicationName(), ::getpid())));
  const QStringList actions[] = {{QStringLiteral("--report"), QStringLiteral("44")},
                                 {QStringLiteral("--receive"), QStringLiteral("14")},
                                 {QStringLiteral("--send-program"), QStringLiteral("14")}};
  for (const QStringList& action : actions) {
    SCOPED_TRACE(action.join(QLatin1Char(' ')).toStdString());
    const PollResult r = Run(action + QStringList{QStringLiteral("--data"), data});
    EXPECT_EQ(r.exitCode, 5);
    EXPECT_TRUE(refusal.match(r.err).hasMatch()) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty()) << r.out.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Wire().isEmpty()) << Wire().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(QDir(workDir).exists()) << "nothing was made for the run";
    EXPECT_EQ(HeldFolderFiles(data), before);
  }
}
} // namespace
