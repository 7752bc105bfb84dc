#pragma once
// The clear of a read whose polls are kept. A reset read keeps its polls, then has the
// register clear its report: in that order, so that a read never loses a report the
// register has already emptied. A clear the register refuses, or whose end the read never
// sees, leaves the report's totals on the register as well as in the polls kept, and its
// next read stores them again. The read says so in its progress; a program stopped between
// the keep and the clear's end (killed, a crash, a power cut) cannot, so the keep records
// the clear as pending in its own transaction (the table "PendingClears": the machine, the
// report and the polls kept). The record ends only once what it stands for is said where
// it lasts: a clear the register took ends it at once; one it did not take is marked so,
// and ends once the session's log row holding the read's line about it is written. The
// next start names every read whose record it finds, in the words of its mark, in its log
// and in the communication log (see StartLog), and ends the records.
//
// The end and the mark are written with room the record kept on the disk (ClearRoom), so
// that a disk that filled meanwhile does not leave a record that says less than the read
// knew. A record the program could not end nor mark at all is named in words that hold
// whatever became of the clear: its end was never recorded.
//
// One program works a data folder at a time (DataFolderHold.h): every record a start finds
// is one a stopped program left.
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <utility>

class TOwnFile;
class TDatabase;

namespace PendingClears {
inline constexpr char kTable[] = "PendingClears";

// The first and last "Poll Id" of one save.
using PollIdRange = std::pair<qint32, qint32>;

// A read whose clear is under way: the machine, the report's name and the polls it kept.
struct TRead {
  QString machineId;
  QString report;
  QList<PollIdRange> pollIds;
};

// What became of a clear, as its record is marked; the values are stored.
enum class TOutcome : qint32 {
  Pending = 0, // its end not yet seen
  Refused = 1, // the register refused it, or it never went out
  Unseen = 2,  // it went out, and its end was never seen
  Taken = 3,   // the register took it, and the record could not be ended then
};

// The polls in words: "Poll Id 8", "Poll Ids 7 to 12", "Poll Ids 3, 7 to 9"; saves that
// follow one another are one range. Empty saves (last before first) are left out.
QString PollIdsText(const QList<PollIdRange>& ranges);
// The read's line for a clear it did not see taken: one the register refused (or that
// never went out), or one whose end it never saw.
QString NotClearedLine(const TRead& read, bool refused);
// The read's line for a clear the register took whose record could not be ended.
QString TakenNotEndedLine(const TRead& read, const QString& error);
// The start's line for a read whose clear a stopped program left recorded, as marked.
QString LeftLine(const TRead& read, TOutcome outcome = TOutcome::Pending);
// The start's line for a read whose record was left pending by a program that came to the
// clear's end but could write nothing of it: the register may or may not have cleared.
QString UnrecordedLine(const TRead& read);

// The clear of one read, recorded as pending with the read's keep until it is ended.
class TPending {
public:
  explicit TPending(TRead read);
  // A pending record stays: the next start names it.
  ~TPending();
  TPending(const TPending&) = delete;
  TPending& operator=(const TPending&) = delete;

  const TRead& Read() const { return read_; }
  // Before the keep's transaction: the room the record's end is written with. Room that
  // cannot be taken (a disk without room, a folder or another account's file at the room's
  // name) leaves the end to find its own, and the log says why.
  void KeepRoom(const TDatabase& db);
  // Inside the keep's transaction: the record (the table is made when missing). Nothing
  // when the read kept no poll.
  void Record(TDatabase& db);
  // The keep's transaction that made the record was rolled back: there is none.
  void Unrecorded() { databaseName_.clear(); }
  // Whether there is a record to end.
  bool Recorded() const { return !databaseName_.isEmpty(); }
  // The record is marked with what became of the clear; nothing when none was made. A mark
  // that finds no room on the disk gives the kept room back and is tried once more.
  void Mark(TOutcome outcome);
  // The record ends, and the room with it; nothing when none was made. An end
  // that finds no room on the disk gives the kept room back and is tried once more.
  void End();

private:
  qint32 FirstPollId() const;
  TDatabase& RecordDatabase() const;
  // The write, and once more after the room is given back when it fails.
  void WithRoom(const std::function<void()>& write);
  void ReleaseRoom();

  TRead read_;
  QString databaseName_; // where the record was made
  std::unique_ptr<TOwnFile> room_; // the room kept, held; none when none is
};

// Names each read of the data folder (the data alias's) whose clear a stopped program left
// recorded, in the log and in the communication log, and ends its record in the
// transaction that writes its row; the lines, in the order the reads were kept. A pending
// record whose room is still kept is one the program stopped before it came to the clear's
// end; one without is named in the words of UnrecordedLine. The rooms then go.
QStringList TakeLeftOver();
} // namespace PendingClears
