// Sending a program table (command 0xF0): the program writes itself into the work file,
// and its blocks go out numbered down to 0, each acknowledged; DLE EOT ends the send and
// the register's status decides the result.
#include "comm/crs/TdmCommCrs.h"

#include "comm/crs/CrsBlockWait.h"
#include "comm/crs/CrsLinkBytes.h"
#include "comm/crs/CrsTiming.h"
#include "comm/link/TSclDataPacket.h"
#include "model/TBlockFileReader.h"
#include "model/tEcrPrg.h"

#include <QTimer>

namespace {
// Block numbers on the line are one byte, counting down to 0.
constexpr int kMostBlocks = 256;
} // namespace

void TdmCommCrs::SndPrgStep() {
  EnterStep("SndPrg-");
  switch (State) {
  case PollInit:
    if (SndPrgInit()) return;
    break;
  case PollSntCmnd:
    if (SndPrgSntCmnd()) return;
    break;
  case PollSndFrstBlk:
    PauseThen(CrsTiming::Ms(CrsTiming::PrgAckWait), [this] {
      if (!SndPrgFrstBlk()) EndIfEnded();
    });
  case PollSndNxtBlk:
    if (SndPrgNxtBlk()) return;
    break;
  case PollGetStatus:
    State = Msg == GotStat ? PollDone : PollFailed;
    break;
  case PollCanceled:
    State = PollFailed;
    break;
  default:
    break;
  }
  if (Ended()) EndSndPrg();
}

bool TdmCommCrs::SndPrgInit() {
  if (Msg == InitMsg) {
    PrepareTransfer(CrsCmd::PrgSend);
    WorkFile.Rebind();
    try {
      Prg->WriteBlockFile(WorkFile.File(), true);
    } catch (const EEncodeAborted& e) {
      // Nothing has gone out; the job's progress says which table could not be sent. It
      // would be refused again: not a fault of the line.
      Refuse();
      throw EEncodeAborted(Prg->GetPrgName() + QStringLiteral(": ") + e.Message());
    }
    sendReader_ = std::make_unique<TBlockFileReader>(WorkFile.File());
    SendBlocks = sendReader_->Count();
    TraceMark(QStringLiteral("Sending_%1_blocks.").arg(SendBlocks));
    if (SendBlocks == 0) {
      AddStatusLine(QStringLiteral("No Data for: ") + Prg->GetPrgName(), true);
      State = PollDone;
      CallStep();
      return true;
    }
    if (SendBlocks > kMostBlocks) {
      AddStatusLine(QStringLiteral("%1 has %2 blocks; the register takes at most %3")
                        .arg(Prg->GetPrgName()).arg(SendBlocks).arg(kMostBlocks), true);
      Refuse();
      State = PollFailed;
      return false;
    }
    AddStatusLine(QStringLiteral("Sending Program ") + Prg->GetPrgName(), true);
    TraceMark(QStringLiteral("Sending_Program_") + Prg->GetPrgName());
  }
  Enable({scpAck});
  SendCmnd(CrsCmd::PrgSend, QByteArray(1, char(Prg->GetPrgCode())), ControlAnswer(CrsTiming::PrgSendCmd));
  return false;
}

bool TdmCommCrs::SndPrgSntCmnd() {
  switch (Msg) {
  case GotErr:
    State = PollFailed;
    break;
  case GotAck:
    ShowStatusMsg(QStringLiteral("A"));
    State = PollSndFrstBlk;
    CallStep();
    return true;
  case TimeOut:
  case GotNak:
    if (RetryCmnd(PollInit)) return true;
    break;
  default:
    Unexpected();
  }
  return false;
}

// The first block, after the pause before it.
bool TdmCommCrs::SndPrgFrstBlk() {
  if (!SendNextBlk()) { // the file holds fewer blocks than its count
    ShowStatusMsg(QStringLiteral("Unexpected EOF"));
    TraceMark(QStringLiteral("Unexpected_EOF"));
    State = PollCanceled;
    CallStep();
    return true;
  }
  Enable({scpNak, scpAck, scpBlk});
  if (SendBlock()) State = PollSndNxtBlk;
  return false;
}

bool TdmCommCrs::SendBlock() {
  TmrBlock->setInterval(CrsBlockWait::AfterFrameMs(CrsTiming::PrgSendBlock, int(SendFrame.size()), LineBaud(),
                                                   CharacterBits()));
  if (!Send(SendFrame)) return false;
  TmrBlock->start();
  return true;
}

bool TdmCommCrs::SndPrgNxtBlk() {
  switch (Msg) {
  case GotBlock: // the register must not send during a send
    ShowStatusMsg(QStringLiteral("F"));
    State = PollFailed;
    break;
  case GotAck:
    BlkRetries = 0;
    ShowStatusMsg(QStringLiteral("A"));
    PauseThen(CrsTiming::Ms(CrsTiming::PrgAckWait), [this] { SndPrgAfterAck(); });
  case TimeOut:
  case GotNak:
    ShowStatusMsg(QLatin1String(Msg == TimeOut ? "T" : "N"));
    if (BlkRetries >= CrsTiming::Times(CrsTiming::BlkRetries)) {
      State = PollFailed;
      break;
    }
    ++BlkRetries;
    Enable({scpNak, scpAck});
    SendBlock();
    break;
  default:
    Unexpected();
  }
  return false;
}

// After a block's ACK and the pause: the next block, or after the last DLE EOT and the
// status check.
void TdmCommCrs::SndPrgAfterAck() {
  if (SendNextBlk()) {
    Enable({scpNak, scpAck});
    SendBlock();
    return EndIfEnded();
  }
  PauseThen(CrsTiming::Ms(CrsTiming::EotWait), [this] {
    if (!SendCtrl(char(CrsLink::EOT))) return EndIfEnded();
    Msg = InitMsg;
    PauseThen(CrsTiming::Ms(CrsTiming::BeforeStatus), [this] {
      State = PollGetStatus;
      GetStatusStep(); // a sub-step: it keeps this step to hand back to
    });
  });
}

void TdmCommCrs::EndSndPrg() {
  const bool done = State == PollDone;
  ShowStatusMsg(QLatin1String(done ? "E" : "F"));
  TmrBlock->stop();
  Disable({scpBlk, scpEot, scpNak, scpAck});
  sendReader_.reset();
  WorkFile.Close();
  if (done && SendBlocks > 0) {
    try {
      Prg->SendSucceeded();
    } catch (const std::exception& e) {
      // The register has the program; what the program notes of it afterwards is said.
      AddStatusLine(Prg->GetPrgName() + QStringLiteral(": ") + ExceptionMessage(e), true);
    }
  }
  EndTransfer(done ? MpmSuccessfull : MpmFailed);
  TraceMark(QStringLiteral("SndPrgComplt-") + PollStateName(State));
}
