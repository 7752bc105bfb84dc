// Sending a program table: the command, the blocks numbered down to 0, their
// acknowledgements and re-sends, the closing DLE EOT and the status check that decides.
#include "ProtoBlocks.h"
#include "ProtoFixture.h"
#include "ProtoStandIns.h"

#include "LinkTestSupport.h"
#include "TestSupport.h"
#include "crs-sim/SimFault.h"
#include "crs-sim/SimFraming.h"
#include "platform/engine/TTable.h"

#include <QTimer>

namespace {
using ProtoStandIns::tProtoPrg;

using ProtoBlocks::kTexts;
const QString kF0 = QStringLiteral("> CMD F0 14 0001 0124");
const QString kA0 = QStringLiteral("> CMD A0 00 0001 0124");
const QStringList kBlocks{"> BLK 2", "< ACK", "> BLK 1", "< ACK", "> BLK 0", "< ACK", "> EOT", kA0};

struct SendCase {
  const char* name;
  QStringList faults;
  QList<int> statuses;
  QStringList wire;
  QStringList lines; // after the first
  tMpMessage end;
};

void PrintTo(const SendCase& c, std::ostream* os) { *os << c.name; }

const SendCase kCases[] = {
    {"ThreeBlocksThenEotAndTheStatus",
     {},
     {},
     QStringList{kF0, "< ACK"} + kBlocks + QStringList{"< STAT 00"},
     {"AAAA", "Status Check", "E"},
     MpmSuccessfull},
    {"ANakedBlockGoesAgain",
     {"nak:cmd=F0,frame=3"},
     {},
     {kF0, "< ACK", "> BLK 2", "< ACK", "> BLK 1", "< NAK", "> BLK 1", "< ACK", "> BLK 0", "< ACK", "> EOT", kA0,
      "< STAT 00"},
     {"AANAA", "Status Check", "E"},
     MpmSuccessfull},
    {"ANakedCommandGoesAgain",
     {"nak:cmd=F0,frame=1"},
     {},
     QStringList{kF0, "< NAK", kF0, "< ACK"} + kBlocks + QStringList{"< STAT 00"},
     {"NAAAA", "Status Check", "E"},
     MpmSuccessfull},
    {"AnErrorBlockAnsweringTheCommandFails", {"error:cmd=F0,code=7"}, {}, {kF0, "< ERR 7"}, {"[7] F"}, MpmFailed},
    {"StatusWaitsThenClearDone",
     {},
     {0x1, 0x1, 0x6},
     QStringList{kF0, "< ACK"} + kBlocks + QStringList{"< STAT 10", kA0, "< STAT 10", kA0, "< STAT 60"},
     {"AAAA", "Status Check", "pbpbcsE"},
     MpmSuccessfull},
    {"PrePollErrorFails",
     {},
     {0x3},
     QStringList{kF0, "< ACK"} + kBlocks + QStringList{"< STAT 30"},
     {"AAAA", "Status Check", "peF"},
     MpmFailed},
    {"ABlockNakedFiveTimesFailsTheSend",
     {"nak:cmd=F0,frame=2,times=forever"},
     {},
     {kF0, "< ACK", "> BLK 2", "< NAK", "> BLK 2", "< NAK", "> BLK 2", "< NAK", "> BLK 2", "< NAK", "> BLK 2", "< NAK"},
     {"ANNNNNF"},
     MpmFailed},
    {"ACommandNakedFiveTimesFailsTheSend",
     {"nak:cmd=F0,times=forever"},
     {},
     {kF0, "< NAK", kF0, "< NAK", kF0, "< NAK", kF0, "< NAK", kF0, "< NAK"},
     {"NNNNNF"},
     MpmFailed},
    {"ClearErrorFails",
     {},
     {0x7},
     QStringList{kF0, "< ACK"} + kBlocks + QStringList{"< STAT 70"},
     {"AAAA", "Status Check", "ceF"},
     MpmFailed},
};

class ProgramSend : public ProtoFixture, public ::testing::WithParamInterface<SendCase> {
protected:
  ProgramSend() : prg(tEcrFnct::New<tProtoPrg>(&Driver())) { prg->Fill(kTexts); }
  std::unique_ptr<tProtoPrg> prg;
};
} // namespace

TEST_P(ProgramSend, Scenario) {
  const SendCase& c = GetParam();
  for (const QString& fault : c.faults) sim.AddFault(SimFault::Parse(fault));
  if (!c.statuses.isEmpty()) sim.ScriptStatus(c.statuses);
  EXPECT_EQ(Run([&] { module->SendPrg(*prg); }), c.end);
  EXPECT_EQ(Wire(), c.wire);
  QStringList lines{T + "Sending Program Test Table"};
  for (const QString& line : c.lines) lines.append(line.startsWith(QLatin1String("Status")) ? T + line : line);
  EXPECT_EQ(Lines(), lines);
}

INSTANTIATE_TEST_SUITE_P(Table, ProgramSend, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

namespace {
class ProgramSendEnds : public ProgramSend {};
} // namespace

TEST_F(ProgramSendEnds, TheRegisterStoresTheBlocksNumberedDownToZero) {
  ASSERT_EQ(Run([&] { module->SendPrg(*prg); }), MpmSuccessfull);
  EXPECT_EQ(prg->LastSnt().ToQDateTime(), clock.Now()) << "the register took it: Last Sent is stamped";
  const QList<QByteArray> stored = sim.Program(20);
  ASSERT_EQ(stored.size(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(quint8(stored[i][0]), 2 - i);
    EXPECT_EQ(quint8(stored[i][1]), i < 2 ? 3 : 1) << "records in block " << i;
  }
  EXPECT_EQ(stored[0].mid(4, 5), "ALPHA");
  EXPECT_EQ(stored[2].mid(4, 4), "GOLF");
}

TEST_F(ProgramSendEnds, AnEmptyTableSendsNothingAndSucceeds) {
  prg->Fill({});
  EXPECT_EQ(Run([&] { module->SendPrg(*prg); }), MpmSuccessfull);
  EXPECT_TRUE(Wire().isEmpty());
  EXPECT_EQ(Lines(), QStringList({T + "No Data for: Test Table", "E"}));
  EXPECT_TRUE(prg->LastSnt().IsZero()) << "nothing was sent: Last Sent stays as it was";
}

TEST_F(ProgramSendEnds, ABlockUnacknowledgedFiveTimesFailsTheSend) {
  NeverAnswered("crs.prgSendBlockMs");
  sim.AddFault(SimFault::Parse(QStringLiteral("silence:cmd=F0,frame=2,times=forever")));
  EXPECT_EQ(Run([&] { module->SendPrg(*prg); }), MpmFailed);
  EXPECT_EQ(Wire(), QStringList({kF0, "< ACK", "> BLK 2", "> BLK 2", "> BLK 2", "> BLK 2", "> BLK 2"}));
  EXPECT_EQ(Lines().last(), "ATTTTTF");
  EXPECT_TRUE(prg->LastSnt().IsZero()) << "the register did not take it";
}

TEST_F(ProgramSendEnds, ASilentRegisterGetsTheCommandFiveTimes) {
  NeverAnswered("crs.prgSendCmdMs");
  sim.AddFault(SimFault::Parse(QStringLiteral("silence:forever")));
  EXPECT_EQ(Run([&] { module->SendPrg(*prg); }), MpmFailed);
  EXPECT_EQ(Wire(), QStringList(5, kF0));
  EXPECT_EQ(Lines().last(), "TTTTTF");
}

TEST_F(ProgramSendEnds, ADataFrameFromTheRegisterDuringTheSendFailsIt) {
  sim.AddFault(SimFault::Parse(QStringLiteral("silence:cmd=F0,frame=2")));
  const tMpMessage end = Run([&] {
    module->SendPrg(*prg);
    ASSERT_TRUE(WaitFor([&] { return Wire().size() >= 3; }));
    pty.Write(SimFraming::DataFrame(TestSupport::Hex("00 01 60")));
  });
  EXPECT_EQ(end, MpmFailed);
  EXPECT_EQ(Wire(), QStringList({kF0, "< ACK", "> BLK 2"}));
  EXPECT_EQ(Lines().last(), "AFF");
}

// A send listens for the register's acknowledgements, NAKs and frames only: a DLE EOT in
// place of an acknowledgement goes unheard, and the block is sent again until the send
// gives up.
TEST_F(ProgramSendEnds, AnEotInPlaceOfAnAcknowledgementIsNotTakenForOne) {
  NeverAnswered("crs.prgSendBlockMs");
  sim.AddFault(SimFault::Parse(QStringLiteral("eot:cmd=F0,frame=2")));
  EXPECT_EQ(Run([&] { module->SendPrg(*prg); }), MpmFailed);
  EXPECT_EQ(Wire(), QStringList({kF0, "< ACK", "> BLK 2", "< EOT"}) + QStringList(4, "> BLK 2"));
  EXPECT_EQ(Lines().last(), "ATTTTTF");
}

// The block numbers on the line are one byte: a table of more blocks than they can number
// is refused while its block file is written, before anything goes out.
TEST_F(ProgramSendEnds, ATableOfMoreBlocksThanTheNumbersCoverIsRefusedBeforeTheCommand) {
  QStringList texts;
  for (int i = 0; i < 257 * 3; ++i) texts << QStringLiteral("T%1").arg(i);
  prg->Fill(texts);
  EXPECT_EQ(Run([&] { module->SendPrg(*prg); }), MpmFailed);
  EXPECT_TRUE(Wire().isEmpty());
  ASSERT_EQ(Lines().size(), 2);
  EXPECT_TRUE(Lines()[0].startsWith(T + "Test Table: Got Exception Range check error Converting Data for record: "))
      << Lines()[0].toStdString();
  EXPECT_EQ(Lines()[1], "F");
}

// A send refused before anything went out would be refused again, and says so (the session
// then tries it no more); a send that failed on the line, and the next one that went well,
// are no refusals.
TEST_F(ProgramSendEnds, OnlyASendRefusedBeforeAnythingWentOutIsARefusal) {
  sim.AddFault(SimFault::Parse(QStringLiteral("silence:forever")));
  EXPECT_EQ(Run([&] { module->SendPrg(*prg); }), MpmFailed);
  EXPECT_FALSE(module->Refused()) << "the register did not answer";
  QStringList texts;
  for (int i = 0; i < 257 * 3; ++i) texts << QStringLiteral("T%1").arg(i);
  prg->Fill(texts);
  EXPECT_EQ(Run([&] { module->SendPrg(*prg); }), MpmFailed);
  EXPECT_TRUE(module->Refused());
  prg->Fill({});
  EXPECT_EQ(Run([&] { module->SendPrg(*prg); }), MpmSuccessfull); // nothing to send
  EXPECT_FALSE(module->Refused());
}

// The line goes while the register keeps a block waiting for its acknowledgement: the send
// ends failed at once, not after the block's waits, with no line of its own (the session
// says why), and a send started afterwards ends the same way.
TEST_F(ProgramSendEnds, ALostLineEndsTheSendAtOnce) {
  SetMs("crs.prgSendBlockMs", 60000); // a wait for the acknowledgement would outlast the test
  constexpr int kAtOnceMs = 30000;      // long for any machine, half the block's wait
  sim.AddFault(SimFault::Parse(QStringLiteral("silence:cmd=F0,frame=2,times=forever")));
  const tMpMessage end = Run(
      [&] {
        module->SendPrg(*prg);
        ASSERT_TRUE(WaitFor([&] { return Wire().size() >= 3; }));
        module->LineLost();
      },
      kAtOnceMs);
  EXPECT_EQ(end, MpmFailed);
  EXPECT_EQ(Wire(), QStringList({kF0, "< ACK", "> BLK 2"}));
  EXPECT_EQ(Lines(), QStringList({T + "Sending Program Test Table", "AF"}));
  EXPECT_FALSE(module->Refused()) << "the line's fault";
  EXPECT_EQ(Run([&] { module->SendPrg(*prg); }, kAtOnceMs), MpmFailed);
  EXPECT_EQ(Wire().size(), 3) << "nothing more goes out";
}

namespace {
// A table whose block file keeps its count but loses its blocks, as a file cut short would.
class tShortFilePrg final : public tProtoPrg {
public:
  using tProtoPrg::tProtoPrg;
  void WriteBlockFile(QFile& file, bool isNew) override {
    tProtoPrg::WriteBlockFile(file, isNew);
    file.flush();
    file.resize(4); // the block count alone
  }
};
} // namespace

TEST_F(ProgramSendEnds, ABlockFileShorterThanItsCountEndsTheSendAtItsFirstBlock) {
  auto shortPrg = tEcrFnct::New<tShortFilePrg>(&Driver());
  shortPrg->Fill(kTexts);
  EXPECT_EQ(Run([&] { module->SendPrg(*shortPrg); }), MpmFailed);
  EXPECT_EQ(Wire(), QStringList({kF0, "< ACK"}));
  EXPECT_EQ(Lines().last(), "AUnexpected EOFF");
}

// A full PLU block goes out at 1200 baud: forty PLUs "ITEM", codes 1 to 40, of which code
// 10 (00 00 10) holds a DLE, so the frame is 2 + 2,000 body bytes, one doubled DLE, DLE
// STX, DLE ETX and the CRC: 2,009 characters, 16,741.7 ms on the line, 2,092.7 ms at the
// register's own 9600 baud. The register's wait for its acknowledgement is cut to 2,200 ms,
// just above that: the wait runs from the write, so it takes the 14,648.96 ms the block
// takes beyond its time at 9600 baud as well, 2,200 + 14,649 ms, longer than the block is
// on the line. A wait of the register's alone runs out while the block is still going, the
// block goes again and again, and the send fails ("ATTTTTF").
TEST_F(ProgramSendEnds, APluBlockIsNotSentAgainWhileItIsStillOnA1200BaudLine) {
  PaceAt(1200);
  SetMs("crs.prgSendBlockMs", 2200);
  tEcrPrg* plu = machine.Ecr()->FindPrgByClass(QStringLiteral("tEcrPrgCrs3000PLU"));
  ASSERT_NE(plu, nullptr);
  TTable& table = plu->OpenTable();
  for (int n = 1; n <= 40; ++n) {
    table.Append();
    table.FieldByName(QStringLiteral("Memory Number")).SetAsInteger(n);
    table.FieldByName(QStringLiteral("PluCode")).SetAsInteger(n);
    table.FieldByName(QStringLiteral("Descriptor")).SetAsString(QStringLiteral("ITEM"));
    table.Post();
  }
  plu->CloseTable();
  // Five of the register's waits and more: the block has not left the line by then.
  EXPECT_EQ(Run([&] { module->SendPrg(*plu); }, 1500), MpmInitial) << Lines().join('\n').toStdString();
  EXPECT_EQ(Lines(), QStringList({T + "Sending Program PLU", "A"}));
  EXPECT_EQ(module->TmrBlock->interval(), 2200 + 14649);
  EXPECT_TRUE(module->TmrBlock->isActive());
  module->StopComm();
}

// A short PLU table goes to the register and comes back over a 1200 baud line, each wait
// for a block or an acknowledgement the register's own (cut down for a register that
// answers at once) and the time its blocks take beyond their time at 9600 baud.
TEST_F(ProgramSendEnds, AShortPluTableGoesAndComesBackOnA1200BaudLine) {
  PaceAt(1200);
  tEcrPrg* plu = machine.Ecr()->FindPrgByClass(QStringLiteral("tEcrPrgCrs3000PLU"));
  ASSERT_NE(plu, nullptr);
  const auto rows = [plu] {
    QStringList texts;
    TTable& table = plu->OpenTable();
    for (table.First(); !table.Eof(); table.Next())
      texts << table.FieldByName(QStringLiteral("PluCode")).AsString() + " " +
                  table.FieldByName(QStringLiteral("Descriptor")).AsString().trimmed();
    plu->CloseTable();
    return texts;
  };
  TTable& table = plu->OpenTable();
  for (int n = 1; n <= 3; ++n) {
    table.Append();
    table.FieldByName(QStringLiteral("Memory Number")).SetAsInteger(n);
    table.FieldByName(QStringLiteral("PluCode")).SetAsInteger(100 + n);
    table.FieldByName(QStringLiteral("Descriptor")).SetAsString(QStringLiteral("ITEM%1").arg(n));
    table.Post();
  }
  plu->CloseTable();
  const QStringList sent = rows();
  ASSERT_EQ(sent, QStringList({"101 ITEM1", "102 ITEM2", "103 ITEM3"}));
  ASSERT_EQ(Run([&] { module->SendPrg(*plu); }, 60000), MpmSuccessfull) << Lines().join('\n').toStdString();
  EXPECT_EQ(Wire(), QStringList({"> CMD F0 0B 0001 0124", "< ACK", "> BLK 0", "< ACK", "> EOT", "> CMD A0 00 0001 0124",
                                 "< STAT 00"}));
  sim.ClearTranscript();
  plu->OpenTable().EmptyTable();
  plu->CloseTable();
  ASSERT_EQ(Run([&] { module->ReceivePrg(*plu); }, 60000), MpmSuccessfull) << Lines().join('\n').toStdString();
  EXPECT_EQ(Wire(), QStringList({"> CMD E0 0B 0001 0124", "< BLK 0", "> ACK", "< EOT"}));
  EXPECT_EQ(rows(), sent);
}
