// crs-poll keeps to its folders: without --data a report read, its sub-reports included,
// stores nothing anywhere, and no run writes the settings it only reads (the port mapping,
// the decoders' switches), in the user's folders or beside the program.
#include "CrsPollFixture.h"

#include "crs-synth/Synthesiser.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace {
// Every file under the folder, by its path there.
QStringList FilesUnder(const QString& folder) {
  QStringList files;
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) files << QDir(folder).relativeFilePath(it.next());
  files.sort();
  return files;
}

// What a file is now: missing, or its bytes and time of change.
QString FileState(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return QStringLiteral("missing");
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("unreadable");
  return QString::fromLatin1(file.readAll().toHex()) + QLatin1Char(' ') + info.lastModified().toString(Qt::ISODateWithMs);
}

struct Read {
  const char* report; // the synthesiser's name
  int code;
};

class CrsPollStoresNothing : public CrsPollCli {
protected:
  CrsPollStoresNothing() {
    QDir().mkpath(home);
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
  }
  // The register answers each read with a synthesised report; the last read's blocks.
  QList<QByteArray> SetReports(const QList<Read>& reads) {
    QList<QByteArray> blocks;
    for (const Read& read : reads) {
      SynthRequest request;
      request.report = QLatin1String(read.report);
      request.records = 20;
      blocks = Bodies(Synthesiser::Synthesise(request).blocks);
      sim.SetReport(read.code, blocks);
    }
    return blocks;
  }

  QString home = dir.filePath(QStringLiteral("home"));
  // Without the common folder the settings file is the one beside the program.
  QString besideProgram = QFileInfo(CrsPollProgram()).absolutePath() + QStringLiteral("/vaze424.cgr");
};
} // namespace

TEST_F(CrsPollStoresNothing, SubReportsReadWithoutDataStayInTheWorkFileAsTheirParentDoes) {
  const struct {
    const char* what;
    QStringList arguments;
    QList<Read> reads; // the last is read last
  } cases[] = {
      {"time period and its five sub-reports",
       {"--report", "35", "--sub", "31"},
       {{"timeperiod", 35}, {"tpgrp", 36}, {"tpeatin", 56}, {"tptakeout", 57}, {"tptrack1", 58}, {"tptrack2", 59}}},
      {"time keeping and its clock punches", {"--report", "81", "--sub", "1"}, {{"timekeeping", 81}, {"clkpnchs", 80}}},
  };
  for (const auto& c : cases) {
    const QList<QByteArray> last = SetReports(c.reads);
    const QString settingsBefore = FileState(besideProgram);
    const PollResult r = Run(c.arguments);
    ASSERT_EQ(r.exitCode, 0) << c.what << ": " << r.err.toStdString();
    EXPECT_EQ(FilesUnder(home), QStringList()) << c.what << ": nothing in the user's folders";
    EXPECT_EQ(FileState(besideProgram), settingsBefore) << c.what << ": no settings file beside the program";
    EXPECT_FALSE(r.out.join('\n').contains(QStringLiteral("Saved"))) << c.what;
    QList<QByteArray> stored;
    for (const QByteArray& block : WorkFileBlocks()) stored << block.mid(2, block.size() - 6);
    EXPECT_EQ(stored, last) << c.what << ": the work file holds the last sub-report read";
  }
}

// With --data the decoders run, and read their settings: the poll goes into the folder
// given and nowhere else.
TEST_F(CrsPollStoresNothing, AReadWithDataStoresIntoThatFolderAlone) {
  SetReports({{"timekeeping", 81}, {"clkpnchs", 80}});
  const QString data = dir.filePath(QStringLiteral("data"));
  const QString settingsBefore = FileState(besideProgram);
  const PollResult r = Run({"--report", "81", "--sub", "1", "--data", data});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_TRUE(r.out.join('\n').contains(QStringLiteral("Saved: Poll Id 2: "))) << r.out.join('\n').toStdString();
  EXPECT_TRUE(FilesUnder(data).contains(QStringLiteral("tillbridge.db"))) << FilesUnder(data).join(' ').toStdString();
  EXPECT_EQ(FilesUnder(home), QStringList());
  EXPECT_EQ(FileState(besideProgram), settingsBefore);
}
