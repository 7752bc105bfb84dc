// The waits for the answer to each command on lines of every speed: the register's own wait
// at 9600 baud and faster; on a slower line that wait and the time the command and its
// answer (at its worst, every body byte a doubled DLE) take beyond their time at 9600 baud,
// so the register has as long to answer as at 9600 baud. The register below never answers
// the command; the test reads the wait the module set for it.
//
// Worked out by hand, 10 bits a character: c characters take c x 10,000 / baud ms, so beyond
// their time at 9600 baud c x 10,000 x (9600 - baud) / (baud x 9600) ms, rounded up. The
// commands carry store 0001 and registers 01 to 24 unless a case says otherwise:
// - status (A0 00): 8 body bytes, a frame of 14 characters (the status command of a register
//   with store number 1 is 10 02 A0 00 30 30 30 31 01 24 10 03 89 CD); its answer, block
//   number, record count and status, 3 body bytes, 12 characters at most: 26 characters,
//   216.67, 108.33 and 54.17 ms at 1200, 2400 and 4800 baud, 27.08 ms at 9600.
// - clear (B0 60) and program send (F0 14): 14 characters, and DLE ACK: 16 characters,
//   133.33, 66.67, 33.33 and 16.67 ms.
// - consolidation (C1, 15 option bytes): 22 body bytes, 28 characters, and DLE EOT: 30,
//   250, 125, 62.5 and 31.25 ms. Over registers 10 to 16 the range byte 10 goes twice: 31,
//   258.33, 129.17, 64.58 and 32.29 ms.
// - program receive (E0 14) of the test program, whose longest block has 32 body bytes, 70
//   characters at most: 84 characters, 700, 350, 175 and 87.5 ms.
// - report read (D0 60) of a report whose records do not say its longest block: 4,099
//   characters, the most the receive buffer takes, and 14: 4,113 characters, 34,275,
//   17,137.5, 8,568.75 and 4,284.38 ms.
#include "ProtoFixture.h"
#include "ProtoStandIns.h"

#include "crs-sim/SimFault.h"

#include <QTimer>
#include <iterator>
#include <memory>
#include <tuple>

using namespace ProtoStandIns;

namespace {
constexpr int kCmdRates[] = {1200, 2400, 4800, 9600, 19200};

enum class CmdStart { Receive, Send, Read, ResetRead, Consolidated };

struct CmdWaitCase {
  const char* name;
  CmdStart start;
  QList<int> params; // report parameters 1 to 6
  const char* fault;
  const char* command;  // the command on the line, as Wire() shows it
  const char* interval; // the register's wait, set to its own value
  int registersMs;
  int ms[std::size(kCmdRates)];
};

void PrintTo(const CmdWaitCase& c, std::ostream* os) { *os << c.name; }

const QList<int> kCmdRead124{0, 0, 1, 24, 0, 0};
const QList<int> kCmdReset124{0, 0, 1, 24, 1, 0};

const CmdWaitCase kCmdWaits[] = {
    // 216.67 - 27.08 = 189.58, 108.33 - 27.08 = 81.25, 54.17 - 27.08 = 27.08 ms.
    {"Status", CmdStart::Consolidated, kCmdRead124, "silence:cmd=A0,times=forever", "> CMD A0 00 0001 0124", "crs.statusMs",
     10000, {10190, 10082, 10028, 10000, 10000}},
    // 133.33 - 16.67 = 116.67, 66.67 - 16.67 = 50, 33.33 - 16.67 = 16.67 ms.
    {"Clear", CmdStart::ResetRead, kCmdReset124, "silence:cmd=B0,times=forever", "> CMD B0 60 0001 0124", "crs.clearFlagMs",
     10000, {10117, 10050, 10017, 10000, 10000}},
    {"ProgramSend", CmdStart::Send, {}, "silence:forever", "> CMD F0 14 0001 0124", "crs.prgSendCmdMs", 30000,
     {30117, 30050, 30017, 30000, 30000}},
    // 250 - 31.25 = 218.75, 125 - 31.25 = 93.75, 62.5 - 31.25 = 31.25 ms: the consolidation's
    // 1 s leaves the register 969 ms at every speed, not 750 ms at 1200 baud.
    {"Consolidation", CmdStart::Consolidated, kCmdRead124, "silence:forever",
     "> CMD C1 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 0001 0124", "crs.cnsldtMs", 1000, {1219, 1094, 1032, 1000, 1000}},
    // 258.33 - 32.29 = 226.04, 129.17 - 32.29 = 96.88, 64.58 - 32.29 = 32.29 ms.
    {"ConsolidationWithADoubledDle", CmdStart::Consolidated, {0, 0, 10, 16, 0, 0}, "silence:forever",
     "> CMD C1 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 0001 1016", "crs.cnsldtMs", 1000, {1227, 1097, 1033, 1000, 1000}},
    // 700 - 87.5 = 612.5, 350 - 87.5 = 262.5, 175 - 87.5 = 87.5 ms.
    {"ProgramReceive", CmdStart::Receive, {}, "silence:forever", "> CMD E0 14 0001 0124", "crs.prgReceiveCmdMs", 4000,
     {4613, 4263, 4088, 4000, 4000}},
    // 34,275 - 4,284.38 = 29,990.63, 17,137.5 - 4,284.38 = 12,853.13, 8,568.75 - 4,284.38 =
    // 4,284.38 ms.
    {"ReportRead", CmdStart::Read, kCmdRead124, "silence:forever", "> CMD D0 60 0001 0124", "crs.readRptMs", 10000,
     {39991, 22854, 14285, 10000, 10000}},
};

class AnswerWait : public ProtoFixture, public ::testing::WithParamInterface<std::tuple<CmdWaitCase, int>> {
protected:
  void StartTransfer(const CmdWaitCase& c) {
    switch (c.start) {
    case CmdStart::Receive: return module->ReceivePrg(*prg);
    case CmdStart::Send: return module->SendPrg(*prg);
    case CmdStart::Read:
    case CmdStart::ResetRead: rpt = NewRpt<JournalRpt>(); break;
    case CmdStart::Consolidated: rpt = NewRpt<FinancialRpt>(); break;
    }
    for (int i = 0; i < c.params.size(); ++i) rpt->SetIntParam(i + 1, c.params[i]);
    module->PollRpt(*rpt);
  }

  std::unique_ptr<tProtoPrg> prg = tEcrFnct::New<tProtoPrg>(&Driver());
  std::unique_ptr<tEcrRpt> rpt;
};
} // namespace

TEST_P(AnswerWait, KnownAnswers) {
  const CmdWaitCase& c = std::get<0>(GetParam());
  const int rate = std::get<1>(GetParam());
  machine.BaudRate = kCmdRates[rate];
  port.SetBaud(kCmdRates[rate]);
  SetMs(c.interval, c.registersMs);
  prg->Fill({"ALPHA"});
  sim.SetReport(96, {QByteArray("\x00\x01", 2) + "JOURNAL"});
  sim.AddFault(SimFault::Parse(QString::fromLatin1(c.fault)));
  StartTransfer(c);
  ASSERT_TRUE(WaitFor([&] { return Wire().contains(QLatin1String(c.command)); }, 20000)) << Wire().join('\n').toStdString();
  EXPECT_EQ(module->TmrBlock->interval(), c.ms[rate]);
  EXPECT_TRUE(module->TmrBlock->isActive());
  module->ResetStep();
}

INSTANTIATE_TEST_SUITE_P(Table, AnswerWait, ::testing::Combine(::testing::ValuesIn(kCmdWaits), ::testing::Range(0, 5)),
                         [](const auto& param) {
                           return std::string(std::get<0>(param.param).name) + "At" +
                                  std::to_string(kCmdRates[std::get<1>(param.param)]);
                         });

// Once the read command is answered by its first block, the wait for each further block is
// the wait for a block alone: 34,158.33 - 4,269.79 = 29,888.54 ms more for the 4,099
// characters at 1200 baud.
namespace {
class ReadWait : public ProtoFixture {};
} // namespace

TEST_F(ReadWait, TheWaitForTheNextBlockLeavesOutTheCommand) {
  machine.BaudRate = 1200;
  port.SetBaud(1200);
  SetMs("crs.readRptMs", 10000);
  sim.SetReport(96, {QByteArray("\x00\x01", 2) + "HEADER", QByteArray("\x00\x01", 2) + "RECORD"});
  sim.AddFault(SimFault::Parse(QStringLiteral("silence:cmd=D0,frame=2,times=forever")));
  auto rpt = NewRpt<JournalRpt>();
  module->PollRpt(*rpt);
  ASSERT_TRUE(WaitFor([&] { return Wire().contains(QStringLiteral("> ACK")); }, 20000)) << Wire().join('\n').toStdString();
  EXPECT_EQ(module->TmrBlock->interval(), 39889);
  module->ResetStep();
}
