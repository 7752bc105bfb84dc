// The time period form on polls its decoder stored from synthesised answers (the time period
// report and its follow-up kinds), with the register's time range program beside them: the
// period's range, the zero-skip test and the totals line of the printed periods.
#include "FormPrograms.h"
#include "SynthFormFixture.h"

#include "crs3000/tEcrRptCrs3000TpEatIn.h"

namespace {
// Every test starts with the time period report added as period. A test that needs another kind
// adds it beside that one and fills it through that kind's own synth name.
class TimePeriodForm : public SynthFormFixture {
protected:
  // Customers and total by period, from period 1.
  qint32 StorePeriods(tEcrRpt& report, const char* synthName, const QList<std::pair<int, const char*>>& periods) {
    // Builds one synthesised record per period, numbered from 1, with the customer count and the
    // total as text. The value Decode returns is the poll that Generate later reads.
    SynthRequest request;
    request.report = QLatin1String(synthName);
    request.records = int(periods.size());
    for (int p = 0; p < periods.size(); ++p) {
      Set(request, p + 1, QStringLiteral("Customer"), QString::number(periods[p].first));
      Set(request, p + 1, QStringLiteral("Total"), QLatin1String(periods[p].second));
    }
    return Decode(report, request);
  }

  QStringList Lines(tEcrRpt& report, qint32 poll, bool zeroSkip) {
    const std::optional<RptPageModel> model = Generate(report, poll, zeroSkip);
    EXPECT_TRUE(model);
    // Only the lines under the column heading are compared. When no model is made, the failure is
    // recorded and an empty list is returned, so the caller's comparison fails too.
    return model ? LinesBelow(*model, QStringLiteral("Descriptor Customer Amount Average")) : QStringList();
  }

  tEcrRptCrs3000TimePeriod& period = AddReport<tEcrRptCrs3000TimePeriod>();
};

// Eight periods: 1 has 4 customers and $20.00, 7 has no customers but $12.00, 8 has 3 customers
// and $1,234.50, and the rest are empty. The totals come to 7 customers and $1,266.50, an average
// of 1266.50 / 7 = $180.93.
const QList<std::pair<int, const char*>> kPoll{{4, "20.00"}, {0, "0.00"}, {0, "0.00"}, {0, "0.00"},
                                               {0, "0.00"}, {0, "0.00"}, {0, "12.00"}, {3, "1234.50"}};
// A period with no time range prints as midnight to midnight.
const QString kUnused = QStringLiteral("12:00:00 AM-12:00:00 AM");
} // namespace

TEST_F(TimePeriodForm, RangesZeroSkipAndTotals) {
  AddTimeRanges(driver, {{1, {QTime(6, 30), QTime(10, 59)}}, {7, {QTime(11, 0), QTime(13, 30)}}});
  const qint32 poll = StorePeriods(period, "timeperiod", kPoll);
  const QStringList first{"6:30:00 AM-10:59:00 AM 4 $20.00 $5.00"};
  // Period 7 averages $.00 because it has no customers. Period 8 has no range and averages 1234.50
  // / 3 = $411.50.
  const QStringList last{"11:00:00 AM-1:30:00 PM 0 $12.00 $.00", kUnused + " 3 $1,234.50 $411.50"};
  struct Case {
    const char* name;
    bool zeroSkip;
    QStringList lines;
  };
  QStringList all = first;
  // Periods 2 to 6 have neither customers nor an amount, so only the run without zero skip prints
  // them.
  for (int p = 2; p <= 6; ++p) all << kUnused + " 0 $.00 $.00";
  const Case cases[] = {
      {"zero skip: a period with an amount and no customers prints", true, first + last + QStringList{"7 $1,266.50 $180.93"}},
      {"without zero skip every period prints", false, all + last + QStringList{"7 $1,266.50 $180.93"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Lines(period, poll, c.zeroSkip), c.lines) << c.name;
}

// Each kind prints under its own name.
TEST_F(TimePeriodForm, TheTitleIsTheKindsReportName) {
  auto& takeOut = AddReport<tEcrRptCrs3000TpTakeOut>();
  const struct {
    tEcrRpt& report;
    const char* synthName;
    const char* title;
  } cases[] = {{takeOut, "tptakeout", "Time Period Take Out"}, {period, "timeperiod", "Time Period"}};
  for (const auto& c : cases) {
    const std::optional<RptPageModel> model = Generate(c.report, StorePeriods(c.report, c.synthName, {{1, "1.00"}}), false);
    ASSERT_TRUE(model) << c.title;
    QString title;
    for (const RptItem& item : model->pages.value(0).items)
      if (item.element == QLatin1String("QRSysData1")) title = item.text;
    EXPECT_EQ(title, QLatin1String(c.title));
  }
}

// The follow-up kinds print on the same form; the totals line prints with nothing above it.
TEST_F(TimePeriodForm, AFollowUpKindWithNothingPrintsItsTotalsLineAlone) {
  auto& eatIn = AddReport<tEcrRptCrs3000TpEatIn>();
  EXPECT_EQ(eatIn.ReportFormClass(), QStringLiteral("TQrEcrRptCrs3000TimePrd"));
  // Both periods are zero, so zero skip leaves just the totals line.
  EXPECT_EQ(Lines(eatIn, StorePeriods(eatIn, "tpeatin", {{0, "0.00"}, {0, "0.00"}}), true), (QStringList{"0 $.00 $.00"}));
}

TEST_F(TimePeriodForm, ThePdfShowsThePeriodsAndNoTransactionNumber) {
  SKIP_WITHOUT_PDF_TOOLS();
  AddTimeRanges(driver, {{7, {QTime(11, 0), QTime(13, 30)}}});
  const std::optional<RptPageModel> model = Generate(period, StorePeriods(period, "timeperiod", kPoll), true);
  ASSERT_TRUE(model);
  ExpectOneLetterPage(*model, QStringLiteral("Time Period"), {"Transaction Num:", "11:00:00 AM-1:30:00 PM 0 $12.00 $.00", "7 $1,266.50 $180.93"});
}
