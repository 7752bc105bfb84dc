// A session's row of the communication log whose end the log could not take (the disk was
// full), told at the next start from one the program stopped in: the room the row's file
// kept beside the database from the row's start takes the end, and the next start writes
// it into the row with the result the session had, at its time, and a line that says the
// end could not be recorded. A row whose program stopped ends failed, as the job queue ends
// its job.
#include "CommLogFixture.h"
#include "PlantedName.h"
#include "ScopedJobWriteFault.h"
#include "SmallDisk.h"
#include "comm/session/TCommLogRow.h"
#include "model/CommLogEndFile.h"
#include "model/CommLogTable.h"
#include "model/ScopedFullDisk.h"
#include "platform/engine/EDBEngineError.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/EngineErrors.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TSession.h"
#include "store/settings/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

namespace {
// What the row holds of the session's end, as the viewer shows it.
struct RowEnd {
  QString result, endTime, duration, entry;
  bool operator==(const RowEnd&) const = default;
};

void PrintTo(const RowEnd& e, std::ostream* os) {
  *os << "{" << e.result.toStdString() << ", " << e.endTime.toStdString() << ", " << e.duration.toStdString() << ", \""
      << e.entry.toStdString() << "\"}";
}

RowEnd EndOfRow(qint64 id) {
  TQuery query(QString::fromLatin1(EngineConfig::kDataAlias));
  query.Exec(QStringLiteral("SELECT \"Result\", \"EndTime\", \"Duration\", \"LogEntry\" FROM \"CommLog\" WHERE \"ID\" = ?"), {id});
  if (!query.Next()) return {QStringLiteral("no row"), {}, {}, {}};
  const QString end = query.Value(1).isNull() ? QString() : TDateTime(query.Value(1).toDouble()).ToQDateTime().toString(
                                                                 QStringLiteral("M/d/yyyy h:mm:ss AP"));
  return {query.Value(0).toString(), end, query.Value(2).toString(), query.Value(3).toString()};
}

QString DataFolder() { return TSession::Default().Database(GetDataAlias()).Folder(); }
QString EndFile(qint64 id) { return QDir(DataFolder()).filePath(QStringLiteral(".commlog-%1.end").arg(id)); }

// Lines long enough that the row needs more pages for them than the full disk has.
QStringList LongLines() {
  return {QStringLiteral("10:30:00 AM Initiating Communications"), QStringLiteral("10:30:40 AM ") + QString(10000, QLatin1Char('A')),
          QStringLiteral("10:30:59 AM Terminating Communications")};
}

const QString kSaid = QStringLiteral("10:30:00 AM Initiating Communications\r\n");

struct LeftCase {
  const char* name;
  // What becomes of the session after its progress: nothing (the program stops), or an end.
  std::function<void(TCommLogRow&)> then;
  RowEnd atNextStart;
};

void PrintTo(const LeftCase& c, std::ostream* os) { *os << c.name; }

class ALeftRow : public CommLogFixture, public ::testing::WithParamInterface<LeftCase> {};

void EndOnAFullDisk(TCommLogRow& log) {
  const ScopedFullDisk full;
  try {
    log.End(MpmSuccessfull, LongLines());
    ADD_FAILURE() << "the end was written";
  } catch (const EDBEngineError& e) {
    EXPECT_EQ(e.ErrorCode(), EngineError::DiskFull) << e.Message().toStdString();
  }
}

// The session started at 10:30:00, said its first line, and ended (where it did) at
// 10:30:59.6; the program went, and the next start is at 12:30:05.
TEST_P(ALeftRow, IsEndedAtTheNextStartInWordsThatHold) {
  qint64 id = 0;
  {
    TCommLogRow log;
    log.Start(machine, CtGetSingleReport);
    log.Progress({QStringLiteral("10:30:00 AM Initiating Communications")});
    id = *log.Id();
    ASSERT_TRUE(QFileInfo(EndFile(id)).isFile()) << "made with the row";
    clock.Advance(59600);
    GetParam().then(log);
    EXPECT_EQ(EndOfRow(id).endTime, QString()) << "the row has no end yet";
  }

  clock.Advance(2 * 3600 * 1000 - 59600 + 5000);
  TCommLogRow::EndLeftRows();
  EXPECT_EQ(EndOfRow(id), GetParam().atNextStart);
  EXPECT_FALSE(QFileInfo::exists(EndFile(id)));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ALeftRow,
    ::testing::Values(
        LeftCase{"TheProgramStopped", [](TCommLogRow&) {},
                 {"Failed", "3/4/2026 12:30:05 PM", "2:00:05", kSaid + "12:30:05 PM The program stopped while this session ran\r\n"}},
        LeftCase{"TheEndFoundNoRoom", &EndOnAFullDisk,
                 {"Successful", "3/4/2026 10:30:59 AM", "0:01:00",
                  kSaid + "10:30:59 AM The end of this session could not be recorded: The disk is full.\r\n"}},
        // Where the room cannot take the end either, the file goes: the next start cannot say
        // which way the row was left, and says either.
        LeftCase{"TheEndFoundNoRoomInTheFileEither",
                 [](TCommLogRow& log) {
                   QFile(EndFile(*log.Id())).resize(0);
                   EndOnAFullDisk(log);
                   EXPECT_FALSE(QFileInfo::exists(EndFile(*log.Id())));
                 },
                 {"Failed", "3/4/2026 12:30:05 PM", "2:00:05",
                  kSaid + "12:30:05 PM The program stopped while this session ran, or its end could not be recorded\r\n"}},
        LeftCase{"ItsFileIsGone", [](TCommLogRow& log) { QFile::remove(EndFile(*log.Id())); },
                 {"Failed", "3/4/2026 12:30:05 PM", "2:00:05",
                  kSaid + "12:30:05 PM The program stopped while this session ran, or its end could not be recorded\r\n"}}),
    [](const auto& param) { return std::string(param.param.name); });

using CommLogRowEnd = CommLogFixture;

// The messages of the log, while the case runs.
class LoggedMessages {
public:
  LoggedMessages() {
    lines().clear();
    previous_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) { lines() << text; });
  }
  ~LoggedMessages() { qInstallMessageHandler(previous_); }
  static QStringList& lines() {
    static QStringList logged;
    return logged;
  }

private:
  QtMessageHandler previous_ = nullptr;
};

// Something stands at the name of the next row's file (the IDs follow one another): what
// another account's program left, a link, a FIFO. The session makes its file anew all the
// same (never through the link), and its end, found no room in the table, is kept in it for
// the next start. A folder, or a file another program holds, stays as it was: the session
// goes on without the file, the log says why, and the row ends in the words of a row
// without its file.
class APlantedEndFile : public CommLogFixture, public ::testing::WithParamInterface<PlantedName::Kind> {};

TEST_P(APlantedEndFile, StopsNothingAndIsNeverWrittenThrough) {
  qint64 next = 0;
  {
    TCommLogRow first;
    first.Start(machine, CtGetSingleReport);
    first.End(MpmSuccessfull, {});
    next = *first.Id() + 1;
  }
  const QByteArray end = QByteArray("46085.5\nSuccessful\n\n") + QByteArray(1002, '\0');
  const bool inUse = GetParam() == PlantedName::Kind::OtherUsersFileInUse;
  const PlantedName planted(DataFolder(), QStringLiteral(".commlog-%1.end").arg(next), GetParam(),
                            inUse ? QByteArray(1024, 'k') : end);
  const LoggedMessages logged;
  {
    TCommLogRow log;
    log.Start(machine, CtGetSingleReport);
    ASSERT_EQ(*log.Id(), next);
    const QStringList said{QStringLiteral("No room could be kept beside the communication log for the end of its row %1: %2 %3")
                               .arg(next)
                               .arg(EndFile(next), PlantedName::Refusal(GetParam()))};
    EXPECT_EQ(logged.lines(), planted.TakenAway() ? QStringList() : said);
    log.Progress({QStringLiteral("10:30:00 AM Initiating Communications")});
    clock.Advance(59600);
    EndOnAFullDisk(log);
  }
  if (planted.TakenAway()) {
    EXPECT_TRUE(planted.ReplacedByOwnFile());
  } else {
    EXPECT_TRUE(planted.Untouched());
  }

  clock.Advance(2 * 3600 * 1000 - 59600 + 5000);
  TCommLogRow::EndLeftRows();
  const RowEnd kept{"Successful", "3/4/2026 10:30:59 AM", "0:01:00",
                    kSaid + "10:30:59 AM The end of this session could not be recorded: The disk is full.\r\n"};
  const RowEnd without{"Failed", "3/4/2026 12:30:05 PM", "2:00:05",
                       kSaid + "12:30:05 PM The program stopped while this session ran, or its end could not be recorded\r\n"};
  EXPECT_EQ(EndOfRow(next), planted.TakenAway() ? kept : without);
  EXPECT_TRUE(planted.TargetUntouched());
  if (!planted.TakenAway()) {
    EXPECT_TRUE(planted.Untouched()) << "a start leaves it too";
  }
}

INSTANTIATE_TEST_SUITE_P(Planted, APlantedEndFile, ::testing::ValuesIn(PlantedName::AllKinds()),
                         &PlantedName::CaseName);

TEST_F(CommLogRowEnd, ARowThatTakesItsEndLeavesNoFileAndTheNextStartTouchesIt) {
  TCommLogRow log;
  log.Start(machine, CtGetSingleReport);
  clock.Advance(1000);
  log.End(MpmUserCancel, {QStringLiteral("a")});
  EXPECT_FALSE(QFileInfo::exists(EndFile(*log.Id())));
  const RowEnd ended = EndOfRow(*log.Id());
  EXPECT_EQ(ended.result, QStringLiteral("User Cancel"));
  clock.Advance(60000);
  TCommLogRow::EndLeftRows();
  EXPECT_EQ(EndOfRow(*log.Id()), ended);
}

// A row deleted meanwhile is written again under a new ID: its file goes with it.
TEST_F(CommLogRowEnd, ARowWrittenAgainWholeTakesItsFileAlong) {
  TCommLogRow log;
  log.Start(machine, CtGetSingleReport);
  const qint64 first = *log.Id();
  TQuery(QString::fromLatin1(EngineConfig::kDataAlias)).Exec(QStringLiteral("DELETE FROM \"CommLog\""), {});
  log.Progress({QStringLiteral("said")});
  ASSERT_NE(*log.Id(), first);
  EXPECT_FALSE(QFileInfo::exists(EndFile(first)));
  EXPECT_TRUE(QFileInfo(EndFile(*log.Id())).isFile());
}

// A start that cannot end the rows leaves them and their files as they were, for a later
// start, which ends them as the first would have.
TEST_F(CommLogRowEnd, AStartThatCannotWriteTheEndsLeavesWhatTellsThemForALaterOne) {
  TCommLogRow log;
  log.Start(machine, CtGetSingleReport);
  clock.Advance(59600);
  EndOnAFullDisk(log);
  {
    const ScopedJobWriteFault refused(QStringLiteral("CommLog"), ScopedJobWriteFault::Write::Update);
    EXPECT_THROW(TCommLogRow::EndLeftRows(), EDBEngineError);
  }
  EXPECT_EQ(EndOfRow(*log.Id()).endTime, QString());
  EXPECT_TRUE(QFileInfo(EndFile(*log.Id())).isFile());
  TCommLogRow::EndLeftRows();
  EXPECT_EQ(EndOfRow(*log.Id()).result, QStringLiteral("Successful"));
}

// On a real disk that runs full while the session runs: the table cannot take the end, the
// room kept beside it can. The next start on that disk, still full, leaves the row; once
// the disk has room again, the start ends the row as the session ended.
TEST(CommLogRowOnASmallDisk, AnEndTheFullDiskRefusedIsRecordedOnceItHasRoom) {
  SmallDisk disk(4 * 1024 * 1024);
  if (!disk.Mounted()) return RunWhereADiskMounts(disk.Why());
  const ScopedDataFolder data(disk.Path());
  FakeClock clock(QDateTime(QDate(2026, 3, 4), QTime(10, 30)));
  const ScopedClock useClock(clock);
  tMachine machine;
  machine.MachineId = QStringLiteral("Front Till");
  TCommLogRow log;
  log.Start(machine, CtGetSingleReport);
  log.Progress({QStringLiteral("10:30:00 AM Initiating Communications")});
  clock.Advance(59600);
  disk.Fill();
  try {
    log.End(MpmSuccessfull, LongLines());
    FAIL() << "the end was written on a full disk";
  } catch (const EDBEngineError& e) {
    EXPECT_EQ(e.ErrorCode(), EngineError::DiskFull) << e.Message().toStdString();
  }

  clock.Advance(3600 * 1000);
  EXPECT_THROW(TCommLogRow::EndLeftRows(), EDBEngineError);
  EXPECT_TRUE(QFileInfo(EndFile(*log.Id())).isFile());
  disk.Free();
  TCommLogRow::EndLeftRows();
  EXPECT_EQ(EndOfRow(*log.Id()), (RowEnd{"Successful", "3/4/2026 10:30:59 AM", "0:01:00",
                                         kSaid + "10:30:59 AM The end of this session could not be recorded: The disk is full.\r\n"}));
  EXPECT_FALSE(QFileInfo::exists(EndFile(*log.Id())));
}
} // namespace
