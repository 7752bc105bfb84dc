// The keep of a read with sub-reports: once the read is whole, every poll it saved is kept
// at once, so a program that stops in the middle of the keep (killed, a power cut) leaves
// either all of the read kept or all of it marked, and the next start and the next poll
// store the register's report once.
#include "ProtoFixture.h"
#include "ProtoStandIns.h"
#include "WireTokens.h"

#include "model/UnkeptPolls.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TSession.h"

namespace {
class ReportKeep : public ProtoFixture {
protected:
  ReportKeep() {
    sim.SetReport(35, {QByteArray(1, '\0') + char(1) + QByteArray(6, 'a')});
    sim.SetReport(36, ProtoStandIns::HeaderThenRecords(2, QByteArray(231, '\0')));
    for (int code : {56, 57, 58}) sim.SetReport(code, ProtoStandIns::HeaderThenRecords(2, QByteArray(9, '\0')));
    // The tables exist before the read, as in a data folder that has had one.
    tEcrRpt::OpenAllPolls();
    TDatabase& db = Data();
    UnkeptPolls::Mark(db, -1, -1, {});
    UnkeptPolls::Unmark(db, -1, -1);
  }
  ~ReportKeep() override {
    for (const char* trigger : {"keep_fault", "nothing_written"}) Exec(QStringLiteral("DROP TRIGGER IF EXISTS temp.%1").arg(QLatin1String(trigger)));
  }

  static TDatabase& Data() { return TSession::Default().Database(QString::fromLatin1(EngineConfig::kDataAlias)); }
  static void Exec(const QString& sql) { TQuery(Data()).Exec(sql, {}); }
  static qint64 Count(const QString& table) {
    tEcrRpt::OpenAllPolls();
    TQuery query(Data());
    query.Exec(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table), {});
    return query.Next() ? query.Value(0).toLongLong() : -1;
  }

  std::unique_ptr<tEcrRpt> TimePeriod() {
    auto rpt = NewRpt<ProtoStandIns::TimePeriodRpt>();
    rpt->SetIntParam(5, 1);
    rpt->SetIntParam(6, 15); // the sub-reports 36, 56, 57 and 58: five polls in all
    return rpt;
  }
  int Clears() const { return int(Sent().count(QStringLiteral("> CMD B0 23 0001 0124"))); }
};

// The keep of the time period's first sub-report fails (as a full disk fails a write), once
// the time period's own poll was unmarked; from then on the program writes nothing more,
// as one killed there: what the data folder holds is what a kill at that moment leaves.
TEST_F(ReportKeep, AReadStoppedBetweenTheKeepsOfTwoReportsKeepsAllOfItOrNothing) {
  Exec(QStringLiteral("CREATE TEMP TRIGGER keep_fault BEFORE DELETE ON \"UnkeptPolls\" "
                      "WHEN old.\"First Poll Id\" > (SELECT MIN(\"Poll Id\") FROM \"AllPolls\") "
                      "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));
  Exec(QStringLiteral("CREATE TEMP TRIGGER nothing_written BEFORE DELETE ON \"AllPolls\" "
                      "BEGIN SELECT RAISE(ABORT, 'the program was killed'); END"));
  auto rpt = TimePeriod();
  EXPECT_EQ(Run([&] { module->PollRpt(*rpt); }), MpmFailed) << Lines().join('\n').toStdString();
  EXPECT_EQ(Clears(), 0) << "what was not kept is not cleared";
  ASSERT_EQ(Count(QStringLiteral("AllPolls")), 5);

  // The next start: the read's program is gone, with its hold on what it saved.
  Exec(QStringLiteral("DROP TRIGGER temp.keep_fault"));
  Exec(QStringLiteral("DROP TRIGGER temp.nothing_written"));
  module = std::make_unique<TdmCommCrs>();
  module->InitSession(&machine, &port, kSlot, &receiver, &progress);
  rpt.reset();
  UnkeptPolls::RemoveLeftOver();
  const qint64 left = Count(QStringLiteral("AllPolls"));
  EXPECT_TRUE(left == 0 || left == 5) << left << " of the read's five polls are left";
  ASSERT_EQ(left, 0) << "the register was not told to clear: its report is read again";

  rpt = TimePeriod();
  ASSERT_EQ(Run([&] { module->PollRpt(*rpt); }), MpmSuccessfull) << Lines().join('\n').toStdString();
  EXPECT_EQ(Count(QStringLiteral("AllPolls")), 5) << "the poll once";
  EXPECT_EQ(Count(QString::fromLatin1(UnkeptPolls::kTable)), 0);
  EXPECT_EQ(Clears(), 1);
}
} // namespace
