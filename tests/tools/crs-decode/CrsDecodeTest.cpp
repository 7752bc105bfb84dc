// crs-decode run as a process: a coupon work file saved into a data folder, a dry run
// that prints the rows, a damaged work file that stores nothing, and the command line's
// errors.
#include "CouponWork.h"

#include "TestSupport.h"
#include "model/FolderInUseText.h"
#include "crs-synth/SynthFrame.h"
#include "crs-synth/Synthesiser.h"
#include "PollDataFolder.h"
#include "model/ModelFixture.h"
#include "model/PendingClears.h"
#include "model/UnkeptPolls.h"
#include "platform/engine/DataFolderHold.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TSession.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {
struct Result {
  int exitCode = -1; // -1: the program did not end in time
  QStringList out;
  QString err;
};

// Runs the built crs-decode program with the given arguments and environment, and collects its
// exit code and both output streams once it ends or is killed.
Result RunCrsDecode(const QStringList& arguments,
                    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(CRS_DECODE_PROGRAM), arguments);
  Result result;
  // Waits at most 60 seconds; on a timeout the process is killed and reaped, and exitCode stays
  // -1.
  if (!process.waitForFinished(60000)) {
    process.kill();
    process.waitForFinished();
  } else if (process.exitStatus() == QProcess::NormalExit) {
    result.exitCode = process.exitCode();
  }
  // Standard output is split into non-empty lines. Standard error stays whole, so the exact
  // comparisons below include its final newline.
  result.out = QString::fromLocal8Bit(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  result.err = QString::fromLocal8Bit(process.readAllStandardError());
  return result;
}

// Each test gets a fresh temporary directory. The data folder path inside it is not created here:
// the first saving run makes it, and the dry run checks it never appears.
class CrsDecode : public ::testing::Test {
protected:
  // Every call writes the same coupon.blk, so a later call replaces the file an earlier one wrote.
  QString Work(const QList<QByteArray>& blocks, qint32 count = -1) {
    const QString path = dir.filePath(QStringLiteral("coupon.blk"));
    TestSupport::WriteFile(path, CouponWork::File(blocks, count));
    return path;
  }
  // Saves into the fixture's data folder with ROM 3.02, naming the report as given.
  Result Decode(const QString& work, const QString& report = QStringLiteral("Coupon")) {
    return RunCrsDecode({"--rom", "3.02", "--report", report, "--work", work, "--data", data});
  }
  // Reads through StoredRows, which closes the session afterwards, so a following crs-decode run
  // can open the folder.
  QList<QVariantList> Coupons(const QString& where = QString()) {
    return StoredRows(data, QStringLiteral("tEcrRptCrs3000Coupon"), QStringLiteral("\"Poll Id\", \"Memory Number\", \"Count\""),
                      where);
  }
  QList<QVariantList> Polls() {
    return StoredRows(data, QStringLiteral("AllPolls"), QStringLiteral("\"Poll Id\", \"EcrRptClass\", \"Machine Id\""));
  }

  QTemporaryDir dir;
  QString data = dir.filePath(QStringLiteral("data"));
};

TEST_F(CrsDecode, APollOfSeveralBlocksLandsInTheDataFolderUnderANewPollIdEachRun) {
  const QString work = Work(CouponWork::Poll(200));
  const Result first = Decode(work);
  ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
  // 200 coupons make the header and two data blocks, yet one line reports all 200 rows.
  EXPECT_EQ(first.out, QStringList({"Poll Id 1: Coupon (tEcrRptCrs3000Coupon), 200 rows in tEcrRptCrs3000Coupon"}));
  // By class name, ignoring case, as well as by report name.
  const Result second = Decode(work, QStringLiteral("TECRRPTCRS3000COUPON"));
  ASSERT_EQ(second.exitCode, 0) << second.err.toStdString();
  EXPECT_EQ(second.out, QStringList({"Poll Id 2: Coupon (tEcrRptCrs3000Coupon), 200 rows in tEcrRptCrs3000Coupon"}));

  // Each run adds its own poll row with a Machine Id of crs-decode, so the two runs of one file
  // give ids 1 and 2.
  EXPECT_EQ(Polls(), (QList<QVariantList>{{1, "tEcrRptCrs3000Coupon", "crs-decode"}, {2, "tEcrRptCrs3000Coupon", "crs-decode"}}));
  const QList<QVariantList> rows = Coupons(QStringLiteral("\"Poll Id\" = 2 ORDER BY \"Memory Number\""));
  ASSERT_EQ(rows.size(), 200);
  // Row 180 is the first record of the second block: Records gives record 181 a count of 181, and
  // the count comes back as a floating-point value.
  EXPECT_EQ(rows[180], (QVariantList{2, 181, 181.0})) << "numbered across blocks";
  EXPECT_TRUE(QFile::exists(work)) << "the work file is the caller's";
}

TEST_F(CrsDecode, ADryRunPrintsTheRowsAndLeavesNoDataFolder) {
  // The engine configuration under XDG_CONFIG_HOME is snapshotted, or noted as absent, so the run
  // can be shown to leave it unchanged.
  const QString engineIni = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + QStringLiteral("/tillbridge/engine.ini");
  const QByteArray engineBefore = QFile::exists(engineIni) ? TestSupport::ReadFile(engineIni) : QByteArray("none");
  // The ROM is named by driver class and the report by code 44, instead of "3.02" and "Coupon"; no
  // --data is given.
  const Result r = RunCrsDecode({"--rom", "tEcrCrs3000V0302", "--report", "44", "--work",
                                 Work(CouponWork::Blocks({CouponWork::Header(), CouponWork::Record(-1234, -7) + CouponWork::Record(99, 2)})),
                                 "--dry-run"});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  // The header line is followed by a tab-separated table. Record(-1234, -7) prints a total of
  // -12.34 and a count of -7, and Record(99, 2) prints 0.99 and 2.
  EXPECT_EQ(r.out, QStringList({"Poll Id 1: Coupon (tEcrRptCrs3000Coupon), 2 rows in tEcrRptCrs3000Coupon",
                                "Poll Id\tMemory Number\tName\tTotal\tCount", "1\t1\tUndefined\t-12.34\t-7",
                                "1\t2\tUndefined\t0.99\t2"}));
  // A dry run creates neither the fixture's data folder nor the user's own database files.
  EXPECT_FALSE(QDir(data).exists());
  const QString own = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")) + QStringLiteral("/tillbridge/data");
  EXPECT_FALSE(QFile::exists(own + QStringLiteral("/tillbridge.db"))) << "nothing goes to the user's own data folder";
  EXPECT_FALSE(QFile::exists(own + QStringLiteral("/Program Data/tillbridge.db")));
  EXPECT_EQ(QFile::exists(engineIni) ? TestSupport::ReadFile(engineIni) : QByteArray("none"), engineBefore)
      << "the engine's configuration is left as it was";
}

// A read of another run (crs-poll, or the program) was killed before it was whole and left
// its save marked as not kept in the data folder: crs-decode's start removes it, saying so,
// before it saves its own poll.
TEST_F(CrsDecode, TheStartRemovesASaveThatAKilledReadLeftUnkept) {
  // The two runs store polls 1 and 2, and poll 2 is then marked unkept as if a killed read had
  // left it.
  const QString work = Work(CouponWork::Poll(3));
  ASSERT_EQ(Decode(work).exitCode, 0);
  ASSERT_EQ(Decode(work).exitCode, 0);
  {
    // The folder and its session live only inside this block, so they are released before the next
    // crs-decode run.
    const PollDataFolder folder(data);
    TDatabase& db = TSession::Default().Database(QString::fromLatin1(EngineConfig::kDataAlias));
    // The mark covers Poll Id 2 and the coupon table, the poll that the run's message later names.
    db.RunInTransaction([&] { UnkeptPolls::Mark(db, 2, 2, {QStringLiteral("tEcrRptCrs3000Coupon")}); });
  }
  const Result r = Decode(work);
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_TRUE(r.err.contains(QStringLiteral("Removed what a read of the register of crs-decode saved of the report Coupon but "
                                            "never kept (Poll Id 2): it was stopped, or failed, before it was whole")))
      << r.err.toStdString();
  // Poll 2 is gone and the new save gets id 3, so the removed id is not given out again.
  EXPECT_EQ(Polls(), (QList<QVariantList>{{1, "tEcrRptCrs3000Coupon", "crs-decode"}, {3, "tEcrRptCrs3000Coupon", "crs-decode"}}));
  EXPECT_TRUE(Coupons(QStringLiteral("\"Poll Id\" = 2")).isEmpty());
  EXPECT_EQ(Coupons(QStringLiteral("\"Poll Id\" = 3")).size(), 3);
}

// A read of another run was killed once it had kept its poll and before the register was
// seen to clear the report: crs-decode's start names the machine, the report and the poll
// on standard error, once, and keeps the poll.
TEST_F(CrsDecode, TheStartNamesAReadWhoseClearAKilledProgramLeftPending) {
  // One run stores poll 1; a pending clear naming that poll for the machine "Back office" is then
  // recorded as a killed program would leave it.
  const QString work = Work(CouponWork::Poll(3));
  ASSERT_EQ(Decode(work).exitCode, 0);
  {
    const PollDataFolder folder(data);
    TDatabase& db = TSession::Default().Database(QString::fromLatin1(EngineConfig::kDataAlias));
    PendingClears::TPending pending(PendingClears::TRead{QStringLiteral("Back office"), QStringLiteral("Coupon"), {{1, 1}}});
    // KeepRoom is called on the database before Record writes the entry inside a transaction.
    pending.KeepRoom(db);
    db.RunInTransaction([&] { pending.Record(db); });
  }
  const Result r = Decode(work);
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_TRUE(r.err.contains(QStringLiteral("The program stopped before the register of Back office was seen to clear the "
                                            "report Coupon: the polls kept (Poll Id 1) hold its totals, and its next read may "
                                            "hold them again")))
      << r.err.toStdString();
  // The named poll 1 stays, and this run's own save becomes poll 2.
  EXPECT_EQ(Polls(), (QList<QVariantList>{{1, "tEcrRptCrs3000Coupon", "crs-decode"}, {2, "tEcrRptCrs3000Coupon", "crs-decode"}}));
  // A further run must not repeat the message, so the start reports the pending clear only once.
  const Result again = Decode(work);
  ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
  EXPECT_FALSE(again.err.contains(QStringLiteral("seen to clear"))) << "once";
}

// An earlier version left a folder at the name of its lock file of unkept polls: nothing
// uses that name now, and the start removes the save a killed read left all the same.
TEST_F(CrsDecode, TheStartRemovesAnUnkeptSaveWhateverStandsAtAnEarlierVersionsLockFile) {
  // Poll 1 is stored and marked unkept, then a directory is made at .unkept.lock inside the data
  // folder.
  const QString work = Work(CouponWork::Poll(3));
  ASSERT_EQ(Decode(work).exitCode, 0);
  {
    const PollDataFolder folder(data);
    TDatabase& db = TSession::Default().Database(QString::fromLatin1(EngineConfig::kDataAlias));
    db.RunInTransaction([&] { UnkeptPolls::Mark(db, 1, 1, {QStringLiteral("tEcrRptCrs3000Coupon")}); });
  }
  const QString lock = data + QStringLiteral("/.unkept.lock");
  ASSERT_TRUE(QDir().mkpath(lock));
  const Result r = Decode(work);
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_TRUE(r.err.contains(QStringLiteral("(Poll Id 1): it was stopped, or failed, before it was whole"))) << r.err.toStdString();
  EXPECT_FALSE(r.err.contains(QStringLiteral("lock file"))) << r.err.toStdString();
  // Only the new save remains; it takes id 2 after poll 1 is removed.
  EXPECT_EQ(Polls(), (QList<QVariantList>{{2, "tEcrRptCrs3000Coupon", "crs-decode"}}));
}

// A data folder another program works (here this test's process, which holds it as the
// program does) is not touched: crs-decode names the holder, says what to do instead and
// ends with status 5; nothing is stored, and the work file stays.
TEST_F(CrsDecode, AFolderAnotherProgramWorksIsRefusedNamingItsHolder) {
  // The first run creates the data folder, and this test process then holds it for the rest of the
  // block.
  const QString work = Work(CouponWork::Poll(3));
  ASSERT_EQ(Decode(work).exitCode, 0);
  {
    const TDataFolderHold held(data);
    const Result r = Decode(work);
    // Status 5 marks a folder in use, apart from the 1 and 2 of the other failures.
    EXPECT_EQ(r.exitCode, 5);
    EXPECT_TRUE(r.out.isEmpty());
    // The pattern is anchored at both ends, so standard error must hold exactly these two lines.
    // The holder line is matched through FolderInUsePattern with this process's name and pid.
    const QRegularExpression refusal(
        QStringLiteral("^crs-decode: %1\n"
                       "crs-decode: End the program that works the folder first, then decode the work file again: it is "
                       "left as it is\\.\n$")
            .arg(FolderInUsePattern(data, QCoreApplication::applicationName(), ::getpid())));
    EXPECT_TRUE(refusal.match(r.err).hasMatch()) << r.err.toStdString();
  }
  // After the hold is released, the folder still holds only the first poll and the work file is
  // still there.
  EXPECT_EQ(Polls(), (QList<QVariantList>{{1, "tEcrRptCrs3000Coupon", "crs-decode"}}));
  EXPECT_TRUE(QFile::exists(work));
}

// Each damaged file fails with the system's message, and the folder keeps no part of it.
TEST_F(CrsDecode, ADamagedWorkFileStoresNothingAndSaysWhy) {
  // 11 bytes of a record plus 2 more make a 13-byte block, which fits no whole number of records.
  const QByteArray halfRecord = CouponWork::Record(1, 1) + TestSupport::Hex("00 00");
  // The first case is a count of 2 with no blocks. The third drops the last 5 bytes of the final
  // block. The fourth overwrites the first block's length, at offset 4, with 0x7FFFFFFF, which is
  // 2147483647. The expected 1980 equals 180 records of 11 bytes.
  const struct {
    const char* what;
    QByteArray bytes;
    const char* message; // %1: the file
  } cases[] = {
      {"a file shorter than its count", QByteArray("\x02\x00", 2), "Read beyond end of file"},
      {"a block that is no whole number of records", CouponWork::File(CouponWork::Blocks({CouponWork::Header(), halfRecord})),
       "Block Size Mismatch, got: 13  expecting: 1980"},
      {"a block cut short", CouponWork::File(CouponWork::Blocks({CouponWork::Header(), CouponWork::Records(1, 3)})).chopped(5), "Read beyond end of file"},
      {"a length past any block", CouponWork::File(CouponWork::Blocks({CouponWork::Header()})).replace(4, 4, TestSupport::Hex("FF FF FF 7F")),
       "Invalid block length 2147483647 in block 1 of %1"},
  };
  // A good save of 3 rows comes first, so each failing case can be checked to add nothing to it.
  ASSERT_EQ(Decode(Work(CouponWork::Poll(3))).exitCode, 0);
  for (const auto& c : cases) {
    const QString path = dir.filePath(QStringLiteral("bad.blk"));
    TestSupport::WriteFile(path, c.bytes);
    const Result r = Decode(path);
    EXPECT_EQ(r.exitCode, 1) << c.what;
    EXPECT_TRUE(r.out.isEmpty()) << c.what;
    // replace is used instead of arg because most of these messages hold no %1.
    EXPECT_EQ(r.err, QStringLiteral("crs-decode: Coupon not saved: %1\n").arg(QString::fromLatin1(c.message).replace(QLatin1String("%1"), path))) << c.what;
    EXPECT_EQ(Polls().size(), 1) << c.what;
    EXPECT_EQ(Coupons().size(), 3) << c.what;
  }
}

// A work file damaged after the read is refused before anything is decoded, with the
// first block that fails. The good file holds four blocks numbered 3, 2, 1, 0.
TEST_F(CrsDecode, AWorkFileThatNoLongerAgreesWithItsFramesOrItsCountdownIsRefused) {
  // 400 coupons split into 180, 180 and 40 records, so with the header there are four frames
  // numbered 3, 2, 1, 0.
  const QList<QByteArray> good = CouponWork::Poll(400);
  ASSERT_EQ(good.size(), 4);
  // The data between the first four and the last four bytes of the first data block must contain
  // the byte 0x10.
  ASSERT_TRUE(good[1].mid(4, good[1].size() - 8).contains('\x10')) << "a record byte DLE is stored single";
  ASSERT_EQ(Decode(Work(good)).exitCode, 0);
  // Flips bit 2 of one byte in one block, leaving its length and every other block as they were.
  const auto flipped = [&](int block, int at) {
    QList<QByteArray> blocks = good;
    blocks[block][at] = char(blocks[block][at] ^ 0x04);
    return CouponWork::File(blocks);
  };
  const auto without = [&](int block) {
    QList<QByteArray> blocks = good;
    blocks.removeAt(block);
    return CouponWork::File(blocks);
  };
  // The flipped stored count sits at byte 4 + 77 + 9 of the third block, the tenth byte of its
  // eighth record. The negative count FC FF FF FF is -4. good[1].mid(2) drops the first two bytes
  // of a frame. The error block is a frame numbered 0 with the data FF 07.
  const struct {
    const char* what;
    QByteArray bytes;
    const char* message; // %1: the file
  } cases[] = {
      {"a bit flipped in a stored count", flipped(2, 4 + 11 * 7 + 9), "Block 3 of %1 fails its frame check"},
      {"a bit flipped in a block number", flipped(1, 2), "Block 2 of %1 fails its frame check"},
      {"a bit flipped in a CRC byte", flipped(3, good[3].size() - 1), "Block 4 of %1 fails its frame check"},
      {"a middle block missing", without(2), "Block 3 of %1 is numbered 0, not 1"},
      {"a block repeated", CouponWork::File({good[0], good[1], good[1], good[2], good[3]}), "Block 3 of %1 is numbered 2, not 1"},
      {"a block after the last", CouponWork::File(good + QList<QByteArray>{good[3]}), "Block 5 of %1 follows the last block of the report"},
      {"the last block missing", without(3), "Block 4 of %1 is missing: the blocks stop at number 1, not 0"},
      {"a count above the blocks", CouponWork::File(good, 5), "Block 5 of %1 is missing: the file's count is 5"},
      {"a count below the blocks", CouponWork::File(good, 3), "Block 4 of %1 is past the file's count of 3"},
      {"a negative count", CouponWork::File(good).replace(0, 4, TestSupport::Hex("FC FF FF FF")), "The count -4 at the start of %1 is no number of blocks"},
      {"a block that is no frame", CouponWork::File({good[0], good[1].mid(2), good[2], good[3]}), "Block 2 of %1 fails its frame check"},
      {"the register's error block", CouponWork::File({SynthFrame::Stored(0, 0, TestSupport::Hex("FF 07"))}),
       "Block 1 of %1 is an error block of the register (code 7)"},
  };
  for (const auto& c : cases) {
    const QString path = dir.filePath(QStringLiteral("damaged.blk"));
    TestSupport::WriteFile(path, c.bytes);
    const Result r = Decode(path);
    EXPECT_EQ(r.exitCode, 1) << c.what;
    // Every message here holds %1, so arg can fill in the path.
    EXPECT_EQ(r.err, QStringLiteral("crs-decode: Coupon not saved: %1\n").arg(QString::fromLatin1(c.message).arg(path))) << c.what;
    EXPECT_TRUE(r.out.isEmpty()) << c.what;
  }
  // None of the twelve damaged files added a poll, and the coupon table still holds the first
  // save's 400 rows.
  EXPECT_EQ(Polls().size(), 1) << "nothing of a damaged file is stored";
  EXPECT_EQ(Coupons().size(), 400);
  // The count of a read that never reached its save is 0: the blocks alone decide.
  const Result uncounted = Decode(Work(good, 0));
  EXPECT_EQ(uncounted.exitCode, 0) << uncounted.err.toStdString();
}

// Frames written out by hand: the link's example commands (CRC 0xBB99 and 0xCD89) stored as
// the one block of a work file. Their CRCs hold, so the countdown is what fails; a CRC
// byte off by one fails the frame check.
TEST_F(CrsDecode, TheFrameCheckHoldsForTheLinksOwnExampleFrames) {
  // Each file holds one frame whose CRC is its last two bytes, low byte first: 99 BB reads as
  // 0xBB99. The blocks stop at the frame's third byte, 0xD0 = 208 or 0xA0 = 160, instead of 0. The
  // last two cases change one CRC byte by one.
  const struct {
    const char* frame;
    const char* message;
  } cases[] = {
      {"10 02 D0 21 30 30 30 31 03 12 10 03 99 BB", "Block 2 of %1 is missing: the blocks stop at number 208, not 0"},
      {"10 02 A0 00 30 30 30 31 01 24 10 03 89 CD", "Block 2 of %1 is missing: the blocks stop at number 160, not 0"},
      {"10 02 D0 21 30 30 30 31 03 12 10 03 99 BC", "Block 1 of %1 fails its frame check"},
      {"10 02 A0 00 30 30 30 31 01 24 10 03 88 CD", "Block 1 of %1 fails its frame check"},
  };
  for (const auto& c : cases) {
    const QString path = Work({TestSupport::Hex(c.frame)});
    const Result r = Decode(path);
    EXPECT_EQ(r.exitCode, 1) << c.frame;
    EXPECT_EQ(r.err, QStringLiteral("crs-decode: Coupon not saved: %1\n").arg(QString::fromLatin1(c.message).arg(path))) << c.frame;
  }
}

// The decoders read their switches from the settings (the table names, the financial
// layout); reading them writes no settings file, in the user's folders or beside the
// program, and the polls go into the data folder alone.
TEST_F(CrsDecode, TheSettingsTheDecodersReadStayUnwritten) {
  // HOME and both XDG folders point into the temporary directory, so any file the run writes there
  // can be found.
  const QString home = dir.filePath(QStringLiteral("home"));
  ASSERT_TRUE(QDir().mkpath(home));
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("HOME"), home);
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
  environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
  const QString beside = QFileInfo(QStringLiteral(CRS_DECODE_PROGRAM)).absolutePath() + QStringLiteral("/vaze424.cgr");
  // Records a file's contents and modification time, or "missing", so a rewrite with the same
  // contents still shows.
  const auto state = [](const QString& path) {
    const QFileInfo info(path);
    return info.exists() ? TestSupport::ReadFile(path).toHex() + ' ' + info.lastModified().toString(Qt::ISODateWithMs).toLatin1()
                         : QByteArray("missing");
  };
  const QByteArray settingsBefore = state(beside);
  const struct {
    const char* synth;
    const char* rom;
    const char* report;
  } cases[] = {
      {"majgroup", "3.02", "42"}, {"financial", "3.02", "33"}, {"timeperiod", "3.02", "35"}, {"timekeeping", "3.04", "81"}};
  for (const auto& c : cases) {
    SynthRequest request;
    request.report = QLatin1String(c.synth);
    const QString work = dir.filePath(QStringLiteral("%1.ecr").arg(QLatin1String(c.synth)));
    Synthesiser::WriteWorkFile(Synthesiser::Synthesise(request), work);
    const Result r = RunCrsDecode({"--rom", c.rom, "--report", c.report, "--work", work, "--data", data}, environment);
    EXPECT_EQ(r.exitCode, 0) << c.synth << ": " << r.err.toStdString();
    EXPECT_TRUE(r.out.value(0).startsWith(QLatin1String("Poll Id "))) << c.synth;
  }
  QStringList inHome;
  // Lists every file, hidden ones included, in every subfolder of the redirected home.
  for (QDirIterator it(home, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) inHome << it.next();
  EXPECT_EQ(inHome, QStringList()) << "nothing in the user's folders";
  EXPECT_EQ(state(beside), settingsBefore) << "no settings file beside the program";
}

TEST_F(CrsDecode, ACommandLineItCannotRunIsRefusedWithTheReason) {
  const QString work = Work(CouponWork::Poll(1));
  const struct {
    QStringList arguments;
    int exitCode;
    const char* error;
  } cases[] = {
      {{"--report", "Coupon", "--work", work, "--dry-run"}, 2, "crs-decode: --rom is required\n"},
      {{"--rom", "3.02", "--work", work, "--dry-run"}, 2, "crs-decode: --report is required\n"},
      {{"--rom", "3.02", "--report", "Coupon", "--dry-run"}, 2, "crs-decode: --work is required\n"},
      {{"--rom", "3.02", "--report", "Coupon", "--work", work}, 2, "crs-decode: Give either --data FOLDER or --dry-run\n"},
      {{"--rom", "3.02", "--report", "Coupon", "--work", work, "--dry-run", "--data", "x"}, 2,
       "crs-decode: Give either --data FOLDER or --dry-run\n"},
      {{"--rom", "9.99", "--report", "Coupon", "--work", work, "--dry-run"}, 2, "crs-decode: --rom takes one of "},
      {{"--rom", "3.02", "--report", "Nothing", "--work", work, "--dry-run"}, 2,
       "crs-decode: The tEcrCrs3000V0302 (ROM 3.02) driver has no report \"Nothing\"; it has: "},
      {{"--rom", "3.02", "--report", "99", "--work", work, "--dry-run"}, 2,
       "crs-decode: The tEcrCrs3000V0302 (ROM 3.02) driver has no report of code 99; it has: "},
      {{"--rom", "3.02", "--report", "Coupon", "--work", dir.filePath("none.blk"), "--dry-run"}, 1,
       "crs-decode: No work file "},
      {{"--rom", "3.02", "--report", "Coupon", "--work", work, "--dry-run", "extra"}, 2, "crs-decode: Unexpected argument \"extra\"\n"},
  };
  for (const auto& c : cases) {
    const Result r = RunCrsDecode(c.arguments);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
    EXPECT_TRUE(r.err.startsWith(QLatin1String(c.error))) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty()) << c.arguments.join(' ').toStdString();
  }
  // When the report is unknown, the listing of what the driver has must name the coupon report by
  // report name and class.
  const Result unknown = RunCrsDecode({"--rom", "3.02", "--report", "Nothing", "--work", work, "--dry-run"});
  EXPECT_TRUE(unknown.err.contains(QStringLiteral("Coupon (tEcrRptCrs3000Coupon)"))) << "what the driver has";
  // --help alone is no error and ends with status 0.
  EXPECT_EQ(RunCrsDecode({"--help"}).exitCode, 0);
}
} // namespace
