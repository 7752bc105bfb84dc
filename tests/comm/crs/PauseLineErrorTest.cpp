// A line error the communication window reports while a step pauses before its answer (an
// acknowledgement, a NAK, the next block of a send): the answer still goes out after the
// pause, and the read and the receive keep every block once. Between blocks a line error
// starts the wait for the block afresh, as it always has.
#include "ProtoBlocks.h"
#include "ProtoFixture.h"
#include "ProtoStandIns.h"

#include "crs-sim/SimFault.h"
#include "model/tEcrRpt.h"

#include <QTimer>
#include <unistd.h>

namespace {
using ProtoStandIns::JournalRpt;
using ProtoStandIns::tProtoPrg;

using ProtoBlocks::Blocks;
using ProtoBlocks::Count;
using ProtoBlocks::kTexts;

enum class Transfer { Read, Receive, Send };

// The pauses are long enough for the test to come in during them on a busy machine.
constexpr int kPauseMs = 1000;

struct PauseCase {
  const char* name;
  Transfer transfer;
  const char* pause;  // the profile's name of the pause
  QString takenShown; // the progress line once the step has taken what it pauses on
  QStringList faults;
  QStringList wire;
  QStringList lines; // after the transfer's first
};

void PrintTo(const PauseCase& c, std::ostream* os) { *os << c.name; }

const QString kD0 = QStringLiteral("> CMD D0 60 0001 0124");
const QString kE0 = QStringLiteral("> CMD E0 14 0001 0124");
const QString kF0 = QStringLiteral("> CMD F0 14 0001 0124");
const QString kA0 = QStringLiteral("> CMD A0 00 0001 0124");
const QString kT = QStringLiteral("10:30:00 AM ");
const QStringList kRptSaved{kT + "Saving Report to Database ", kT + "Save Completed"};
const QString kPrgSaved = kT + "Saving Program to Database Completed.";

const PauseCase kCases[] = {
    // Our acknowledgement of block 1 is lost: the register sends the block again, which is
    // a repeat of the block stored last.
    {"TheReportBlocksAcknowledgementStillGoesAndItsRepeatIsDropped",
     Transfer::Read,
     "crs.rptAckWaitMs",
     "IP[1] ",
     {"lostack:cmd=D0,frame=2"},
     {kD0, "< BLK 2", "> ACK", "< BLK 1", "> ACK", "< BLK 1", "> ACK", "< BLK 0", "> ACK", "< EOT"},
     QStringList{"IP[1] P[1] DP[0] E"} + kRptSaved},
    // The register does not hear our acknowledgement of the second block: our wait for the
    // next block runs out and the acknowledgement goes again, for a block that is stored.
    {"TheProgramBlocksAcknowledgementStillGoesAndTheBlockIsStored",
     Transfer::Receive,
     "crs.prgAckWaitMs",
     "P[3] P[2] ",
     {"silence:cmd=E0,frame=3"},
     {kE0, "< BLK 2", "> ACK", "< BLK 1", "> ACK", "> ACK", "< BLK 0", "> ACK", "< EOT"},
     {"P[3] P[2] TP[1] E", kPrgSaved}},
    // A send has no use for a line error while it waits for an acknowledgement: once the
    // block has gone, the error is said to be unexpected there, and the wait runs on.
    {"TheNextBlockOfASendStillGoes",
     Transfer::Send,
     "crs.prgAckWaitMs",
     "AA",
     {},
     {kF0, "< ACK", "> BLK 2", "< ACK", "> BLK 1", "< ACK", "> BLK 0", "< ACK", "> EOT", kA0, "< STAT 00"},
     {"AA", kT + "Unexpected Message: CommErr State: PollSndNxtBlkAA", kT + "Status Check", "E"}},
    {"TheNakForABadBlockStillGoes",
     Transfer::Read,
     "crs.nakWaitMs",
     "IC",
     {"badcrc:cmd=D0,frame=2"},
     {kD0, "< BLK 2", "> ACK", "< BAD BLK 1", "> NAK", "< BLK 1", "> ACK", "< BLK 0", "> ACK", "< EOT"},
     QStringList{"ICP[1] P[0] E"} + kRptSaved},
};

// A read of the journal's three blocks, or a receive or a send of program 20's three.
class PauseFixture : public ProtoFixture {
protected:
  PauseFixture() : prg(tEcrFnct::New<tProtoPrg>(&Driver())), rpt(NewRpt<JournalRpt>()) {
    sim.SetProgram(20, ProtoBlocks::PrgBlocks());
    sim.SetReport(96, Blocks(3));
  }

  // The window reports a line error, once: afterMs after `due` holds, as seen from the
  // event loop.
  void LineErrorWhen(const std::function<bool()>& due, int afterMs = 0) {
    watch_.setInterval(0);
    QObject::connect(&watch_, &QTimer::timeout, [this, due, afterMs] {
      if (!due()) return;
      watch_.stop();
      QTimer::singleShot(afterMs, module.get(), [this] {
        module->DoPollMsg(CommErr);
        ++reported;
      });
    });
    watch_.start();
  }

  // The step has taken what it pauses on: its letters are on the line and the wait for the
  // register is off, as it is only while a step pauses.
  void LineErrorInThePauseAfter(const QString& shown) {
    LineErrorWhen([this, shown] { return Lines().value(1) == shown && !module->TmrBlock->isActive(); });
  }

  tMpMessage Start(Transfer transfer) {
    switch (transfer) {
    case Transfer::Read: return Run([&] { module->PollRpt(*rpt); });
    case Transfer::Receive: return Run([&] { module->ReceivePrg(*prg); });
    case Transfer::Send: prg->Fill(kTexts); return Run([&] { module->SendPrg(*prg); });
    }
    return MpmInitial;
  }

  std::unique_ptr<tProtoPrg> prg;
  std::unique_ptr<tEcrRpt> rpt;
  int reported = 0;

private:
  QTimer watch_;
};

class LineErrorInPause : public PauseFixture, public ::testing::WithParamInterface<PauseCase> {};
} // namespace

TEST_P(LineErrorInPause, TheStepGoesOnAfterThePause) {
  const PauseCase& c = GetParam();
  SetMs(c.pause, kPauseMs);
  for (const QString& fault : c.faults) sim.AddFault(SimFault::Parse(fault));
  LineErrorInThePauseAfter(c.takenShown);
  const QString first = c.transfer == Transfer::Read      ? T + "Reading Report Journal"
                        : c.transfer == Transfer::Receive ? T + "Saving Program Test Table"
                                                          : T + "Sending Program Test Table";
  EXPECT_EQ(Start(c.transfer), MpmSuccessfull);
  EXPECT_EQ(reported, 1);
  EXPECT_EQ(Wire(), c.wire);
  EXPECT_EQ(Lines(), QStringList{first} + c.lines);
  switch (c.transfer) {
  case Transfer::Read:
    EXPECT_EQ(module->BlkCount(), 3) << "every block stored once";
    EXPECT_EQ(Count(QStringLiteral("tProtoJournal")), 3);
    break;
  case Transfer::Receive:
    EXPECT_EQ(module->BlkCount(), 3) << "every block stored once";
    EXPECT_EQ(prg->Texts(), kTexts);
    break;
  case Transfer::Send:
    EXPECT_EQ(sim.Program(20).size(), 3);
    break;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, LineErrorInPause, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

namespace {
struct OvertakenCase {
  const char* name;
  Transfer transfer;
  const char* pause;
  QString takenShown;
  QStringList wire;
  QStringList lines;
};

void PrintTo(const OvertakenCase& c, std::ostream* os) { *os << c.name; }

// The register's DLE NAK (noise on the line, say) comes while the step pauses before its
// acknowledgement: it takes the transfer on in the pause's place. The block taken before
// the pause is stored all the same, and is the last stored: the read asks for the next
// one, and the receive's acknowledgement, sent again when its wait runs out, is for a
// block it has.
const OvertakenCase kOvertaken[] = {
    {"ARead",
     Transfer::Read,
     "crs.rptAckWaitMs",
     "IP[1] ",
     {kD0, "< BLK 2", "> ACK", "< BLK 1", "> ACK", "< BLK 0", "> ACK", "< EOT"},
     QStringList{"IP[1] P[0] E"} + kRptSaved},
    {"AReceive",
     Transfer::Receive,
     "crs.prgAckWaitMs",
     "P[3] P[2] ",
     {kE0, "< BLK 2", "> ACK", "< BLK 1", "> ACK", "< BLK 0", "> ACK", "< EOT"},
     {"P[3] P[2] N", kT + "Unexpeced NAKTP[1] E", kPrgSaved}},
};

class PauseOvertakenBy : public PauseFixture, public ::testing::WithParamInterface<OvertakenCase> {};
} // namespace

TEST_P(PauseOvertakenBy, TheBlockTakenBeforeThePauseIsStoredOnce) {
  const OvertakenCase& c = GetParam();
  SetMs(c.pause, kPauseMs);
  QTimer watch;
  watch.setInterval(0);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (Lines().value(1) != c.takenShown || module->TmrBlock->isActive()) return;
    watch.stop();
    ASSERT_EQ(::write(pty.Master(), "\x10\x15", 2), 2);
  });
  watch.start();
  EXPECT_EQ(Start(c.transfer), MpmSuccessfull);
  EXPECT_EQ(Wire(), c.wire);
  EXPECT_EQ(Lines(), QStringList{c.transfer == Transfer::Read ? T + "Reading Report Journal"
                                                              : T + "Saving Program Test Table"} +
                         c.lines);
  EXPECT_EQ(module->BlkCount(), 3) << "every block stored once";
  if (c.transfer == Transfer::Receive) {
    EXPECT_EQ(prg->Texts(), kTexts);
  }
}

INSTANTIATE_TEST_SUITE_P(ANak, PauseOvertakenBy, ::testing::ValuesIn(kOvertaken),
                         [](const auto& param) { return std::string(param.param.name); });

namespace {
class LineErrorBetweenBlocks : public PauseFixture {};

// When the register received its first frame of that kind, in ms of its transcript.
qint64 ReceivedAtMs(const CrsSim::Entries& transcript, SimWireFrame::Kind kind) {
  for (const SimTranscriptEntry& e : transcript)
    if (!e.sent && e.kind == kind) return e.endUs / 1000;
  return -1;
}
} // namespace

// The register does not hear our acknowledgement of the first block and waits. A line
// error 150 ms into our wait for the next block starts that wait afresh: the NAK that asks
// for the block comes a whole wait after the line error, not after the acknowledgement.
TEST_F(LineErrorBetweenBlocks, ALineErrorStartsTheWaitForTheBlockAfresh) {
  constexpr int kWaitMs = 1000, kErrorAfterMs = 150; // the error comes well inside the wait
  SetMs("crs.readRptMs", kWaitMs);
  sim.SetReport(96, Blocks(2));
  sim.AddFault(SimFault::Parse(QStringLiteral("silence:cmd=D0,frame=2")));
  LineErrorWhen([this] { return Wire().contains(QStringLiteral("> ACK")); }, kErrorAfterMs);
  EXPECT_EQ(Start(Transfer::Read), MpmSuccessfull);
  EXPECT_EQ(reported, 1);
  EXPECT_EQ(Wire(), QStringList({kD0, "< BLK 1", "> ACK", "> NAK", "< BLK 1", "> ACK", "< BLK 0", "> ACK", "< EOT"}));
  EXPECT_EQ(Lines(), QStringList({T + "Reading Report Journal", "ITP[1] DP[0] E"}) + kRptSaved);
  const CrsSim::Entries transcript = sim.Transcript();
  const qint64 ack = ReceivedAtMs(transcript, SimWireFrame::Ack), nak = ReceivedAtMs(transcript, SimWireFrame::Nak);
  ASSERT_GE(ack, 0);
  EXPECT_GE(nak - ack, kErrorAfterMs + kWaitMs) << "the wait ran from the line error";
  EXPECT_EQ(module->BlkCount(), 2);
}
