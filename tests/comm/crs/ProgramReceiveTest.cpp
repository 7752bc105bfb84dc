// Receiving a program table: the command, the blocks and their acknowledgements, the
// retries, NAKs and time-outs, against the simulated register.
#include "ProtoBlocks.h"
#include "ProtoFixture.h"
#include "ProtoStandIns.h"

#include "comm/crs/CommTurn.h"
#include "crs-sim/SimFault.h"
#include "crs-sim/SimFraming.h"

#include <QTimer>
#include <atomic>
#include <unistd.h>

namespace {
using ProtoStandIns::tProtoPrg;

using ProtoBlocks::kTexts;

struct ReceiveCase {
  const char* name;
  QStringList faults;
  QStringList wire;  // after the command
  QStringList lines; // after "Saving Program Test Table": the letters, then what follows
  tMpMessage end;
};

void PrintTo(const ReceiveCase& c, std::ostream* os) { *os << c.name; }

const QString kE0 = QStringLiteral("> CMD E0 14 0001 0124");

QStringList Repeated(int times, const QStringList& part) {
  QStringList all;
  for (int i = 0; i < times; ++i) all += part;
  return all;
}
const QString kT = QStringLiteral("10:30:00 AM ");
const QString kSaved = kT + QStringLiteral("Saving Program to Database Completed.");

const ReceiveCase kCases[] = {
    {"ThreeBlocks", {}, {"< BLK 2", "> ACK", "< BLK 1", "> ACK", "< BLK 0", "> ACK", "< EOT"}, {"P[3] P[2] P[1] E", kSaved},
     MpmSuccessfull},
    {"LostAckIsAcknowledgedAgainAndStoredOnce",
     {"lostack:cmd=E0,frame=2"},
     {"< BLK 2", "> ACK", "< BLK 1", "> ACK", "< BLK 1", "> ACK", "< BLK 0", "> ACK", "< EOT"},
     {"P[3] P[2] P[2] DP[1] E", kSaved},
     MpmSuccessfull},
    {"LostAckOfTheFirstBlock",
     {"lostack:cmd=E0,frame=1"},
     {"< BLK 2", "> ACK", "< BLK 2", "> ACK", "< BLK 1", "> ACK", "< BLK 0", "> ACK", "< EOT"},
     {"P[3] P[3] DP[2] P[1] E", kSaved},
     MpmSuccessfull},
    {"BadCrcThenNakThenAGoodFrame",
     {"badcrc:cmd=E0,frame=1"},
     {"< BAD BLK 2", "> NAK", "< BLK 2", "> ACK", "< BLK 1", "> ACK", "< BLK 0", "> ACK", "< EOT"},
     {"CP[3] P[2] P[1] E", kSaved},
     MpmSuccessfull},
    {"BadCrcBetweenBlocksIsNakedAtOnce",
     {"badcrc:cmd=E0,frame=2"},
     {"< BLK 2", "> ACK", "< BAD BLK 1", "> NAK", "< BLK 1", "> ACK", "< BLK 0", "> ACK", "< EOT"},
     {"P[3] CP[2] P[1] E", kSaved},
     MpmSuccessfull},
    {"NakAnsweringTheCommandSendsItAgainUncounted",
     {"nak:cmd=E0,times=6"},
     {"< NAK", kE0, "< NAK", kE0, "< NAK", kE0, "< NAK", kE0, "< NAK", kE0, "< NAK", kE0, "< BLK 2", "> ACK", "< BLK 1",
      "> ACK", "< BLK 0", "> ACK", "< EOT"},
     {"NNNNNNP[3] P[2] P[1] E", kSaved},
     MpmSuccessfull},
    {"ARegisterThatNaksEveryCommandFailsAtTheEleventhNak",
     {"nak:cmd=E0,times=forever"},
     QStringList{"< NAK"} + Repeated(10, {kE0, "< NAK"}),
     {"NNNNNNNNNNNF"},
     MpmFailed},
    // A register that never hears our acknowledgement: each repeat of a block is a retry of
    // the one that should follow; four are acknowledged, the fifth fails the receive.
    {"ABlockRepeatedWithoutEndFailsTheReceive",
     {"lostack:cmd=E0,frame=1,times=4", "lostack:cmd=E0,frame=2,times=forever"},
     QStringList{"< BLK 2", "> ACK"} + Repeated(4, {"< BLK 2", "> ACK"}) + QStringList{"< BLK 1", "> ACK"} +
         Repeated(4, {"< BLK 1", "> ACK"}) + QStringList{"< BLK 1"},
     {"P[3] " + QString("P[3] D").repeated(4) + "P[2] " + QString("P[2] D").repeated(5) + "F"},
     MpmFailed},
    {"FiveBadFramesFailAfterFourNaks",
     {"badcrc:cmd=E0,frame=any,times=forever"},
     {"< BAD BLK 2", "> NAK", "< BAD BLK 2", "> NAK", "< BAD BLK 2", "> NAK", "< BAD BLK 2", "> NAK", "< BAD BLK 2"},
     {"CCCCCF"},
     MpmFailed},
    // A NAK between blocks leaves the wait for the block running: when it runs out, the
    // acknowledgement goes again.
    {"ANakBetweenBlocksIsUnexpectedAndTheWaitRunsOn",
     {"nak:cmd=E0,frame=2"},
     {"< BLK 2", "> ACK", "< NAK", "> ACK", "< BLK 1", "> ACK", "< BLK 0", "> ACK", "< EOT"},
     {"P[3] N", "10:30:00 AM Unexpeced NAKTP[2] P[1] E", kSaved},
     MpmSuccessfull},
    {"ARegisterThatNaksEveryAcknowledgementFailsTheReceive",
     {"nak:cmd=E0,frame=2,times=forever"},
     QStringList{"< BLK 2", "> ACK", "< NAK"} + Repeated(4, {"> ACK", "< NAK"}),
     {"P[3] N", "10:30:00 AM Unexpeced NAKTTTTTF"},
     MpmFailed},
    // An error block answering the command is out of turn: the wait for the answer runs on
    // under its timer, and its time-out sends the command again.
    {"ErrorBlockAnsweringTheCommandIsUnexpectedAndTheCommandGoesAgain",
     {"error:cmd=E0,code=7"},
     {"< ERR 7", kE0, "< BLK 2", "> ACK", "< BLK 1", "> ACK", "< BLK 0", "> ACK", "< EOT"},
     {"[7] ", "10:30:00 AM Unexpected Message: GotErr State: PollSntCmndTP[3] P[2] P[1] E", kSaved},
     MpmSuccessfull},
    {"ARegisterThatAnswersEveryCommandWithAnErrorFailsTheReceive",
     {"error:cmd=E0,code=7,times=forever"},
     QStringList{"< ERR 7"} + Repeated(4, {kE0, "< ERR 7"}),
     QStringList{"[7] "} + Repeated(4, {"10:30:00 AM Unexpected Message: GotErr State: PollSntCmndT[7] "}) +
         QStringList{"10:30:00 AM Unexpected Message: GotErr State: PollSntCmndTF"},
     MpmFailed},
    // A table that ends before its block 0 is not complete: nothing of it is saved.
    {"AnEotBeforeBlockZeroFailsTheReceive",
     {"eot:cmd=E0,frame=3"},
     {"< BLK 2", "> ACK", "< BLK 1", "> ACK", "< EOT"},
     {"P[3] P[2] M", kT + "Block 1 was not received: nothing is stored", "F"},
     MpmFailed},
    // A block lost on the line: the register sends the next one, which is not stored or
    // acknowledged, and the receive fails.
    {"ASkippedBlockFailsTheReceive",
     {"skip:cmd=E0,frame=2"},
     {"< BLK 2", "> ACK", "< BLK 0"},
     {"P[3] P[1] M", kT + "Block 2 was not received: nothing is stored", "F"},
     MpmFailed},
    // The register's block is lost; our wait runs out and sends the acknowledgement again,
    // which the register takes for the lost block's: it goes on with the next one.
    {"ABlockLostBeforeTheAcknowledgementWentAgainFailsTheReceive",
     {"silence:cmd=E0,frame=2", "skip:cmd=E0,frame=2"},
     {"< BLK 2", "> ACK", "> ACK", "< BLK 0"},
     {"P[3] TP[1] M", kT + "Block 2 was not received: nothing is stored", "F"},
     MpmFailed},
};

class ProgramReceive : public ProtoFixture, public ::testing::WithParamInterface<ReceiveCase> {
protected:
  ProgramReceive() : prg(tEcrFnct::New<tProtoPrg>(&Driver())) {
    sim.SetProgram(20, ProtoBlocks::PrgBlocks());
  }
  std::unique_ptr<tProtoPrg> prg;
};
} // namespace

TEST_P(ProgramReceive, Scenario) {
  const ReceiveCase& c = GetParam();
  for (const QString& fault : c.faults) sim.AddFault(SimFault::Parse(fault));
  const tMpMessage end = Run([&] { module->ReceivePrg(*prg); }, c.end == MpmInitial ? 500 : 20000);
  EXPECT_EQ(end, c.end);
  EXPECT_EQ(Wire(), QStringList{kE0} + c.wire);
  EXPECT_EQ(Lines(), QStringList{T + "Saving Program Test Table"} + c.lines);
}

INSTANTIATE_TEST_SUITE_P(Table, ProgramReceive, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

namespace {
class ProgramReceiveTable : public ProgramReceive {};
} // namespace

TEST_F(ProgramReceiveTable, ARepeatedBlockIsStoredOnce) {
  sim.AddFault(SimFault::Parse(QStringLiteral("lostack:cmd=E0,frame=2")));
  ASSERT_EQ(Run([&] { module->ReceivePrg(*prg); }), MpmSuccessfull);
  EXPECT_EQ(prg->Texts(), kTexts);
  EXPECT_EQ(module->BlkCount(), 3);
}

// A program of up to a hundred 10-byte records a block: its longest block takes up to
// 16.75 s on a 1200 baud line, more than the register's own waits for its first block (4 s)
// and for each later one (15 s), and 14.66 s more than at 9600 baud, the register's own
// speed, so each wait is the register's own and those 14.66 s (the first, the command's
// time beyond its time at 9600 baud as well). The register's waits are cut
// here below the 317 ms each of these short blocks takes.
TEST_F(ProgramReceiveTable, AProgramOfLongBlocksIsReceivedOnA1200BaudLine) {
  PaceAt(1200);
  SetMs("crs.prgReceiveCmdMs", 250); // below the blocks' time; the rest is room for a busy machine
  SetMs("crs.prgReceiveBlockMs", 250);
  auto wide = tEcrFnct::New<ProtoStandIns::tProtoWidePrg>(&Driver());
  ASSERT_EQ(Run([&] { module->ReceivePrg(*wide); }), MpmSuccessfull);
  EXPECT_EQ(Wire(), QStringList({kE0, "< BLK 2", "> ACK", "< BLK 1", "> ACK", "< BLK 0", "> ACK", "< EOT"}));
  EXPECT_EQ(Lines(), QStringList({T + "Saving Program Test Table", "P[3] P[2] P[1] E", kSaved}));
  EXPECT_EQ(wide->Texts(), kTexts);
}

// A register that holds seven records of the program starts below its highest block: its
// blocks 1 and 0 are whole, but four records are not the seven it holds. The receive fails
// and says so, and the table keeps its rows; the same program with no count is stored.
TEST_F(ProgramReceiveTable, AProgramWithoutItsFirstBlockIsNotStoredWhereItsCountIsKnown) {
  auto held = tEcrFnct::New<ProtoStandIns::tProtoHeldPrg>(&Driver());
  held->Fill({"KEEP", "ME"});
  sim.AddFault(SimFault::Parse(QStringLiteral("skip:cmd=E0,n=1,frame=1")));
  ASSERT_EQ(Run([&] { module->ReceivePrg(*held); }), MpmFailed);
  EXPECT_EQ(Wire(), QStringList({kE0, "< BLK 1", "> ACK", "< BLK 0", "> ACK", "< EOT"}));
  EXPECT_EQ(Lines(), QStringList({T + "Saving Program Test Table", "P[2] P[1] E", kT + "Saving Program to Database ",
                                  kT + "Test Table: 4 of the register's 7 records were received: nothing is stored", "F"}));
  EXPECT_EQ(held->Texts(), QStringList({"KEEP", "ME"}));

  sim.AddFault(SimFault::Parse(QStringLiteral("skip:cmd=E0,n=2,frame=1")));
  ASSERT_EQ(Run([&] { module->ReceivePrg(*prg); }), MpmSuccessfull);
  EXPECT_EQ(prg->Texts(), kTexts.mid(3));
}

TEST_F(ProgramReceiveTable, AFailedReceiveLeavesTheTableAsItWas) {
  prg->Fill({"KEEP", "ME"});
  NeverAnswered("crs.prgReceiveBlockMs");
  sim.AddFault(SimFault::Parse(QStringLiteral("silence:cmd=E0,frame=2,times=forever")));
  ASSERT_EQ(Run([&] { module->ReceivePrg(*prg); }), MpmFailed);
  EXPECT_EQ(prg->Texts(), QStringList({"KEEP", "ME"}));
}

// The register answers the command with EOT: it holds nothing of the program. The receive
// succeeds, says so, and saves nothing.
TEST_F(ProgramReceiveTable, AnEotForTheCommandSaysNothingIsAllocatedAndKeepsTheTable) {
  prg->Fill({"KEEP", "ME"});
  sim.AddFault(SimFault::Parse(QStringLiteral("eot:cmd=E0")));
  ASSERT_EQ(Run([&] { module->ReceivePrg(*prg); }), MpmSuccessfull);
  EXPECT_EQ(Wire(), QStringList({kE0, "< EOT"}));
  EXPECT_EQ(Lines(), QStringList({T + "Saving Program Test Table", " Nothing allocated"}));
  EXPECT_EQ(prg->Texts(), QStringList({"KEEP", "ME"}));
}

TEST_F(ProgramReceiveTable, AProgramCutShortLeavesTheTableAsItWas) {
  prg->Fill({"KEEP", "ME"});
  sim.AddFault(SimFault::Parse(QStringLiteral("eot:cmd=E0,frame=3")));
  ASSERT_EQ(Run([&] { module->ReceivePrg(*prg); }), MpmFailed);
  EXPECT_EQ(prg->Texts(), QStringList({"KEEP", "ME"}));
}

// A block lost on the line leaves the table as it was, and so does one that comes out of
// turn; the register below sends its block 3 after block 2, where block 1 was due.
TEST_F(ProgramReceiveTable, AReceiveWithABlockMissingLeavesTheTableAsItWas) {
  prg->Fill({"KEEP", "ME"});
  sim.AddFault(SimFault::Parse(QStringLiteral("skip:cmd=E0,frame=2")));
  ASSERT_EQ(Run([&] { module->ReceivePrg(*prg); }), MpmFailed);
  EXPECT_EQ(prg->Texts(), QStringList({"KEEP", "ME"}));
}

TEST_F(ProgramReceiveTable, ABlockOutOfTurnFailsTheReceiveAndLeavesTheTableAsItWas) {
  prg->Fill({"KEEP", "ME"});
  // The register does not hear our acknowledgement of its block 2; a block 3 comes instead.
  sim.AddFault(SimFault::Parse(QStringLiteral("silence:cmd=E0,frame=2,times=forever")));
  std::atomic<bool> written{false};
  sim.SetObserver([&](const SimTranscriptEntry& e) {
    if (!e.sent && e.kind == SimWireFrame::Ack && !written.exchange(true)) {
      const QByteArray frame = SimFraming::DataFrame(QByteArray("\x03\x01\x00\x08ZULU    ", 12));
      ASSERT_EQ(::write(pty.Master(), frame.constData(), size_t(frame.size())), frame.size());
    }
  });
  ASSERT_EQ(Run([&] { module->ReceivePrg(*prg); }), MpmFailed);
  EXPECT_EQ(Wire(), QStringList({kE0, "< BLK 2", "> ACK"}));
  EXPECT_EQ(Lines(), QStringList({T + "Saving Program Test Table", "P[3] P[4] M",
                                  kT + "Block 4 came out of turn, after block 3: nothing is stored", "F"}));
  EXPECT_EQ(prg->Texts(), QStringList({"KEEP", "ME"}));
}

TEST_F(ProgramReceiveTable, ASilentRegisterGetsTheCommandFiveTimes) {
  NeverAnswered("crs.prgReceiveCmdMs");
  sim.AddFault(SimFault::Parse(QStringLiteral("silence:forever")));
  EXPECT_EQ(Run([&] { module->ReceivePrg(*prg); }), MpmFailed);
  EXPECT_EQ(Wire(), QStringList(5, kE0));
  EXPECT_EQ(Lines(), QStringList({T + "Saving Program Test Table", "TTTTTF"}));
}

TEST_F(ProgramReceiveTable, TheRegisterGoingQuietAfterABlockGetsTheAcknowledgementFourTimesMore) {
  NeverAnswered("crs.prgReceiveBlockMs");
  sim.AddFault(SimFault::Parse(QStringLiteral("silence:cmd=E0,frame=2,times=forever")));
  EXPECT_EQ(Run([&] { module->ReceivePrg(*prg); }), MpmFailed);
  QStringList wire = Wire();
  EXPECT_EQ(wire.mid(0, 3), QStringList({kE0, "< BLK 2", "> ACK"}));
  EXPECT_EQ(wire.mid(3), QStringList(4, "> ACK")) << wire.join('\n').toStdString();
  EXPECT_EQ(Lines()[1], "P[3] TTTTTF");
}

// The register begins its first block and stalls: the bytes that came wait in the block
// packet, not in the port. The time-out asks for the block with a NAK, and drops what came
// of it, so the block the repeated command brings is read whole.
TEST_F(ProgramReceiveTable, ATimeOutWhileABlockIsArrivingIsNakedAndItsStartDropped) {
  sim.AddFault(SimFault::Parse(QStringLiteral("silence:cmd=E0,n=1")));
  std::atomic<bool> begun{false};
  sim.SetObserver([&](const SimTranscriptEntry& e) {
    if (!e.sent && !begun.exchange(true)) {
      ASSERT_EQ(::write(pty.Master(), "\x10\x02\x02\x03\x00", 5), 5);
    }
  });
  EXPECT_EQ(Run([&] { module->ReceivePrg(*prg); }), MpmSuccessfull);
  EXPECT_EQ(Wire(), QStringList({kE0, "> NAK", kE0, "< BLK 2", "> ACK", "< BLK 1", "> ACK", "< BLK 0", "> ACK", "< EOT"}));
  EXPECT_EQ(Lines(), QStringList({T + "Saving Program Test Table", "GTP[3] P[2] P[1] E", kSaved}));
  EXPECT_EQ(prg->Texts(), kTexts);
}

// A receive stopped from outside (Cancel) while its program is saved: the save is whole
// and the program stored, so the receive says it kept it; one stopped while blocks still
// come keeps nothing and says nothing of it.
TEST_F(ProgramReceiveTable, AReceiveStoppedWhileItsProgramIsSavedSaysItKeptIt) {
  const QString saving = T + QStringLiteral("Saving Program to Database ");
  QTimer inSave;
  inSave.setInterval(0);
  QObject::connect(&inSave, &QTimer::timeout, [&] {
    if (!CommTurn::Taken() || !Lines().contains(saving)) return;
    inSave.stop();
    module->ResetStep();
  });
  inSave.start();
  module->ReceivePrg(*prg);
  ASSERT_TRUE(WaitFor([&] { return !inSave.isActive(); }, 20000));
  WaitFor([] { return false; }, 100);
  EXPECT_TRUE(receiver.messages.isEmpty()) << "the one who stopped it reports it";
  EXPECT_EQ(prg->Texts(), kTexts);
  EXPECT_TRUE(module->KeptWhenStopped());
  EXPECT_TRUE(Lines().contains(T + QStringLiteral("The receive was stopped after its program was stored: it is kept")))
      << Lines().join('\n').toStdString();
}

TEST_F(ProgramReceiveTable, AReceiveStoppedBeforeItsSaveKeepsNothing) {
  prg->Fill({"KEEP", "ME"});
  SetMs("crs.prgReceiveBlockMs", 60000);
  sim.AddFault(SimFault::Parse(QStringLiteral("silence:cmd=E0,frame=2,times=forever")));
  module->ReceivePrg(*prg);
  ASSERT_TRUE(WaitFor([&] { return Wire().contains(QStringLiteral("> ACK")); }, 20000));
  module->ResetStep();
  EXPECT_FALSE(module->KeptWhenStopped());
  EXPECT_EQ(prg->Texts(), QStringList({"KEEP", "ME"}));
}
