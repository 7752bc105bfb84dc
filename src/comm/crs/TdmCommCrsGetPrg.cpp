// Receiving a program table (command 0xE0), which is also the logon.
#include "comm/crs/TdmCommCrs.h"

#include "comm/crs/CrsBlockOrder.h"
#include "comm/crs/CrsFrame.h"
#include "comm/crs/CrsLinkBytes.h"
#include "comm/crs/CrsTiming.h"
#include "comm/link/TSclCustomComPort.h"
#include "comm/link/TSclDataPacket.h"
#include "model/tEcrPrg.h"
#include "programming/framework/tEcrPrgCrs3000MemAlloc.h"

#include <QTimer>

namespace {
// The progress line shows a program's blocks from 1.
constexpr int kPrgShownFrom = 1;
} // namespace

void TdmCommCrs::GetPrgStep() {
  EnterStep("GetPrg-");
  switch (State) {
  case PollInit:
    if (GetPrgInit()) return;
    break;
  case PollSntCmnd:
    if (GetPrgSntCmnd()) return;
    break;
  case PollNextBlk:
    if (Msg == GotEot) {
      Disable({scpEot, scpBlk, scpNak}); // the register has said all it will until the next command
      // The blocks count down to 0: a table that ends before its block 0 is not whole,
      // and is not saved over the one there is.
      if (!CrsBlockOrder::Whole(LastBlk)) {
        BlocksMissing(CrsBlockOrder::kEnd, kPrgShownFrom);
        break;
      }
      State = PollGood;
      return CallStep();
    }
    GetPrgNextBlk();
    break;
  case PollGood:
    GetPrgGood();
    break;
  default:
    Unexpected();
  }
  if (Ended()) EndGetPrg();
}

bool TdmCommCrs::GetPrgInit() {
  if (Msg == InitMsg) {
    PrepareTransfer(CrsCmd::PrgReceive);
    AddStatusLine(QStringLiteral("Saving Program ") + Prg->GetPrgName(), true);
    TraceMark(QStringLiteral("Saving_Program_") + Prg->GetPrgName());
  }
  Enable({scpEot});
  SendCmnd(CrsCmd::PrgReceive, QByteArray(1, char(Prg->GetPrgCode())), BlockAnswer(CrsTiming::PrgReceiveCmd));
  return false;
}

bool TdmCommCrs::GetPrgSntCmnd() {
  switch (Msg) {
  case GotBlock:
    ShowStatusMsg(QStringLiteral("P"));
    Enable({scpEot, scpBlk});
    CurBlk = quint8(CrsFrame::BlockNumber(RxBuf));
    ShowStatusMsg(QLatin1Char('[') + QString::number(CurBlk + kPrgShownFrom) + QStringLiteral("] "));
    BlkRetries = 0;
    TmrBlock->setInterval(BlockWaitMs(CrsTiming::PrgReceiveBlock));
    CreateWorkFile(); // stored before it is acknowledged: the register is never told of a block we lack
    LastBlk = CurBlk;
    State = PollNextBlk;
    AckBlock(CrsTiming::Ms(CrsTiming::PrgAckWait));
  case GotEot: // nothing is saved: the table stays as it was
    ShowStatusMsg(QStringLiteral(" Nothing allocated"));
    State = PollDone;
    break;
  case BadCrc:
  case CommErr:
    return CmdAnswerRetry(PollInit);
  case GotNak: // the command goes again, not counted as a re-send; a register that NAKs
               // it again and again is given up on as a silent one is
    ShowStatusMsg(QStringLiteral("N"));
    if (++CmdNaks > CrsTiming::Times(CrsTiming::CmdNaks)) {
      State = PollFailed;
      break;
    }
    State = PollInit;
    CallStep();
    return true;
  case TimeOut: {
    bool inputWaits = false;
    try {
      // A frame that has begun to arrive is input too, though its packet has taken it in.
      inputWaits = ComPort && ComPort->InputCount() + scpBlk->HeldCount() != 0;
    } catch (const Exception&) {
      State = PollFailed;
      break;
    }
    if (inputWaits) {
      ShowStatusMsg(QStringLiteral("G"));
      SendNak();
      break;
    }
    if (RetryCmnd(PollInit)) return true;
    break;
  }
  default:
    Unexpected();
  }
  return false;
}

void TdmCommCrs::GetPrgNextBlk() {
  switch (Msg) {
  case GotBlock:
    AckProgramBlock();
    break;
  case BadCrc:
    Enable({scpEot, scpBlk});
    SendNak();
    break;
  case CommErr:
    TmrBlock->start();
    break;
  case GotNak: // the wait for the block runs on
    ShowStatusMsg(QStringLiteral("N"));
    LogLine(QStringLiteral("Unexpeced NAK"));
    ResumeBlockTimer();
    break;
  case TimeOut: // our acknowledgement may have been lost: it goes again
    ShowStatusMsg(QStringLiteral("T"));
    if (++BlkRetries > CrsTiming::Times(CrsTiming::BlkRetries)) {
      State = PollFailed;
      break;
    }
    Msg = SentNak;
    if (SendCtrl(char(CrsLink::ACK))) TmrBlock->start();
    break;
  default:
    Unexpected();
  }
}

// A block after the first. Its number is checked as a report's is (CrsBlockOrder): one
// less than the block stored last is stored; the same number is that block again, sent
// because our acknowledgement was lost: it is acknowledged again ("D") and not stored
// twice, and counted as a retry of the block that should follow, so a register that never
// hears us fails the receive. Any other number fails the receive ("M"): a block was lost
// on the line (the register took an acknowledgement we sent again, when our wait ran out,
// for the block it had sent), or came out of turn. Records are numbered by their block's place, so a table with a block missing would put
// every record after the gap in another record's place. A new block is stored before the
// pause ahead of its acknowledgement: an acknowledgement, the first or one sent again when
// our wait runs out, is only ever for a block that is stored.
void TdmCommCrs::AckProgramBlock() {
  ShowStatusMsg(QStringLiteral("P"));
  CurBlk = quint8(CrsFrame::BlockNumber(RxBuf));
  ShowStatusMsg(QLatin1Char('[') + QString::number(CurBlk + kPrgShownFrom) + QStringLiteral("] "));
  if (!TakeNumberedBlock(kPrgShownFrom)) return;
  Enable({scpEot, scpBlk});
  AckBlock(CrsTiming::Ms(CrsTiming::PrgAckWait));
}

void TdmCommCrs::GetPrgGood() {
  ShowStatusMsg(QStringLiteral("E"));
  AddStatusLine(Prg->ReadBlockFileText(), false);
  try {
    WriteBlockCount();
    Prg->ReadBlockFile(WorkFile.File());
    WorkFile.Close();
    ShowStatusMsg(QStringLiteral("Completed."));
    for (const QString& note : Prg->ReceiveNotes()) AddStatusLine(note, false);
    State = PollDone;
  } catch (const Exception& e) {
    WorkFile.Close();
    AddStatusLine(e.Message(), true);
    State = PollFailed;
  }
}

void TdmCommCrs::ReceiveStopped() {
  if (State != PollDone || !Prg || Prg == MemAlloc.get()) return;
  AddStatusLine(QStringLiteral("The receive was stopped after its program was stored: it is kept"), false);
  keptWhenStopped_ = true;
}

void TdmCommCrs::EndGetPrg() {
  const bool done = State == PollDone;
  if (!done) ShowStatusMsg(QStringLiteral("F"));
  TmrBlock->stop();
  Disable({scpBlk, scpEot, scpNak});
  WorkFile.Close();
  EndTransfer(done ? MpmSuccessfull : MpmFailed);
  TraceMark(QStringLiteral("GetPrgCmplt-") + PollStateName(State));
}
