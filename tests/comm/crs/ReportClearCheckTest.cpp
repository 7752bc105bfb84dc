// A reset read sends its clear only once every poll it saved is stored and kept: the keep
// right before the clear checks it in its own transaction, and a later sending of the
// clear checks again. A poll gone or still marked as not kept, or a check that cannot read
// the polls, holds the clear back and is said in the read's lines; at the keep it fails
// the read as a keep that fails does, and the read takes back what it saved, so that the
// register, which still holds its report, is read again.
#include "ProtoFixture.h"
#include "ProtoStandIns.h"

#include "crs-sim/SimFault.h"
#include "model/PendingClears.h"
#include "model/UnkeptPolls.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TSession.h"

#include <QDir>
#include <QRandomGenerator>

#include <bit>

namespace {
const QString kNotKept = QStringLiteral("The polls the read saved are not all kept (%1): the register is not cleared");

class ReportClearCheck : public ProtoFixture {
protected:
  ReportClearCheck() {
    sim.SetReport(35, {QByteArray(1, '\0') + char(1) + QByteArray(6, 'a')});
    sim.SetReport(36, ProtoStandIns::HeaderThenRecords(2, QByteArray(231, '\0')));
    for (int code : {56, 57, 58}) sim.SetReport(code, ProtoStandIns::HeaderThenRecords(2, QByteArray(9, '\0')));
    // The tables exist before the read, as in a data folder that has had one.
    tEcrRpt::OpenAllPolls();
    UnkeptPolls::Mark(Data(), -1, -1, {});
    UnkeptPolls::Unmark(Data(), -1, -1);
  }
  ~ReportClearCheck() override { Exec(QStringLiteral("DROP TRIGGER IF EXISTS temp.gone_meanwhile")); }

  static TDatabase& Data() { return TSession::Default().Database(QString::fromLatin1(EngineConfig::kDataAlias)); }
  static void Exec(const QString& sql, const QVariantList& values = {}) { TQuery(Data()).Exec(sql, values); }
  static qint64 Number(const QString& sql, const QVariantList& values = {}) {
    TQuery query(Data());
    query.Exec(sql, values);
    return query.Next() ? query.Value(0).toLongLong() : -1;
  }
  // The last "Poll Id" ever given: a read's polls follow it.
  static qint64 LastPollIdGiven() {
    return std::max<qint64>(0, Number(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = 'AllPolls'")));
  }

  // A Time Period read in reset mode with the sub-reports of the bits (0 to 15): one poll
  // more for each bit.
  std::unique_ptr<tEcrRpt> TimePeriod(int subRpts) {
    auto rpt = NewRpt<ProtoStandIns::TimePeriodRpt>();
    rpt->SetIntParam(5, 1);
    rpt->SetIntParam(6, subRpts);
    return rpt;
  }
  int Clears() const { return int(Sent().count(QStringLiteral("> CMD B0 23 0001 0124"))); }

  // Nothing of the read stays: no poll after `before`, no mark, no record of its clear and
  // no room kept for one.
  void NothingOfTheReadStays(qint64 before) {
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM \"AllPolls\" WHERE \"Poll Id\" > ?"), {before}), 0);
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM \"UnkeptPolls\"")), 0);
    if (Data().TableExists(QString::fromLatin1(PendingClears::kTable))) {
      EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM \"PendingClears\"")), 0);
    }
    EXPECT_TRUE(QDir(Data().Folder()).entryList({QStringLiteral(".clear-*.room")}, QDir::Files | QDir::Hidden).isEmpty());
  }
};

// The Time Period poll goes, with its mark, while the read goes on with its sub-reports (as
// a second program on the folder once removed it as never kept): the keep finds it gone and
// no clear goes out. The read fails, taking back the sub-reports it saved; the next read
// stores the whole report once and clears it.
TEST_F(ReportClearCheck, AReadWhoseFirstPollWentMeanwhileSendsNoClear) {
  Exec(QStringLiteral("CREATE TEMP TRIGGER gone_meanwhile AFTER INSERT ON \"AllPolls\" "
                      "WHEN new.\"Poll Id\" > 1 AND EXISTS (SELECT 1 FROM \"AllPolls\" WHERE \"Poll Id\" = 1) BEGIN "
                      "DELETE FROM \"AllPolls\" WHERE \"Poll Id\" = 1; "
                      "DELETE FROM \"UnkeptPolls\" WHERE \"First Poll Id\" = 1; END"));
  auto rpt = TimePeriod(5);
  EXPECT_EQ(Run([&] { module->PollRpt(*rpt); }), MpmFailed) << Lines().join('\n').toStdString();
  EXPECT_EQ(Clears(), 0) << "the register still holds the report";
  EXPECT_TRUE(Lines().contains(T + kNotKept.arg(QStringLiteral("Poll Id 1 no longer stored"))))
      << Lines().join('\n').toStdString();
  NothingOfTheReadStays(0);

  Exec(QStringLiteral("DROP TRIGGER temp.gone_meanwhile"));
  rpt = TimePeriod(5);
  const qint64 before = LastPollIdGiven();
  ASSERT_EQ(Run([&] { module->PollRpt(*rpt); }), MpmSuccessfull) << Lines().join('\n').toStdString();
  EXPECT_EQ(Clears(), 1);
  EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM \"AllPolls\" WHERE \"Poll Id\" > ?"), {before}), 3);
}

// The first sending of the clear gets no answer, and the Time Period poll goes before the
// retry (deleted by hand): the retry is held back and said; the clear that went out is
// told as one whose end was not seen, and what the read kept stays.
TEST_F(ReportClearCheck, AClearSentAgainChecksAgainAndIsHeldBackWhenAPollWent) {
  sim.AddFault(SimFault::Parse(QStringLiteral("silence:cmd=B0,n=1")));
  NeverAnswered("crs.clearFlagMs");
  bool deleted = false;
  const auto deleteOnceSent = [&] {
    if (deleted || Clears() == 0) return;
    deleted = true;
    Exec(QStringLiteral("DELETE FROM \"AllPolls\" WHERE \"Poll Id\" = 1"));
  };
  QObject::connect(&progress, &TProgressLines::LastLineChanged, &progress, deleteOnceSent);
  QObject::connect(&progress, &TProgressLines::LineAdded, &progress, deleteOnceSent);
  auto rpt = TimePeriod(5);
  EXPECT_EQ(Run([&] { module->PollRpt(*rpt); }), MpmSuccessfull) << Lines().join('\n').toStdString();
  ASSERT_TRUE(deleted);
  EXPECT_EQ(Clears(), 1) << "the retry did not go out";
  const QStringList lines = Lines();
  EXPECT_TRUE(lines.contains(T + kNotKept.arg(QStringLiteral("Poll Id 1 no longer stored")))) << lines.join('\n').toStdString();
  EXPECT_EQ(lines.last(), T + QStringLiteral("The register may not have cleared the report TimePeriod: the polls kept (Poll "
                                             "Ids 1 to 3) hold its totals, and its next read may hold them again"));
  EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM \"AllPolls\"")), 2) << "what was kept stays";
}

// What the keep's last step meets, right before the check (run from the job's part of the
// keep, inside the keep's transaction).
enum class KeepFault { None, PollGone, PollStillMarked, CheckCannotRead };

// Over generated reads: Time Period with a random choice of sub-reports, and at the keep
// nothing wrong, or one of its polls (chosen at random) gone or still marked, or the
// check's query failing. The clear goes out exactly when every poll is there and kept; a
// read that sends none fails, says why, and leaves nothing of itself behind. Each case
// names its seed.
TEST_F(ReportClearCheck, TheClearGoesOutExactlyWhenEveryPollSavedIsStoredAndKept) {
  for (quint32 seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    QRandomGenerator random(seed);
    const int subRpts = random.bounded(16);
    const int polls = 1 + std::popcount(unsigned(subRpts));
    const auto fault = KeepFault(random.bounded(4));
    const qint64 before = LastPollIdGiven();
    const qint64 chosen = before + 1 + random.bounded(polls);
    SCOPED_TRACE(::testing::Message() << "sub-reports " << subRpts << ", fault " << int(fault) << ", poll " << chosen);
    module->WithKeep = [fault, chosen] {
      if (fault == KeepFault::PollGone) Exec(QStringLiteral("DELETE FROM \"AllPolls\" WHERE \"Poll Id\" = ?"), {chosen});
      if (fault == KeepFault::PollStillMarked)
        Exec(QStringLiteral("INSERT INTO \"UnkeptPolls\" (\"First Poll Id\", \"Last Poll Id\", \"Tables\") VALUES (?, ?, '')"),
             {chosen, chosen});
      // Unqualified, the polls' table is now this view, whose rows cannot be read.
      if (fault == KeepFault::CheckCannotRead)
        Exec(QStringLiteral("CREATE TEMP VIEW \"AllPolls\" AS SELECT abs(-9223372036854775807 - 1) AS \"Poll Id\""));
    };
    const int clearsBefore = Clears();
    progress.Clear();
    auto rpt = TimePeriod(subRpts);
    const tMpMessage ended = Run([&] { module->PollRpt(*rpt); });
    const QString lines = Lines().join('\n');
    if (fault == KeepFault::None) {
      EXPECT_EQ(ended, MpmSuccessfull) << lines.toStdString();
      EXPECT_EQ(Clears(), clearsBefore + 1);
      EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM \"AllPolls\" WHERE \"Poll Id\" > ?"), {before}), polls);
      EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM \"UnkeptPolls\"")), 0);
      continue;
    }
    EXPECT_EQ(ended, MpmFailed) << lines.toStdString();
    EXPECT_EQ(Clears(), clearsBefore) << "no clear for a read not kept whole";
    const QString poll = QStringLiteral("Poll Id %1").arg(chosen);
    if (fault == KeepFault::PollGone) {
      EXPECT_TRUE(Lines().contains(T + kNotKept.arg(poll + QStringLiteral(" no longer stored")))) << lines.toStdString();
    } else if (fault == KeepFault::PollStillMarked) {
      EXPECT_TRUE(Lines().contains(T + kNotKept.arg(poll + QStringLiteral(" still marked as not kept")))) << lines.toStdString();
    } else {
      EXPECT_TRUE(lines.contains(QStringLiteral("integer overflow"))) << lines.toStdString();
    }
    NothingOfTheReadStays(before);
  }
}
} // namespace
