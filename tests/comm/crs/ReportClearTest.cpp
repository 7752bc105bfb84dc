// The clear of a reset read is recorded as pending with the read's keep and ends once the
// register has taken it, or once the session's log holds the read's line about a clear the
// register did not take. A program that goes (killed, a power cut) before leaves the
// record: the next start names the machine, the report and the polls kept, in the words of
// what became of the clear.
#include "ProtoFixture.h"
#include "ProtoStandIns.h"

#include "crs-sim/SimFault.h"
#include "model/PendingClears.h"
#include "model/UnkeptPolls.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TSession.h"

namespace {
class ReportClear : public ProtoFixture {
protected:
  ReportClear() {
    sim.SetReport(35, {QByteArray(1, '\0') + char(1) + QByteArray(6, 'a')});
    sim.SetReport(36, ProtoStandIns::HeaderThenRecords(2, QByteArray(231, '\0')));
    sim.SetReport(57, ProtoStandIns::HeaderThenRecords(2, QByteArray(9, '\0')));
  }

  static TDatabase& Data() { return TSession::Default().Database(QString::fromLatin1(EngineConfig::kDataAlias)); }
  // The pending clears: first poll id, machine, report, the polls as stored.
  static QList<QVariantList> Records() {
    QList<QVariantList> rows;
    if (!Data().TableExists(QString::fromLatin1(PendingClears::kTable))) return rows;
    TQuery query(Data());
    query.Exec(QStringLiteral("SELECT \"First Poll Id\", \"Machine Id\", \"Report Name\", \"Poll Ids\", \"Outcome\" "
                              "FROM \"%1\"")
                   .arg(QLatin1String(PendingClears::kTable)),
               {});
    while (query.Next()) rows.append({query.Value(0), query.Value(1), query.Value(2), query.Value(3), query.Value(4)});
    return rows;
  }
  static qint64 Polls() {
    tEcrRpt::OpenAllPolls();
    TQuery query(Data());
    query.Exec(QStringLiteral("SELECT COUNT(*) FROM \"AllPolls\""), {});
    return query.Next() ? query.Value(0).toLongLong() : -1;
  }

  // Time Period in reset mode with Time Period Group and Take Out: three polls.
  std::unique_ptr<tEcrRpt> TimePeriod() {
    auto rpt = NewRpt<ProtoStandIns::TimePeriodRpt>();
    rpt->SetIntParam(5, 1);
    rpt->SetIntParam(6, 5);
    return rpt;
  }
  bool ClearSent() const { return Sent().contains(QStringLiteral("> CMD B0 23 0001 0124")); }
};

TEST_F(ReportClear, AReadWhoseProgramWentBeforeTheClearsEndIsNamedAtTheNextStart) {
  SetMs("crs.clearFlagMs", 60000); // the register holds its answer to the clear
  sim.AddFault(SimFault::Parse(QStringLiteral("silence:cmd=B0")));
  auto rpt = TimePeriod();
  module->PollRpt(*rpt);
  ASSERT_TRUE(WaitFor([&] { return ClearSent(); }, 20000)) << Lines().join('\n').toStdString();
  EXPECT_EQ(Records(), (QList<QVariantList>{{1, "Front", "TimePeriod", "1-3", 0}})) << "recorded with the keep";

  module.reset(); // the program goes: nothing of it runs any more
  const QString line = QStringLiteral("The program stopped before the register of Front was seen to clear the report "
                                      "TimePeriod: the polls kept (Poll Ids 1 to 3) hold its totals, and its next read may "
                                      "hold them again");
  EXPECT_EQ(PendingClears::TakeLeftOver(), QStringList{line});
  EXPECT_TRUE(Records().isEmpty());
  EXPECT_TRUE(UnkeptPolls::RemoveLeftOver().isEmpty()) << "the polls were kept before the clear went out";
  EXPECT_EQ(Polls(), 3);
}

// The register takes the clear: no line, and no record left to name.
TEST_F(ReportClear, AClearTheRegisterTakesIsNotToldOf) {
  auto rpt = TimePeriod();
  ASSERT_EQ(Run([&] { module->PollRpt(*rpt); }), MpmSuccessfull) << Lines().join('\n').toStdString();
  EXPECT_TRUE(ClearSent());
  EXPECT_TRUE(Lines().filter(QStringLiteral("clear the report")).isEmpty()) << Lines().join('\n').toStdString();
  EXPECT_TRUE(Records().isEmpty());
  module.reset();
  EXPECT_TRUE(PendingClears::TakeLeftOver().isEmpty());
}

// The register answers the clear with an error block: the read is successful, says in a
// line that the register still holds the report, and ends the record, so the next start
// does not name it again.
TEST_F(ReportClear, AClearTheRegisterRefusesIsSaidOnceByTheRead) {
  sim.AddFault(SimFault::Parse(QStringLiteral("error:cmd=B0")));
  auto rpt = TimePeriod();
  ASSERT_EQ(Run([&] { module->PollRpt(*rpt); }), MpmSuccessfull) << Lines().join('\n').toStdString();
  EXPECT_EQ(Lines().mid(Lines().size() - 2),
            (QStringList{T + "Clear Flag [1] ",
                         T + "The register did not clear the report TimePeriod: the polls kept (Poll Ids 1 to 3) hold its "
                             "totals, and its next read will hold them again"}));
  EXPECT_TRUE(Records().isEmpty());
  module.reset();
  EXPECT_TRUE(PendingClears::TakeLeftOver().isEmpty());
  EXPECT_EQ(Polls(), 3);
}

struct NotTaken {
  const char* name;
  const char* fault;
  bool answered;     // the register answers the clear (with an error block)
  int mark;          // the record's mark
  const char* said;  // the read's line
  const char* named; // the next start's line
};

void PrintTo(const NotTaken& c, std::ostream* os) { *os << c.name; }

const NotTaken kNotTaken[] = {
    {"Refused", "error:cmd=B0", true, 1,
     "The register did not clear the report TimePeriod: the polls kept (Poll Ids 1 to 3) hold its totals, and its next "
     "read will hold them again",
     "The register of Front did not clear the report TimePeriod: the polls kept (Poll Ids 1 to 3) hold its totals, and its "
     "next read will hold them again"},
    {"EndNeverSeen", "silence:cmd=B0,times=forever", false, 2,
     "The register may not have cleared the report TimePeriod: the polls kept (Poll Ids 1 to 3) hold its totals, and its "
     "next read may hold them again",
     "The register of Front may not have cleared the report TimePeriod: the polls kept (Poll Ids 1 to 3) hold its totals, "
     "and its next read may hold them again"},
};

// A session's window keeps the lines in its log row; the record of a clear not taken is
// marked before the read's line about it is kept, and ends once the session's log holds it.
class AClearNotTaken : public ReportClear, public ::testing::WithParamInterface<NotTaken> {
protected:
  AClearNotTaken() {
    if (!GetParam().answered) NeverAnswered("crs.clearFlagMs");
    sim.AddFault(SimFault::Parse(QLatin1String(GetParam().fault)));
    progress.SetKeeper([this](const QStringList& lines) {
      if (lines.contains(T + QLatin1String(GetParam().said)) && recordsWhenKept.isEmpty()) recordsWhenKept = Records();
    });
  }
  QList<QVariantList> recordsWhenKept; // when the line was first kept
};

TEST_P(AClearNotTaken, KeepsItsRecordMarkedUntilTheSessionsLogHoldsItsLine) {
  auto rpt = TimePeriod();
  ASSERT_EQ(Run([&] { module->PollRpt(*rpt); }), MpmSuccessfull) << Lines().join('\n').toStdString();
  EXPECT_EQ(Lines().filter(QLatin1String(GetParam().said)).size(), 1) << Lines().join('\n').toStdString();
  const QList<QVariantList> marked{{1, "Front", "TimePeriod", "1-3", GetParam().mark}};
  EXPECT_EQ(recordsWhenKept, marked) << "marked before the line was kept";
  EXPECT_EQ(Records(), marked) << "until the session's log holds the line";
  progress.MarkLogged();
  EXPECT_TRUE(Records().isEmpty());
  module.reset();
  EXPECT_TRUE(PendingClears::TakeLeftOver().isEmpty());
  EXPECT_EQ(Polls(), 3);
}

// The program goes (killed, a power cut) after the read's end and before the session's
// log holds its line: the next start names the read in the words of the read's line.
TEST_P(AClearNotTaken, IsNamedInItsOwnWordsWhenTheProgramGoesBeforeTheLogHoldsIt) {
  auto rpt = TimePeriod();
  ASSERT_EQ(Run([&] { module->PollRpt(*rpt); }), MpmSuccessfull) << Lines().join('\n').toStdString();
  module.reset();
  EXPECT_EQ(PendingClears::TakeLeftOver(), QStringList{QLatin1String(GetParam().named)});
  EXPECT_TRUE(Records().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Clears, AClearNotTaken, ::testing::ValuesIn(kNotTaken),
                         [](const auto& param) { return std::string(param.param.name); });

// The register takes the clear, and the disk is full when the record is to end: the read
// says so, the record is marked as taken, and the next start names a clear that was
// taken, never one the program stopped before.
TEST_F(ReportClear, ATakenClearWhoseRecordCannotBeEndedIsNamedAsTaken) {
  const auto refuseEnd = QObject::connect(&progress, &TProgressLines::LineAdded, &progress, [&] {
    if (!ClearSent() || Records().isEmpty()) return;
    TQuery(Data()).Exec(QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS end_fault BEFORE DELETE ON \"PendingClears\" "
                                       "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"),
                        {});
  });
  auto rpt = TimePeriod();
  ASSERT_EQ(Run([&] { module->PollRpt(*rpt); }), MpmSuccessfull) << Lines().join('\n').toStdString();
  QObject::disconnect(refuseEnd);
  const QStringList said =
      Lines().filter(QStringLiteral("The register cleared the report TimePeriod, but the record of its clear could not be ended: "));
  ASSERT_EQ(said.size(), 1) << Lines().join('\n').toStdString();
  EXPECT_TRUE(said[0].contains(QStringLiteral("database or disk is full"))) << said[0].toStdString();
  EXPECT_EQ(Records(), (QList<QVariantList>{{1, "Front", "TimePeriod", "1-3", 3}}));

  module.reset(); // the program goes
  TQuery(Data()).Exec(QStringLiteral("DROP TRIGGER temp.end_fault"), {});
  EXPECT_EQ(PendingClears::TakeLeftOver(),
            QStringList{QStringLiteral("The register of Front cleared the report TimePeriod, though the record of its clear "
                                       "could not be ended then: the polls kept (Poll Ids 1 to 3) hold its totals, and its "
                                       "next read will not hold them again")});
  EXPECT_EQ(Polls(), 3);
}
} // namespace
