// The pages of the log's listing.
#include "CommLogFixture.h"
#include "ShownDateTimes.h"
#include "comm/session/TQrLogTable.h"
#include "model/CommLogTable.h"
#include "comm/session/TCommLogRow.h"
#include "platform/engine/TTable.h"
#include "reports/engine/RptTextRenderer.h"

namespace {
// The rows are alike except for their first cell, a running number from 1, so the order of rows
// across pages can be checked.
QList<QStringList> NumberedRows(int count) {
  QList<QStringList> rows;
  for (int i = 1; i <= count; ++i)
    rows << QStringList{QString::number(i), "Successful", "Front Till", "12", "3", "Script", "3/4/2026 10:30:00 AM",
                        "3/4/2026 11:32:03 AM", "1:02:03"};
  return rows;
}

// The listing as the engine lays it out, a page a list of lines, in cells as narrow as an
// 8-point character.
QList<QStringList> Rendered(const QList<QStringList>& rows) {
  // The second argument is the time printed at the top of every page.
  TQrLogTable report(rows, QStringLiteral("3/4/2026 10:30:00 AM"));
  const std::optional<RptPageModel> model = report.Generate();
  QList<QStringList> pages;
  if (model)
    for (const RptPage& page : model->pages) pages << RptTextRenderer::PageLines(page, model->setup, 1.5);
  return pages;
}

TEST(TQrLogTable, EveryPageHasTheTitleTheTimeItsNumberAndTheNineHeadings) {
  // One row more than kRowsPerPage forces a second page.
  const auto pages = Rendered(NumberedRows(TQrLogTable::kRowsPerPage + 1));
  ASSERT_EQ(pages.size(), 2);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    ASSERT_GE(pages[i].size(), 3);
    EXPECT_EQ(pages[i][0].trimmed(), QStringLiteral("Log Table"));
    EXPECT_TRUE(pages[i][1].startsWith(QStringLiteral("3/4/2026 10:30:00 AM")));
    // The time stands at the start of the second line and the page number at its end. The headings
    // follow on the third line, where simplified closes the gaps between cells.
    EXPECT_TRUE(pages[i][1].endsWith(QStringLiteral("Page %1").arg(i + 1)));
    EXPECT_EQ(pages[i][2].simplified(),
              QStringLiteral("Number Result Machine ID Store # Machine # Comm Type Start Time End Time Duration"));
  }
  EXPECT_EQ(pages[0][3].simplified(),
            QStringLiteral("1 Successful Front Till 12 3 Script 3/4/2026 10:30:00 AM 3/4/2026 11:32:03 AM 1:02:03"));
}

struct PagingCase {
  int rows;
  QList<int> perPage;
};

class PagingTest : public ::testing::TestWithParam<PagingCase> {};

TEST_P(PagingTest, RowsFillPagesInOrder) {
  const auto pages = Rendered(NumberedRows(GetParam().rows));
  QList<int> perPage;
  int expected = 1;
  for (const QStringList& page : pages) {
    // The first word of each row must be the next number. Rows therefore run on across pages with
    // no gap or repeat.
    const QStringList rows = page.mid(3); // below the title, the time and the headings
    perPage << int(rows.size());
    for (const QString& row : rows) EXPECT_EQ(row.section(QLatin1Char(' '), 0, 0), QString::number(expected++));
  }
  EXPECT_EQ(perPage, GetParam().perPage);
}

// With no rows there is still one page of headings. 54 rows fill one page exactly, and 55 spill
// one row onto a second.
INSTANTIATE_TEST_SUITE_P(Listing, PagingTest,
                         ::testing::Values(PagingCase{0, {0}}, PagingCase{1, {1}}, PagingCase{54, {54}},
                                           PagingCase{55, {54, 1}}, PagingCase{109, {54, 54, 1}}));

class TQrLogTableRows : public CommLogFixture {};

TEST_F(TQrLogTableRows, ARowIsListedUnderItsHeadings) {
  TCommLogRow log;
  log.Start(machine, 8);
  // 3723000 ms after 10:30:00 AM gives an end of 11:32:03 AM and a duration of 1:02:03. The log
  // entry is not one of the listed columns.
  clock.Advance(3723000);
  log.End(MpmSuccessfull, {QStringLiteral("not listed")});
  TTable table;
  CommLogTable::Open(table);
  const auto rows = TQrLogTable::Rows(table);
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0], (QStringList{"1", "Successful", "Front Till", "12", "3", "Script", "3/4/2026 10:30:00 AM",
                                  "3/4/2026 11:32:03 AM", "1:02:03"}));
}

// The start and end are listed in the user's forms, as the log's window shows them.
TEST_F(TQrLogTableRows, StartAndEndAreListedAsEveryWindowShowsADateTime) {
  // December 11 at 23:01:44 gives a two-digit month and day and an hour past noon. The clock is
  // not advanced, so start and end are equal.
  clock.SetNow(QDateTime(QDate(2026, 12, 11), QTime(23, 1, 44)));
  TCommLogRow log;
  log.Start(machine, 8);
  log.End(MpmSuccessfull, {});
  TTable table;
  CommLogTable::Open(table);
  for (const ShownDateTime& c : ShownDateTimes()) {
    SCOPED_TRACE(c.locale.name().toStdString());
    // Sets the program's region for this case only. The same row is then listed in each region's
    // form.
    const ScopedProgramRegion region(c.locale);
    const auto rows = TQrLogTable::Rows(table);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value(6).toStdString(), c.dateTime);
    EXPECT_EQ(rows[0].value(7).toStdString(), c.dateTime);
  }
}

// A session still under way has no end yet: its end is listed empty.
TEST_F(TQrLogTableRows, ASessionUnderWayHasAnEmptyEnd) {
  TCommLogRow log;
  log.Start(machine, 8);
  TTable table;
  CommLogTable::Open(table);
  // Without End, the end time and the duration are listed as empty.
  const auto rows = TQrLogTable::Rows(table);
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].value(6), QStringLiteral("3/4/2026 10:30:00 AM"));
  EXPECT_EQ(rows[0].value(7), QString());
  EXPECT_EQ(rows[0].value(8), QString());
}
} // namespace
