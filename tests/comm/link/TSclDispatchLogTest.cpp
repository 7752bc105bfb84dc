/*
 * Checks the dispatch log's ring of entries and the text it dumps, with a fake clock where times
 * must come out fixed. Each entry is added with a kind, a source, a value and optional bytes. Dump
 * writes the file at once, while DumpLater hands the ring to the background file queue, and Drain
 * waits for that queue. The ring keeps whole entries and drops the oldest ones when it is full.
 * Logging nothing writes no file.
 */
#include "LinkTestSupport.h"
#include "TestSupport.h"
#include "comm/link/SclFileQueue.h"
#include "comm/link/TSclDispatchLog.h"
#include "platform/sys/Clock.h"

#include <gtest/gtest.h>

namespace {
using L = TSclDispatchLog;

// Loads an expected-output file from the test data. It then fills in the compiler and platform
// placeholders with the texts the log itself writes, so the comparison does not depend on the
// build.
QByteArray Fixture(const char* name) {
  QByteArray bytes = TestSupport::ReadFile(TestSupport::DataPath(QStringLiteral("link/") + name));
  bytes.replace("@COMPILER@", L::CompilerText().toLatin1());
  bytes.replace("@PLATFORM@", L::PlatformText().toLatin1());
  return bytes;
}
} // namespace

// The file is the same whether written at once or handed to the background writer.
TEST(TSclDispatchLog, EntriesDumpAsTheFixture) {
  // Both ways of dumping run with a fresh clock, folder and log, and both must match the same
  // fixture. Either way, the ring is gone and logging is off afterwards.
  for (const bool later : {false, true}) {
    FakeClock clock;
    ScopedClock scoped(clock);
    ScopedSclFolder folder;
    L log;
    log.StartClock();
    log.Start(65500);
    log.AddEntry(L::lkTrDatChg, L::lsAvailTrigger, 1);
    log.AddEntry(L::lkTrgHdAlc, L::lsWindow, 7);
    clock.Advance(1234);
    log.AddMark(QStringLiteral("Logon start"));
    log.AddEntry(L::lkTrigAllc, L::lsStatusTrigger, 0x22, QByteArray(1, 2));
    clock.Advance(12345 - 1234);
    log.AddEntry(L::lkDispatch, L::lsWriteCom, 3, "AT\r");
    log.AddEntry(L::lkTrigDisp, L::lsStatusTrigger, 0x24, QByteArray(1, 4));
    log.AddEntry(L::lkDispatch, L::lsReadCom, 40, QByteArray(40, 'A'));
    clock.Advance(10000000 - 12345);
    log.AddEntry(L::lkTrigger, L::lsTimer, 8);
    if (later) {
      log.DumpLater(QStringLiteral("SCOMM.LOG"), false, true);
      SclFileQueue::Drain();
    } else {
      ASSERT_EQ(log.Dump(QStringLiteral("SCOMM.LOG"), false, true), 0);
    }
    EXPECT_EQ(folder.Text("SCOMM.LOG"), Fixture("log_entries_hex.txt").toStdString()) << later;
    EXPECT_FALSE(log.Exists());
    EXPECT_FALSE(log.Logging());
  }
}

// The ring handed over has wrapped: its entries still come oldest first, each whole, and
// the port may start a new ring at once.
TEST(TSclDispatchLog, AWrappedRingHandedToTheWriterKeepsItsOrder) {
  ScopedSclFolder folder;
  L log;
  log.StartClock();
  // Starting a new ring right after DumpLater shows that the handed-over ring is detached, since
  // "next" never reaches l.log. The fifth mark pushes out the second, which leaves marks three to
  // five.
  log.Start(3 * (L::kHeaderSize + 4) + 7); // the fourth mark wraps round the end
  for (const char* mark : {"mk01", "mk02", "mk03", "mk04", "mk05"}) log.AddMark(QString::fromLatin1(mark));
  log.DumpLater(QStringLiteral("l.log"), false, true);
  log.Start(100);
  log.AddMark(QStringLiteral("next"));
  SclFileQueue::Drain();
  const QByteArray text = folder.Read("l.log");
  EXPECT_FALSE(text.contains("mk01") || text.contains("mk02") || text.contains("next")) << text.toStdString();
  EXPECT_TRUE(text.contains("mk03") && text.contains("mk04") && text.contains("mk05")) << text.toStdString();
  EXPECT_LT(text.indexOf("mk03"), text.indexOf("mk04"));
  EXPECT_LT(text.indexOf("mk04"), text.indexOf("mk05"));
}

TEST(TSclDispatchLog, RingDropsTheOldestEntriesWhole) {
  ScopedSclFolder folder;
  L log;
  log.StartClock();
  log.Start(3 * (L::kHeaderSize + 4)); // room for three marks of four bytes
  for (const char* mark : {"mk01", "mk02", "mk03", "mk04"}) log.AddMark(QString::fromLatin1(mark));
  ASSERT_EQ(log.Dump(QStringLiteral("l.log"), false, true), 0);
  const QByteArray text = folder.Read("l.log");
  EXPECT_FALSE(text.contains("mk01"));
  EXPECT_TRUE(text.contains("mk02") && text.contains("mk03") && text.contains("mk04"));
  EXPECT_LT(text.indexOf("mk02"), text.indexOf("mk04"));
}

// An entry as large as the whole ring is dropped rather than pushing out the older entries to make
// room.
TEST(TSclDispatchLog, AnEntryTooLargeForTheRingIsLostAndOlderOnesStay) {
  ScopedSclFolder folder;
  L log;
  log.Start(64);
  log.AddMark(QStringLiteral("kept"));
  log.AddEntry(L::lkDispatch, L::lsReadCom, 48, QByteArray(48, 'x')); // 16 + 48 = the ring
  log.Dump(QStringLiteral("l.log"), false, true);
  const QByteArray text = folder.Read("l.log");
  EXPECT_TRUE(text.contains("kept"));
  EXPECT_FALSE(text.contains("xxxx"));
}

// Marks added before Start or while paused are not recorded. Dumping an empty log returns 0
// without creating the file.
TEST(TSclDispatchLog, MarksOnlyWhileLoggingAndNoEntriesNoFile) {
  ScopedSclFolder folder;
  L log;
  log.AddMark(QStringLiteral("nothing"));
  EXPECT_EQ(log.Dump(QStringLiteral("l.log"), false, true), 0);
  EXPECT_FALSE(folder.Exists("l.log"));
  log.Start(1000);
  log.Pause();
  log.AddMark(QStringLiteral("paused"));
  EXPECT_EQ(log.Dump(QStringLiteral("l.log"), false, true), 0);
  EXPECT_FALSE(folder.Exists("l.log"));
}

// With the hex flag off, printable bytes appear as themselves and other bytes as their decimal
// value in brackets.
TEST(TSclDispatchLog, DecimalModeShowsBytesInDecimal) {
  ScopedSclFolder folder;
  L log;
  log.Start(1000);
  log.AddEntry(L::lkDispatch, L::lsWriteCom, 3, QByteArray("A \x10", 3));
  log.Dump(QStringLiteral("l.log"), false, false);
  EXPECT_TRUE(folder.Read("l.log").endsWith("00000003  A [16]\r\n"));
}

// A dump that cannot open its file returns -3 and keeps the ring.
TEST(TSclDispatchLog, AFailedDumpKeepsTheRing) {
  L log;
  log.Start(1000);
  log.AddMark(QStringLiteral("x"));
  EXPECT_EQ(log.Dump(QStringLiteral("/nonexistent-folder/l.log"), false, true), -3);
  EXPECT_TRUE(log.Exists());
}
