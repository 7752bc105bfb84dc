#include "CrsPollFixture.h"

#include "WireTokens.h"
#include "crs-sim/SimWireFrame.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TSession.h"
#include "platform/sys/Folders.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QtEndian>
#include <algorithm>

namespace {
// Nothing a test runs takes more than a few seconds; this is only a stop for a hang.
constexpr int kProcessLimitMs = 60000;

CrsSimConfig SimConfig() {
  CrsSimConfig config;
  config.lostAckResendMs = 40;
  return config;
}

// The lines of the output, each leading time of day (the long time of the user's locale,
// with or without a day-half marker) as "T"; the times as written go into `times`.
QStringList OutLines(const QByteArray& out, QStringList& times) {
  static const QRegularExpression time(QStringLiteral("^(\\d{1,2}:\\d{2}:\\d{2}(?: [AP]M)?) "));
  QStringList lines = QString::fromLocal8Bit(out).split(QLatin1Char('\n'));
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  for (QString& line : lines) {
    const QRegularExpressionMatch found = time.match(line);
    if (!found.hasMatch()) continue;
    times << found.captured(1);
    line.replace(0, found.capturedLength(0), QStringLiteral("T "));
  }
  return lines;
}

QByteArray Le32(qint32 value) {
  QByteArray bytes(4, '\0');
  qToLittleEndian(value, bytes.data());
  return bytes;
}
} // namespace

// The settings file crs-poll writes (which tables its receives made, say) is the one in the
// test's own common folder: without that folder it would be the one beside the program,
// which every test running at the same time shares.
CrsPollCli::CrsPollCli() : sim(SimConfig()), line(sim.OpenPty()), workDir(dir.filePath(QStringLiteral("work/out"))) {
  QDir().mkpath(Folders::CommonFolder());
}

CrsPollCli::~CrsPollCli() { sim.Stop(); }

PollResult CrsPollCli::Run(QStringList arguments, double scale) {
  arguments << QStringLiteral("--device") << line << QStringLiteral("--work-dir") << workDir
            << QStringLiteral("--timing-scale") << QString::number(scale);
  PollResult result = RunCrsPoll(arguments, environment);
  // The register's last frame may still be on its way out.
  sim.WaitFor([](const CrsSim::Entries& t) { return std::all_of(t.begin(), t.end(), [](const auto& e) { return e.IsWritten(); }); },
              1000);
  return result;
}

QString CrsPollProgram() { return QStringLiteral(CRS_POLL_PROGRAM); }

PollResult RunCrsPoll(const QStringList& arguments, const QProcessEnvironment& environment) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(CrsPollProgram(), arguments);
  PollResult result;
  if (!process.waitForFinished(kProcessLimitMs)) {
    process.kill();
    process.waitForFinished();
  } else if (process.exitStatus() == QProcess::NormalExit) {
    result.exitCode = process.exitCode();
  }
  result.out = OutLines(process.readAllStandardOutput(), result.times);
  result.err = QString::fromLocal8Bit(process.readAllStandardError());
  return result;
}

QStringList CrsPollCli::Wire() const { return WireTokens::All(sim); }

QStringList CrsPollCli::Sent() const { return WireTokens::Received(sim); }

QList<QVariantList> CrsPollCli::DataRows(const QString& folder, const QString& sql) {
  TDatabase& db = TSession::Default().DatabaseForFolder(folder);
  QList<QVariantList> rows;
  if (db.TableExists(QStringLiteral("AllPolls"))) {
    TQuery query(db);
    query.Exec(sql, {});
    while (query.Next()) {
      QVariantList row;
      for (int i = 0; i < query.ColumnCount(); ++i) row << query.Value(i);
      rows << row;
    }
  }
  TSession::Default().CloseAll();
  return rows;
}

QString CrsPollCli::WorkFile() const { return workDir + QStringLiteral("/crs-pollWORKFILE1.ECR"); }

QList<QByteArray> CrsPollCli::WorkFileBlocks() const {
  QFile file(WorkFile());
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  QList<QByteArray> blocks;
  for (qsizetype at = 4; at + 4 <= bytes.size();) {
    const qint32 length = qFromLittleEndian<qint32>(bytes.constData() + at);
    blocks.append(bytes.mid(at + 4, length));
    at += 4 + length;
  }
  EXPECT_EQ(bytes.size() >= 4 ? qFromLittleEndian<qint32>(bytes.constData()) : -1, blocks.size()) << "the count heads the file";
  return blocks;
}

QString Cmd(const char* commandAndData, const char* range, const char* store) {
  return QStringLiteral("> CMD %1 %2 %3").arg(QLatin1String(commandAndData), QLatin1String(store), QLatin1String(range));
}

QList<QByteArray> Bodies(const QList<QByteArray>& frames) {
  QList<QByteArray> bodies;
  for (const QByteArray& frame : frames) bodies << frame.mid(2, frame.size() - 6);
  return bodies;
}

namespace {
QMap<int, QString> TwentyNamed(const QString& name) {
  QMap<int, QString> names;
  for (int number = 1; number <= 20; ++number) names.insert(number, name);
  return names;
}
} // namespace

QMap<int, QString> NewJobCodeNames() { return TwentyNamed(QString(10, QLatin1Char('0'))); }

QMap<int, QString> NewMajorGroupNames() { return TwentyNamed(QString(12, QLatin1Char('0'))); }

QByteArray Block(int number, const QByteArray& records, int count) {
  return QByteArray(1, char(number)) + char(count) + records;
}

QByteArray HeaderBlock(int number, const QByteArray& text) { return Block(number, text.leftJustified(36, '\0', true)); }

void WriteBlockFile(const QString& path, const QList<QByteArray>& blocks) {
  QByteArray bytes = Le32(qint32(blocks.size()));
  for (const QByteArray& block : blocks) bytes += Le32(qint32(block.size())) + block;
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}
