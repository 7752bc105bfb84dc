// crs-poll --data: a report read over the line is decoded and saved into the data folder by
// the driver's report of that code, all or nothing, as the program saves a poll.
#include "CrsPollFixture.h"

#include "ForeignLock.h"
#include "TestSupport.h"
#include "WireTokens.h"
#include "crs-sim/SimFault.h"
#include "platform/engine/DataFolderHold.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TSession.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace {
constexpr int kCoupon = 44;

QByteArray SignedBcd(qint64 value, int width) {
  const QString digits = QString::number(qAbs(value)).rightJustified(2 * width - 1, QLatin1Char('0'));
  return QByteArray::fromHex((digits + QLatin1Char(value < 0 ? 'D' : 'C')).toLatin1());
}

// The register's coupon answer: the poll header, then blocks of up to 180 records of a
// money total and a count; coupon i has total -i.05 and count i.
QList<QByteArray> CouponBlocks(int coupons, const QByteArray& tail = QByteArray()) {
  QList<QByteArray> blocks{Block(0, TestSupport::Hex("00 58 01 03 04 26 00 0C 12 34 07 42") + QByteArray(24, '\0'), 0)};
  for (int first = 1; first <= coupons; first += 180) {
    QByteArray records;
    const int count = qMin(180, coupons - first + 1);
    for (int i = first; i < first + count; ++i) records += SignedBcd(-(qint64(i) * 100 + 5), 6) + SignedBcd(i, 5);
    blocks << Block(0, records, count);
  }
  blocks.last() += tail;
  return blocks;
}

class CrsPollSave : public CrsPollCli {
protected:
  QList<QVariantList> Rows(const QString& sql) const { return DataRows(data, sql); }
  QString data = dir.filePath(QStringLiteral("data"));
};

TEST_F(CrsPollSave, ACouponReadOverTheLineLandsInTheDataFolder) {
  sim.SetReport(kCoupon, CouponBlocks(200));
  const PollResult r = Run({"--report", QString::number(kCoupon), "--data", data});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(r.out.mid(r.out.size() - 3),
            QStringList({"End: Successful", QStringLiteral("Work file: %1 (3 blocks)").arg(WorkFile()),
                         "Saved: Poll Id 1: Coupon (tEcrRptCrs3000Coupon), 200 rows in tEcrRptCrs3000Coupon"}));
  EXPECT_EQ(Rows("SELECT \"Poll Id\", \"EcrRptClass\", \"Machine Id\" FROM \"AllPolls\""),
            (QList<QVariantList>{{1, "tEcrRptCrs3000Coupon", "crs-poll"}}));
  const QList<QVariantList> coupons =
      Rows("SELECT \"Memory Number\", \"Total\", \"Count\" FROM \"tEcrRptCrs3000Coupon\" ORDER BY \"Memory Number\"");
  ASSERT_EQ(coupons.size(), 200);
  EXPECT_EQ(coupons[0], (QVariantList{1, -1.05, 1.0}));
  EXPECT_EQ(coupons[180], (QVariantList{181, -181.05, 181.0})) << "numbered across blocks";
  EXPECT_TRUE(QFile::exists(WorkFile())) << "the work file stays for a second look";
}

// The lock files of an earlier version, left in the data folder and held there alone by
// another process (of another account, where the test may make one): nothing of the read
// waits for them or names them, and it is saved and cleared.
TEST_F(CrsPollSave, AnEarlierVersionsLockFilesHeldElsewhereHoldUpNoReadAndNoClear) {
  sim.SetReport(kCoupon, CouponBlocks(3));
  ASSERT_TRUE(QDir().mkpath(data));
  const ForeignLock::Holder holder = ForeignLock::Holders().last();
  const ForeignLock unkept(data + QStringLiteral("/.unkept.lock"), holder);
  const ForeignLock clear(data + QStringLiteral("/.clear.lock"), holder);
  ASSERT_TRUE(unkept.Held() && clear.Held());
  const PollResult r = Run({"--report", QString::number(kCoupon), "--mode", "reset", "--data", data});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_FALSE(r.err.contains(QStringLiteral("lock file"))) << r.err.toStdString();
  EXPECT_EQ(Sent().filter(QStringLiteral("CMD B0")), QStringList({Cmd("B0 2C")}));
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM \"AllPolls\""), (QList<QVariantList>{{1}}));
}

// A poll the decoder refuses fails the read with the decoder's message, and nothing of it
// is stored.
TEST_F(CrsPollSave, ASaveThatFailsStoresNothingAndFailsTheRead) {
  sim.SetReport(kCoupon, CouponBlocks(3, TestSupport::Hex("00 00")));
  const PollResult r = Run({"--report", QString::number(kCoupon), "--data", data});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, QStringLiteral("crs-poll: read report 44 failed: Block Size Mismatch, got: 35  expecting: 1980\n"));
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM \"AllPolls\""), (QList<QVariantList>{{0}}));
  EXPECT_FALSE(r.out.join('\n').contains(QStringLiteral("Saved:")));
}

// The register ends its coupon report after two of its four blocks: the read fails, nothing
// is stored, and in reset mode the register is not cleared, so the report can be read again.
TEST_F(CrsPollSave, AReportThatEndsBeforeItsLastBlockIsNeitherSavedNorCleared) {
  sim.SetReport(kCoupon, CouponBlocks(400));
  sim.AddFault(SimFault::Parse(QStringLiteral("eot:cmd=D0,frame=3")));
  const PollResult r = Run({"--report", QString::number(kCoupon), "--mode", "reset", "--data", data});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, QStringLiteral("crs-poll: read report 44 failed: Blocks 1 and 0 were not received: nothing is stored\n"));
  EXPECT_TRUE(r.out.contains(QStringLiteral("End: Failed"))) << r.out.join('\n').toStdString();
  EXPECT_EQ(Sent().filter(QStringLiteral("CMD B0")), QStringList());
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM \"AllPolls\""), (QList<QVariantList>{{0}}));
}

// A poll the decoder refuses is not cleared from the register; its blocks are kept in a
// work file of their own, which the next read leaves alone. A poll that is saved is
// cleared after its save.
TEST_F(CrsPollSave, ASaveThatFailsIsNotClearedAndItsBlocksAreKept) {
  sim.SetReport(kCoupon, CouponBlocks(3, TestSupport::Hex("00 00")));
  const QStringList arguments{"--report", QString::number(kCoupon), "--mode", "reset", "--data", data};
  const PollResult failed = Run(arguments);
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_EQ(Sent().filter(QStringLiteral("CMD B0")), QStringList());
  const QStringList keptLines = failed.out.filter(QStringLiteral("T Work file kept as "));
  ASSERT_EQ(keptLines.size(), 1) << failed.out.join('\n').toStdString();
  const QString kept = keptLines.first().mid(QStringLiteral("T Work file kept as ").size());
  EXPECT_NE(kept, WorkFile());
  EXPECT_TRUE(failed.out.contains(QStringLiteral("Work file: %1 (2 blocks)").arg(kept))) << failed.out.join('\n').toStdString();
  QFile keptFile(kept);
  ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
  const QByteArray keptBytes = keptFile.readAll();
  keptFile.close();

  sim.ClearTranscript();
  sim.SetReport(kCoupon, CouponBlocks(3));
  const PollResult saved = Run(arguments);
  ASSERT_EQ(saved.exitCode, 0) << saved.err.toStdString();
  EXPECT_EQ(Sent().filter(QStringLiteral("CMD B0")), QStringList({Cmd("B0 2C")}));
  EXPECT_TRUE(saved.out.filter(QStringLiteral("clear the report")).isEmpty()) << "the register took the clear";
  const qsizetype savedAt = saved.out.indexOf(QStringLiteral("T Save Completed"));
  const qsizetype clearAt = saved.out.indexOf(QStringLiteral("T Clear Flag "));
  EXPECT_TRUE(savedAt >= 0 && savedAt < clearAt) << saved.out.join('\n').toStdString();
  ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
  EXPECT_EQ(keptFile.readAll(), keptBytes);
}

// The register answers the clear with an error block: the read is successful, and the line
// after the clear says in words that the register still holds the report's totals, as the
// poll kept does.
TEST_F(CrsPollSave, AClearTheRegisterRefusesIsSaidInWords) {
  sim.SetReport(kCoupon, CouponBlocks(3));
  sim.AddFault(SimFault::Parse(QStringLiteral("error:cmd=B0")));
  const PollResult r = Run({"--report", QString::number(kCoupon), "--mode", "reset", "--data", data});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const qsizetype clearAt = r.out.indexOf(QStringLiteral("T Clear Flag [1] "));
  ASSERT_GE(clearAt, 0) << r.out.join('\n').toStdString();
  EXPECT_EQ(r.out.value(clearAt + 1), QStringLiteral("T The register did not clear the report Coupon: the polls kept (Poll Id "
                                                     "1) hold its totals, and its next read will hold them again"));
  EXPECT_TRUE(r.out.contains(QStringLiteral("End: Successful"))) << r.out.join('\n').toStdString();
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM \"AllPolls\""), (QList<QVariantList>{{1}}));
}

// Another program comes to the data folder while crs-poll reads: it is refused the folder,
// crs-poll named, and stores nothing there; crs-poll stores its read and tells of it.
TEST_F(CrsPollSave, AnotherProgramIsRefusedTheFolderWhileTheReadRuns) {
  sim.SetReport(kCoupon, CouponBlocks(200));
  // The register keeps its second block back once: the read waits for it a while.
  sim.AddFault(SimFault::Parse(QStringLiteral("silence:cmd=D0,frame=2")));
  QProcess poll;
  poll.setProcessEnvironment(environment);
  poll.start(CrsPollProgram(), {"--report", QString::number(kCoupon), "--data", data, "--device", line, "--work-dir", workDir,
                                "--timing-scale", QString::number(kScale)});
  const auto waiting = [](const CrsSim::Entries& entries) {
    return !entries.empty() && WireTokens::Token(entries.back()) == QLatin1String("> ACK");
  };
  ASSERT_TRUE(sim.WaitFor(waiting, 30000)) << Wire().join('|').toStdString();
  try {
    TSession::Default().DatabaseForFolder(data);
    ADD_FAILURE() << "another program opened the folder crs-poll works";
  } catch (const EDataFolderHeld& e) {
    EXPECT_TRUE(e.Holder().startsWith(QStringLiteral("crs-poll (user ")) &&
                e.Holder().contains(QStringLiteral(", process %1, ").arg(poll.processId())))
        << e.Holder().toStdString();
  }
  ASSERT_TRUE(poll.waitForFinished(60000));

  const QStringList out = QString::fromLocal8Bit(poll.readAllStandardOutput()).split(QLatin1Char('\n'));
  EXPECT_EQ(poll.exitCode(), 0) << out.join('\n').toStdString();
  EXPECT_EQ(out.filter(QStringLiteral("Saved:")),
            QStringList{QStringLiteral("Saved: Poll Id 1: Coupon (tEcrRptCrs3000Coupon), 200 rows in tEcrRptCrs3000Coupon")});
  EXPECT_EQ(Rows("SELECT \"Poll Id\", \"Machine Id\" FROM \"AllPolls\" ORDER BY \"Poll Id\""), (QList<QVariantList>{{1, "crs-poll"}}));
}

TEST_F(CrsPollSave, AReportTheDriverHasNoDecoderForKeepsItsWorkFileAndSaysSo) {
  sim.SetReport(200, {HeaderBlock(0, "HEADER"), Block(0, "RECORD")});
  const PollResult r = Run({"--report", "200", "--data", data});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(r.out.last(), QStringLiteral("Not saved: the tEcrCrs3000V0302 driver has no decoder for report 200 yet; the blocks "
                                         "stay in the work file"));
  EXPECT_EQ(WorkFileBlocks().size(), 2);
  EXPECT_TRUE(Rows("SELECT COUNT(*) FROM \"AllPolls\" WHERE \"Poll Id\" > 0").value(0).value(0).toInt() == 0);
}

TEST_F(CrsPollSave, DataGoesWithAReportReadOrAProgramReceiveOrSend) {
  const PollResult r = RunBare({"--logon", "--device", line, "--data", data});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_TRUE(r.err.startsWith(QStringLiteral("crs-poll: --data goes with --report, --receive or --send-program\n")))
      << r.err.toStdString();
}
} // namespace
