// Reading a report (command 0xD0): consolidation and status check first for the codes that
// need them, then the blocks, each acknowledged, into the work file.
#include "comm/crs/TdmCommCrs.h"

#include "comm/crs/CrsBlockWait.h"
#include "comm/crs/CrsBlockOrder.h"
#include "comm/crs/CrsFrame.h"
#include "comm/crs/CrsLinkBytes.h"
#include "comm/crs/CrsRptCodes.h"
#include "model/CrsRptParams.h"
#include "comm/crs/CrsTiming.h"
#include "comm/link/TSclDataPacket.h"
#include "model/tEcrRpt.h"

#include <QTimer>

namespace {
// The progress line shows a report's blocks by their numbers.
constexpr int kRptShownFrom = 0;
} // namespace

void TdmCommCrs::ReadRptStep() {
  EnterStep("ReadRpt-");
  bool handedOver = false;
  switch (State) {
  case PollInit: handedOver = ReadRptInit(); break;
  case PollCnsldt:
    if (Msg == GotStat) {
      Msg = InitMsg;
      State = PollSendCmnd;
      return CallStep();
    }
    if (Msg == GotErr) State = PollFailed;
    break;
  case PollSendCmnd: ReadRptSendCmnd();
  case PollSntCmnd: handedOver = ReadRptSntCmnd(); break;
  case PollNextBlk:
    if (Msg == GotEot) return ReadRptEot();
    ReadRptNextBlk();
    break;
  case PollGood: handedOver = ReadRptGood(); break;
  case PollClearing: handedOver = ReadRptClearing(); break;
  default: break;
  }
  if (!handedOver && Ended()) EndReadRpt();
}

bool TdmCommCrs::ReadRptInit() {
  if (!SetRangeFromRpt()) {
    State = PollFailed;
    return false;
  }
  if (!CrsRptCodes::NeedsCnsldt(Rpt->GetRptCode())) {
    Msg = InitMsg;
    State = PollSendCmnd;
    CallStep();
  } else {
    State = PollCnsldt;
    ConsldtStep(); // a sub-step: it keeps this step to hand back to
  }
  return true;
}

// The range of every report command is the report's own; a
// sub-report has its parent's.
bool TdmCommCrs::SetRangeFromRpt() {
  const int first = CrsCmd::ToBcd(CrsRptParams::RangeFirst(*Rpt)), last = CrsCmd::ToBcd(CrsRptParams::RangeLast(*Rpt));
  if (first < 0 || last < 0) {
    AddStatusLine(QStringLiteral("Register range %1 to %2 is not one of 0 to 99")
                      .arg(CrsRptParams::RangeFirst(*Rpt)).arg(CrsRptParams::RangeLast(*Rpt)), true);
    return false;
  }
  CmdParams.first = quint8(first);
  CmdParams.last = quint8(last);
  return true;
}

void TdmCommCrs::ReadRptSendCmnd() {
  if (Msg == InitMsg) {
    StartCmnd(CrsCmd::ReadRpt);
    longestBody_ = CrsBlockWait::LongestBody(*Rpt);
    AddStatusLine(QStringLiteral("Reading Report ") + Rpt->GetRptName(), true);
    TraceMark(QStringLiteral("Reading_Report_") + Rpt->GetRptName());
  }
  Enable({scpEot});
  CmndAfter(CrsTiming::Ms(CrsTiming::BeforeCmd), CrsCmd::ReadRpt, QByteArray(1, char(Rpt->GetRptCode())),
            BlockAnswer(CrsTiming::ReadRpt));
}

bool TdmCommCrs::ReadRptSntCmnd() {
  switch (Msg) {
  case GotBlock:
    ShowStatusMsg(QStringLiteral("I"));
    Enable({scpEot, scpBlk});
    BlkRetries = 0;
    FirstBlk = quint16(CrsFrame::BlockNumber(RxBuf) + 1);
    LastBlk = quint8(CrsFrame::BlockNumber(RxBuf));
    TmrBlock->setInterval(BlockWaitMs(CrsTiming::ReadRpt)); // the command is answered
    CreateWorkFile();
    State = PollNextBlk;
    AckBlock(CrsTiming::Ms(CrsTiming::RptAckWait));
  case GotErr:
    State = PollFailed;
    break;
  case GotEot:
    ShowStatusMsg(QStringLiteral(" No Data"));
    // A sub-report without data does not end its parent's read.
    if (ParentRpt) return ReturnToParent();
    State = PollDone;
    break;
  default:
    return CmdAnswerRetry(PollSendCmnd);
  }
  return false;
}

// The register's EOT ends the blocks. The last block of a whole report is numbered 0; an
// EOT before it leaves the report short, which is a failed read ("M"): nothing of it is
// saved and the register's flag is not cleared, so it can be read again.
void TdmCommCrs::ReadRptEot() {
  Disable({scpEot, scpBlk, scpNak, scpAck}); // the register has said all it will until the next command
  if (!CrsBlockOrder::Whole(LastBlk)) {
    BlocksMissing(CrsBlockOrder::kEnd, kRptShownFrom);
    return EndReadRpt();
  }
  State = PollGood;
  CallStep();
}

// Blocks count down: the next one carries the last stored number less one; a repeat of
// the last one (our acknowledgement was lost) is acknowledged and dropped ("D"); any other
// number fails the read ("M", and a line that says which blocks did not come). A repeat is one more try at the block that should follow,
// counted with the NAKs for it: a register that never hears our acknowledgement fails the
// read once the block has had its retries. LastBlk moves with the block stored, before the
// pause that comes ahead of its acknowledgement, so that whatever happens until the
// acknowledgement goes out, the block coming again is known as a repeat.
void TdmCommCrs::ReadRptNextBlk() {
  switch (Msg) {
  case GotBlock: {
    ShowStatusMsg(QStringLiteral("P"));
    Enable({scpEot, scpBlk, scpNak, scpAck});
    CurBlk = quint8(CrsFrame::BlockNumber(RxBuf));
    ShowStatusMsg(QLatin1Char('[') + QString::number(CurBlk) + QStringLiteral("] "));
    if (!TakeNumberedBlock(kRptShownFrom)) break;
    AckBlock(CrsTiming::Ms(CrsTiming::RptAckWait));
  }
  case TimeOut:
    ShowStatusMsg(QStringLiteral("T"));
    SendNak();
    break;
  case BadCrc:
    SendNak();
    break;
  case CommErr:
    TmrBlock->start();
    Enable({scpEot, scpBlk, scpNak});
    break;
  case GotNak: // the register missed our acknowledgement (or answered it in place of a
  case GotAck: // block): it goes again, and the wait for the block starts over
    if (++BlkRetries > CrsTiming::Times(CrsTiming::BlkRetries)) {
      State = PollFailed;
      break;
    }
    Msg = SentNak;
    if (SendCtrl(char(CrsLink::ACK))) {
      TmrBlock->start();
      Enable({scpEot, scpBlk, scpNak, scpAck});
    }
    break;
  default: // nothing for this wait: it runs on
    ResumeBlockTimer();
    break;
  }
}

// The blocks are all in: the save, and after it whatever the report does next.
bool TdmCommCrs::ReadRptGood() {
  ShowStatusMsg(QStringLiteral("E"));
  State = PollClearing;
  Msg = InitMsg;
  CallStep();
  return true;
}
