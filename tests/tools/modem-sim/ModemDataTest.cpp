// Data mode: the register's exchanges through the modem, the pace of the line, the escape
// with its guard times, ATO and ATH, and the carrier dropping in the middle of a frame.
#include "ModemFixture.h"

#include "TestSupport.h"

#include <unistd.h>

using TestSupport::Hex;
using ModemData = ModemFixture;

namespace {
// The logon: program receive of the memory allocation, store 1, registers 01..24.
const QByteArray kLogon = Hex("10 02 E0 0E 30 30 30 31 01 24 10 03 39 82");
const QByteArray kAck = Hex("10 06");
const QByteArray kEot = Hex("10 04");
// Read the financial report (code 0x21), store 1, range 3..12.
const QByteArray kReadFinancial = Hex("10 02 D0 21 30 30 30 31 03 12 10 03 99 BB");

// What the register wrote, frame after frame, as its transcript says.
QByteArray RegisterSent(const CrsSim::Entries& entries) {
  QByteArray out;
  for (const SimTranscriptEntry& e : entries)
    if (e.sent && e.IsWritten()) out += e.wire;
  return out;
}
} // namespace

TEST_F(ModemData, AStatusCheckIsAnsweredThroughTheModem) {
  Modem().Register().ScriptStatus({0x6});
  Connect();
  Host().Send(StatusCheck);
  EXPECT_EQ(Host().Read(StatusAnswer6.size()), StatusAnswer6);
  EXPECT_TRUE(Host().Quiet(50));
  const CrsSim::Entries entries = Modem().Register().Transcript();
  ASSERT_EQ(entries.size(), 2);
  EXPECT_EQ(entries[0].wire, StatusCheck); // the register heard it byte for byte
  const ModemCall call = Modem().CallList().last();
  EXPECT_EQ(call.fromHost, StatusCheck.size());
  EXPECT_EQ(call.fromRegister, StatusAnswer6.size());
}

TEST_F(ModemData, TheLogonPassesBothWaysByteForByte) {
  Connect();
  Host().Send(kLogon);
  ASSERT_TRUE(Modem().Register().WaitFor([](const CrsSim::Entries& t) { return t.size() >= 2 && t[1].IsWritten(); }, 20000));
  const QByteArray block = RegisterSent(Modem().Register().Transcript());
  ASSERT_GT(block.size(), 40); // one block with a 40-byte record
  EXPECT_EQ(Host().Read(block.size()), block);
  Host().Send(kAck);
  EXPECT_EQ(Host().Read(2), kEot);
  const CrsSim::Entries entries = Modem().Register().Transcript();
  ASSERT_EQ(entries.size(), 4);
  EXPECT_EQ(entries[0].wire, kLogon);
  EXPECT_EQ(entries[2].wire, kAck);
  EXPECT_TRUE(entries[0].note.startsWith(QStringLiteral("E0 program receive 14"))) << entries[0].note.toStdString();
}

TEST_F(ModemData, TheLineIsPacedAtItsRateBothWays) {
  config.baud = 1200; // 8.33 ms a character
  Modem().Register().ScriptStatus({0x6});
  ASSERT_EQ(DialResult("5551234"), "\r\nCONNECT 1200\r\n");
  const qint64 start = HostLine::NowUs();
  Host().Send(StatusCheck);
  ASSERT_EQ(Host().Read(StatusAnswer6.size()), StatusAnswer6);
  const qint64 took = HostLine::NowUs() - start;
  // The 14 characters to the register take 116.7 ms on the line, each reaching it once its
  // ten bits are through; the 9 back at least 66.7 ms more (the first goes at once). A busy
  // machine only adds to it; a line ten times too slow fails all the same.
  EXPECT_GE(took, 183000);
  EXPECT_LT(took, 3000000) << "the line crawls";
}

TEST_F(ModemData, EscapeKeepsTheCallUpAndAtoResumesIt) {
  Modem().Register().ScriptStatus({0x6, 0x2});
  Connect();
  Host().Send(StatusCheck);
  ASSERT_EQ(Host().Read(StatusAnswer6.size()), StatusAnswer6);
  Escape();
  EXPECT_EQ(Modem().CallList().last().end, ModemCall::Up);
  EXPECT_TRUE(Modem().Register().IsRunning());
  EXPECT_EQ(Say("AT", Ok), Ok); // command mode now, with the call up
  EXPECT_EQ(Say("ATDT1", "\r\nERROR\r\n"), "\r\nERROR\r\n");
  EXPECT_EQ(Say("ATO", Connect9600), Connect9600);
  Host().Send(StatusCheck);
  EXPECT_EQ(Host().Read(StatusAnswer6.size()), Hex("10 02 00 01 20 10 03 08 01")); // status 2 this time
  Escape();
  EXPECT_EQ(Say("ATH", Ok), Ok);
  const ModemCall call = Modem().CallList().last();
  EXPECT_EQ(call.end, ModemCall::HungUp);
  EXPECT_FALSE(Modem().Register().IsRunning());
  EXPECT_EQ(Say("ATO", NoCarrier), NoCarrier); // no call to go back to
}

TEST_F(ModemData, WhatTheRegisterSendsDuringCommandModeWaitsForAto) {
  config.baud = 4800; // the block takes some two seconds: the escape comes long before its end
  config.guardMs = 60;
  Modem().Register().SetReport(0x21, {QByteArray(1000, 'x')});
  ASSERT_EQ(DialResult("5551234"), "\r\nCONNECT 4800\r\n");
  Host().Send(kReadFinancial);
  usleep(29000); // the command's time on the line: the guard time counts from its end
  PauseGuardTime();
  Host().Send("+++");
  QByteArray got = Host().ReadUntil(Ok);
  ASSERT_TRUE(got.endsWith(Ok));
  const qsizetype before = got.size() - Ok.size();
  const QByteArray connect("\r\nCONNECT 4800\r\n");
  Host().Send("ATO\r");
  EXPECT_EQ(Host().ReadUntil(connect), connect); // nothing of the block came in command mode
  ASSERT_TRUE(Modem().Register().WaitFor([](const CrsSim::Entries& t) { return t.size() >= 2 && t[1].IsWritten(); }, 20000));
  const QByteArray block = RegisterSent(Modem().Register().Transcript());
  ASSERT_GT(before, 0);
  ASSERT_LT(before, block.size()); // the escape came in the middle of the block
  got.chop(Ok.size());
  got += Host().Read(block.size() - got.size());
  EXPECT_EQ(got, block); // nothing lost, nothing twice
}

TEST_F(ModemData, PlusesWithoutTheGuardTimesAreData) {
  Connect();
  Host().Send(StatusCheck + "+++"); // no pause before
  EXPECT_TRUE(Host().Read(9).startsWith(Hex("10 02 00 01")));
  PauseGuardTime();
  Host().Send("++");
  usleep(useconds_t(config.guardMs) * 300);
  Host().Send("+x"); // a byte within the guard time after
  EXPECT_TRUE(Host().Quiet(2 * config.guardMs));
  // It all reached the register as bytes outside any frame.
  ASSERT_TRUE(Modem().Register().WaitFor(
      [](const CrsSim::Entries& t) {
        QByteArray noise;
        for (const SimTranscriptEntry& e : t)
          if (e.kind == SimWireFrame::Noise) noise += e.wire;
        return noise == "++++++x";
      },
      20000));
}

// The modem measures the silence on the line: a burst the host wrote just before its pause
// is still arriving at the line's rate, so the pause counted from the write falls short.
TEST_F(ModemData, TheGuardTimeIsSilenceOnTheLineAfterTheLastByteHasArrived) {
  config.baud = 1200; // 8.33 ms a character: the 150 below take 1.25 s
  Modem().Register().ScriptStatus({0x6});
  ASSERT_EQ(DialResult("5551234"), "\r\nCONNECT 1200\r\n");
  Host().Send(QByteArray(150, 'x'));
  PauseGuardTime(); // 120 ms after the write: the line has been quiet for none of it
  Host().Send("+++");
  EXPECT_TRUE(Host().Quiet(3 * config.guardMs)) << "the pluses were data";
  // Once the line has carried it all, a pause longer than the guard time on the line too.
  ASSERT_TRUE(Modem().Register().WaitFor(
      [](const CrsSim::Entries& t) {
        qsizetype carried = 0;
        for (const SimTranscriptEntry& e : t)
          if (e.kind == SimWireFrame::Noise) carried += e.wire.size();
        return carried == 153;
      },
      20000));
  PauseGuardTime();
  Host().Send("+++");
  EXPECT_EQ(Host().ReadUntil(Ok), Ok);
}

TEST_F(ModemData, S12SetsTheGuardTime) {
  Connect();
  Escape();
  ASSERT_EQ(Say("ATS12=250O", Connect9600), Connect9600); // five times the guard time now
  PauseGuardTime();                                         // 1.2 guard times at S12=50: too short
  Host().Send("+++");
  EXPECT_TRUE(Host().Quiet(3 * config.guardMs));
  usleep(useconds_t(config.guardMs) * 6000); // with the quiet before, nine guard times at S12=50
  Host().Send("+++");
  EXPECT_EQ(Host().ReadUntil(Ok), Ok);
}

TEST_F(ModemData, TheCarrierDropsAfterSoManyBytesFromTheRegister) {
  config.dropAfter = 20;
  Connect();
  Host().Send(kLogon);
  // The first 20 bytes of the register's block, then the modem's word, nothing more.
  const QByteArray got = Host().ReadUntil(NoCarrier);
  ASSERT_TRUE(got.endsWith(NoCarrier)) << got.toHex(' ').constData();
  ASSERT_EQ(got.size(), 20 + NoCarrier.size());
  const CrsSim::Entries entries = Modem().Register().Transcript();
  ASSERT_GE(entries.size(), 2);
  EXPECT_EQ(got.left(20), entries[1].wire.left(20));
  EXPECT_TRUE(Host().Quiet(100));
  const ModemCall call = Modem().CallList().last();
  EXPECT_EQ(call.end, ModemCall::Dropped);
  EXPECT_EQ(call.fromRegister, 20);
  EXPECT_FALSE(Modem().Register().IsRunning()); // the register's session is over
  // Command mode again; the next call starts the register afresh.
  EXPECT_EQ(Say("AT", Ok), Ok);
  Modem().Register().ScriptStatus({0x6});
  Connect();
  Host().Send(StatusCheck);
  EXPECT_EQ(Host().Read(StatusAnswer6.size()), StatusAnswer6);
}

TEST_F(ModemData, ADropAfterNoBytesComesRightAfterConnect) {
  config.dropAfter = 0;
  Connect();
  EXPECT_EQ(Host().ReadUntil(NoCarrier), NoCarrier);
  EXPECT_EQ(Modem().CallList().last().end, ModemCall::Dropped);
  EXPECT_EQ(Say("AT", Ok), Ok);
}

TEST_F(ModemData, ANumbersOwnDropRunsOutAfterItsCalls) {
  config.SetOutcome(QStringLiteral("5551234"), ModemOutcome::Parse(QStringLiteral("connect-drop:5*1")));
  Modem().Register().ScriptStatus({0x6, 0x6});
  Connect("5551234");
  Host().Send(StatusCheck);
  EXPECT_EQ(Host().ReadUntil(NoCarrier), StatusAnswer6.left(5) + NoCarrier);
  Connect("5551234");
  Host().Send(StatusCheck);
  EXPECT_EQ(Host().Read(StatusAnswer6.size()), StatusAnswer6);
  EXPECT_TRUE(Host().Quiet(50));
}

TEST_F(ModemData, TheTranscriptSumsUpTheDataAndTheHangUp) {
  Modem().Register().ScriptStatus({0x6});
  Connect();
  Host().Send(StatusCheck);
  ASSERT_EQ(Host().Read(StatusAnswer6.size()), StatusAnswer6);
  HangUp();
  QStringList lines;
  for (const ModemEvent& e : Modem().Transcript())
    if (e.kind != ModemEvent::Command && e.kind != ModemEvent::Result) lines << ModemEvent::KindName(e.kind) + QLatin1Char(' ') + e.text;
  EXPECT_EQ(lines, QStringList({QStringLiteral("dial T5551234: connect"),
                                QStringLiteral("connect register on the line at 9600 baud"),
                                QStringLiteral("data 14 bytes from the host to the register"),
                                QStringLiteral("data 9 bytes from the register to the host"),
                                QStringLiteral("data 3 bytes from the host to the register"),
                                QStringLiteral("escape command mode; the call stays up"),
                                QStringLiteral("hang-up hung up: 17 bytes from the host, 9 from the register")}));
}
