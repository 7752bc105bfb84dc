// Reading reports: each family's command sequence (consolidation, status loop, read,
// clear, sub-reports), block numbering, the register's errors, and what is saved.
#include "ProtoBlocks.h"
#include "ProtoFixture.h"
#include "WireTokens.h"
#include "ProtoStandIns.h"

#include "comm/actions/tActnRpt.h"
#include "comm/crs/TCommWorkFile.h"
#include "comm/link/TSclDataPacket.h"
#include "crs3000/tEcrRptCrs3000PLU.h"
#include "crs-sim/SimFault.h"
#include "model/PendingClears.h"
#include "model/ScopedFullDisk.h"
#include "model/tEcrRpt.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TSession.h"
#include "store/containers/TArray.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QtEndian>
#include <atomic>
#include <map>
#include <memory>
#include <unistd.h>

using namespace ProtoStandIns;

namespace {
using WireTokens::Hex;
QString Byte(int b) { return Hex(QByteArray(1, char(b))); }

// Registers first..last as the commands carry them.
QString Range(int first, int last) { return QStringLiteral("%1%2").arg(first, 2, 10, QLatin1Char('0')).arg(last, 2, 10, QLatin1Char('0')); }
const QString R124 = Range(1, 24);
const QString R312 = Range(3, 12);

QString Cmd(int command, const QByteArray& data, const QString& range) {
  return QStringLiteral("> CMD %1 0001 %2").arg(Hex(char(command) + data), range);
}

QStringList Cnsldt(int command, int position, int option, const QString& range) {
  QByteArray data(15, '\0');
  data[position - 1] = char(option);
  return {Cmd(command, data, range), "< EOT"};
}

QStringList Status(const QList<int>& nibbles, const QString& range) {
  QStringList wire;
  for (int nibble : nibbles) wire << Cmd(0xA0, QByteArray(1, '\0'), range) << "< STAT " + Byte(nibble << 4);
  return wire;
}

QStringList Read(int code, int blocks, const QString& range) {
  QStringList wire{Cmd(0xD0, QByteArray(1, char(code)), range)};
  for (int n = blocks - 1; n >= 0; --n) wire << QStringLiteral("< BLK %1").arg(n) << "> ACK";
  return wire << "< EOT";
}

QStringList Repeated(int times, const QStringList& part) {
  QStringList all;
  for (int i = 0; i < times; ++i) all += part;
  return all;
}

QStringList Clear(int code, const QString& range) { return {Cmd(0xB0, QByteArray(1, char(code)), range), "< ACK"}; }

using ProtoBlocks::Blocks;
using ProtoBlocks::Count;

// The blocks a register's own decoder reads: a poll header of its 36 bytes, then blocks of
// one record each.
QList<QByteArray> DecodedBlocks(int count, const QByteArray& record) {
  QList<QByteArray> blocks = Blocks(count);
  if (!blocks.isEmpty()) blocks[0] = blocks[0].left(2) + QByteArray(36, 'a');
  for (int i = 1; i < count; ++i) blocks[i] = blocks[i].left(2) + record;
  return blocks;
}

// The clock punches are decoded by the register's own decoder: 6-byte punch slots.
QList<QByteArray> PunchBlocks(int count, const QByteArray& slot = QByteArray::fromHex("223006150001")) {
  return DecodedBlocks(count, slot);
}

// The sub-reports of Time Period are decoded by the register's own decoders too: records
// of 231 bytes a period by group, 9 for the other kinds, all zero.
QList<QByteArray> BlocksFor(int code, int count) {
  if (code == 80) return PunchBlocks(count);
  const int record = code == 36 ? 231 : code >= 56 && code <= 59 ? 9 : 0;
  return record ? DecodedBlocks(count, QByteArray(record, '\0')) : Blocks(count);
}

// The progress lines of each part of a read: a timed line, then the letters that go on it
// or on the blank line after it.
const QString kT = QStringLiteral("10:30:00 AM ");
QStringList StatusLines(const QString& letters) { return {kT + "Status Check", letters}; }
QStringList CnsldtLines(const QString& name, const QString& statusLetters, const QString& letters = {}) {
  return QStringList{kT + "Consolidating " + name + letters} + StatusLines(statusLetters);
}
QStringList ReadLines(const QString& name, const QString& letters) { return {kT + "Reading Report " + name, letters}; }
QStringList ClearLines(const QString& statusLetters) { return QStringList{kT + "Clear Flag "} + StatusLines(statusLetters); }
const QStringList kSaveLines{kT + "Saving Report to Database ", kT + "Save Completed"};
// The line of a read whose blocks did not all come ("Block 1 was"), and the end of the failure.
QStringList Missing(const char* blocks) {
  return {kT + QLatin1String(blocks) + QStringLiteral(" not received: nothing is stored"), QStringLiteral("F")};
}
// The line of a clear the register did not take, after a read that kept the poll 1.
QStringList NotCleared(const char* what, const char* report, const char* nextRead) {
  return {kT + QStringLiteral("The register %1 the report %2: the polls kept (Poll Id 1) hold its totals, and its next "
                              "read %3 hold them again")
                   .arg(QLatin1String(what), QLatin1String(report), QLatin1String(nextRead))};
}

enum class Kind { Financial, TimePeriod, TimeKeeping, Journal, Inventory, Other };

struct ReportCase {
  const char* name;
  Kind kind;
  QList<int> params; // 1, 2, 3, 4, 5, 6
  std::map<int, int> blocks; // report code -> blocks the register holds
  QStringList faults;
  QList<int> statuses;
  QStringList wire;
  QStringList lines;
  tMpMessage end;
  int polls; // AllPolls rows afterwards
  const char* neverAnswered = nullptr; // the interval of the wait for what never comes
};

void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }

const QList<int> kRead124{0, 0, 1, 24, 0, 0};
const QList<int> kReset124{0, 0, 1, 24, 1, 0};
const QString kD0 = Cmd(0xD0, "\x60", R124);

const ReportCase kCases[] = {
    // The families, each with its own command sequence.
    {"FinancialConsolidatesReadsAndClears", Kind::Financial, {1, 1, 1, 24, 0, 0}, {{33, 3}}, {}, {},
     Cnsldt(0xC1, 1, 7, R124) + Status({2}, R124) + Read(33, 3, R124) + Clear(33, R124) + Status({6}, R124),
     CnsldtLines("Financial", "ps") + ReadLines("Financial", "IP[1] P[0] E") + kSaveLines + ClearLines("cs"),
     MpmSuccessfull, 1},
    {"FinancialInResetModeOverRegisters3To12", Kind::Financial, {0, 0, 3, 12, 1, 0}, {{33, 1}}, {}, {},
     Cnsldt(0xC0, 1, 1, R312) + Status({2}, R312) + Read(33, 1, R312) + Clear(33, R312) + Status({6}, R312),
     CnsldtLines("Financial", "ps") + ReadLines("Financial", "IE") + kSaveLines + ClearLines("cs"), MpmSuccessfull, 1},
    {"AnUnlistedCodeIsConsolidatedWithoutAnOptionByte", Kind::Other, kRead124, {{70, 1}}, {}, {},
     Cnsldt(0xC1, 1, 0, R124) + Status({2}, R124) + Read(70, 1, R124) + Clear(70, R124) + Status({6}, R124),
     CnsldtLines("Other", "ps") + ReadLines("Other", "IE") + kSaveLines + ClearLines("cs"), MpmSuccessfull, 1},
    {"JournalInReadModeIsOnlyRead", Kind::Journal, kRead124, {{96, 2}}, {}, {}, Read(96, 2, R124),
     ReadLines("Journal", "IP[0] E") + kSaveLines, MpmSuccessfull, 1},
    {"JournalInResetModeIsClearedToo", Kind::Journal, kReset124, {{96, 2}}, {}, {},
     Read(96, 2, R124) + Clear(96, R124) + Status({6}, R124),
     ReadLines("Journal", "IP[0] E") + kSaveLines + ClearLines("cs"), MpmSuccessfull, 1},
    {"InventoryInReadModeIsOnlyRead", Kind::Inventory, kRead124, {{47, 1}}, {}, {}, Read(47, 1, R124),
     ReadLines("Inventory", "IE") + kSaveLines, MpmSuccessfull, 1},
    {"TimePeriodReadsItsSubReportsThenClears", Kind::TimePeriod, {0, 0, 3, 12, 0, 5}, {{35, 2}, {36, 1}, {57, 2}}, {}, {},
     Cnsldt(0xC1, 2, 1, R312) + Status({2}, R312) + Read(35, 2, R312) + Read(36, 1, R312) + Read(57, 2, R312) +
         Clear(35, R312) + Status({6}, R312),
     CnsldtLines("TimePeriod", "ps") + ReadLines("TimePeriod", "IP[0] E") + kSaveLines +
         ReadLines("Time Period Group", "IE") + kSaveLines + ReadLines("Time Period Take Out", "IP[0] E") + kSaveLines +
         ClearLines("cs"),
     MpmSuccessfull, 3},
    {"ASubReportWithoutDataReturnsToItsParent", Kind::TimePeriod, {0, 0, 1, 24, 0, 3}, {{35, 1}, {56, 1}}, {}, {},
     Cnsldt(0xC1, 2, 1, R124) + Status({2}, R124) + Read(35, 1, R124) + Read(36, 0, R124) + Read(56, 1, R124) +
         Clear(35, R124) + Status({6}, R124),
     CnsldtLines("TimePeriod", "ps") + ReadLines("TimePeriod", "IE") + kSaveLines +
         ReadLines("Time Period Group", " No Data") + ReadLines("Time Period Eat In", "IE") + kSaveLines + ClearLines("cs"),
     MpmSuccessfull, 2},
    {"TimeKeepingWithoutPunchesOrResetIsOneRead", Kind::TimeKeeping, kRead124, {{81, 2}}, {}, {}, Read(81, 2, R124),
     ReadLines("TimeKeeping", "IP[0] E") + kSaveLines, MpmSuccessfull, 1},
    {"TimeKeepingWithPunchesInResetMode", Kind::TimeKeeping, {0, 0, 1, 24, 1, 1}, {{81, 1}, {80, 2}}, {}, {},
     Read(81, 1, R124) + Read(80, 2, R124) + Clear(81, R124) + Status({6}, R124),
     ReadLines("TimeKeeping", "IE") + kSaveLines + ReadLines("Clock Punches", "IP[0] E") + kSaveLines +
         ClearLines("cs"),
     MpmSuccessfull, 2},
    {"PunchesWithoutDataStillLetTimeKeepingClear", Kind::TimeKeeping, {0, 0, 1, 24, 1, 1}, {{81, 1}}, {}, {},
     Read(81, 1, R124) + Read(80, 0, R124) + Clear(81, R124) + Status({6}, R124),
     ReadLines("TimeKeeping", "IE") + kSaveLines + ReadLines("Clock Punches", " No Data") + ClearLines("cs"),
     MpmSuccessfull, 1},
    {"ARegisterWithoutDataSavesNothing", Kind::Journal, kRead124, {}, {}, {}, Read(96, 0, R124),
     ReadLines("Journal", " No Data"), MpmSuccessfull, 0},
    // Block numbers.
    {"ARepeatedBlockIsAcknowledgedAndDropped", Kind::Journal, kRead124, {{96, 3}}, {"lostack:cmd=D0,frame=2"}, {},
     {kD0, "< BLK 2", "> ACK", "< BLK 1", "> ACK", "< BLK 1", "> ACK", "< BLK 0", "> ACK", "< EOT"},
     ReadLines("Journal", "IP[1] P[1] DP[0] E") + kSaveLines, MpmSuccessfull, 1},
    {"ASkippedBlockFailsTheRead", Kind::Journal, kRead124, {{96, 3}}, {"skip:cmd=D0,frame=2"}, {},
     {kD0, "< BLK 2", "> ACK", "< BLK 0"}, ReadLines("Journal", "IP[0] M") + Missing("Block 1 was"), MpmFailed, 0},
    // A register that never hears our acknowledgement sends the block again and again. Each
    // repeat is a retry of the block that should follow it: four are acknowledged, the fifth
    // fails the read, which saves nothing and leaves the flag set (no clear).
    {"ABlockRepeatedWithoutEndFailsTheRead", Kind::Journal, kReset124, {{96, 3}}, {"lostack:cmd=D0,forever"}, {},
     QStringList{kD0, "< BLK 2", "> ACK"} + Repeated(4, {"< BLK 2", "> ACK"}) + QStringList{"< BLK 2"},
     ReadLines("Journal", "I" + QString("P[2] D").repeated(5) + "F"), MpmFailed, 0},
    {"EachBlockHasItsOwnRetriesForRepeats", Kind::Journal, kReset124, {{96, 3}},
     {"lostack:cmd=D0,frame=1,times=4", "lostack:cmd=D0,frame=2,times=forever"}, {},
     QStringList{kD0, "< BLK 2", "> ACK"} + Repeated(4, {"< BLK 2", "> ACK"}) + QStringList{"< BLK 1", "> ACK"} +
         Repeated(4, {"< BLK 1", "> ACK"}) + QStringList{"< BLK 1"},
     ReadLines("Journal", "I" + QString("P[2] D").repeated(4) + "P[1] " + QString("P[1] D").repeated(5) + "F"), MpmFailed,
     0},
    // A report that ends before its block 0 is not complete: nothing of it is saved, and
    // the register keeps it (no clear) for the next try.
    {"AnEotBeforeBlockZeroFailsTheRead", Kind::Journal, kReset124, {{96, 4}}, {"eot:cmd=D0,frame=3"}, {},
     {kD0, "< BLK 3", "> ACK", "< BLK 2", "> ACK", "< EOT"},
     ReadLines("Journal", "IP[2] M") + Missing("Blocks 1 and 0 were"), MpmFailed, 0},
    {"AnEotAfterTheFirstBlockFailsAConsolidatedRead", Kind::Financial, {0, 0, 1, 24, 1, 0}, {{33, 3}},
     {"eot:cmd=D0,frame=2"}, {},
     Cnsldt(0xC0, 1, 1, R124) + Status({2}, R124) + QStringList{Cmd(0xD0, "\x21", R124), "< BLK 2", "> ACK", "< EOT"},
     CnsldtLines("Financial", "ps") + ReadLines("Financial", "IM") + Missing("Blocks 1 and 0 were"), MpmFailed, 0},
    {"ASubReportThatEndsEarlyFailsTheWholePoll", Kind::TimePeriod, {0, 0, 1, 24, 0, 1}, {{35, 1}, {36, 3}},
     {"eot:cmd=D0,n=2,frame=3"}, {},
     Cnsldt(0xC1, 2, 1, R124) + Status({2}, R124) + Read(35, 1, R124) +
         QStringList{Cmd(0xD0, "\x24", R124), "< BLK 2", "> ACK", "< BLK 1", "> ACK", "< EOT"},
     CnsldtLines("TimePeriod", "ps") + ReadLines("TimePeriod", "IE") + kSaveLines +
         ReadLines("Time Period Group", "IP[1] M") + Missing("Block 0 was"),
     MpmFailed, 0},
    // Frames that go wrong on the line.
    {"ABadBlockIsNakedAndComesAgain", Kind::Journal, kRead124, {{96, 2}}, {"badcrc:cmd=D0,frame=2"}, {},
     {kD0, "< BLK 1", "> ACK", "< BAD BLK 0", "> NAK", "< BLK 0", "> ACK", "< EOT"},
     ReadLines("Journal", "ICP[0] E") + kSaveLines, MpmSuccessfull, 1},
    {"ABadFirstBlockIsNakedAndComesAgain", Kind::Journal, kRead124, {{96, 2}}, {"badcrc:cmd=D0,frame=1"}, {},
     {kD0, "< BAD BLK 1", "> NAK", "< BLK 1", "> ACK", "< BLK 0", "> ACK", "< EOT"},
     ReadLines("Journal", "CIP[0] E") + kSaveLines, MpmSuccessfull, 1},
    {"ABlockThatDoesNotComeIsAskedForAgain", Kind::Journal, kRead124, {{96, 2}}, {"silence:cmd=D0,frame=2"}, {},
     {kD0, "< BLK 1", "> ACK", "> NAK", "< BLK 1", "> ACK", "< BLK 0", "> ACK", "< EOT"},
     ReadLines("Journal", "ITP[1] DP[0] E") + kSaveLines, MpmSuccessfull, 1},
    {"ANakForOurAcknowledgementGetsItAgain", Kind::Journal, kRead124, {{96, 2}}, {"nak:cmd=D0,frame=2"}, {},
     {kD0, "< BLK 1", "> ACK", "< NAK", "> ACK", "< BLK 0", "> ACK", "< EOT"},
     ReadLines("Journal", "IP[0] E") + kSaveLines, MpmSuccessfull, 1},
    // Each wait for a block has its bound, whatever the register answers in its place.
    {"ARegisterThatNaksEveryAcknowledgementFailsTheRead", Kind::Journal, kRead124, {{96, 3}},
     {"nak:cmd=D0,frame=2,times=forever"}, {},
     QStringList{kD0, "< BLK 2", "> ACK"} + Repeated(4, {"< NAK", "> ACK"}) + QStringList{"< NAK"},
     ReadLines("Journal", "IF"), MpmFailed, 0},
    // The register answers our ACK with its own and falls silent: our ACK goes again, then
    // the waits run out and NAKs ask for the block, which the register answers with its ACK.
    {"AnAckInPlaceOfABlockIsAnsweredAndTheWaitRunsOut", Kind::Financial, kRead124, {{33, 3}},
     {"ack:cmd=D0,frame=2"}, {},
     Cnsldt(0xC1, 1, 1, R124) + Status({2}, R124) + QStringList{Cmd(0xD0, "\x21", R124), "< BLK 2", "> ACK"} +
         Repeated(2, {"< ACK", "> ACK", "> NAK"}) + QStringList{"< ACK"},
     CnsldtLines("Financial", "ps") + ReadLines("Financial", "ITTF"), MpmFailed, 0},
    {"ANakedReadCommandGoesAgain", Kind::Journal, kRead124, {{96, 1}}, {"nak:cmd=D0"}, {},
     {kD0, "< NAK", kD0, "< BLK 0", "> ACK", "< EOT"}, ReadLines("Journal", "NIE") + kSaveLines, MpmSuccessfull, 1},
    {"ASilentRegisterGetsTheReadFiveTimes", Kind::Journal, kRead124, {{96, 1}}, {"silence:cmd=D0,times=forever"}, {},
     QStringList(5, kD0), ReadLines("Journal", "TTTTTF"), MpmFailed, 0, "crs.readRptMs"},
    {"AnAckAnsweringTheReadCommandLetsItsWaitRunOut", Kind::Financial, kRead124, {{33, 1}}, {"ack:cmd=D0"}, {},
     Cnsldt(0xC1, 1, 1, R124) + Status({2}, R124) + QStringList{Cmd(0xD0, "\x21", R124), "< ACK"} + Read(33, 1, R124) +
         Clear(33, R124) + Status({6}, R124),
     CnsldtLines("Financial", "ps") + ReadLines("Financial", "TIE") + kSaveLines + ClearLines("cs"), MpmSuccessfull, 1},
    {"AnErrorBlockFailsTheRead", Kind::Journal, kRead124, {{96, 2}}, {"error:cmd=D0,code=7"}, {},
     {kD0, "< ERR 7"}, ReadLines("Journal", "[7] F"), MpmFailed, 0},
    // The consolidation, the status loop and the clear.
    {"TheConsolidationWaitsForPrePollDone", Kind::Financial, kRead124, {{33, 1}}, {}, {1, 1, 1, 2},
     Cnsldt(0xC1, 1, 1, R124) + Status({1, 1, 1, 2}, R124) + Read(33, 1, R124) + Clear(33, R124) + Status({6}, R124),
     CnsldtLines("Financial", "pbpbpbps") + ReadLines("Financial", "IE") + kSaveLines + ClearLines("cs"),
     MpmSuccessfull, 1},
    {"TheConsolidationTakesClearDoneAndWaitsOnOtherStatuses", Kind::Financial, kRead124, {{33, 1}}, {}, {5, 8, 4, 6},
     Cnsldt(0xC1, 1, 1, R124) + Status({5, 8, 4, 6}, R124) + Read(33, 1, R124) + Clear(33, R124) + Status({6}, R124),
     CnsldtLines("Financial", "cbWW(40)cs") + ReadLines("Financial", "IE") + kSaveLines + ClearLines("cs"),
     MpmSuccessfull, 1},
    {"APrePollErrorFailsBeforeTheRead", Kind::Financial, kRead124, {{33, 1}}, {}, {3},
     Cnsldt(0xC1, 1, 1, R124) + Status({3}, R124), CnsldtLines("Financial", "peF"), MpmFailed, 0},
    {"ASilentConsolidationFailsAfterFiveSends", Kind::Financial, kRead124, {{33, 1}}, {"silence:cmd=C1,times=forever"}, {},
     QStringList(5, Cmd(0xC1, QByteArray("\x01", 1) + QByteArray(14, '\0'), R124)),
     {kT + "Consolidating FinancialTTTTTF"}, MpmFailed, 0, "crs.cnsldtMs"},
    {"AnAckAnsweringTheConsolidationEndsItLikeEot", Kind::Financial, kRead124, {{33, 1}}, {"ack:cmd=C1"}, {2},
     QStringList{Cnsldt(0xC1, 1, 1, R124).first(), "< ACK"} + Status({2}, R124) + Read(33, 1, R124) + Clear(33, R124) +
         Status({6}, R124),
     CnsldtLines("Financial", "ps") + ReadLines("Financial", "IE") + kSaveLines + ClearLines("cs"), MpmSuccessfull, 1},
    {"AnErrorBlockAnsweringTheConsolidationFails", Kind::Financial, kRead124, {{33, 1}}, {"error:cmd=C1,code=3"}, {},
     {Cnsldt(0xC1, 1, 1, R124).first(), "< ERR 3"}, {kT + "Consolidating Financial[3] F"}, MpmFailed, 0},
    {"ABadStatusAnswerIsNakedAndComesAgain", Kind::Financial, kRead124, {{33, 1}}, {"badcrc:cmd=A0,n=1"}, {},
     Cnsldt(0xC1, 1, 1, R124) + QStringList{Cmd(0xA0, QByteArray(1, '\0'), R124), "< BAD STAT 20", "> NAK", "< STAT 20"} +
         Read(33, 1, R124) + Clear(33, R124) + Status({6}, R124),
     CnsldtLines("Financial", "Cps") + ReadLines("Financial", "IE") + kSaveLines + ClearLines("cs"), MpmSuccessfull, 1},
    // A clear the register does not take leaves the read successful, with a line that says
    // the register still holds the report's totals, as the poll kept does.
    {"AFailedClearKeepsThePoll", Kind::Financial, kRead124, {{33, 1}}, {}, {2, 7},
     Cnsldt(0xC1, 1, 1, R124) + Status({2}, R124) + Read(33, 1, R124) + Clear(33, R124) + Status({7}, R124),
     CnsldtLines("Financial", "ps") + ReadLines("Financial", "IE") + kSaveLines + ClearLines("ce") +
         NotCleared("did not clear", "Financial", "will"),
     MpmSuccessfull, 1},
    {"AClearRefusedByAnErrorBlockKeepsThePoll", Kind::Journal, kReset124, {{96, 1}}, {"error:cmd=B0,code=4"}, {},
     Read(96, 1, R124) + QStringList{Cmd(0xB0, "\x60", R124), "< ERR 4"},
     ReadLines("Journal", "IE") + kSaveLines + QStringList{kT + "Clear Flag [4] "} +
         NotCleared("did not clear", "Journal", "will"),
     MpmSuccessfull, 1},
    {"ASilentClearKeepsThePoll", Kind::Journal, kReset124, {{96, 1}}, {"silence:cmd=B0,times=forever"}, {},
     Read(96, 1, R124) + QStringList(5, Cmd(0xB0, "\x60", R124)),
     ReadLines("Journal", "IE") + kSaveLines + QStringList{kT + "Clear Flag TTTTT"} +
         NotCleared("may not have cleared", "Journal", "may"),
     MpmSuccessfull, 1, "crs.clearFlagMs"},
    {"AStatusZeroEndsTheClearOnlyAfterSevenWaits", Kind::Journal, kReset124, {{96, 1}}, {},
     {0, 0, 0, 0, 0, 0, 0, 0}, Read(96, 1, R124) + Clear(96, R124) + Status({0, 0, 0, 0, 0, 0, 0, 0}, R124),
     ReadLines("Journal", "IE") + kSaveLines + ClearLines(QString("pp").repeated(8)), MpmSuccessfull, 1},
    {"PrePollDoneDoesNotEndAClear", Kind::Journal, kReset124, {{96, 1}}, {}, {2, 2, 6},
     Read(96, 1, R124) + Clear(96, R124) + Status({2, 2, 6}, R124),
     ReadLines("Journal", "IE") + kSaveLines + ClearLines("pspscs"), MpmSuccessfull, 1},
};

class ReportRead : public ProtoFixture, public ::testing::WithParamInterface<ReportCase> {
protected:
  std::unique_ptr<tEcrRpt> Make(Kind kind) {
    switch (kind) {
    case Kind::Financial: return NewRpt<FinancialRpt>();
    case Kind::TimePeriod: return NewRpt<TimePeriodRpt>();
    case Kind::TimeKeeping: return NewRpt<TimeKeepingRpt>();
    case Kind::Journal: return NewRpt<JournalRpt>();
    case Kind::Inventory: return NewRpt<InventoryRpt>();
    case Kind::Other: return NewRpt<OtherRpt>();
    }
    return nullptr;
  }

  // The clears recorded as pending (none while no read has recorded one).
  static qint64 PendingClearRecords() {
    const QString table = QString::fromLatin1(PendingClears::kTable);
    return TSession::Default().Database(QString::fromLatin1(EngineConfig::kDataAlias)).TableExists(table) ? Count(table) : 0;
  }

  tMpMessage Poll(tEcrRpt& rpt, const QList<int>& params) {
    for (int i = 0; i < params.size(); ++i) rpt.SetIntParam(i + 1, params[i]);
    return Run([&] { module->PollRpt(rpt); });
  }
};
} // namespace

TEST_P(ReportRead, Scenario) {
  const ReportCase& c = GetParam();
  for (const auto& [code, count] : c.blocks) sim.SetReport(code, BlocksFor(code, count));
  for (const QString& fault : c.faults) sim.AddFault(SimFault::Parse(fault));
  if (!c.statuses.isEmpty()) sim.ScriptStatus(c.statuses);
  if (c.neverAnswered) NeverAnswered(c.neverAnswered);
  auto rpt = Make(c.kind);
  EXPECT_EQ(Poll(*rpt, c.params), c.end);
  EXPECT_EQ(Wire(), c.wire);
  EXPECT_EQ(Lines(), c.lines);
  EXPECT_EQ(Count(QStringLiteral("AllPolls")), c.polls);
  EXPECT_EQ(PendingClearRecords(), 0) << "a read that has ended leaves no clear pending, taken or not";
  EXPECT_EQ(module->Rpt, rpt.get()) << "the read ends on the report it started with";
}

INSTANTIATE_TEST_SUITE_P(Table, ReportRead, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

namespace {
class ReportReadEnds : public ReportRead {};
} // namespace

TEST_F(ReportReadEnds, TheProgressLinesOfAConsolidatedRead) {
  sim.SetReport(33, Blocks(2));
  auto rpt = NewRpt<FinancialRpt>();
  ASSERT_EQ(Poll(*rpt, {0, 0, 1, 24, 0, 0}), MpmSuccessfull);
  EXPECT_EQ(Lines(), QStringList({T + "Consolidating Financial", T + "Status Check", "ps", T + "Reading Report Financial",
                                  "IP[0] E", T + "Saving Report to Database ", T + "Save Completed", T + "Clear Flag ",
                                  T + "Status Check", "cs"}));
  EXPECT_EQ(Count(QStringLiteral("tProtoFinancial")), 2);
  EXPECT_GT(rpt->PollId, 0);
}

TEST_F(ReportReadEnds, RepeatsAndJumpsInTheProgressLine) {
  sim.SetReport(96, Blocks(4));
  sim.AddFault(SimFault::Parse(QStringLiteral("lostack:cmd=D0,frame=1")));
  sim.AddFault(SimFault::Parse(QStringLiteral("skip:cmd=D0,frame=3")));
  auto rpt = NewRpt<JournalRpt>();
  EXPECT_EQ(Poll(*rpt, kRead124), MpmFailed);
  EXPECT_EQ(Lines(), QStringList({T + "Reading Report Journal", "IP[3] DP[2] P[0] M",
                                  T + "Block 1 was not received: nothing is stored", "F"}));
}

// A PLU block of fifty 39-byte records takes up to 32.6 s on a 1200 baud line, longer
// than the register's own wait for a block and 28.5 s longer than at 9600 baud, the
// register's own speed: the wait is the register's own and those 28.5 s. The register's
// wait is cut here below what even these short blocks take at 1200 baud (367 ms the poll
// header, 717 ms the block of two records), so each block is read only within the time
// its line allows.
TEST_F(ReportReadEnds, APluReportIsReadOnA1200BaudLine) {
  PaceAt(1200);
  SetMs("crs.readRptMs", 300); // below the shortest block's time; the rest is room for a busy machine
  QList<QByteArray> blocks = DecodedBlocks(2, QByteArray(2 * 39, '\0'));
  blocks[1][1] = 2;
  sim.SetReport(38, blocks);
  auto rpt = NewRpt<tEcrRptCrs3000PLU>();
  ASSERT_EQ(Poll(*rpt, {0, 0, 1, 24, 0, 0}), MpmSuccessfull);
  EXPECT_EQ(Wire(),
            Cnsldt(0xC1, 4, 1, R124) + Status({2}, R124) + Read(38, 2, R124) + Clear(38, R124) + Status({6}, R124));
  EXPECT_EQ(Lines(), CnsldtLines("PLU", "ps") + ReadLines("PLU", "IP[0] E") + kSaveLines + ClearLines("cs"));
  EXPECT_EQ(Count(QStringLiteral("AllPolls")), 1);
  EXPECT_EQ(Count(QStringLiteral("tEcrRptCrs3000PLU")), 2);
}

TEST_F(ReportReadEnds, TheStatusWaitsGrowByTheStep) {
  SetMs("crs.statusWaitMs", 40);
  sim.SetReport(33, Blocks(1));
  sim.ScriptStatus({1, 1, 1, 2});
  auto rpt = NewRpt<FinancialRpt>();
  ASSERT_EQ(Poll(*rpt, {0, 0, 1, 24, 0, 0}), MpmSuccessfull);
  QList<qint64> sent;
  for (const SimTranscriptEntry& e : sim.Transcript())
    if (!e.sent && e.body.startsWith('\xA0')) sent.append(e.endUs / 1000);
  ASSERT_GE(sent.size(), 4);
  for (int n = 1; n <= 3; ++n) EXPECT_GE(sent[n] - sent[n - 1], n * 40) << "wait " << n;
  EXPECT_LT(sent[3] - sent[2], 3 * 40 + 10000) << "a wait far beyond its step";
  EXPECT_EQ(Lines()[2], "pbpbpbps");
}

TEST_F(ReportReadEnds, SixtyFiveWaitsFailTheStatusCheck) {
  SetMs("crs.statusWaitMs", 0); // the count matters here, not the growing waits
  sim.SetReport(33, Blocks(1));
  sim.ScriptStatus(QList<int>(70, 1));
  auto rpt = NewRpt<FinancialRpt>();
  EXPECT_EQ(Poll(*rpt, {0, 0, 1, 24, 0, 0}), MpmFailed);
  EXPECT_EQ(Wire().count(Cmd(0xA0, QByteArray(1, '\0'), R124)), 66);
  EXPECT_EQ(Lines()[2], QString("pb").repeated(66) + "F");
}

// The register sends a block again 60 ms after losing our ACK, while the read gives up
// waiting after 30 ms and pauses two seconds before its NAK: the repeat, the last block and
// the EOT all come during that pause (also on a busy machine) and end the read. The paused
// step then has nothing left to do; its NAK would reach the register after the read was over.
TEST_F(ReportReadEnds, AStepPausedBeforeItsNakSendsNothingOnceTheReadHasEnded) {
  SetMs("crs.readRptMs", 30);
  SetMs("crs.nakWaitMs", 2000);
  sim.SetLostAckResendMs(60);
  sim.SetReport(96, Blocks(2));
  sim.AddFault(SimFault::Parse(QStringLiteral("lostack:cmd=D0,frame=1")));
  auto rpt = NewRpt<JournalRpt>();
  EXPECT_EQ(Poll(*rpt, kRead124), MpmSuccessfull);
  WaitFor([] { return false; }, 2100); // the NAK pause is over
  EXPECT_EQ(Wire(), QStringList({kD0, "< BLK 1", "> ACK", "< BLK 1", "> ACK", "< BLK 0", "> ACK", "< EOT"}));
  EXPECT_EQ(receiver.messages.size(), 1);
  EXPECT_EQ(Count(QStringLiteral("AllPolls")), 1);
}

TEST_F(ReportReadEnds, AFailedSaveLeavesNoPoll) {
  sim.SetReport(33, Blocks(2));
  FailingCodes().insert(33);
  auto rpt = NewRpt<FinancialRpt>();
  EXPECT_EQ(Poll(*rpt, {0, 0, 1, 24, 0, 0}), MpmFailed);
  EXPECT_EQ(Lines().mid(Lines().size() - 2), QStringList({T + "Cannot decode Financial", "F"}));
  EXPECT_EQ(Count(QStringLiteral("AllPolls")), 0);
}

namespace {
// The block count at the start of a block file.
qint32 BlockCount(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return -1;
  const QByteArray head = file.read(4);
  return head.size() == 4 ? qFromLittleEndian<qint32>(head.constData()) : -1;
}

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

// A poll that cannot be saved is left on the register: no clear goes out. Its blocks stay
// in a work file of their own, named on the progress lines, which the slot's later
// transfers leave alone, a second one kept in the same second too.
TEST_F(ReportReadEnds, AFailedSaveSendsNoClearAndKeepsItsBlocksApart) {
  const QList<int> reset{0, 0, 1, 24, 1, 0};
  const QString slotFile = QDir(work.path()).filePath(TCommWorkFile::FileName(kSlot));
  const QString keptLine = T + "Work file kept as ";
  auto rpt = NewRpt<FinancialRpt>();
  FailingCodes().insert(33);
  QStringList kept;
  for (int blocks : {2, 3}) {
    sim.ClearTranscript();
    sim.SetReport(33, Blocks(blocks));
    progress.Clear();
    ASSERT_EQ(Poll(*rpt, reset), MpmFailed);
    EXPECT_EQ(Wire(), Cnsldt(0xC0, 1, 1, R124) + Status({2}, R124) + Read(33, blocks, R124));
    const QStringList lines = Lines();
    ASSERT_GE(lines.size(), 4);
    ASSERT_TRUE(lines[lines.size() - 3].startsWith(keptLine)) << lines.join('\n').toStdString();
    kept << lines[lines.size() - 3].mid(keptLine.size());
    EXPECT_EQ(lines.mid(lines.size() - 4), QStringList({T + "Saving Report to Database ", keptLine + kept.last(),
                                                        T + "Cannot decode Financial", "F"}));
    EXPECT_EQ(QFileInfo(kept.last()).absolutePath(), QFileInfo(slotFile).absolutePath());
    EXPECT_EQ(BlockCount(kept.last()), blocks);
  }
  EXPECT_NE(kept[0], kept[1]);
  EXPECT_FALSE(kept.contains(slotFile));
  EXPECT_EQ(BlockCount(kept[0]), 2) << "the second failure keeps its blocks beside the first's";
  const QByteArray first = Contents(kept[0]), second = Contents(kept[1]);

  FailingCodes().clear();
  sim.ClearTranscript();
  EXPECT_EQ(Poll(*rpt, reset), MpmSuccessfull);
  EXPECT_EQ(Wire().mid(Wire().size() - 4), Clear(33, R124) + Status({6}, R124));
  EXPECT_EQ(BlockCount(slotFile), 3);
  EXPECT_EQ(Contents(kept[0]), first);
  EXPECT_EQ(Contents(kept[1]), second);
  EXPECT_EQ(Count(QStringLiteral("AllPolls")), 1);
}

TEST_F(ReportReadEnds, ASubReportThatCannotBeSavedRemovesTheWholeTimePeriodPoll) {
  sim.SetReport(35, Blocks(1));
  sim.SetReport(36, BlocksFor(36, 1));
  sim.SetReport(57, DecodedBlocks(2, QByteArray(5, '\0'))); // no whole record: the take-out poll cannot be saved
  FailingCodes().insert(57);
  auto rpt = NewRpt<TimePeriodRpt>();
  EXPECT_EQ(Poll(*rpt, {0, 0, 1, 24, 0, 5}), MpmFailed);
  EXPECT_EQ(Count(QStringLiteral("AllPolls")), 0);
  EXPECT_FALSE(Wire().contains(Cmd(0xB0, "\x23", R124))) << "a failed read does not clear the flag";
}

TEST_F(ReportReadEnds, ASubReportThatFailsToArriveRemovesTheWholeTimeKeepingPoll) {
  sim.SetReport(81, Blocks(1));
  sim.SetReport(80, PunchBlocks(2));
  for (int n = 2; n <= 6; ++n) sim.AddFault(SimFault::Parse(QStringLiteral("silence:cmd=D0,n=%1").arg(n)));
  auto rpt = NewRpt<TimeKeepingRpt>();
  EXPECT_EQ(Poll(*rpt, {0, 0, 1, 24, 1, 1}), MpmFailed);
  EXPECT_EQ(Wire().count(Cmd(0xD0, "\x50", R124)), 5);
  EXPECT_EQ(Count(QStringLiteral("AllPolls")), 0);
}

// The disk runs full as a sub-report is read, so its table cannot be made: the read says
// that the disk is full, that nothing of the sub-report was stored and that the Time Period
// saved before it is removed. No table is called damaged, the flag stays set, and once
// there is room the same read stores the whole poll.
TEST_F(ReportReadEnds, ADiskThatRunsFullInASubReportFailsTheReadAndDamagesNoTable) {
  sim.SetReport(35, BlocksFor(35, 2));
  sim.SetReport(36, BlocksFor(36, 2));
  std::unique_ptr<ScopedFullDisk> full;
  const auto filling = QObject::connect(&progress, &TProgressLines::LineAdded, &progress, [&](const QString& line) {
    if (line == T + "Reading Report Time Period Group") full = std::make_unique<ScopedFullDisk>();
  });
  auto rpt = NewRpt<TimePeriodRpt>();
  EXPECT_EQ(Poll(*rpt, {0, 0, 1, 24, 1, 1}), MpmFailed);
  QObject::disconnect(filling);
  ASSERT_TRUE(full) << Lines().join('\n').toStdString();
  full.reset();

  const QStringList lines = Lines();
  const QStringList said = lines.filter(T + "The disk is full.");
  ASSERT_EQ(said.size(), 1) << lines.join('\n').toStdString();
  EXPECT_TRUE(said[0].endsWith(QStringLiteral("\nNothing of the Time Period Group poll was stored.\n"
                                              "The polls the read saved before are removed: TimePeriod")))
      << said[0].toStdString();
  EXPECT_EQ(lines.mid(lines.indexOf(said[0])), (QStringList{said[0], "F"})) << "the failure's line says it all";
  EXPECT_TRUE(lines.filter(QStringLiteral("corrupt"), Qt::CaseInsensitive).isEmpty()) << lines.join('\n').toStdString();
  EXPECT_TRUE(prompter.Texts().filter(QStringLiteral("corrupt"), Qt::CaseInsensitive).isEmpty())
      << prompter.Texts().join('\n').toStdString();
  EXPECT_TRUE(Wire().filter(QStringLiteral("CMD B0")).isEmpty()) << "the flag stays set";
  EXPECT_EQ(Count(QStringLiteral("AllPolls")), 0);

  EXPECT_EQ(Poll(*rpt, {0, 0, 1, 24, 1, 1}), MpmSuccessfull) << Lines().join('\n').toStdString();
  EXPECT_EQ(Count(QStringLiteral("AllPolls")), 2);
  EXPECT_GT(Count(QStringLiteral("tEcrRptCrs3000TpGrp")), 0);
}

// A read that fails after Time Period was saved, on a database that refuses the removal of
// stored polls too: the read says that what it saved could not be removed, and the poll
// stays marked as not kept, for the next start to remove.
TEST_F(ReportReadEnds, WhatAFailedReadCannotRemoveIsSaidToGoAtTheNextStart) {
  sim.SetReport(35, BlocksFor(35, 2));
  sim.SetReport(36, BlocksFor(36, 3));
  sim.AddFault(SimFault::Parse(QStringLiteral("eot:cmd=D0,n=2,frame=2")));
  tEcrRpt::OpenAllPolls();
  const QString data = QString::fromLatin1(EngineConfig::kDataAlias);
  TQuery(data).Exec(QStringLiteral("CREATE TEMP TRIGGER no_removal BEFORE DELETE ON \"AllPolls\" "
                                   "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"),
                    {});
  auto rpt = NewRpt<TimePeriodRpt>();
  EXPECT_EQ(Poll(*rpt, {0, 0, 1, 24, 0, 1}), MpmFailed);
  TQuery(data).Exec(QStringLiteral("DROP TRIGGER temp.no_removal"), {});
  const QStringList lines = Lines();
  EXPECT_EQ(lines.filter(QStringLiteral("database or disk is full")).size(), 1) << "the removal's error";
  EXPECT_EQ(lines.last(),
            T + "The polls the read saved could not be removed now and are removed at the next start: TimePeriod");
  EXPECT_EQ(Count(QStringLiteral("AllPolls")), 1);
  EXPECT_EQ(Count(QStringLiteral("UnkeptPolls")), 1);
}

TEST_F(ReportReadEnds, ARangeTheCommandsCannotCarryFailsAtOnce) {
  auto rpt = NewRpt<JournalRpt>();
  EXPECT_EQ(Poll(*rpt, {0, 0, 1, 100, 0, 0}), MpmFailed);
  EXPECT_TRUE(Wire().isEmpty());
  EXPECT_EQ(Lines(), QStringList({T + "Register range 1 to 100 is not one of 0 to 99", "F"}));
}

// Time Keeping saves itself before its punches: a punch table that cannot be saved takes
// the saved Time Keeping poll with it, and the flag stays set for the retry.
TEST_F(ReportReadEnds, PunchesThatCannotBeSavedRemoveTheWholeTimeKeepingPoll) {
  sim.SetReport(81, Blocks(1));
  sim.SetReport(80, PunchBlocks(2, QByteArray::fromHex("FFFF06150001")));
  auto rpt = NewRpt<TimeKeepingRpt>();
  EXPECT_EQ(Poll(*rpt, {0, 0, 1, 24, 1, 1}), MpmFailed);
  EXPECT_EQ(Wire(), Read(81, 1, R124) + Read(80, 2, R124));
  const QStringList lines = Lines();
  ASSERT_GE(lines.size(), 4);
  EXPECT_EQ(lines[lines.size() - 4], T + "Saving Report to Database ");
  EXPECT_TRUE(lines[lines.size() - 3].startsWith(T + "Work file kept as ")) << lines[lines.size() - 3].toStdString();
  EXPECT_EQ(lines.mid(lines.size() - 2),
            QStringList({T + "Invalid argument to time encode\nThe polls the read saved before are removed: TimeKeeping", "F"}));
  EXPECT_EQ(Count(QStringLiteral("AllPolls")), 0);
  EXPECT_EQ(Count(QStringLiteral("tProtoTimeKeeping")), 0);
}

TEST_F(ReportReadEnds, ATimeKeepingPollThatCannotBeSavedReadsNoPunches) {
  sim.SetReport(81, Blocks(1));
  sim.SetReport(80, PunchBlocks(2));
  FailingCodes().insert(81);
  auto rpt = NewRpt<TimeKeepingRpt>();
  EXPECT_EQ(Poll(*rpt, {0, 0, 1, 24, 1, 1}), MpmFailed);
  EXPECT_EQ(Wire(), Read(81, 1, R124));
  EXPECT_EQ(Count(QStringLiteral("AllPolls")), 0);
}

// The driver's own report object is polled, with the action's parameters and options.
TEST_F(ReportReadEnds, AReportFromTheDriversListTakesTheActionsParameters) {
  auto own = NewRpt<JournalRpt>();
  tEcrRpt* driversOwn = own.get();
  Driver().Rpts()->Add(own.release());
  auto action = NewRpt<JournalRpt>(3, 12);
  action->SetIntParam(5, 1);
  action->AppendExport = true; // without AutoExport nothing is written
  action->ExportFile = QStringLiteral("journal.txt");
  sim.SetReport(96, Blocks(1));
  EXPECT_EQ(Run([&] { module->PerformRptActn(*action); }), MpmSuccessfull);
  EXPECT_EQ(module->Rpt, driversOwn);
  EXPECT_EQ(driversOwn->GetIntParam(3), 3);
  EXPECT_EQ(driversOwn->GetIntParam(5), 1);
  EXPECT_TRUE(driversOwn->AppendExport);
  EXPECT_EQ(driversOwn->ExportFile, "journal.txt");
  EXPECT_EQ(Wire(), Read(96, 1, R312) + Clear(96, R312) + Status({6}, R312));
}

// A report-poll action: its report names the driver's report, whose poll carries the
// action's range and the action's own four options.
TEST_F(ReportReadEnds, AReportPollActionPollsTheDriversReportWithTheActionsOptions) {
  auto own = NewRpt<JournalRpt>();
  tEcrRpt* driversOwn = own.get();
  Driver().Rpts()->Add(own.release());
  auto action = tActn::New<tActnRpt>(nullptr, &Driver());
  action->AdoptRpt(NewRpt<JournalRpt>(3, 12));
  action->Rpt()->SetIntParam(5, 1); // the read clears
  action->AppendExport = true; // without AutoExport nothing is written
  action->ExportFile = QStringLiteral("journal.txt");
  sim.SetReport(96, Blocks(1));
  EXPECT_EQ(Run([&] { module->PerformActn(*action); }), MpmSuccessfull);
  EXPECT_EQ(module->Rpt, driversOwn);
  EXPECT_TRUE(driversOwn->AppendExport);
  EXPECT_FALSE(driversOwn->AutoReport);
  EXPECT_EQ(driversOwn->ExportFile, "journal.txt");
  EXPECT_EQ(Wire(), Read(96, 1, R312) + Clear(96, R312) + Status({6}, R312));
}

namespace {
// Frames that stop halfway, and a line that goes away: the register's own end is written
// into directly, beside the simulated register, when its n-th frame has been received.
class ReportReadLine : public ReportRead {
protected:
  void OnReceived(int n, const std::function<void()>& act) {
    sim.SetObserver([n, act, seen = std::make_shared<std::atomic<int>>(0)](const SimTranscriptEntry& e) {
      if (!e.sent && ++*seen == n) act();
    });
  }
  void WriteRaw(const QByteArray& bytes) { ASSERT_EQ(::write(pty.Master(), bytes.constData(), bytes.size()), bytes.size()); }
};
} // namespace

// A block begins and stops: the block packet gives up on its own time-out long before the
// read's, with a line and no event for the step; the read's time-out then sends the
// command again, and the block that follows is read whole.
TEST_F(ReportReadLine, ABlockPacketThatTimesOutLeavesTheReadToItsOwnTimeOut) {
  SetMs("crs.readRptMs", 400);
  module->scpBlk->TimeOut = 1; // one tick of 55 ms
  sim.SetReport(96, Blocks(1));
  sim.AddFault(SimFault::Parse(QStringLiteral("silence:cmd=D0,n=1")));
  OnReceived(1, [this] { WriteRaw(QByteArray("\x10\x02\x00\x01", 4)); });
  auto rpt = NewRpt<JournalRpt>();
  EXPECT_EQ(Poll(*rpt, kRead124), MpmSuccessfull);
  EXPECT_EQ(Wire(), QStringList({kD0, kD0, "< BLK 0", "> ACK", "< EOT"}));
  EXPECT_EQ(Lines(), QStringList({kT + "Reading Report Journal", "", kT + "Timed out waiting for block to finish.TIE"}) +
                         kSaveLines);
  EXPECT_EQ(Count(QStringLiteral("AllPolls")), 1);
}

// A block that stops halfway between blocks is asked for again with a NAK; the bytes that
// came of it are not joined to the block that comes again.
TEST_F(ReportReadLine, AHalfBlockBetweenBlocksIsNakedAndReadWholeTheNextTime) {
  sim.SetReport(96, Blocks(2));
  sim.AddFault(SimFault::Parse(QStringLiteral("silence:cmd=D0,frame=2")));
  OnReceived(2, [this] { WriteRaw(QByteArray("\x10\x02\x00\x01", 4)); });
  auto rpt = NewRpt<JournalRpt>();
  EXPECT_EQ(Poll(*rpt, kRead124), MpmSuccessfull);
  EXPECT_EQ(Wire(), QStringList({kD0, "< BLK 1", "> ACK", "> NAK", "< BLK 1", "> ACK", "< BLK 0", "> ACK", "< EOT"}));
  EXPECT_EQ(Lines(), ReadLines("Journal", "ITP[1] DP[0] E") + kSaveLines);
}

// A send that fails ends the transfer as failed, with the error on the progress lines and
// nothing saved: here the line closes while the step waits before its ACK.
TEST_F(ReportReadLine, AFailingSendEndsTheRead) {
  SetMs("crs.rptAckWaitMs", 5000); // the line closes long before
  sim.SetReport(96, Blocks(2));
  OnReceived(1, [this] {
    QMetaObject::invokeMethod(&port, [this] { QTimer::singleShot(150, &port, [this] { port.SetOpen(false); }); },
                              Qt::QueuedConnection);
  });
  auto rpt = NewRpt<JournalRpt>();
  EXPECT_EQ(Poll(*rpt, kRead124), MpmFailed);
  EXPECT_EQ(Wire(), QStringList({kD0, "< BLK 1"}));
  ASSERT_EQ(Lines().size(), 3);
  EXPECT_TRUE(Lines()[1].startsWith("I")) << Lines()[1].toStdString();
  EXPECT_TRUE(Lines()[2].startsWith(kT) && Lines()[2].contains("not open") && Lines()[2].endsWith("F"))
      << Lines()[2].toStdString();
  EXPECT_EQ(Count(QStringLiteral("AllPolls")), 0);
}

TEST_F(ReportReadLine, ASendOnAClosedLineFailsTheReadAtOnce) {
  port.SetOpen(false);
  sim.SetReport(96, Blocks(1));
  auto rpt = NewRpt<JournalRpt>();
  EXPECT_EQ(Poll(*rpt, kRead124), MpmFailed);
  EXPECT_TRUE(Wire().isEmpty());
  ASSERT_EQ(Lines().size(), 3);
  EXPECT_EQ(Lines()[0], kT + "Reading Report Journal");
  EXPECT_TRUE(Lines()[2].contains("not open") && Lines()[2].endsWith("F")) << Lines()[2].toStdString();
}
