// The time range's listing: its one row of 96 times prints as 48 lines of number, start
// and end, under the captions "Number", "Start Time" and "End Time".
#include "model/ModelFixture.h"

#include "RptPageLines.h"

#include "platform/engine/TTable.h"
#include "platform/sys/TDateTime.h"
#include "programming/framework/listings/PrgListing.h"
#include "programming/tables/pricing/tEcrPrgCrs3000TimeRange.h"

namespace {
QList<QStringList> Lines(const RptPage& page, const QString& prefix) { return RptPageLines(page, {prefix}); }

class TimeRangeListing : public ModelFixture {
protected:
  // A row number past the table's record count appends one new row. A lower one is reached from
  // First and edited in place.
  void SetTimes(int row, const QList<std::pair<QString, QTime>>& times) {
    TTable& table = prg->OpenTable();
    if (row > table.RecordCount()) table.Append();
    else {
      table.First();
      for (int i = 1; i < row; ++i) table.Next();
      table.Edit();
    }
    for (const auto& [field, time] : times) table.FieldByName(field).SetAsDateTime(TDateTime::FromTime(time));
    table.Post();
    // The table is closed after each change, so the program has no table left open when the
    // listing runs.
    prg->CloseTable();
  }
  // The program is made on its own, with no driver, before each test body runs.
  std::unique_ptr<tEcrPrgCrs3000TimeRange> prg = tEcrFnct::New<tEcrPrgCrs3000TimeRange>(nullptr);
};
} // namespace

TEST_F(TimeRangeListing, TheRowPrintsAsFortyEightLinesOfItsPeriods) {
  // Only periods 1 and 48 are set; every other time keeps its unset value.
  SetTimes(1, {{"Start Time 01", QTime(6, 0)}, {"End Time 01", QTime(10, 30)}, {"End Time 48", QTime(23, 59)}});
  const std::unique_ptr<PrgListingRun> run = PrgListingOf(*prg);
  ASSERT_NE(run, nullptr);
  const std::optional<RptPageModel> model = run->Generate();
  ASSERT_TRUE(model);
  ASSERT_EQ(model->PageCount(), 1);
  const RptPage& page = model->pages[0];
  EXPECT_EQ(Lines(page, QStringLiteral("QRSysTitle")), QList<QStringList>{QStringList{QStringLiteral("Time Range")}});
  EXPECT_EQ(Lines(page, QStringLiteral("lbl")),
            QList<QStringList>{(QStringList{QStringLiteral("Number"), QStringLiteral("Start Time"), QStringLiteral("End Time")})});
  const QList<QStringList> lines = Lines(page, QStringLiteral("db"));
  ASSERT_EQ(lines.size(), 48);
  EXPECT_EQ(lines[0], (QStringList{"1", "6:00:00 AM", "10:30:00 AM"}));
  // Period 2 was never set, so both of its times print as 12:00:00 AM, as does the start of period
  // 48.
  EXPECT_EQ(lines[1], (QStringList{"2", "12:00:00 AM", "12:00:00 AM"}));
  EXPECT_EQ(lines[47], (QStringList{"48", "12:00:00 AM", "11:59:00 PM"}));
}

TEST_F(TimeRangeListing, EachRowPrintsItsOwnFortyEightLines) {
  SetTimes(2, {{"Start Time 02", QTime(7, 15)}, {"End Time 02", QTime(8, 0)}});
  const std::optional<RptPageModel> model = PrgListingOf(*prg)->Generate();
  ASSERT_TRUE(model);
  QList<QStringList> lines;
  // The lines of every page are gathered, since two rows' 96 lines may not fit on one page.
  for (const RptPage& page : model->pages) lines << Lines(page, QStringLiteral("db"));
  ASSERT_EQ(lines.size(), 96);
  // Indexes 0 to 47 are row 1's lines and 48 to 95 row 2's, so index 49 is row 2's second period,
  // the one set above.
  EXPECT_EQ(lines[49], (QStringList{"2", "7:15:00 AM", "8:00:00 AM"}));
  EXPECT_EQ(lines[95].value(0), QStringLiteral("48"));
}
