#pragma once
// One session's row of the communication log. Start inserts the row (StartTime, the
// machine, the kind of session) when the session's window opens; Progress writes the
// progress lines so far into it as the session goes, so that a program stopped in a way
// it cannot handle (killed, a crash, a power cut) leaves what was said before; End
// completes it (EndTime, Duration, Result, LogEntry) when the session ends. Between the
// writes no transaction, cursor or record lock is held, so any number of sessions, the log
// viewer and other writers work on the table meanwhile. A row deleted meanwhile is written
// again whole.
//
// While the row has no end, a file beside the database keeps room for it (CommLogEndFile):
// an end the table cannot take (the disk is full) goes there, and the next start tells a
// session whose end could not be recorded from one the program stopped in. One program
// works a data folder at a time (DataFolderHold.h): every row a start finds without an end
// is one a stopped program left.
#include "comm/crs/SessionEnums.h"
#include "model/CommLogTable.h"
#include "platform/sys/TDateTime.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class tMachine;
class TDatabase;
class TOwnFile;

class TCommLogRow {
public:
  TCommLogRow();
  // A row not yet ended is left to the next start, as by a program that stopped.
  ~TCommLogRow();
  TCommLogRow(const TCommLogRow&) = delete;
  TCommLogRow& operator=(const TCommLogRow&) = delete;

  // Inserts the start row, the table checked first (made when missing). Errors of the
  // table pass on.
  void Start(const tMachine& machine, int commType);
  // Completes the row with the message the session ended with and its progress lines. An
  // end the table refuses passes on, kept for the next start.
  void End(tMpMessage message, const QStringList& progressLines);
  // The session's progress lines so far, the row not yet ended.
  void Progress(const QStringList& progressLines);

  // At start: every row of a session that never ended gets its end, its lines followed by
  // a line that says why it had none. A session whose end could not be recorded ends with
  // the result it had, at its time; one the program stopped in ends as the job queue ends
  // its job, failed, now. Nothing when there is no log yet. Errors of the table pass on,
  // and leave the rows as they were.
  static void EndLeftRows();

  bool Started() const { return id_.has_value(); }
  std::optional<qint64> Id() const { return id_; }

private:
  // The start row's values, then more.
  CommLogTable::TValues Whole(const CommLogTable::TValues& more) const;
  void WriteEnd(TDatabase& db, TDateTime now, tMpMessage message, const QStringList& progressLines);
  // The row, not yet ended, has been inserted anew: its file goes with it.
  void Inserted(TDatabase& db, qint64 id);
  void KeepEndAside(TDateTime now, tMpMessage message, const QString& reason);
  void RemoveEndFile();

  std::optional<qint64> id_;
  std::unique_ptr<TOwnFile> endFile_; // the end file this session made for its row, held
  TDateTime startTime_;
  QString commType_;
  qint32 storeNumber_ = 0;
  qint32 machineNumber_ = 0;
  QString machineId_;
};
