#pragma once
// The protocol module of CRS registers: the link of CrsFrame and CrsCmd run as protocol
// steps. GetPrgStep receives a program table (command 0xE0; also the logon, which receives
// the memory allocation), SndPrgStep sends one (0xF0), ReadRptStep reads a report (0xD0)
// with the consolidation (ConsldtStep), the status check (GetStatusStep), the clear of
// the report flag (ClearRptFlgStep), the save and the sub-reports of Time Period and Time
// Keeping. The CRS 3000 driver makes one for each session.
//
// Each step is called with the event in Msg, acts on (State, Msg) and either ends, calls
// itself in a new state, or hands over to another step. A sub-step (consolidation, status,
// clear) is entered by calling it while Step is still its caller, which it keeps; at its
// end it makes the caller Step again and calls it with GotStat or GotErr.
//
// Where the register's own rules would lose or double data, the module is stricter: a
// program's block numbers are checked as a report's are (CrsBlockOrder), so a block lost on
// the line fails the receive where the register's rules would store the table without it,
// and a block that comes again (our acknowledgement was lost) is acknowledged again but
// stored once; sub-reports read their parent's registers, one
// without data hands back to its parent like a saved one, and the parent's registers go
// out again with its clear; a read that fails, or is stopped before its clear went out,
// removes every poll it had saved. A report whose blocks stop before the one numbered 0 is
// not taken as whole. The register's report flag is cleared only after the poll is saved;
// a poll that cannot be saved is not cleared, and its blocks are kept in a work file of
// their own. A clear the register refuses, or whose end the read does not see, leaves the
// read successful and says so in a line: the register still holds the report's totals, and
// its next read stores them again. Its record (see PendingClears) ends only once the
// session's log holds that line.
#include "comm/crs/CrsCmd.h"
#include "comm/crs/CrsTiming.h"
#include "comm/crs/TdmCommBase.h"

#include <QList>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

class TBlockFileReader;
class tEcrPrgCrs3000MemAlloc;
namespace PendingClears {
class TPending;
struct TRead;
}

class TdmCommCrs : public TdmCommBase {
  Q_OBJECT
public:
  explicit TdmCommCrs(QObject* owner = nullptr);
  ~TdmCommCrs() override;

  TSclDataPacket* scpBlk;

  quint16 FirstBlk = 0;  // report read: number of the first block + 1
  quint16 LastBlk = 0;   // number of the last block stored
  quint16 CurBlk = 0;    // number of the block just received
  qint16 StatPolls = 0;  // status check: answers that asked to wait
  quint8 CmdCode = 0;    // the command byte of the current step
  TStep StatusReturn = nullptr;
  TStep ClearReturn = nullptr;
  TStep CnsldtReturn = nullptr;
  tEcrRpt* ParentRpt = nullptr; // report read: the report whose sub-report is being read
  quint8 SubRptBit = 0;         // the next sub-report bit to look at
  qint32 BlkRetries = 0;
  qint32 CmdRetries = 0;
  qint32 CmdNaks = 0;
  qint32 SendBlocks = 0;
  QByteArray SendFrame;
  CrsCmd::Params CmdParams;
  std::unique_ptr<tEcrPrgCrs3000MemAlloc> MemAlloc;

  void ReceivePrg(tEcrPrg& prg) override;
  void SendPrg(tEcrPrg& prg) override;
  void PollRpt(tEcrRpt& rpt) override;
  // Receives the memory allocation; its end report is the result of the logon.
  void Logon() override;
  // The received allocation becomes the driver's table sizes.
  void LogonDone() override;
  void InitSession(tMachine* machine, TSclCustomComPort* comPort, int slot, QObject* ctrlWnd,
                   TProgressLines* progress) override;
  void StopComm() override;
  // The polls the last report read saved and kept, each as its first and last "Poll Id"
  // (a financial poll and its sections are one), in the order they were saved.
  const QList<std::pair<qint32, qint32>>& SavedPollIds() const { return savedIds_; }

protected:
  void AbortTransfer(const QString& message) override;
  void TransferStopped() override;

private:
  // The link.
  void SetUpBlockPacket();
  void scpBlkPacket(const char* data, int size);
  void scpBlkTimeout();
  // The wait for a command's answer: the register's own interval, and the most characters
  // the answer takes on the line.
  struct AnswerWait {
    CrsTiming::Interval interval;
    int answerCharacters;
  };
  // Builds the command frame with the module's parameters, enables the block and NAK
  // packets, sends, and starts the block timer with the wait for the answer, longer on a
  // line slower than the register's own by the time the command and its answer take
  // beyond their time there (CrsBlockWait): PollSntCmnd, or PollFailed when the send failed.
  void SendCmnd(quint8 command, const QByteArray& data, AnswerWait wait);
  // The wait for a block that answers a command, or for a status answer, or for a control
  // frame.
  AnswerWait BlockAnswer(CrsTiming::Interval interval) const;
  static AnswerWait StatusAnswer();
  static AnswerWait ControlAnswer(CrsTiming::Interval interval);
  // The next block of the work file as SendFrame; false at its end.
  bool SendNextBlk();
  // The NAK after its pause (the step is left); returns only when the block has had its
  // retries, with the transfer failed.
  void SendNak();
  // The block just received (CurBlk) after the block stored last (LastBlk), by its number
  // (CrsBlockOrder): the next one is stored, one that came again is a retry (TakeRepeat),
  // any other fails the transfer (BlocksMissing). True when it is to be acknowledged.
  bool TakeNumberedBlock(int shownFrom);
  // A block that came again ("D"): one retry of the block awaited; past the retries the
  // transfer fails and the result is false.
  bool TakeRepeat();
  // A block out of turn, or the end before block 0 (CrsBlockOrder::kEnd), after the block
  // LastBlk: "M", the line that says which blocks did not come, and the transfer fails;
  // the caller ends it.
  void BlocksMissing(int number, int shownFrom);
  // Sends; a failing send makes the state PollFailed and gives false.
  bool Send(const QByteArray& bytes);
  bool SendCtrl(char code);
  // A block taken, and stored unless it came again: the pause before the answer (the step
  // is left), ACK, the block timer on, the end of the step.
  [[noreturn]] void AckBlock(int pauseMs);
  // The pause before a command (the step is left), the command, the end of the step.
  [[noreturn]] void CmndAfter(int pauseMs, quint8 command, const QByteArray& data, AnswerWait wait);
  // Ends the current step (the transfer, or a sub-step back to its caller) when its State
  // is PollDone or PollFailed.
  void EndIfEnded();
  void Enable(std::initializer_list<TSclDataPacket*> packets);
  void Disable(std::initializer_list<TSclDataPacket*> packets);
  // The start of every step: the timer off, the trace mark.
  void EnterStep(const char* tracePrefix);
  // An event that does not move the step on: the block timer runs on with the time it had
  // left when the event came (its whole interval when it was not running), so no wait
  // goes without its bound.
  void ResumeBlockTimer();
  void Unexpected();
  bool Ended() const { return State == PollDone || State == PollFailed; }
  // The wait for a block of the transfer under way: the interval, longer on a line slower
  // than the register's own by the time its longest block takes beyond its time there
  // (CrsBlockWait).
  int BlockWaitMs(CrsTiming::Interval interval) const;
  // The line's rate, and the bits a character takes on it.
  int LineBaud() const;
  int CharacterBits() const;
  // Every command of a transfer carries the machine's store number.
  void TakeStoreNumber();
  void PrepareTransfer(quint8 command);
  // A new command: its code, and the retry counts from 0.
  void StartCmnd(quint8 command);

  // Program receive.
  void GetPrgStep();
  bool GetPrgInit();
  bool GetPrgSntCmnd();
  void GetPrgNextBlk();
  void GetPrgGood();
  void EndGetPrg();
  // A receive stopped from outside once its program was stored has kept it.
  void ReceiveStopped();
  void AckProgramBlock();

  // Program send.
  void SndPrgStep();
  bool SndPrgInit();
  bool SndPrgSntCmnd();
  bool SndPrgFrstBlk();
  // Writes SendFrame and starts the wait for its acknowledgement, longer on a line slower
  // than the register's own by the time the block takes beyond its time there
  // (CrsBlockWait); false, with the transfer failed, when the write failed.
  bool SendBlock();
  bool SndPrgNxtBlk();
  void SndPrgAfterAck();
  void EndSndPrg();

  // Report read.
  void ReadRptStep();
  bool ReadRptInit();
  [[noreturn]] void ReadRptSendCmnd();
  bool ReadRptSntCmnd();
  void ReadRptNextBlk();
  void ReadRptEot();
  bool ReadRptGood();
  bool ReadRptClearing();
  bool ReadRptClearingSub();
  bool ReturnToParent();
  void SaveRpt();
  // Saves the poll; a failure keeps the work file, shows its message, removes the poll and
  // fails the transfer.
  bool SaveRptOrFail();
  void KeepWorkFile();
  void ClearSavedPoll();
  // What the read saved is kept, in one transaction, with the record of the clear that
  // follows when one is given, checked by CheckSavedKept in that transaction; false, with
  // a line, when that failed. kept: whether there was anything left to keep.
  bool KeepSaved(PendingClears::TPending* clear = nullptr, bool* kept = nullptr);
  // Every poll the read saved is stored and no longer marked as not kept, or this raises
  // (EPollsNotKept, or the database's error).
  void CheckSavedKept() const;
  // The clear of the read, from its start to its end: the keep before its command records
  // it as pending (false when the keep failed); a clear taken ends the record, one not
  // taken is said in a line and marked so, and its record waits for the line to be kept.
  PendingClears::TRead ClearedRead() const;
  bool KeepBeforeClear();
  void ClearEnded(bool taken);
  // A record whose end waits until the session's lines are kept (ended at once where no
  // one keeps them: they were shown as they came).
  void EndWhenLogged(std::unique_ptr<PendingClears::TPending> clear);
  // The session's lines are kept: the records that waited for them end. One that cannot
  // stays, for the next start to name.
  void EndLoggedClears();
  void ExportSaved();
  bool SetRangeFromRpt();
  void SubRptStep();
  void ClkPnchsStep();
  bool StartSubRpt(const char* className);
  void EndReadRpt();
  // The read is over: back on the report it started with, its sub-reports forgotten, and
  // what it saved removed when asked.
  void CloseRead(bool removeSaved);
  void ForgetSubRpts(bool failed);
  // What a read took back of what it saved: the names of the reports whose polls were
  // removed and of those whose removal failed, with its errors, in the order read.
  struct TakenBack {
    QStringList removed;
    QStringList left;
    QStringList errors;
  };
  TakenBack TakeBackSaved();
  static QString LeftText(const TakenBack& takenBack);
  // What a failed save's read took back, as lines to follow the failure's own.
  static QStringList TakenBackLines(const TakenBack& takenBack);

  // Sub-steps.
  void ConsldtStep();
  void ClearRptFlgStep();
  void GetStatusStep();
  bool StatusSntCmnd();
  void ReactToStatus(quint8 statusByte);
  // A timed-out or NAKed command goes again from `from` ("T" or "N"); true when the step
  // called itself, otherwise the transfer has failed.
  bool RetryCmnd(PollState from);
  // The rows every command's answer shares: BadCrc, CommErr, TimeOut and GotNak (the two
  // last go again from `from`); true when the step called itself.
  bool CmdAnswerRetry(PollState from);
  bool AnsweredThenStatus();
  [[noreturn]] void ToStatusCheck();
  // A sub-step called by its caller (State still the caller's `entry`) keeps the caller in
  // returnTo, becomes the step and starts in PollInit with InitMsg.
  void EnterSubStep(PollState entry, TStep& returnTo, void (TdmCommCrs::*self)());
  void EndSubStep(TStep returnTo, PollState returnState);
  void EndConsldt() { EndSubStep(CnsldtReturn, PollCnsldt); }
  void EndClearRptFlg() { EndSubStep(ClearReturn, PollClearing); }
  void EndGetStatus() { EndSubStep(StatusReturn, PollGetStatus); }
  bool IsStep(TStep a, void (TdmCommCrs::*b)()) const { return a == static_cast<TStep>(b); }
  template <class F> void SetStep(F step) { Step = static_cast<TStep>(step); }

  void (TdmCommCrs::*endTransfer_)() = nullptr;       // the end processing of the transfer
  int blockTimeLeft_ = -1; // the block timer's time left when the step began; -1 stopped
  int blockInterval_ = -1; // the block timer's own interval while it runs out a time left
  int longestBody_ = 0;                                // the longest block body the transfer can bring
  std::unique_ptr<TBlockFileReader> sendReader_;       // program send: the work file
  std::vector<std::unique_ptr<tEcrRpt>> subRpts_;      // report read: sub-reports read so far
  std::vector<tEcrRpt*> savedRpts_;                    // report read: reports saved so far
  QList<std::pair<qint32, qint32>> savedIds_;          // report read: their poll ids
  bool pollSaved_ = false;                             // report read: all saved, the clear has begun
  bool clearSent_ = false;                             // report read: a clear command went out
  bool clearRefused_ = false;                          // report read: the register answered the clear with an error
  std::unique_ptr<PendingClears::TPending> pendingClear_; // report read: the clear begun, its end not yet seen
  std::vector<std::unique_ptr<PendingClears::TPending>> clearsToLog_; // clears ended, waiting for the log
};
