// The summary of a committed save: the polls stored and their rows, and, when the data
// folder cannot be read back, a saved poll still reported as saved, with the reason as a
// warning rather than an error.
#include "CouponWork.h"
#include "PollDataFolder.h"
#include "PollSummary.h"
#include "RptChoice.h"

#include "TestSupport.h"
#include "model/tEcr.h"
#include "model/tEcrRpt.h"
#include "model/tMachine.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TSession.h"
#include "store/streaming/StreamRegistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// A coupon poll of three rows saved into a data folder of its own, then the folder
// damaged before the summary is read: the table or index named reads from a page of
// another kind, as a damaged file does ("database disk image is malformed").
struct SavedCoupons {
  explicit SavedCoupons(const QString& folder) : data(folder) {
    machine.MachineId = QStringLiteral("summary");
    machine.SetEcr(tEcr::New(ClassByName(QStringLiteral("tEcrCrs3000V0302")), &machine));
    report = RptChoice::ByName(*machine.Ecr(), QStringLiteral("Coupon"));
    summary = std::make_unique<PollSummary>();
    const QString work = folder + QStringLiteral("/coupon.blk");
    TestSupport::WriteFile(work, CouponWork::File(CouponWork::Poll(3)));
    QFile file(work);
    report->ReadBlockFile(file);
  }
  void Damage(const QString& object, const QString& rootOf) {
    if (object.isEmpty()) return;
    const QString alias = QString::fromLatin1(EngineConfig::kDataAlias);
    TQuery(alias).Exec(QStringLiteral("PRAGMA writable_schema = ON"), {});
    TQuery(alias).Exec(QStringLiteral("UPDATE sqlite_master SET rootpage = (SELECT rootpage FROM sqlite_master WHERE name = ?) "
                                      "WHERE name = ?"),
                       {rootOf, object});
    TQuery(alias).Exec(QStringLiteral("PRAGMA writable_schema = OFF"), {});
    TQuery version(alias);
    version.Exec(QStringLiteral("PRAGMA schema_version"), {});
    const int schema = version.Next() ? version.Value(0).toInt() : 0;
    version.Close();
    TQuery(alias).Exec(QStringLiteral("PRAGMA schema_version = %1").arg(schema + 1), {});
  }

  PollDataFolder data;
  tMachine machine;
  std::unique_ptr<tEcrRpt> report;
  std::unique_ptr<PollSummary> summary;
};

TEST(PollSummaryAfterSave, APollThatWasSavedIsReportedSavedWhateverTheFolderLetsBeReadBack) {
  const struct {
    const char* what;
    const char* damaged; // the table or index, read from the root page of the other
    const char* rootOf;
    const char* line;
    const char* warning; // the start of the first warning; none when empty
    qsizetype rowsText;  // lines of the dry run's text
  } cases[] = {
      {"a folder read back whole", "", "", "Poll Id 1: Coupon (tEcrRptCrs3000Coupon), 3 rows in tEcrRptCrs3000Coupon", "", 4},
      {"the stored polls unreadable", "AllPolls", "AllPolls#",
       "Poll Id 1: Coupon (tEcrRptCrs3000Coupon), rows in tEcrRptCrs3000Coupon not counted",
       "The stored polls cannot be read back: ", 4},
      {"the report table's index unreadable", "tEcrRptCrs3000Coupon#", "AllPolls",
       "Poll Id 1: Coupon (tEcrRptCrs3000Coupon), rows in tEcrRptCrs3000Coupon not counted",
       "The rows of Poll Id 1 in tEcrRptCrs3000Coupon cannot be counted: ", 0},
  };
  QTemporaryDir dir;
  int n = 0;
  for (const auto& c : cases) {
    SavedCoupons saved(dir.filePath(QString::number(++n)));
    ASSERT_EQ(saved.report->PollId, 1) << c.what;
    saved.Damage(QLatin1String(c.damaged), QLatin1String(c.rootOf));
    QList<SavedPoll> polls;
    QStringList rows;
    try {
      polls = saved.summary->NewPolls(*saved.machine.Ecr(), *saved.report, {saved.report->LastSavedPollIds()});
      if (!polls.isEmpty()) rows = saved.summary->RowsText(polls.first());
    } catch (const Exception& e) {
      ADD_FAILURE() << c.what << ": the summary of a committed save fails with " << e.Message().toStdString();
      continue;
    }
    ASSERT_EQ(polls.size(), 1) << c.what;
    EXPECT_EQ(polls.first().Line(), QLatin1String(c.line)) << c.what;
    EXPECT_EQ(rows.size(), c.rowsText) << c.what;
    const QStringList warnings = saved.summary->Warnings();
    if (*c.warning == '\0') {
      EXPECT_EQ(warnings, QStringList()) << c.what;
    } else {
      ASSERT_FALSE(warnings.isEmpty()) << c.what;
      EXPECT_TRUE(warnings.first().startsWith(QLatin1String(c.warning))) << c.what << ": " << warnings.join('\n').toStdString();
    }
  }
}
} // namespace
