// A save held until its reader keeps it: stored at once but marked, its export waiting.
// A program that goes without keeping or removing it (killed, a crash) leaves the mark,
// and the next start removes those polls with their rows; a save kept, or one removed by
// its reader, is left alone. Before a clear, a read checks that every poll it saved is
// stored and kept.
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

// Before a clear a read checks what it saved (first and last "Poll Id" of each save): every
// poll stored in AllPolls and none still marked. Here poll 1 is kept and 2 to 3 marked.
struct KeptCase {
  const char* name;
  QList<std::pair<qint32, qint32>> saves;
  const char* notKept; // the refusal's words in brackets; empty where the check passes
};

void PrintTo(const KeptCase& c, std::ostream* os) { *os << c.name; }

const KeptCase kKeptCases[] = {
    {"AKeptPoll", {{1, 1}}, ""},
    {"NoSave", {}, ""},
    {"AnEmptySave", {{0, -1}}, ""},
    {"AMarkedSave", {{2, 3}}, "Poll Ids 2 to 3 still marked as not kept"},
    {"APartOfAMarkedSave", {{3, 3}}, "Poll Id 3 still marked as not kept"},
    {"AGonePollBesideAKeptOne", {{1, 1}, {4, 4}}, "Poll Id 4 no longer stored"},
    {"GoneAndMarked", {{1, 5}}, "Poll Ids 4 to 5 no longer stored; Poll Ids 2 to 3 still marked as not kept"},
};

class KeptBeforeAClear : public LeftPollsOfARegister, public ::testing::WithParamInterface<KeptCase> {};

TEST_P(KeptBeforeAClear, EveryPollSavedIsStoredAndNoneMarked) {
  const KeptCase& c = GetParam();
  if (QByteArray(c.notKept).isEmpty()) {
    EXPECT_NO_THROW(UnkeptPolls::CheckKept(db, c.saves));
    return;
  }
  try {
    UnkeptPolls::CheckKept(db, c.saves);
    ADD_FAILURE() << "the check passed";
  } catch (const EPollsNotKept& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("The polls the read saved are not all kept (%1): the register is not cleared")
                               .arg(QLatin1String(c.notKept)));
  }
}

INSTANTIATE_TEST_SUITE_P(Saves, KeptBeforeAClear, ::testing::ValuesIn(kKeptCases),
                         [](const auto& param) { return std::string(param.param.name); });

// What cannot be looked at is not taken for kept: the database's error passes on.
TEST_F(LeftPollsOfARegister, AKeptCheckThatCannotReadThePollsFails) {
  TQuery(db).Exec(QStringLiteral("DROP TABLE \"AllPolls\""), {});
  try {
    UnkeptPolls::CheckKept(db, {{1, 1}});
    ADD_FAILURE() << "the check passed";
  } catch (const EPollsNotKept&) {
    ADD_FAILURE() << "taken for polls not kept";
  } catch (const Exception&) {
  }
}
} // namespace
