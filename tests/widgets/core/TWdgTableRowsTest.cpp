/*
 * Checks a row table that keeps a default height, a row limit, and a record only for rows that
 * differ from the default. Each effective change is reported through a handler as two numbers and
 * an action. Recorded captures every report in order, so each test can check both the stored state
 * and the exact sequence of notifications. Calls on rows outside the limit throw EWdgTable and
 * leave records and reports untouched.
 */
#include "widgets/core/TWdgTableRows.h"
#include "widgets/core/WdgTableErrors.h"

#include <gtest/gtest.h>
#include <tuple>
#include <vector>

namespace {
using Change = std::tuple<int32_t, int32_t, TWdgTblActions>;

// Each report from the table is appended to changes in the order it was made, so a test can
// compare the whole sequence with one expected vector.
struct Recorded : TWdgTableRows {
  std::vector<Change> changes;
  Recorded() {
    SetChangeHandler([this](int32_t a, int32_t b, TWdgTblActions act) { changes.emplace_back(a, b, act); });
  }
};
} // namespace

// A fresh table has default height 30 and limit 10, so row 9 is the last valid index, and with no
// record it reads as height 30, not hidden.
TEST(WdgTableRows, StartsWithHeight30AndTenRows) {
  TWdgTableRows rows;
  EXPECT_EQ(rows.DefaultHeight(), 30);
  EXPECT_EQ(rows.RowLimit(), 10);
  EXPECT_EQ(rows.GetRow(9), (TWdgTableRows::Row{30, false}));
}

// Valid rows are 0..RowLimit()-1, so both 10 and -1 are outside, and ExchangeRows checks both of
// its rows.
TEST(WdgTableRows, RowsOutsideTheLimitRaiseAndChangeNothing) {
  Recorded rows;
  EXPECT_THROW(rows.GetRow(10), EWdgTable);
  EXPECT_THROW(rows.SetRow(-1, 20, false), EWdgTable);
  EXPECT_THROW(rows.ExchangeRows(0, 10), EWdgTable);
  try {
    // The error raised for an unknown row carries the message Unknown.
    rows.SetRowHeight(10, 5);
  } catch (const EWdgTable& e) {
    EXPECT_EQ(e.Message(), "Unknown");
  }
  // None of the failed calls left a report or a stored record behind.
  EXPECT_TRUE(rows.changes.empty());
  EXPECT_EQ(rows.RecordCount(), 0);
}

// A row gets its own record only when its height is above the default or it is hidden. Heights 30,
// 0 or -4 with hidden false store nothing and read back as 30, while hidden keeps a record even at
// the default height.
TEST(WdgTableRows, TheDefaultHeightOrLessIsNoHeightOfItsOwn) {
  struct Case {
    int32_t height;
    bool hidden;
    bool special;
    TWdgTableRows::Row read;
  };
  const Case cases[] = {
      {30, false, false, {30, false}}, {0, false, false, {30, false}},
      {-4, false, false, {30, false}}, {30, true, true, {30, true}},
      {45, false, true, {45, false}},
  };
  for (const auto& c : cases) {
    TWdgTableRows rows;
    rows.SetRow(3, c.height, c.hidden);
    EXPECT_EQ(rows.RowIsSpecial(3), c.special) << c.height;
    EXPECT_EQ(rows.GetRow(3), c.read) << c.height;
  }
}

// A row with its own height keeps it when the default changes. Setting its height to 0 drops the
// record, so the row follows the current default of 40 again.
TEST(WdgTableRows, ASizedRowFollowsTheDefaultAgainOnceReset) {
  Recorded rows;
  rows.SetRowHeight(2, 50);
  rows.SetRowHeight(2, 50); // unchanged: no report
  rows.SetDefaultHeight(40);
  EXPECT_EQ(rows.GetRow(2).Height, 50);
  EXPECT_EQ(rows.GetRow(1).Height, 40);
  rows.SetRowHeight(2, 0);
  EXPECT_FALSE(rows.RowIsSpecial(2));
  EXPECT_EQ(rows.GetRow(2).Height, 40);
  // There is one report for the first set and none for the repeat, taAllChanged with 0,0 for the
  // default change, and another taOneChanged for the reset. The second value is 0 for a single-row
  // change.
  const std::vector<Change> expected{{2, 0, taOneChanged}, {0, 0, taAllChanged}, {2, 0, taOneChanged}};
  EXPECT_EQ(rows.changes, expected);
}

// Setting a hidden row back to the default height keeps its record, because being hidden alone
// makes a row special.
TEST(WdgTableRows, AHiddenRowKeepsItsRecordWhenItsHeightGoesBackToTheDefault) {
  TWdgTableRows rows;
  rows.SetRow(4, 50, true);
  rows.SetRowHeight(4, 30);
  EXPECT_TRUE(rows.RowIsSpecial(4));
  EXPECT_EQ(rows.GetRow(4), (TWdgTableRows::Row{30, true}));
}

// Only positive defaults are taken, so 0 and -4 are dropped. Setting 30 equals the current
// default, so no call makes a report.
TEST(WdgTableRows, DefaultHeightsOfZeroOrLessAreIgnored) {
  Recorded rows;
  rows.SetDefaultHeight(0);
  rows.SetDefaultHeight(-4);
  rows.SetDefaultHeight(30);
  EXPECT_EQ(rows.DefaultHeight(), 30);
  EXPECT_TRUE(rows.changes.empty());
}

// A negative limit is clamped to 0, and lowering the limit never drops records, so row 5's 50 is
// there again once the limit is back at 10. A limit change is reported with -2 first and
// taLimitChanged.
TEST(WdgTableRows, TheRowLimitMayBeZeroAndKeepsRecordsBeyondIt) {
  Recorded rows;
  rows.SetRowHeight(5, 50);
  rows.SetRowLimit(1); // a heading row and no programs
  EXPECT_EQ(rows.RowLimit(), 1);
  rows.SetRowLimit(-3);
  EXPECT_EQ(rows.RowLimit(), 0);
  rows.SetRowLimit(10);
  EXPECT_EQ(rows.GetRow(5).Height, 50);
  EXPECT_EQ(std::get<0>(rows.changes.back()), -2);
  EXPECT_EQ(std::get<2>(rows.changes.back()), taLimitChanged);
}

// Exchange moves the records: row 1's 50 goes to row 7 and row 1 falls back to the default.
// Exchanging a row with itself makes no report.
TEST(WdgTableRows, ExchangingMovesTheRecordsAndReportsBothRows) {
  Recorded rows;
  rows.SetRowHeight(1, 50);
  rows.ExchangeRows(1, 7);
  EXPECT_EQ(rows.GetRow(7).Height, 50);
  EXPECT_FALSE(rows.RowIsSpecial(1));
  EXPECT_EQ(rows.changes.back(), (Change{1, 7, taExchanged}));
  const size_t n = rows.changes.size();
  rows.ExchangeRows(3, 3);
  EXPECT_EQ(rows.changes.size(), n);
}

// Clear removes every record and reports taAllChanged; resetting a row that has no record
// afterwards adds no report.
TEST(WdgTableRows, ClearDropsEveryRecord) {
  Recorded rows;
  rows.SetRow(1, 50, true);
  rows.SetRow(2, 60, false);
  rows.Clear();
  EXPECT_EQ(rows.RecordCount(), 0);
  EXPECT_EQ(rows.changes.back(), (Change{0, 0, taAllChanged}));
  rows.ResetRow(1); // nothing to drop: no report
  EXPECT_EQ(rows.changes.back(), (Change{0, 0, taAllChanged}));
}

// Rescale(m, d) scales the default and each row's own height by m/d, rounded to the nearest:
// 30*4/3 = 40 and 45*4/3 = 60. Row 4 was stored hidden with height 0, so it keeps following the
// default and reads 40.
TEST(WdgTableRows, RescaleScalesTheDefaultAndTheOwnHeightsWithoutAReport) {
  Recorded rows;
  rows.SetRowHeight(2, 45);
  rows.SetRow(4, 0, true); // hidden, the default height
  rows.changes.clear();
  rows.Rescale(4, 3);
  EXPECT_EQ(rows.DefaultHeight(), 40);
  EXPECT_EQ(rows.GetRow(2), (TWdgTableRows::Row{60, false}));
  EXPECT_EQ(rows.GetRow(4), (TWdgTableRows::Row{40, true})); // still the default's
  EXPECT_EQ(rows.GetRow(3), (TWdgTableRows::Row{40, false}));
  rows.Rescale(96, 144); // 40 * 2 / 3 = 26.67, 60 * 2 / 3 = 40
  // 26.67 rounds up to 27, while 60*96/144 is exactly 40.
  EXPECT_EQ(rows.DefaultHeight(), 27);
  EXPECT_EQ(rows.GetRow(2).Height, 40);
  // Rescaling makes no report at all, unlike SetDefaultHeight.
  EXPECT_TRUE(rows.changes.empty());
}
