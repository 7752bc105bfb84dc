// A job's codes, ids, stream form and the queue's settings.
#include "JobsFixture.h"

#include "comm/jobs/HisStatus.h"
#include "comm/jobs/JobIds.h"
#include "comm/jobs/tHisEvFile.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TSession.h"
#include "store/settings/SettingsFile.h"
#include "store/settings/TUtRegIni.h"
#include "comm/actions/tActn.h"
#include "platform/sys/Exception.h"
#include "store/streaming/StreamRegistry.h"
#include "store/streaming/TObjectReader.h"
#include "store/streaming/TObjectWriter.h"
#include "store/streaming/TObjectStream.h"

#include <QScopeGuard>
#include <gtest/gtest.h>

namespace {
// An action that can be written until told otherwise; then its writer fails part-way.
bool gActionUnwritable = false;
// Action for testing a job whose action fails to stream: its writer writes note and then throws
// while gActionUnwritable is set, leaving a half-written action.
class TJobTestAction : public tActn {
  TB_OBJECT(TJobTestAction)
public:
  explicit TJobTestAction(TBlank blank) : tActn(blank) {}
  QString note = QStringLiteral("note");
};
TB_DEFINE_CLASS(TJobTestAction, tActn)
[[maybe_unused]] const bool actionRegistered = [] {
  // Registered once at static initialisation through the lambda's result, before any test creates
  // the action; reading restores note from one string.
  RegisterStreamable(
      TJobTestAction::StaticClass(),
      {[](TObject& obj, TObjectReader& r) { static_cast<TJobTestAction&>(obj).note = r.ReadString(); }},
      {[](const TObject& obj, TObjectWriter& w) {
        w.WriteString(static_cast<const TJobTestAction&>(obj).note);
        // Throwing after the string is written makes the write fail part-way, not before it
        // starts.
        if (gActionUnwritable) throw Exception(QStringLiteral("cannot write the action"));
      }});
  return true;
}();

// Codes 1 to 14 each have a text; 0, 15 and -1 fall outside that range and read "Undefined", the
// same text that code 9 has.
TEST(HisStatusTest, TextsByCode) {
  const struct {
    qint32 code;
    const char* text;
  } cases[] = {{1, "Logon"},       {2, "Polling"},      {3, "User Cancel"}, {4, "Failed"},
               {5, "Pending"},     {6, "Active"},       {7, "Busy"},        {8, "Successful"},
               {9, "Undefined"},   {10, "Retry"},       {11, "Device Busy"}, {12, "Phone Busy"},
               {13, "Logon Successful"}, {14, "Success With Retry"}, {0, "Undefined"}, {15, "Undefined"},
               {-1, "Undefined"}};
  for (const auto& c : cases) EXPECT_EQ(HisStatus::StatusText(c.code), QString::fromLatin1(c.text)) << c.code;
}

// Pads with leading zeros to six digits; longer numbers are kept whole, so 1000000 gives "1000000"
// rather than a cut id.
TEST(JobIdsTest, PadNumber) {
  const struct {
    qint64 number;
    const char* id;
  } cases[] = {{0, "000000"}, {1, "000001"}, {42, "000042"}, {999999, "999999"}, {1000000, "1000000"},
               {123456789, "123456789"}, {1234567890, "1234567890"}};
  for (const auto& c : cases) EXPECT_EQ(PadNumber(c.number), QString::fromLatin1(c.id)) << c.number;
}

using JobRecordTest = JobsFixture;

// Two id sequences: pending ids start at 000001, history ids at 000000.
TEST_F(JobRecordTest, FirstPendingIdIsOneAndFirstHistoryIdIsZero) {
  AddMachine(QStringLiteral("M1"), QStringLiteral("Direct to COM1"));
  const QString first = Queue(QStringLiteral("M1"), QStringLiteral("Direct to COM1"));
  const QString second = Queue(QStringLiteral("M1"), QStringLiteral("Direct to COM1"));
  EXPECT_EQ(first, QStringLiteral("000001"));
  EXPECT_EQ(second, QStringLiteral("000002"));

  std::unique_ptr<tHistoryEvent> job = Pending(second);
  job->Status = HisStatus::Successful;
  // Moving the second job first gives it history id 000000: history ids follow the order of the
  // moves, not the order of queueing.
  history().MoveToHistory(*job);
  EXPECT_EQ(job->EventId, QStringLiteral("000000"));
  // The move rewrites EventId and keeps the job's pending id in PendingId.
  EXPECT_EQ(job->PendingId, second);
  job = Pending(first);
  history().MoveToHistory(*job);
  EXPECT_EQ(job->EventId, QStringLiteral("000001"));
  // Once "Pending" is empty the next pending id is 000001 again, so no counter survives the
  // emptying.
  EXPECT_TRUE(history().GetPendingList().isEmpty());
  // A new job after the queue emptied starts the pending sequence again.
  EXPECT_EQ(Queue(QStringLiteral("M1"), QStringLiteral("Direct to COM1")), QStringLiteral("000001"));
}

// A job leaves "Pending" only when it comes into "History": a refused insert leaves it
// where it was, in the file and in the queue, under its own id.
TEST_F(JobRecordTest, AMoveIntoHistoryThatFailsLeavesTheJobPending) {
  AddMachine(QStringLiteral("M1"), QStringLiteral("Direct to COM1"));
  const QString id = Queue(QStringLiteral("M1"), QStringLiteral("Direct to COM1"));
  // Opens the history file first so the "History" table exists before the trigger is created on
  // it.
  history().HistoryFile();
  TDatabase& db = TSession::Default().Database(GetDataAlias());
  // The trigger aborts every insert into "History", standing for any refused write.
  TQuery(db).Exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON \"History\" BEGIN SELECT RAISE(ABORT, 'refused'); END"),
                  {});
  std::unique_ptr<tHistoryEvent> job = Pending(id);
  job->Status = HisStatus::Failed;
  // A final status makes StoreEvent move the job; the refused insert must throw rather than lose
  // the job.
  EXPECT_ANY_THROW(history().StoreEvent(*job));
  // The job keeps its pending id and InHistory stays false, so the caller can store it again.
  EXPECT_EQ(job->EventId, id);
  EXPECT_FALSE(job->InHistory);
  EXPECT_EQ(history().GetPendingList(), QStringList{id});
  EXPECT_NE(Pending(id), nullptr);

  TQuery(db).Exec(QStringLiteral("DROP TRIGGER refuse"), {});
  // The same job object, stored again once inserts are allowed, now moves.
  history().StoreEvent(*job);
  EXPECT_TRUE(job->InHistory);
  EXPECT_TRUE(history().GetPendingList().isEmpty());
  EXPECT_TRUE(history().HistoryFile().LocateId(job->EventId));
}

TEST_F(JobRecordTest, IdsGoOnPastSixDigitsInBothSequences) {
  AddMachine(QStringLiteral("M1"), QStringLiteral("Direct to COM1"));
  tHistory& h = history();
  tHistoryEvent big(nullptr, nullptr, QStringLiteral("Direct to COM1"), QStringLiteral("M1"), QStringLiteral("Prompted"),
                    QStringLiteral("User"), false);
  // A job queued with EventId preset to 999999 keeps that id; the next Queue call gets the number
  // one past it.
  big.EventId = QStringLiteral("999999");
  h.QueueEvent(big);
  const QString next = Queue(QStringLiteral("M1"), QStringLiteral("Direct to COM1"));
  EXPECT_EQ(next, QStringLiteral("1000000"));
  // The queue order survives a restart, though the key's text order puts "1000000" first.
  FreeTheHistory();
  // Reloaded, the queue still reads 999999 before 1000000, so its order is by number, not by the
  // key's text.
  EXPECT_EQ(history().GetPendingList(), (QStringList{QStringLiteral("999999"), QStringLiteral("1000000")}));
  EXPECT_EQ(Queue(QStringLiteral("M1"), QStringLiteral("Direct to COM1")), QStringLiteral("1000001"));

  // History: three moves past "999999" each get a new id.
  tHistoryEvent old{TBlank{}};
  // A history record with id 999999 is inserted directly, so each move that follows must take an
  // id past it.
  old.EventId = QStringLiteral("999999");
  old.Status = HisStatus::Successful;
  tHistoryFile& file = history().HistoryFile();
  file.SetCurrent(&old);
  file.Insert();
  QStringList moved;
  // Moves the three pending jobs in queue order; each one gets the next history id.
  for (const QString& id : history().GetPendingList()) {
    std::unique_ptr<tHistoryEvent> job = Pending(id);
    job->Status = HisStatus::Failed;
    history().StoreEvent(*job);
    moved << job->EventId;
  }
  EXPECT_EQ(moved, (QStringList{QStringLiteral("1000000"), QStringLiteral("1000001"), QStringLiteral("1000002")}));
}

// Copies the job through its stream form and compares field by field.
TEST_F(JobRecordTest, StreamKeepsEveryStoredFieldAndDropsLastTryAndCallback) {
  tHistoryEvent job{TBlank{}};
  job.EventId = QStringLiteral("000123");
  job.MachineId = QStringLiteral("Front till");
  job.Mode = QStringLiteral("Direct to COM4");
  job.StartedByCalendar = true;
  job.ScheduleId = QStringLiteral("Nightly");
  job.ScriptId = QStringLiteral("End of day");
  job.State = HisStatus::Polling;
  job.Status = HisStatus::Retry;
  job.DefRetryCount = 2;
  job.InitRetryCount = 0;
  job.Created = TDateTime(46085.75);
  job.ComPort = QStringLiteral("Direct to COM3");
  // Set before the copy, so the zero LastTry of the copy proves LastTry is not streamed.
  job.LastTry = TDateTime(46085.5);
  int called = 0;
  job.EventCallBack = [&called](int) { ++called; };

  std::unique_ptr<TObject> obj = CopyObject(&job);
  ASSERT_TRUE(obj && obj->Is<tHistoryEvent>());
  const auto& copy = static_cast<const tHistoryEvent&>(*obj);
  EXPECT_EQ(copy.EventId, job.EventId);
  EXPECT_EQ(copy.MachineId, job.MachineId);
  EXPECT_EQ(copy.Mode, job.Mode);
  EXPECT_EQ(copy.StartedByCalendar, true);
  EXPECT_EQ(copy.ScheduleId, job.ScheduleId);
  EXPECT_EQ(copy.ScriptId, job.ScriptId);
  EXPECT_EQ(copy.State, job.State);
  EXPECT_EQ(copy.Status, job.Status);
  EXPECT_EQ(copy.DefRetryCount, 2);
  EXPECT_EQ(copy.InitRetryCount, 0);
  EXPECT_EQ(copy.Created, job.Created);
  EXPECT_EQ(copy.ComPort, job.ComPort);
  EXPECT_TRUE(copy.LastTry.IsZero());
  EXPECT_FALSE(copy.EventCallBack);
  // No action was set on the job, so none comes back.
  EXPECT_EQ(copy.GetActn(), nullptr);
}

// A new job, created at the fake clock's time set above.
TEST_F(JobRecordTest, NewJobIsPendingWithNoRetriesUsed) {
  clock.SetNow(QDateTime(QDate(2026, 5, 6), QTime(7, 8, 9)));
  tHistoryEvent job(nullptr, nullptr, QStringLiteral("Direct to COM2"), QStringLiteral("M9"),
                    QStringLiteral("Send All"), QStringLiteral("User"), false);
  EXPECT_EQ(job.Status, HisStatus::Pending);
  EXPECT_EQ(job.State, HisStatus::Pending);
  // -1 in both counts means no retry of either kind has been used.
  EXPECT_EQ(job.InitRetryCount, -1);
  EXPECT_EQ(job.DefRetryCount, -1);
  // The port argument fills both Mode and ComPort.
  EXPECT_EQ(job.Mode, QStringLiteral("Direct to COM2"));
  EXPECT_EQ(job.ComPort, QStringLiteral("Direct to COM2"));
  EXPECT_EQ(job.Created.ToQDateTime(), QDateTime(QDate(2026, 5, 6), QTime(7, 8, 9)));
  EXPECT_TRUE(job.LastTry.IsZero());
}

// Defaults read with no settings written: immediate retries 1, deferred retries 1, wait time 30.
TEST_F(JobRecordTest, SettingsComeFromTheHistorySectionWithTheirDefaults) {
  EXPECT_EQ(history().GetInitRetry(), 1);
  EXPECT_EQ(history().GetDefRetry(), 1);
  EXPECT_EQ(history().GetWaitTime(), 30);
  // Freeing the history makes the next history() call reload and read the settings written below.
  FreeTheHistory();
  {
    auto ini = OpenSettingsFile(QStringLiteral("History"));
    ini->WriteInteger(QStringLiteral("InitRetry"), 3);
    ini->WriteInteger(QStringLiteral("DefRetry"), 0);
    ini->WriteInteger(QStringLiteral("WaitTime"), 120);
  }
  EXPECT_EQ(history().GetInitRetry(), 3);
  EXPECT_EQ(history().GetDefRetry(), 0);
  EXPECT_EQ(history().GetWaitTime(), 120);
  {
    // Writes the default values back into the "History" section.
    auto ini = OpenSettingsFile(QStringLiteral("History"));
    ini->WriteInteger(QStringLiteral("InitRetry"), 1);
    ini->WriteInteger(QStringLiteral("DefRetry"), 1);
    ini->WriteInteger(QStringLiteral("WaitTime"), 30);
  }
}

// A non-final status keeps the job in "Pending", and StoreEvent updates its record there.
TEST_F(JobRecordTest, StoreEventWritesOnlyAJobStillInPending) {
  AddMachine(QStringLiteral("M1"), QStringLiteral("Direct to COM1"));
  const QString id = Queue(QStringLiteral("M1"), QStringLiteral("Direct to COM1"));
  std::unique_ptr<tHistoryEvent> job = Pending(id);
  job->Status = HisStatus::Active;
  job->State = HisStatus::Logon;
  history().StoreEvent(*job);
  EXPECT_EQ(Pending(id)->State, HisStatus::Logon);

  tHistoryEvent stray{TBlank{}};
  stray.EventId = QStringLiteral("000077");
  stray.Status = HisStatus::Retry;
  // A job whose id matches no pending record is not added: "Pending" still holds only the first
  // job.
  history().StoreEvent(stray);
  EXPECT_EQ(Pending(QStringLiteral("000077")), nullptr);
  EXPECT_EQ(history().GetPendingList(), QStringList{id});
}

TEST_F(JobRecordTest, AnUnreadablePendingRecordIsDeletedWhenLookedUpAndThePortGoesOn) {
  RecordingStarter& started = starter;
  AddMachine(QStringLiteral("M1"), QStringLiteral("Direct to COM1"));
  const QString broken = Queue(QStringLiteral("M1"), QStringLiteral("Direct to COM1"));
  const QString good = Queue(QStringLiteral("M1"), QStringLiteral("Direct to COM1"));
  // The record's Object blob is overwritten with bytes that cannot be read back as a job.
  TQuery(TSession::Default().Database(GetDataAlias()))
      .Exec(QStringLiteral("UPDATE \"Pending\" SET \"Object\" = ? WHERE \"HisEvId\" = ?"),
            {QByteArray("TPF0garbage"), broken});
  // StartNext meets the broken record first, deletes it and starts the good job.
  history().StartNext(QStringLiteral("Direct to COM1"));
  EXPECT_EQ(started.Ids(), QStringList{good});
  EXPECT_EQ(history().GetPendingList(), QStringList{good});
  // After a reload the broken id is still absent, so the deletion reached the file.
  FreeTheHistory();
  EXPECT_EQ(history().GetPendingList(), QStringList{good}); // gone from the file too

  // One that breaks while the program is not running is dropped at the next start.
  const QString later = Queue(QStringLiteral("M1"), QStringLiteral("Direct to COM1"));
  FreeTheHistory();
  // Corrupted while the history is not loaded: the next load drops it, leaving only the later job.
  TQuery(TSession::Default().Database(GetDataAlias()))
      .Exec(QStringLiteral("UPDATE \"Pending\" SET \"Object\" = ? WHERE \"HisEvId\" = ?"),
            {QByteArray("TPF0garbage"), good});
  EXPECT_EQ(history().GetPendingList(), QStringList{later});
}

TEST_F(JobRecordTest, RequeueGivesANewPendingIdAndLeavesHistory) {
  AddMachine(QStringLiteral("M1"), QStringLiteral("Direct to COM1"));
  const QString id = Queue(QStringLiteral("M1"), QStringLiteral("Direct to COM1"));
  std::unique_ptr<tHistoryEvent> job = Pending(id);
  job->Status = HisStatus::Failed;
  history().StoreEvent(*job);
  ASSERT_EQ(HistoryJobs().size(), 1u);
  std::unique_ptr<tHistoryEvent> back = history().LoadHistoryEvent(job->EventId);
  ASSERT_TRUE(back);
  back->Status = HisStatus::Pending;
  history().Requeue(*back);
  // Requeue with "Pending" empty gives 000000, where Queue on an empty queue gives 000001.
  EXPECT_EQ(back->EventId, QStringLiteral("000000")); // "Pending" was empty
  // The history record is removed, so the job is in one table only.
  EXPECT_TRUE(HistoryJobs().empty());
  EXPECT_EQ(history().GetPendingList(), QStringList{QStringLiteral("000000")});
}
} // namespace

// A job whose action cannot be written is stored without it, and nothing of the half-written
// action is left in its record: every other field reads back.
TEST_F(JobRecordTest, AJobWhoseActionCannotBeWrittenIsStoredWithoutIt) {
  AddMachine(QStringLiteral("M1"), QStringLiteral("Direct to COM1"));
  TJobTestAction action{TBlank{}};
  tHistoryEvent job(nullptr, nullptr, QStringLiteral("Direct to COM1"), QStringLiteral("M1"), QStringLiteral("Prompted"),
                    QStringLiteral("User"), false);
  job.SetAction(&action);
  ASSERT_NE(job.GetActn(), nullptr);
  // From here on the action's writer throws.
  gActionUnwritable = true;
  // Clears the flag even if an assertion ends the test early, so other tests can write the action.
  const auto writable = qScopeGuard([] { gActionUnwritable = false; });
  // QueueEvent must still store the job, without its action, despite the writer's throw.
  history().QueueEvent(job);
  gActionUnwritable = false;
  std::unique_ptr<tHistoryEvent> stored = Pending(job.EventId);
  ASSERT_NE(stored, nullptr);
  // The stored record holds no action, and the fields below read back, so no half-written bytes
  // broke the record.
  EXPECT_EQ(stored->GetActn(), nullptr);
  EXPECT_EQ(stored->MachineId, QStringLiteral("M1"));
  EXPECT_EQ(stored->ComPort, QStringLiteral("Direct to COM1"));
  EXPECT_EQ(stored->ScriptId, QStringLiteral("Prompted"));
  // The fixture's notices collect what the user is told; exactly one notice is expected.
  EXPECT_EQ(notices, QStringList{QStringLiteral("could not write action")}) << "the user is told";
}
