// The diagnostic files of a session's line: one pair per port in the data folder's log
// folder.
#include "CommLogFixture.h"
#include "LinkTestSupport.h"
#include "PlantedFolder.h"
#include "SharedFolder.h"
#include "comm/link/SclFileQueue.h"
#include "comm/link/SclFiles.h"
#include "comm/link/TSclComPort.h"
#include "comm/session/PortDiagnosticFiles.h"

#include <QDir>
#include <QFileInfo>

namespace {
class DiagnosticFiles : public CommLogFixture {
protected:
  QString LogFolder() const { return QDir(dir.path()).filePath(QStringLiteral("data/Log")); }
};

TEST_F(DiagnosticFiles, EachPortHasItsOwnPairInTheDataFoldersLogFolder) {
  const struct {
    const char* port;
    const char* stem;
  } cases[] = {{"Direct to COM12", "SCOMM-COM12"},
               {"Direct to COM 3", "SCOMM-COM3"},
               {"Shop Modem #2", "SCOMM-Shop_Modem__2"},
               {"../Modem", "SCOMM-___Modem"},
               {"Direct to COM", "SCOMM-Direct_to_COM"}};
  for (const auto& c : cases) {
    const PortDiagnosticFiles files = DiagnosticFilesOf(QString::fromLatin1(c.port));
    EXPECT_EQ(files.log, QDir(LogFolder()).filePath(QString::fromLatin1(c.stem) + ".LOG")) << c.port;
    EXPECT_EQ(files.trace, QDir(LogFolder()).filePath(QString::fromLatin1(c.stem) + ".TRC")) << c.port;
  }
}

// Two sessions on two lines at once: each port's log lands in its own file.
TEST_F(DiagnosticFiles, TwoPortsWriteTwoLogs) {
  ScopedSclFolder folder; // where a log without a path of its own would go
  PtyPair first, second;
  MapComPort(4, first.SlavePath());
  MapComPort(6, second.SlavePath());
  TSclComPort portA, portB;
  portA.SetComNumber(4);
  portB.SetComNumber(6);
  UseDiagnosticFiles(portA, QStringLiteral("Direct to COM4"));
  UseDiagnosticFiles(portB, QStringLiteral("Direct to COM6"));
  EXPECT_TRUE(QFileInfo(LogFolder()).isDir());
  for (TSclComPort* port : {&portA, &portB}) {
    port->SetLogging(tlOn);
    port->SetOpen(true);
  }
  portA.SendString("AAAA");
  portB.SendString("BBBB");
  EXPECT_EQ(first.Read(4), QByteArray("AAAA"));
  EXPECT_EQ(second.Read(4), QByteArray("BBBB"));
  for (TSclComPort* port : {&portA, &portB}) port->SetOpen(false);
  SclFileQueue::Drain();

  auto read = [](const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  };
  const QByteArray logA = read(DiagnosticFilesOf(QStringLiteral("Direct to COM4")).log);
  const QByteArray logB = read(DiagnosticFilesOf(QStringLiteral("Direct to COM6")).log);
  EXPECT_TRUE(logA.contains("AAAA") && !logA.contains("BBBB")) << logA.toStdString();
  EXPECT_TRUE(logB.contains("BBBB") && !logB.contains("AAAA")) << logB.toStdString();
  EXPECT_FALSE(folder.Exists(QStringLiteral("SCOMM.LOG")));
}

// The log folder is made with the permissions that go with the data folder's, and so are
// the files in it: in a folder the shop's accounts share, each may write the others' logs.
class ALogFolder : public ::testing::TestWithParam<SharedFolderCase> {};

TEST_P(ALogFolder, MayBeWrittenByThoseWhoMayWriteTheDataFolder) {
  const SharedFolderCase c = GetParam();
  QTemporaryDir dir;
  const QString data = MakeShopFolder(dir, QStringLiteral("data"), c.folder);
  const ScopedDataFolder useData(dir.path());
  const UmaskScope mask(022);
  TSclComPort port;
  UseDiagnosticFiles(port, QStringLiteral("Direct to COM4"));
  for (const QString& file : {port.LogName(), port.TraceName(), TapiHistoryFile()})
    ASSERT_EQ(WriteSclFile(file, true, QByteArray("line\r\n")), 0) << file.toStdString();
  const QString log = QDir(data).filePath(QStringLiteral("Log"));
  EXPECT_TRUE(SharedAs(log, c.folderMade, data));
  for (const char* name : {"SCOMM-COM4.LOG", "SCOMM-COM4.TRC", "SCOMMTAPI.HIS"})
    EXPECT_TRUE(SharedAs(QDir(log).filePath(QLatin1String(name)), c.file, log)) << name;
}

INSTANTIATE_TEST_SUITE_P(Folders, ALogFolder, ::testing::ValuesIn(kSharedFolderCases), &SharedCaseName);

// A link of this user's at the log folder's name is followed; another account's link, a
// link that leads nowhere, a FIFO or a file there keeps the port's files from being kept,
// says why in the log, and nothing is written where it leads.
class APlantedLogFolder : public ::testing::TestWithParam<PlantedFolder::Kind> {};

TEST_P(APlantedLogFolder, IsFollowedOnlyWhereItIsThisUsersOwnLink) {
  QTemporaryDir dir;
  const ScopedDataFolder useData(dir.path());
  const PlantedFolder planted(dir.filePath(QStringLiteral("data")), QStringLiteral("Log"), GetParam());
  const CapturedLog log;
  TSclComPort port;
  UseDiagnosticFiles(port, QStringLiteral("Direct to COM4"));
  for (const QString& file : {port.LogName(), port.TraceName(), TapiHistoryFile()})
    EXPECT_EQ(WriteSclFile(file, true, QByteArray("line\r\n")), 0) << file.toStdString();
  if (planted.Followed()) {
    EXPECT_EQ(planted.Made(), QStringList({QStringLiteral("SCOMM-COM4.LOG"), QStringLiteral("SCOMM-COM4.TRC"),
                                           QStringLiteral("SCOMMTAPI.HIS")}));
    return;
  }
  EXPECT_TRUE(port.LogName().isEmpty());
  EXPECT_TRUE(port.TraceName().isEmpty());
  EXPECT_TRUE(planted.Untouched());
  EXPECT_TRUE(log.Holds({QStringLiteral("Not used"), planted.Path()})) << log.Text().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Planted, APlantedLogFolder, ::testing::ValuesIn(PlantedFolder::Kinds()),
                         [](const ::testing::TestParamInfo<PlantedFolder::Kind>& kind) {
                           return PlantedFolder::KindName(kind.param);
                         });
} // namespace
