#include "ForeignLock.h"
#include "JobsFixture.h"
#include "ScopedJobWriteFault.h"

#include "app/AppForms.h"
#include "app/TMainActivation.h"
#include "platform/sys/TWaitMessage.h"
#include "comm/jobs/HisStatus.h"
#include "comm/crs/SessionEnums.h"
#include "comm/session/TCommLogRow.h"
#include "model/PendingClears.h"
#include "model/UnkeptPolls.h"
#include "model/tEcrRpt.h"
#include "model/tMachine.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TSession.h"
#include "store/streaming/StreamRegistry.h"
#include "model/MachineList.h"
#include "platform/sys/FormRegistry.h"
#include "platform/sys/Termination.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {
class MainActivationTest : public JobsFixture {
protected:
  MainActivationTest() {
    activation.SetSessionStarter(&starter);
    activation.SetNoticeSink([this](const QString& notice) { events << notice; });
  }
  ~MainActivationTest() override { ResetTermination(); }

  // The wait window's showing and closing, in order with the notices.
  QStringList events;
  ScopedForm<WaitMessageRequest> wait{[this](WaitMessageRequest& request) {
    events << QStringLiteral("wait: ") + request.text;
    request.close = [this] { events << QStringLiteral("wait closed"); };
    return 0;
  }};
  TMainActivation activation;

  // Four stored polls 1 to 4 of the report "tLeftTimePeriod", each with a row of its table
  // ("Value" 10 times its Poll Id); the database of the data alias.
  static TDatabase& StoredTimePeriodPolls() {
    tEcrRpt::OpenAllPolls();
    const QString alias = QString::fromLatin1(EngineConfig::kDataAlias);
    TQuery(alias).Exec(QStringLiteral("CREATE TABLE \"tLeftTimePeriod\" (\"Poll Id\" INTEGER, \"Value\" INTEGER)"), {});
    for (int id = 1; id <= 4; ++id) {
      TQuery(alias).Exec(QStringLiteral("INSERT INTO \"AllPolls\" (\"EcrRptClass\") VALUES (?)"), {QStringLiteral("tLeftTimePeriod")});
      TQuery(alias).Exec(QStringLiteral("INSERT INTO \"tLeftTimePeriod\" VALUES (?, ?)"), {id, id * 10});
    }
    return TSession::Default().Database(alias);
  }

  // The row of a session of the Shop register that a stopped program left without an end.
  static qint64 LeftLogRow() {
    tMachine machine;
    machine.MachineId = QStringLiteral("Shop");
    TCommLogRow row;
    row.Start(machine, CtGetSingleReport);
    return *row.Id();
  }

  // Activates, and answers what the activation wrote to the log.
  QStringList ActivateLogging() {
    static QStringList logged;
    logged.clear();
    const QtMessageHandler kept = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
      logged.append(text);
    });
    activation.Activate();
    qInstallMessageHandler(kept);
    return logged;
  }
};

TEST_F(MainActivationTest, TheFirstActivationFailsTheJobsLeftByTheLastRunAndEveryActivationSendsTheNotice) {
  AddMachine(QStringLiteral("Shop"), QStringLiteral("Direct to COM1"));
  Queue(QStringLiteral("Shop"), QStringLiteral("Direct to COM1"), -1, HisStatus::Active);
  Queue(QStringLiteral("Shop"), QStringLiteral("Direct to COM1"));
  FreeTheHistory(); // as at the start of a new run
  CloseMachineFile();

  activation.Activate();
  EXPECT_EQ(events, (QStringList{"wait: Initializing Variables... Please Wait", "wait closed", "VoderodAzuOpen"}));
  EXPECT_TRUE(HistoryExists());
  EXPECT_TRUE(TheHistory().GetPendingList().isEmpty());
  const auto ended = HistoryJobs();
  ASSERT_EQ(ended.size(), 2u);
  EXPECT_EQ(ended[0]->Status, HisStatus::Failed);
  EXPECT_EQ(ended[1]->Status, HisStatus::Failed);

  // The queue hands this run's jobs to the starter it was given.
  const QString next = Queue(QStringLiteral("Shop"), QStringLiteral("Direct to COM1"));
  TheHistory().StartNext(QStringLiteral("Direct to COM1"));
  EXPECT_EQ(starter.Ids(), QStringList{next});

  events.clear();
  activation.Activate();
  EXPECT_EQ(events, QStringList{"VoderodAzuOpen"});
}

// A consolidation the last run was stopped in left its temporary poll, marked by "Misc Info
// 3" = -1: the first activation removes it, says so in the log, and keeps the polls of the
// registers.
TEST_F(MainActivationTest, TheFirstActivationRemovesAConsolidatedPollTheLastRunLeft) {
  tEcrRpt::OpenAllPolls();
  const QString alias = QString::fromLatin1(EngineConfig::kDataAlias);
  const QString insert = QStringLiteral("INSERT INTO \"AllPolls\" (\"EcrRptClass\", \"Misc Info 3\") VALUES (?, ?)");
  TQuery(alias).Exec(insert, {QStringLiteral("tPollOfARegister"), 7});
  TQuery(alias).Exec(insert, {QStringLiteral("tLeftConsolidation"), -1});
  TQuery(alias).Exec(insert, {QStringLiteral("tPollOfAnother"), QVariant()});
  const QStringList logged = ActivateLogging();

  TQuery left(alias);
  left.Exec(QStringLiteral("SELECT \"Poll Id\" FROM \"AllPolls\" ORDER BY \"Poll Id\""), {});
  QList<qint64> ids;
  while (left.Next()) ids << left.Value(0).toLongLong();
  EXPECT_EQ(ids, (QList<qint64>{1, 3}));
  EXPECT_TRUE(logged.contains(QStringLiteral("Removed the consolidated poll 2 (tLeftConsolidation) that a consolidation left "
                                             "when the program stopped during it")))
      << logged.join('\n').toStdString();
}

// A read the last run was killed in (or lost its power in) before the read was whole left
// the polls it had saved marked as not yet kept: the first activation removes them with
// their report rows, says so in the log, and keeps every other poll.
TEST_F(MainActivationTest, TheFirstActivationRemovesThePollsOfAReadTheLastRunLeftUnkept) {
  const QString alias = QString::fromLatin1(EngineConfig::kDataAlias);
  TDatabase& db = StoredTimePeriodPolls();
  db.RunInTransaction([&] { UnkeptPolls::Mark(db, 2, 3, {QStringLiteral("tLeftTimePeriod")}); });
  const QStringList logged = ActivateLogging();

  QList<qint64> ids, rows;
  TQuery polls(alias);
  polls.Exec(QStringLiteral("SELECT \"Poll Id\" FROM \"AllPolls\" ORDER BY \"Poll Id\""), {});
  while (polls.Next()) ids << polls.Value(0).toLongLong();
  TQuery values(alias);
  values.Exec(QStringLiteral("SELECT \"Value\" FROM \"tLeftTimePeriod\" ORDER BY \"Poll Id\""), {});
  while (values.Next()) rows << values.Value(0).toLongLong();
  EXPECT_EQ(ids, (QList<qint64>{1, 4}));
  EXPECT_EQ(rows, (QList<qint64>{10, 40}));
  EXPECT_TRUE(logged.contains(QStringLiteral("Removed the polls 2 to 3 (tLeftTimePeriod) that a read saved but never kept: it was "
                                             "stopped, or failed, before it was whole")))
      << logged.join('\n').toStdString();
}

// The last run was killed once a Time Period read had kept its three polls and before the
// register was seen to clear the report (its clear recorded as pending), and in another
// read before that read was whole (its poll not kept). The first activation tells the user
// of both in one message that does not wait for an answer, puts both in the log, removes
// the poll not kept, keeps the three, and ends the record: the next start says nothing.
TEST_F(MainActivationTest, TheFirstActivationTellsTheUserOfAClearTheLastRunLeftPendingAndOfPollsItRemoved) {
  const QString alias = QString::fromLatin1(EngineConfig::kDataAlias);
  TDatabase& db = StoredTimePeriodPolls();
  {
    // Room kept and recorded as the read does it; the program then stops.
    PendingClears::TPending pending(PendingClears::TRead{QStringLiteral("Front"), QStringLiteral("Time Period"), {{1, 1}, {2, 3}}});
    pending.KeepRoom(db);
    db.RunInTransaction([&] {
      pending.Record(db);
      UnkeptPolls::Mark(db, 4, 4, {QStringLiteral("tLeftTimePeriod")});
    });
  }
  QStringList shown;
  activation.SetStartMessageSink([&](const QString& text) { shown << text; });
  const QStringList logged = ActivateLogging();

  const QString removed = QStringLiteral("Removed the polls 4 to 4 (tLeftTimePeriod) that a read saved but never kept: it was "
                                         "stopped, or failed, before it was whole");
  const QString notCleared = QStringLiteral("The program stopped before the register of Front was seen to clear the report "
                                            "Time Period: the polls kept (Poll Ids 1 to 3) hold its totals, and its next "
                                            "read may hold them again");
  EXPECT_EQ(shown, QStringList{removed + QStringLiteral("\n\n") + notCleared});
  EXPECT_TRUE(logged.contains(removed)) << logged.join('\n').toStdString();
  EXPECT_TRUE(logged.contains(notCleared)) << logged.join('\n').toStdString();
  TQuery polls(alias);
  polls.Exec(QStringLiteral("SELECT COUNT(*) FROM \"AllPolls\""), {});
  ASSERT_TRUE(polls.Next());
  EXPECT_EQ(polls.Value(0).toLongLong(), 3) << "the polls kept stay";

  // The next start finds nothing left.
  FreeTheHistory();
  CloseMachineFile();
  TMainActivation next;
  next.SetStartMessageSink([&](const QString& text) { shown << text; });
  next.Activate();
  EXPECT_EQ(shown.size(), 1);
  // What the first start named stays in the communication log, a row each.
  TQuery rows(alias);
  rows.Exec(QStringLiteral("SELECT \"LogEntry\" FROM \"CommLog\" ORDER BY \"ID\""), {});
  QStringList entries;
  while (rows.Next()) entries << rows.Value(0).toString();
  ASSERT_EQ(entries.size(), 2);
  EXPECT_TRUE(entries[0].endsWith(QLatin1Char(' ') + removed + QStringLiteral("\r\n"))) << entries[0].toStdString();
  EXPECT_TRUE(entries[1].endsWith(QLatin1Char(' ') + notCleared + QStringLiteral("\r\n"))) << entries[1].toStdString();
}

// A stopped program left one of everything a start takes up: a job running, its session's
// log row without an end, a consolidation's temporary poll, a read's polls not kept and
// another read's clear recorded. The lock files an earlier version kept for them stand in
// the data folder, each held by another process (of another account, where the test may
// make one), as a program of that version still running would hold them: one program works
// a data folder at a time, so they are leftovers, and the first activation takes up all of
// it.
TEST_F(MainActivationTest, TheFirstActivationTakesUpEverythingLeftWhoeverHoldsAnEarlierVersionsLockFiles) {
  const QString port = QStringLiteral("Direct to COM1");
  AddMachine(QStringLiteral("Shop"), port);
  Queue(QStringLiteral("Shop"), port, -1, HisStatus::Active);
  const qint64 row = LeftLogRow();
  TDatabase& db = StoredTimePeriodPolls();
  const QString alias = QString::fromLatin1(EngineConfig::kDataAlias);
  TQuery(alias).Exec(QStringLiteral("INSERT INTO \"AllPolls\" (\"EcrRptClass\", \"Misc Info 3\") VALUES (?, ?)"),
                     {QStringLiteral("tLeftConsolidation"), -1});
  {
    PendingClears::TPending pending(PendingClears::TRead{QStringLiteral("Front"), QStringLiteral("Time Period"), {{1, 1}}});
    pending.KeepRoom(db);
    db.RunInTransaction([&] {
      pending.Record(db);
      UnkeptPolls::Mark(db, 2, 3, {QStringLiteral("tLeftTimePeriod")});
    });
  }
  FreeTheHistory();
  CloseMachineFile();
  const ForeignLock::Holder holder = ForeignLock::Holders().last();
  std::vector<std::unique_ptr<ForeignLock>> held;
  for (const char* name : {".commlog.lock", ".unkept.lock", ".clear.lock", ".consolidation.lock"})
    held.push_back(std::make_unique<ForeignLock>(QDir(db.Folder()).filePath(QLatin1String(name)), holder));
  held.push_back(std::make_unique<ForeignLock>(QDir(db.Folder()).filePath(QStringLiteral(".jobs.lock")), holder,
                                               ForeignLock::Lock::EveryByteToRead));
  for (const auto& lock : held) ASSERT_TRUE(lock->Held());

  QStringList shown;
  activation.SetStartMessageSink([&](const QString& text) { shown << text; });
  activation.Activate();
  const auto ended = HistoryJobs();
  ASSERT_EQ(ended.size(), 1u) << "the job left";
  EXPECT_EQ(ended[0]->Status, HisStatus::Failed);
  TQuery logRow(alias);
  logRow.Exec(QStringLiteral("SELECT \"Result\" FROM \"CommLog\" WHERE \"ID\" = ?"), {row});
  ASSERT_TRUE(logRow.Next());
  EXPECT_EQ(logRow.Value(0).toString(), QStringLiteral("Failed")) << "the session's row";
  TQuery polls(alias);
  polls.Exec(QStringLiteral("SELECT \"Poll Id\" FROM \"AllPolls\" ORDER BY \"Poll Id\""), {});
  QList<qint64> ids;
  while (polls.Next()) ids << polls.Value(0).toLongLong();
  EXPECT_EQ(ids, (QList<qint64>{1, 4})) << "the polls not kept and the consolidated poll go";
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown[0].contains(QStringLiteral("The program stopped before the register of Front was seen to clear the "
                                               "report Time Period")))
      << shown[0].toStdString();
  TQuery clears(alias);
  clears.Exec(QStringLiteral("SELECT COUNT(*) FROM \"PendingClears\""), {});
  ASSERT_TRUE(clears.Next());
  EXPECT_EQ(clears.Value(0).toLongLong(), 0) << "the clear's record";
}

// A data folder of an earlier version holds report tables with short counts that are long
// now (the product mix's "Pieces", the open orders' "Check"): the first activation widens
// them, keeping their rows, before any window can hold one open and keep it narrow.
TEST_F(MainActivationTest, TheFirstActivationWidensTheReportTablesOfAnEarlierVersion) {
  const QString alias = QString::fromLatin1(EngineConfig::kDataAlias);
  TDatabase& db = TSession::Default().Database(alias);
  const struct {
    const char* rptClass;
    const char* field;
  } earlier[] = {{"tEcrRptCrs3000ProductMix", "Pieces"}, {"tEcrRptCrs3000OpnOrdTrk3", "Check"}};
  QStringList tables;
  for (const auto& table : earlier) {
    const auto rpt = tEcrFnct::CreateByClass(ClassByName(QLatin1String(table.rptClass)), nullptr);
    TTableDef def = *static_cast<tEcrRpt&>(*rpt).DescribeTable();
    def.fields[def.FieldIndex(QLatin1String(table.field))].type = TFieldType::Short;
    db.CreateTable(def);
    TQuery(alias).Exec(QStringLiteral("INSERT INTO \"%1\" (\"Poll Id\", \"%2\") VALUES (7, 12345)").arg(def.name, QLatin1String(table.field)), {});
    tables << def.name;
  }
  activation.Activate();
  for (int i = 0; i < tables.size(); ++i) {
    SCOPED_TRACE(tables[i].toStdString());
    const std::optional<TTableDef> stored = db.ReadTableDef(tables[i]);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->fields[stored->FieldIndex(QLatin1String(earlier[i].field))].type, TFieldType::Long);
    TQuery row(alias);
    row.Exec(QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE \"Poll Id\" = 7").arg(QLatin1String(earlier[i].field), tables[i]), {});
    ASSERT_TRUE(row.Next());
    EXPECT_EQ(row.Value(0).toLongLong(), 12345);
  }
}

// A menu used while the first activation loads the jobs of the last run queues its job in
// the same queue, where no starter is yet: the job runs once the activation has given the
// queue its starter, and only the jobs of the last run fail.
TEST_F(MainActivationTest, AJobQueuedWhileTheLeftJobsLoadRunsAndIsNotFailed) {
  const QString port = QStringLiteral("Direct to COM1");
  AddMachine(QStringLiteral("Shop"), port);
  Queue(QStringLiteral("Shop"), port, -1, HisStatus::Active);
  FreeTheHistory();
  CloseMachineFile();

  QString menuJob;
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [&] {
        tHistoryEvent job(nullptr, nullptr, port, QStringLiteral("Shop"), QStringLiteral("Prompted"), QStringLiteral("User"),
                          false);
        TheHistory().QueueEvent(job);
        menuJob = job.EventId;
        TheHistory().StartNext(port);
      },
      Qt::QueuedConnection);
  activation.Activate();
  ASSERT_FALSE(menuJob.isEmpty()) << "the menu ran while the queue loaded";
  EXPECT_EQ(starter.Ids(), QStringList{menuJob});
  EXPECT_EQ(TheHistory().GetPendingList(), QStringList{menuJob});
  const auto ended = HistoryJobs();
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended[0]->Status, HisStatus::Failed);
}

// A session the last run was stopped in left its job in "Pending" and its log row open:
// the job fails and the row ends failed, at the same start.
TEST_F(MainActivationTest, TheLogRowOfASessionTheLastRunLeftEndsAsItsJobDoes) {
  const QString port = QStringLiteral("Direct to COM1");
  AddMachine(QStringLiteral("Shop"), port);
  Queue(QStringLiteral("Shop"), port, -1, HisStatus::Active);
  const qint64 row = LeftLogRow();
  FreeTheHistory();
  CloseMachineFile();

  clock.Advance(90000);
  activation.Activate();
  ASSERT_EQ(HistoryJobs().size(), 1u);
  EXPECT_EQ(HistoryJobs()[0]->Status, HisStatus::Failed);
  TQuery query(QString::fromLatin1(EngineConfig::kDataAlias));
  query.Exec(QStringLiteral("SELECT \"Result\", \"Duration\" FROM \"CommLog\" WHERE \"ID\" = ?"), {row});
  ASSERT_TRUE(query.Next());
  EXPECT_EQ(query.Value(0).toString(), QStringLiteral("Failed"));
  EXPECT_EQ(query.Value(1).toString(), QStringLiteral("0:01:30"));
}

// The row a session of the last run left cannot be ended at this start (the log refuses the
// write, as a full disk does): that alone fails, and is said in the log; the rest of the
// start goes on, and a later start ends the row.
TEST_F(MainActivationTest, ALeftLogRowThatCannotBeEndedHoldsUpNothingElseOfTheStart) {
  const qint64 row = LeftLogRow();
  tEcrRpt::OpenAllPolls();
  const QString alias = QString::fromLatin1(EngineConfig::kDataAlias);
  TQuery(alias).Exec(QStringLiteral("INSERT INTO \"AllPolls\" (\"EcrRptClass\", \"Misc Info 3\") VALUES (?, ?)"),
                     {QStringLiteral("tLeftConsolidation"), -1});
  FreeTheHistory();
  CloseMachineFile();
  const auto endTime = [&] {
    TQuery query(alias);
    query.Exec(QStringLiteral("SELECT \"EndTime\", \"Result\" FROM \"CommLog\" WHERE \"ID\" = ?"), {row});
    return query.Next() ? query.Value(0) : QVariant(QStringLiteral("no row"));
  };

  QStringList logged;
  {
    const ScopedJobWriteFault refused(QStringLiteral("CommLog"), ScopedJobWriteFault::Write::Update);
    logged = ActivateLogging();
  }
  const QStringList said =
      logged.filter(QStringLiteral("The rows of the communication log that the last run left without an end could not be ended: "));
  ASSERT_EQ(said.size(), 1) << logged.join('\n').toStdString();
  EXPECT_TRUE(said[0].contains(QLatin1String("database or disk is full"))) << said[0].toStdString();
  EXPECT_TRUE(endTime().isNull()) << "left for a later start";
  // What comes after it in the start was done.
  TQuery polls(alias);
  polls.Exec(QStringLiteral("SELECT COUNT(*) FROM \"AllPolls\""), {});
  ASSERT_TRUE(polls.Next());
  EXPECT_EQ(polls.Value(0).toInt(), 0) << "the consolidation's poll was removed";
  ASSERT_FALSE(events.isEmpty());
  EXPECT_EQ(events.last(), QStringLiteral("VoderodAzuOpen"));

  TCommLogRow::EndLeftRows(); // a later start
  EXPECT_FALSE(endTime().isNull());
}

// The program shows the queue's messages: the queue made at the first activation hands
// them to the program's sink, not to the log.
TEST_F(MainActivationTest, TheQueueMadeAtTheFirstActivationShowsItsMessagesThroughTheProgram) {
  QStringList shown;
  activation.SetQueueMessageSink([&](const QString& text) { shown << text; });
  FreeTheHistory();
  activation.Activate();
  ASSERT_TRUE(HistoryExists());
  tHistoryEvent job(nullptr, nullptr, QStringLiteral("Direct to COM2"), QStringLiteral("Gone"),
                    QStringLiteral("Prompted"), QStringLiteral("User"), false);
  TheHistory().QueueEvent(job);
  TheHistory().StartNext(QStringLiteral("Direct to COM2"));
  EXPECT_EQ(shown, QStringList{"Machine Gone does not exist"});
}

TEST_F(MainActivationTest, TheWaitWindowClosesAlsoWhenTheWorkFails) {
  EXPECT_THROW(
      {
        const TWaitMessage shown{QStringLiteral("Loading Schedules...")};
        throw Exception(QStringLiteral("Sched file damaged"));
      },
      Exception);
  EXPECT_EQ(events, (QStringList{"wait: Loading Schedules...", "wait closed"}));
}

TEST_F(MainActivationTest, NothingHappensOnceTheProgramIsEnding) {
  SetTerminationHook([] {});
  RequestTermination();
  activation.Activate();
  EXPECT_TRUE(events.isEmpty());
  EXPECT_FALSE(activation.FirstActivationDone());
  SetTerminationHook({});
}
} // namespace
