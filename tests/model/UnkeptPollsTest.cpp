// A save held until its reader keeps it: stored at once but marked, its export waiting.
// A program that goes without keeping or removing it (killed, a crash) leaves the mark,
// and the next start removes those polls with their rows; a save kept, or one removed by
// its reader, is left alone. While the program that made a mark still runs, a start
// leaves the mark where it is, whatever another account left at the name of the lock file.
#include "ClockTicker.h"
#include "ForeignLock.h"
#include "PlainUser.h"
#include "PlantedLock.h"
#include "model/ModelFixture.h"
#include "TestReports.h"
#include "TestSupport.h"

#include "model/CommLogTable.h"
#include "model/ScopedFullDisk.h"
#include "model/UnkeptPolls.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TSession.h"

#include <QDir>
#include <QFile>

namespace {
const QString kDataAliasName = QString::fromLatin1(EngineConfig::kDataAlias);

QByteArray HeldHeader() { return QByteArray("\x10\x02\x01\x01", 4) + QByteArray(36, '\0'); }

class UnkeptPollsTest : public SaveFixture {
protected:
  UnkeptPollsTest() {
    previous_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) { logged.append(text); });
    logged.clear();
  }
  ~UnkeptPollsTest() override { qInstallMessageHandler(previous_); }

  // A poll of a head with two sections (three polls), held when asked, exporting into the file.
  std::unique_ptr<tEcrRpt> Saved(bool held, int value) {
    auto head = tEcrFnct::New<tEcrRptCrs3000FnclTest>(nullptr);
    head->KeptLater = held;
    head->AutoExport = true;
    head->ExportFile = exportFile;
    QFile file(WorkFile(QStringLiteral("poll%1.blk").arg(value), {HeldHeader(), Bcd(value, 4)}));
    head->ReadBlockFile(file);
    head->KeptLater = false;
    return head;
  }
  QStringList Exported() const {
    if (!QFile::exists(exportFile)) return {};
    return QString::fromLatin1(TestSupport::ReadFile(exportFile)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  }
  static qint64 SectionRows() { return Rows(kDataAliasName, QStringLiteral("tEcrRptCrs3000SalesTest")); }

  static inline QStringList logged;
  QString exportFile = dir.filePath(QStringLiteral("export.txt"));

private:
  QtMessageHandler previous_ = nullptr;
};

TEST_F(UnkeptPollsTest, AHeldSaveLeftByAProgramThatWentIsRemovedAtTheNextStart) {
  const auto kept = Saved(false, 7);
  auto held = Saved(true, 8);
  const qint64 p = held->PollId;
  ASSERT_EQ(PollIds(), (QList<qint64>{kept->PollId, kept->PollId + 1, kept->PollId + 2, p, p + 1, p + 2}));
  EXPECT_EQ(Exported().size(), 2) << "the kept poll's two sections; the held one waits";

  EXPECT_EQ(UnkeptPolls::RemoveLeftOver().size(), 0) << "its program still runs";
  EXPECT_EQ(PollIds().size(), 6);

  held.reset(); // the program goes without keeping or removing it
  EXPECT_EQ(UnkeptPolls::RemoveLeftOver().size(), 1);
  EXPECT_EQ(PollIds(), (QList<qint64>{kept->PollId, kept->PollId + 1, kept->PollId + 2}));
  EXPECT_EQ(SectionRows(), 1);
  EXPECT_EQ(Rows(kDataAliasName, QStringLiteral("tEcrRptCrs3000FnclTest")), 1);
  ASSERT_EQ(logged.size(), 1);
  EXPECT_EQ(logged[0], QStringLiteral("Removed what a read of a register saved of the report Test Report but never kept (Poll "
                                      "Ids %1 to %2): it was stopped, or failed, before it was whole")
                           .arg(p)
                           .arg(p + 2));
  EXPECT_EQ(Exported().size(), 2) << "what was removed was never exported";
  EXPECT_EQ(UnkeptPolls::RemoveLeftOver().size(), 0) << "once";
}

TEST_F(UnkeptPollsTest, AKeptSaveStaysAndIsExportedOnceWhenItsReaderSaysSo) {
  auto held = Saved(true, 8);
  const qint64 p = held->PollId;
  held->KeepLastPoll();
  EXPECT_TRUE(Exported().isEmpty()) << "kept, but not yet exported";
  held->ExportLastPoll();
  held->ExportLastPoll();
  EXPECT_EQ(Exported(), (QStringList{QStringLiteral("%1,1,8").arg(p + 1), QStringLiteral("%1,1,8").arg(p + 2)}));
  held.reset();
  EXPECT_EQ(UnkeptPolls::RemoveLeftOver().size(), 0);
  EXPECT_EQ(PollIds().size(), 3);
  EXPECT_TRUE(logged.isEmpty());
}

TEST_F(UnkeptPollsTest, AHeldSaveItsReaderRemovesLeavesNoMarkAndNoExport) {
  const auto earlier = Saved(false, 7);
  auto held = Saved(true, 8);
  held->DeleteLastPoll();
  held->ExportLastPoll(); // nothing of it is left to export
  EXPECT_EQ(PollIds().size(), 3);
  held.reset();
  EXPECT_EQ(UnkeptPolls::RemoveLeftOver().size(), 0);
  EXPECT_EQ(PollIds().size(), 3);
  EXPECT_EQ(Exported().size(), 2);
}

// Where the data folder's lock file cannot be opened, a held save goes unguarded and what a
// stopped read left stays: the log says so each time, naming the file and the reason.
TEST_F(UnkeptPollsTest, ALockFileThatCannotBeOpenedIsLoggedWhenASaveIsHeldAndWhenLeftPollsStay) {
  const QString lock = dir.filePath(QStringLiteral("data/.unkept.lock"));
  ASSERT_TRUE(QDir().mkpath(lock));
  const QString reason = QStringLiteral("Cannot open the lock file %1: Is a directory").arg(lock);
  auto held = Saved(true, 8);
  EXPECT_EQ(logged, QStringList{QStringLiteral("The polls of this read go unguarded until it is whole: a program starting "
                                               "on the data folder meanwhile may remove them: ") + reason});
  logged.clear();
  held.reset();
  EXPECT_EQ(UnkeptPolls::RemoveLeftOver().size(), 0);
  EXPECT_EQ(PollIds().size(), 3);
  EXPECT_EQ(logged, QStringList{QStringLiteral("The polls a read left when its program stopped are not removed: ") + reason});
}

// The lock held alone by another program (its start removing what a stopped read left, a
// program of another account that holds it on) is waited for as long as the timing profile
// says, events running; then the save goes on unguarded, and the log names the lock.
TEST_F(UnkeptPollsTest, ALockHeldAloneElsewhereIsWaitedForAWhileThenTheSaveGoesOnAndTheLogNamesIt) {
  profile.intervals.insert(QStringLiteral("DataFolderLockWait"), 2000);
  const QString lock = dir.filePath(QStringLiteral("data/.unkept.lock"));
  int value = 10;
  for (const ForeignLock::Holder holder : ForeignLock::Holders()) {
    SCOPED_TRACE(ForeignLock::Name(holder));
    logged.clear();
    const ForeignLock other(lock, holder);
    ASSERT_TRUE(other.Held());
    const qsizetype before = PollIds().size();
    const ClockTicker ticker(clock, 100);
    auto held = Saved(true, ++value);
    EXPECT_GE(ticker.ElapsedMs(), 2000);
    EXPECT_GE(ticker.Ticks(), 20) << "events ran while it waited";
    EXPECT_EQ(PollIds().size(), before + 3);
    EXPECT_EQ(logged, QStringList{QStringLiteral("The polls of this read go unguarded until it is whole: a program starting "
                                                 "on the data folder meanwhile may remove them: Another program held the lock "
                                                 "file %1 for longer than 2 seconds").arg(lock)});
    held->KeepLastPoll();
  }
}

// What another account left at the name of the lock file stops no save and no start: where
// the lock file can serve (another account's file this user may write or only read, a FIFO,
// a link made a lock file anew) a start while a read holds its save leaves it, and one after
// the program stopped removes it; where it cannot (a folder, a file this user may not open)
// the save goes on unguarded and the start leaves what the read left, each saying why once.
// Nothing is written through a link.
class UnkeptLockLeftThere : public UnkeptPollsTest, public ::testing::WithParamInterface<PlantedLock::Kind> {};

TEST_P(UnkeptLockLeftThere, StopsNoSaveAndNoStart) {
  const PlantedLock planted(TSession::Default().Database(kDataAliasName).Folder(), ".unkept.lock", GetParam());
  const ScopedPlainUser plain;
  ASSERT_TRUE(plain.Plain());
  auto held = Saved(true, 8);
  const qint64 p = held->PollId;
  EXPECT_EQ(PollIds(), (QList<qint64>{p, p + 1, p + 2}));
  EXPECT_EQ(UnkeptPolls::RemoveLeftOver().size(), 0) << "a start while the read holds its save";
  EXPECT_EQ(PollIds().size(), 3);
  held.reset(); // the program goes without keeping or removing it
  EXPECT_EQ(UnkeptPolls::RemoveLeftOver().size(), planted.Serves() ? 1 : 0);
  EXPECT_EQ(PollIds().size(), planted.Serves() ? 0 : 3);

  const QString removed = QStringLiteral("Removed what a read of a register saved of the report Test Report but never kept "
                                         "(Poll Ids %1 to %2): it was stopped, or failed, before it was whole")
                              .arg(p)
                              .arg(p + 2);
  const QString unguarded = QStringLiteral("The polls of this read go unguarded until it is whole: a program starting on the "
                                           "data folder meanwhile may remove them: ") + planted.Problem();
  const QString notRemoved = QStringLiteral("The polls a read left when its program stopped are not removed: ") + planted.Problem();
  EXPECT_EQ(logged, planted.Serves() ? QStringList{removed} : QStringList({unguarded, notRemoved, notRemoved}));
  EXPECT_TRUE(planted.AsLeft());
}

INSTANTIATE_TEST_SUITE_P(Planted, UnkeptLockLeftThere, ::testing::ValuesIn(PlantedLock::Kinds()), &PlantedLock::CaseName);

// Polls 2 to 3 of the register "Front" (store 12, machine 3), a Time Period poll and its
// group, marked as not kept, beside a kept poll 1; their tables as a read saves them.
class LeftPollsOfARegister : public UnkeptPollsTest {
protected:
  LeftPollsOfARegister() {
    tEcrRpt::OpenAllPolls();
    const struct {
      int id;
      const char* report;
    } polls[] = {{1, "Financial"}, {2, "Time Period"}, {3, "Time Period Group"}};
    for (const auto& poll : polls)
      TQuery(kDataAliasName)
          .Exec(QStringLiteral("INSERT INTO \"AllPolls\" (\"Poll Id\", \"Report Name\", \"Machine Id\", \"Store Number\", "
                               "\"Machine Number\") VALUES (?, ?, ?, ?, ?)"),
                {poll.id, QLatin1String(poll.report), QStringLiteral("Front"), 12, 3});
    db.RunInTransaction([&] { UnkeptPolls::Mark(db, 2, 3, {QStringLiteral("tEcrRptCrs3000TimePer")}); });
  }
  QList<QStringList> LogRows() const {
    QList<QStringList> rows;
    if (!db.TableExists(QString::fromLatin1(CommLogTable::kName))) return rows;
    TQuery query(db);
    query.Exec(QStringLiteral("SELECT \"MachineID\", \"StoreNumber\", \"MachineNumber\", \"Result\", \"LogEntry\" "
                              "FROM \"CommLog\" ORDER BY \"ID\""),
               {});
    while (query.Next())
      rows << QStringList{query.Value(0).toString(), query.Value(1).toString(), query.Value(2).toString(),
                          query.Value(3).toString(), query.Value(4).toString()};
    return rows;
  }

  TDatabase& db = TSession::Default().Database(kDataAliasName);
};

// The line names the register and the reports, as the user knows them, not the tables;
// it is written to the communication log with the removal.
TEST_F(LeftPollsOfARegister, AreNamedByTheRegisterAndTheReportInTheLogAndTheCommunicationLog) {
  const QString line = QStringLiteral("Removed what a read of the register of Front saved of the report Time Period, Time "
                                      "Period Group but never kept (Poll Ids 2 to 3): it was stopped, or failed, before it "
                                      "was whole");
  EXPECT_EQ(UnkeptPolls::RemoveLeftOver(), QStringList{line});
  EXPECT_EQ(logged, QStringList{line});
  EXPECT_EQ(PollIds(), QList<qint64>{1});
  EXPECT_EQ(LogRows(), (QList<QStringList>{{"Front", "12", "3", "Done", "10:30:00 AM " + line + "\r\n"}}));
  EXPECT_TRUE(UnkeptPolls::RemoveLeftOver().isEmpty());
  EXPECT_EQ(LogRows().size(), 1);
}

// A line the communication log cannot take (the disk is full) leaves the polls marked:
// they are removed, and named, by a start once there is room.
TEST_F(LeftPollsOfARegister, StayWhenTheirLineCannotBeLogged) {
  {
    const ScopedFullDisk full;
    EXPECT_THROW(UnkeptPolls::RemoveLeftOver(), Exception);
  }
  EXPECT_EQ(PollIds(), (QList<qint64>{1, 2, 3}));
  EXPECT_EQ(UnkeptPolls::RemoveLeftOver().size(), 1);
  EXPECT_EQ(PollIds(), QList<qint64>{1});
  EXPECT_EQ(LogRows().size(), 1);
}
} // namespace
