#pragma once
// The crs-poll program run as a process against the simulated register, which serves the
// other end of a pseudo-terminal inside the test. The settings and data of the program are
// the test's temporary ones (the environment carries them over).
#include "crs-sim/CrsSim.h"

#include <QMap>
#include <QProcessEnvironment>
#include <QStringList>
#include <QVariantList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

struct PollResult {
  int exitCode = -1; // -1: the program did not end in time
  QStringList out;   // standard output by lines, each leading time of day as "T"
  QStringList times; // those times of day as written
  QString err;
};

// Runs crs-poll with these arguments alone, in the test's environment or the one given.
PollResult RunCrsPoll(const QStringList& arguments,
                      const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
// The program file of crs-poll.
QString CrsPollProgram();

class CrsPollCli : public ::testing::Test {
protected:
  // Every interval is scaled down this much unless a test says otherwise. The register
  // answers at once, but a loaded machine (sanitizers, parallel tests) may take a while to
  // run the program: the shortest time-out, the consolidation's, stays at 250 ms.
  static constexpr double kScale = 0.25;

  CrsPollCli();
  ~CrsPollCli() override;

  // Runs crs-poll with the arguments on the register's line, with the work folder and the
  // scaled intervals, in the environment.
  PollResult Run(QStringList arguments, double scale = kScale);
  static PollResult RunBare(const QStringList& arguments) { return RunCrsPoll(arguments); }

  // Every frame on the line, in order: "> " from crs-poll, "< " from the register, then
  // ACK, NAK, EOT, "CMD <command and data> <store> <first><last>", "BLK <number>",
  // "STAT <status byte>", "ERR <code>"; "BAD " before a data frame with a wrong CRC.
  QStringList Wire() const;
  // The frames crs-poll sent.
  QStringList Sent() const;
  // The rows the query gives in the data folder (none while it holds no AllPolls table).
  static QList<QVariantList> DataRows(const QString& folder, const QString& sql);

  // The work file of the run, and the blocks stored in it (each as stored: DLE STX .. CRC).
  QString WorkFile() const;
  QList<QByteArray> WorkFileBlocks() const;

  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  CrsSim sim;
  QString line;
  QTemporaryDir dir;
  QString workDir;
};

// A command frame's token: "CMD <command> <data> <store> <first><last>".
QString Cmd(const char* commandAndData, const char* range = "0124", const char* store = "0001");
// The register keeps a block without its frame: number, record count, data. These are the
// bodies of stored frames (a work file's or the synthesiser's blocks).
QList<QByteArray> Bodies(const QList<QByteArray>& frames);
// The names the programs of a new data folder hold: the register's twenty job codes and
// twenty major groups, each named as a new table names them.
QMap<int, QString> NewJobCodeNames();
QMap<int, QString> NewMajorGroupNames();
// A block body as the register keeps it: block number, record count, records.
QByteArray Block(int number, const QByteArray& records, int count = 1);
// A poll header's block: its 36 data bytes begin with the text, zeros after it.
QByteArray HeaderBlock(int number, const QByteArray& text);
// Writes a block file of these blocks.
void WriteBlockFile(const QString& path, const QList<QByteArray>& blocks);
