// The record of a read's clear, kept with the read's polls until the register has taken
// the clear, or until what the read said of a clear not taken is kept: a program that
// stops before (killed, a crash) leaves it, and the next start names the machine, the
// report and the polls kept in the words of its mark, writes the line to the communication
// log and ends the record in one transaction, once. A keep that fails records nothing.
#include "model/ModelFixture.h"
#include "PlantedName.h"
#include "TestReports.h"

#include "model/ClearRoom.h"
#include "model/CommLogTable.h"
#include "model/PendingClears.h"
#include "model/ScopedFullDisk.h"
#include "model/UnkeptPolls.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TSession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
using PendingClears::PollIdRange;
const QString kClearsAlias = QString::fromLatin1(EngineConfig::kDataAlias);

struct IdsCase {
  const char* name;
  QList<PollIdRange> ranges;
  const char* text;
};

void PrintTo(const IdsCase& c, std::ostream* os) { *os << c.name; }

const IdsCase kIdsCases[] = {
    {"None", {}, ""},
    {"OnlyEmptySaves", {{0, -1}}, ""},
    {"OnePoll", {{8, 8}}, "Poll Id 8"},
    {"OneSaveOfSix", {{7, 12}}, "Poll Ids 7 to 12"},
    {"SavesThatFollowOneAnotherAreOneRange", {{1, 1}, {2, 2}, {3, 5}}, "Poll Ids 1 to 5"},
    {"AGapSeparatesThem", {{3, 3}, {7, 9}}, "Poll Ids 3, 7 to 9"},
    {"EmptySavesAreLeftOut", {{4, 4}, {0, -1}, {6, 6}}, "Poll Ids 4, 6"},
    {"InTheirOrder", {{9, 9}, {2, 3}}, "Poll Ids 2 to 3, 9"},
};

class PollIdsInWords : public ::testing::TestWithParam<IdsCase> {};

TEST_P(PollIdsInWords, Text) {
  EXPECT_EQ(PendingClears::PollIdsText(GetParam().ranges), QLatin1String(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Table, PollIdsInWords, ::testing::ValuesIn(kIdsCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(PendingClearLines, SayWhatTheRegisterStillHoldsAndWhatItsNextReadStores) {
  const PendingClears::TRead read{QStringLiteral("Front"), QStringLiteral("Time Period"), {{4, 4}, {5, 5}}};
  EXPECT_EQ(PendingClears::NotClearedLine(read, true),
            QStringLiteral("The register did not clear the report Time Period: the polls kept (Poll Ids 4 to 5) hold its "
                           "totals, and its next read will hold them again"));
  EXPECT_EQ(PendingClears::NotClearedLine(read, false),
            QStringLiteral("The register may not have cleared the report Time Period: the polls kept (Poll Ids 4 to 5) "
                           "hold its totals, and its next read may hold them again"));
  EXPECT_EQ(PendingClears::LeftLine(read),
            QStringLiteral("The program stopped before the register of Front was seen to clear the report Time Period: "
                           "the polls kept (Poll Ids 4 to 5) hold its totals, and its next read may hold them again"));
  EXPECT_EQ(PendingClears::NotClearedLine({QStringLiteral("Front"), QStringLiteral("Coupon"), {}}, true),
            QStringLiteral("The register did not clear the report Coupon: its next read will hold its totals again"))
      << "a read that stored no poll";
  EXPECT_EQ(PendingClears::TakenNotEndedLine(read, QStringLiteral("The disk is full.")),
            QStringLiteral("The register cleared the report Time Period, but the record of its clear could not be ended: "
                           "The disk is full."));
  EXPECT_EQ(PendingClears::UnrecordedLine(read),
            QStringLiteral("The end of the clear of the report Time Period on the register of Front was never recorded: "
                           "the register may or may not have cleared it; compare the polls kept (Poll Ids 4 to 5) with its "
                           "next read before removing either"));
}

QByteArray ClearReadHeader() { return QByteArray("\x10\x02\x01\x01", 4) + QByteArray(36, '\0'); }

// The start's line for the financial read of Front whose polls from p on (three) were kept,
// and the end of whose clear was never recorded.
QStringList UnrecordedFinancialLine(qint32 p) {
  return {QStringLiteral("The end of the clear of the report Financial on the register of Front was never recorded: the "
                         "register may or may not have cleared it; compare the polls kept (Poll Ids %1 to %2) with its next "
                         "read before removing either")
              .arg(p)
              .arg(p + 2)};
}

class PendingClearsTest : public SaveFixture {
protected:
  PendingClearsTest() {
    previous_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) { logged.append(text); });
    logged.clear();
  }
  ~PendingClearsTest() override {
    qInstallMessageHandler(previous_);
    TQuery(kClearsAlias).Exec(QStringLiteral("DROP TRIGGER IF EXISTS temp.keep_fault"), {});
  }

  // A financial poll of a head and two sections (three polls), held until its reader keeps it.
  std::unique_ptr<tEcrRpt> Held(int value) {
    auto head = tEcrFnct::New<tEcrRptCrs3000FnclTest>(nullptr);
    head->KeptLater = true;
    QFile file(WorkFile(QStringLiteral("poll%1.blk").arg(value), {ClearReadHeader(), Bcd(value, 4)}));
    head->ReadBlockFile(file);
    head->KeptLater = false;
    return head;
  }
  // The read's keep, with the record of its clear.
  static std::unique_ptr<PendingClears::TPending> KeptWithClear(tEcrRpt& rpt) {
    auto clear = std::make_unique<PendingClears::TPending>(
        PendingClears::TRead{QStringLiteral("Front"), QStringLiteral("Financial"), {rpt.LastSavedPollIds()}});
    tEcrRpt* const rpts[] = {&rpt};
    tEcrRpt::KeepLastPolls(rpts, clear.get());
    return clear;
  }
  static qint64 Records() {
    TDatabase& db = TSession::Default().Database(kClearsAlias);
    if (!db.TableExists(QString::fromLatin1(PendingClears::kTable))) return 0;
    return Rows(kClearsAlias, QString::fromLatin1(PendingClears::kTable));
  }
  // The communication log's rows: machine, result, kind, store and machine number, entry.
  static QList<QStringList> LogRows() {
    QList<QStringList> rows;
    if (!TSession::Default().Database(kClearsAlias).TableExists(QString::fromLatin1(CommLogTable::kName))) return rows;
    TQuery query(kClearsAlias);
    query.Exec(QStringLiteral("SELECT \"MachineID\", \"Result\", \"CommType\", \"StoreNumber\", \"MachineNumber\", "
                              "\"LogEntry\", \"Duration\" FROM \"CommLog\" ORDER BY \"ID\""),
               {});
    while (query.Next()) {
      QStringList row;
      for (int i = 0; i < 7; ++i) row << query.Value(i).toString();
      rows << row;
    }
    return rows;
  }

  // The rooms kept in the data folder, by file name.
  static QString Folder() { return TSession::Default().Database(kClearsAlias).Folder(); }
  static QStringList Rooms() { return QDir(Folder()).entryList({QStringLiteral(".clear-*.room")}, QDir::Files | QDir::Hidden); }
  static QString RoomOf(qint32 firstPollId) { return QStringLiteral(".clear-%1.room").arg(firstPollId); }

  static inline QStringList logged;

private:
  QtMessageHandler previous_ = nullptr;
};

TEST_F(PendingClearsTest, AClearLeftPendingByAProgramThatWentIsNamedAtTheNextStartOnce) {
  const auto earlier = Held(7);
  KeptWithClear(*earlier)->End(); // a read whose clear the register took
  auto rpt = Held(8);
  const qint32 p = rpt->PollId;
  auto clear = KeptWithClear(*rpt);
  EXPECT_EQ(Records(), 1);

  clear.reset(); // the program goes before the clear's end
  const QString line = QStringLiteral("The program stopped before the register of Front was seen to clear the report "
                                      "Financial: the polls kept (Poll Ids %1 to %2) hold its totals, and its next read may "
                                      "hold them again")
                           .arg(p)
                           .arg(p + 2);
  EXPECT_EQ(PendingClears::TakeLeftOver(), QStringList{line});
  EXPECT_EQ(logged, QStringList{line});
  EXPECT_EQ(Records(), 0);
  EXPECT_EQ(LogRows(), (QList<QStringList>{{"Front", "Done", "Initializing", "0", "0", "10:30:00 AM " + line + "\r\n", "0:00:00"}}))
      << "the line in the communication log as well";
  EXPECT_EQ(PollIds().size(), 6) << "the polls kept stay: nothing is removed";
  EXPECT_TRUE(UnkeptPolls::RemoveLeftOver().isEmpty()) << "they were kept";
  EXPECT_TRUE(PendingClears::TakeLeftOver().isEmpty()) << "once";
  EXPECT_EQ(LogRows().size(), 1) << "the line stays in the log";
}

struct OutcomeCase {
  const char* name;
  PendingClears::TOutcome outcome;
  const char* line; // of the polls %1 to %2
};

void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }

const OutcomeCase kOutcomes[] = {
    {"NotYetSeen", PendingClears::TOutcome::Pending,
     "The program stopped before the register of Front was seen to clear the report Financial: the polls kept (Poll Ids %1 "
     "to %2) hold its totals, and its next read may hold them again"},
    {"Refused", PendingClears::TOutcome::Refused,
     "The register of Front did not clear the report Financial: the polls kept (Poll Ids %1 to %2) hold its totals, and "
     "its next read will hold them again"},
    {"EndNeverSeen", PendingClears::TOutcome::Unseen,
     "The register of Front may not have cleared the report Financial: the polls kept (Poll Ids %1 to %2) hold its totals, "
     "and its next read may hold them again"},
    {"TakenButNotEnded", PendingClears::TOutcome::Taken,
     "The register of Front cleared the report Financial, though the record of its clear could not be ended then: the "
     "polls kept (Poll Ids %1 to %2) hold its totals, and its next read will not hold them again"},
};

class ALeftRecord : public PendingClearsTest, public ::testing::WithParamInterface<OutcomeCase> {};

// The read marked what became of its clear, and the program went before the record ended:
// the next start names the read in those words, in the log and in the communication log.
TEST_P(ALeftRecord, IsNamedInTheWordsOfItsMark) {
  auto rpt = Held(8);
  const qint32 p = rpt->PollId;
  auto clear = KeptWithClear(*rpt);
  clear->Mark(GetParam().outcome);
  EXPECT_EQ(Records(), 1) << "marked, not ended";
  clear.reset(); // the program goes
  const QString line = QString::fromLatin1(GetParam().line).arg(p).arg(p + 2);
  EXPECT_EQ(PendingClears::TakeLeftOver(), QStringList{line});
  EXPECT_EQ(logged, QStringList{line});
  EXPECT_EQ(Records(), 0);
  EXPECT_EQ(LogRows(), (QList<QStringList>{{"Front", "Done", "Initializing", "0", "0", "10:30:00 AM " + line + "\r\n", "0:00:00"}}));
}

INSTANTIATE_TEST_SUITE_P(Marks, ALeftRecord, ::testing::ValuesIn(kOutcomes),
                         [](const auto& param) { return std::string(param.param.name); });

// The line cannot be written to the communication log: the disk is full. The record stays,
// and a start once there is room names it.
TEST_F(PendingClearsTest, ARecordWhoseLineCannotBeLoggedStaysForTheNextStart) {
  auto rpt = Held(8);
  auto clear = KeptWithClear(*rpt);
  clear->Mark(PendingClears::TOutcome::Refused);
  clear.reset();
  {
    const ScopedFullDisk full;
    EXPECT_THROW(PendingClears::TakeLeftOver(), Exception);
  }
  EXPECT_EQ(Records(), 1);
  EXPECT_TRUE(LogRows().isEmpty());
  const QStringList named = PendingClears::TakeLeftOver();
  ASSERT_EQ(named.size(), 1);
  EXPECT_TRUE(named[0].startsWith(QStringLiteral("The register of Front did not clear the report Financial: "))) << named[0].toStdString();
  EXPECT_EQ(Records(), 0);
  EXPECT_EQ(LogRows().size(), 1);
}

// A record an earlier version left has no mark, nor the room that would say the program
// stopped before the clear's end: it is named in words that hold whatever became of the
// clear, and the table takes the mark from then on.
TEST_F(PendingClearsTest, ARecordOfAnEarlierVersionIsNamedAsOneWhoseEndWasNeverRecorded) {
  TDatabase& db = TSession::Default().Database(kClearsAlias);
  db.CreateTable({QString::fromLatin1(PendingClears::kTable),
                  {{QStringLiteral("First Poll Id"), TFieldType::Long},
                   {QStringLiteral("Machine Id"), TFieldType::Memo},
                   {QStringLiteral("Report Name"), TFieldType::Memo},
                   {QStringLiteral("Poll Ids"), TFieldType::Memo}},
                  {}});
  TQuery(db).Exec(QStringLiteral("INSERT INTO \"PendingClears\" VALUES (?, ?, ?, ?)"),
                  {5, QStringLiteral("Back"), QStringLiteral("Coupon"), QStringLiteral("5-6")});
  EXPECT_EQ(PendingClears::TakeLeftOver(),
            QStringList{QStringLiteral("The end of the clear of the report Coupon on the register of Back was never recorded: "
                                       "the register may or may not have cleared it; compare the polls kept (Poll Ids 5 to 6) "
                                       "with its next read before removing either")});
  EXPECT_EQ(Records(), 0);
  EXPECT_EQ(db.ReadTableDef(QString::fromLatin1(PendingClears::kTable))->fields.size(), 5);
}

// The record keeps room on the disk for its end from before the keep until it ends; a
// record a stopped program left keeps it until the next start has named the record.
TEST_F(PendingClearsTest, ARecordKeepsRoomForItsEndUntilItEnds) {
  auto rpt = Held(8);
  auto clear = KeptWithClear(*rpt);
  EXPECT_EQ(Rooms(), QStringList{RoomOf(rpt->PollId)});
  EXPECT_EQ(QFileInfo(QDir(Folder()).filePath(RoomOf(rpt->PollId))).size(), ClearRoom::kBytes);
  clear->Mark(PendingClears::TOutcome::Refused);
  EXPECT_EQ(Rooms().size(), 1) << "marked with room to spare";
  clear->End();
  EXPECT_TRUE(Rooms().isEmpty());

  auto next = Held(9);
  KeptWithClear(*next).reset(); // the program goes
  EXPECT_EQ(Rooms().size(), 1);
  ASSERT_EQ(PendingClears::TakeLeftOver().size(), 1);
  EXPECT_TRUE(Rooms().isEmpty());
}

// The disk is full at the clear's end, and stays full when the room is given back (here
// every write of the record is refused as a full disk refuses it): nothing of the clear's
// end can be written. The room is gone, and the next start names the record in words that
// hold whatever became of the clear, never as one the program stopped before nor as one
// not cleared.
TEST_F(PendingClearsTest, ARecordThatCouldBeNeitherEndedNorMarkedIsNamedAsNeverRecorded) {
  auto rpt = Held(8);
  const qint32 p = rpt->PollId;
  auto clear = KeptWithClear(*rpt);
  for (const char* write : {"DELETE", "UPDATE"})
    TQuery(kClearsAlias)
        .Exec(QStringLiteral("CREATE TEMP TRIGGER keep_fault_%1 BEFORE %1 ON \"PendingClears\" "
                             "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END")
                  .arg(QLatin1String(write)),
              {});
  EXPECT_THROW(clear->End(), Exception);
  EXPECT_TRUE(Rooms().isEmpty()) << "given back for the end";
  EXPECT_THROW(clear->Mark(PendingClears::TOutcome::Taken), Exception);
  for (const char* write : {"DELETE", "UPDATE"})
    TQuery(kClearsAlias).Exec(QStringLiteral("DROP TRIGGER temp.keep_fault_%1").arg(QLatin1String(write)), {});
  EXPECT_EQ(Records(), 1);
  clear.reset(); // the program goes
  EXPECT_EQ(PendingClears::TakeLeftOver(),
            UnrecordedFinancialLine(p));
  EXPECT_EQ(Records(), 0);
}

TEST_F(PendingClearsTest, AClearThatEndedLeavesNothingToName) {
  auto rpt = Held(8);
  auto clear = KeptWithClear(*rpt);
  clear->End();
  clear->End(); // twice is once
  clear.reset();
  EXPECT_EQ(Records(), 0);
  EXPECT_TRUE(PendingClears::TakeLeftOver().isEmpty());
  EXPECT_TRUE(logged.isEmpty());
}

// The keep's transaction fails (as a full disk fails a write): the polls stay marked, to be
// removed at the next start, and no clear is recorded, so nothing of the read is named; the
// room the record would have kept is given back.
TEST_F(PendingClearsTest, AKeepThatFailsRecordsNoClear) {
  auto rpt = Held(8);
  TQuery(kClearsAlias)
      .Exec(QStringLiteral("CREATE TEMP TRIGGER keep_fault BEFORE DELETE ON \"UnkeptPolls\" "
                           "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"),
            {});
  EXPECT_THROW(KeptWithClear(*rpt), Exception);
  EXPECT_TRUE(Rooms().isEmpty());
  rpt.reset(); // the program goes
  EXPECT_EQ(Records(), 0);
  EXPECT_TRUE(PendingClears::TakeLeftOver().isEmpty());
  TQuery(kClearsAlias).Exec(QStringLiteral("DROP TRIGGER temp.keep_fault"), {});
  EXPECT_EQ(UnkeptPolls::RemoveLeftOver().size(), 1);
}

// The keep's transaction fails at its last step, after the clear was recorded (what the
// keep writes or checks with it raises): the record goes with the transaction, and so does
// the room it kept, and the next start finds nothing of the clear to name.
TEST_F(PendingClearsTest, AKeepThatFailsAfterRecordingTheClearLeavesNoRecordAndNoRoom) {
  auto rpt = Held(8);
  auto clear = std::make_unique<PendingClears::TPending>(
      PendingClears::TRead{QStringLiteral("Front"), QStringLiteral("Financial"), {rpt->LastSavedPollIds()}});
  tEcrRpt* const rpts[] = {rpt.get()};
  EXPECT_THROW(tEcrRpt::KeepLastPolls(rpts, clear.get(), [] { throw Exception(QStringLiteral("not kept")); }), Exception);
  EXPECT_FALSE(clear->Recorded());
  EXPECT_EQ(Records(), 0);
  clear.reset();
  EXPECT_TRUE(Rooms().isEmpty()) << "the room of a clear never recorded is given back";
  rpt.reset(); // the program goes
  EXPECT_TRUE(PendingClears::TakeLeftOver().isEmpty());
  EXPECT_EQ(UnkeptPolls::RemoveLeftOver().size(), 1) << "the polls stayed marked";
}

// Something stands at the name of the next read's room (the Poll Ids follow one another):
// what another account's program left, a link, a FIFO goes (never what a link leads to), and
// the room is made anew as this user's own and given back at the clear's end. A folder, or a
// room another program holds, stays as it was: the read keeps no room and says why in the
// log, and its clear is recorded and ends as without room.
class APlantedRoom : public PendingClearsTest, public ::testing::WithParamInterface<PlantedName::Kind> {};

TEST_P(APlantedRoom, StopsNothingAndIsNeverWrittenThrough) {
  auto rpt = Held(8);
  const PlantedName planted(Folder(), RoomOf(rpt->PollId), GetParam());
  auto clear = KeptWithClear(*rpt);
  if (planted.TakenAway()) {
    EXPECT_EQ(logged, QStringList());
    EXPECT_TRUE(planted.ReplacedByOwnFile());
    EXPECT_EQ(QFileInfo(planted.Path()).size(), ClearRoom::kBytes);
  } else {
    EXPECT_EQ(logged, QStringList{QStringLiteral("No room is kept on the disk for the end of this read's clear: ") +
                                  planted.Path() + QLatin1Char(' ') + PlantedName::Refusal(GetParam())});
  }
  EXPECT_EQ(Records(), 1);
  clear->Mark(PendingClears::TOutcome::Refused);
  clear->End();
  EXPECT_EQ(Records(), 0);
  EXPECT_TRUE(planted.TargetUntouched());
  if (planted.TakenAway()) {
    EXPECT_FALSE(QFileInfo::exists(planted.Path())) << "the room is given back";
  } else {
    EXPECT_TRUE(planted.Untouched());
  }
}

// The program went before the clear's end: the room it made anew is kept, and the start
// names the record as one the program stopped before. A folder, or another program's room,
// is not taken for the room the record kept: the start names the record as one whose end
// was never recorded, and leaves them as they were.
TEST_P(APlantedRoom, IsTakenForTheRoomOfARecordAStoppedProgramLeftOnlyWhereMadeAnew) {
  auto rpt = Held(8);
  const qint32 p = rpt->PollId;
  const PlantedName planted(Folder(), RoomOf(p), GetParam());
  KeptWithClear(*rpt).reset(); // the program goes
  if (planted.TakenAway()) {
    EXPECT_EQ(PendingClears::TakeLeftOver(), QStringList{QString::fromLatin1(kOutcomes[0].line).arg(p).arg(p + 2)});
    EXPECT_FALSE(QFileInfo::exists(planted.Path()));
  } else {
    EXPECT_EQ(PendingClears::TakeLeftOver(), UnrecordedFinancialLine(p));
    EXPECT_TRUE(planted.Untouched());
  }
  EXPECT_TRUE(planted.TargetUntouched());
}

INSTANTIATE_TEST_SUITE_P(Planted, APlantedRoom, ::testing::ValuesIn(PlantedName::AllKinds()),
                         &PlantedName::CaseName);
} // namespace
