// Every report class fed the largest values its register's record holds: every number all
// nines of its BCD width, a two-byte one FF FF (65535), and the poll header's two-byte
// numbers FF FF. The poll is stored, and every value whole: as the synthesiser (a peer
// written from the record descriptions apart from the decoders) expects it, and, for the
// fields named here, as the record descriptions give it.
#include "model/ModelFixture.h"

#include "EveryReportClass.h"
#include "SynthDecoding.h"
#include "crs-synth/SynthReportKinds.h"
#include "model/ERecMismatch.h"

#include <QMap>

namespace {
// The values of each report's largest record, as the record descriptions give them.
const QMap<QString, QStringList>& LargestFields() {
  static const QMap<QString, QStringList> fields = [] {
    const QStringList cashier{"Item Sales Total=999999999.99", "Item Sales Count=999999999", "Coupon Count=99999",
                              "Number of Guest Count=99999999999", "Foreign Currency 5 Total=999999999.99"};
    const QStringList debit{"Debit Card Total=999999999.99", "Debit Card Count=99999"};
    const QStringList financial{"Item Sales Count=999999999", "GS Grand Total=999999999.99",
                                "Tr1 AvgTime Count=99999999999", "Number Total=99999999999.00", "PLU Count=999999999"};
    const QStringList openOrder{"Order=65535", "Balance=999999999.99"};
    const QStringList period{"Customer=99999", "Total=999999999.99"};
    const QStringList projection{"Period 01 Week 1=65535", "Period 48 Week 4=65535"};
    const QStringList timeKeeping{"Tips=9999999.99", "Job Code=99", "Regular Hrs=9999999.99", "Over Time Hrs=9999999.99"};
    const QStringList groups{"Total=999999999.99", "Count=999999999", "Weight=99999999999"};
    return QMap<QString, QStringList>{
        {"coupon", {"Total=999999999.99", "Count=999999999"}},
        {"clkpnchs", {"Job Code=99", "Start Time=23:59", "Stop Time=23:59", "Break=true"}},
        {"cashier", cashier},
        {"cashier303", cashier + debit},
        {"dayshift", cashier},
        {"dayshift303", cashier + debit},
        {"financial", financial},
        {"fncl224", financial},
        {"fncl303", financial},
        {"ej", {}},
        {"plu", {"Total=999999999.99", "Count=999999999", "Promotion=999999999", "Waste=999999999",
                 "Weight=99999999999", "Promotion Weight=99999999999", "Waste Weight=99999999999"}},
        {"majgroup", groups},
        {"subgroup", groups},
        {"invt", {"Begin=999999999", "Trans Out=999999999", "Total=999999999"}},
        {"spcitmstk", {"Stock=99999"}},
        {"opnordtrk1", openOrder},
        {"opnordtrk1v4", openOrder},
        {"opnordtrk2", openOrder},
        {"opnordtrk2v4", openOrder},
        {"opnordtrk3", {"Check=9999999", "Table=9999", "Balance=999999999.99"}},
        {"timeperiod", period},
        {"tpeatin", period},
        {"tptakeout", period},
        {"tptrack1", period},
        {"tptrack2", period},
        {"tpgrp", {"Group 01 Total=999999999.99", "Group 01 Count=999999999", "All Groups Count=999999999"}},
        // Labour hours: 10 digits of thousandths, less 100 hours.
        {"saleslabor", {"Customers=99999", "Total=999999999.99", "Labor Hours=9999899.999", "Labor Cost=999999999.99"}},
        {"prdprjsun", projection},
        {"prdprjmon", projection},
        {"prdprjtue", projection},
        {"prdprjwed", projection},
        {"prdprjthu", projection},
        {"prdprjfri", projection},
        {"prdprjsat", projection},
        {"prodmix", {"Pieces=99999", "Time Period 01 Total=999999999.99", "Time Period 24 Count=99999999999"}},
        {"timekeeping", timeKeeping},
        {"timekeepingz2", timeKeeping},
        {"timekeepingz3", timeKeeping},
    };
  }();
  return fields;
}

// The header's two-byte numbers FF FF, its byte 255, its two digits 99 (the journal stores
// none of them).
const QStringList kLargestHeader{"Z Counter=65535", "Misc Info 1=65535", "Misc Info 2=255", "Misc Info 3=99"};

// True when a line of the expectations of that kind ("row", "header") holds the value.
bool ExpectationsHold(const QStringList& expectations, const QString& kind, const QString& value) {
  for (const QString& line : expectations) {
    const QStringList parts = line.split(QLatin1Char('\t'));
    if (parts.value(0) == kind && parts.contains(value)) return true;
  }
  return false;
}

class LargestValues : public CrsFixture, public testing::WithParamInterface<ReportClass> {};

TEST_P(LargestValues, ThePollIsStoredWithEveryValueWhole) {
  const ReportClass& c = GetParam();
  SynthRequest request;
  request.report = QLatin1String(c.report);
  request.largest = true;
  const SynthDecoding::DriverReport decoder = SynthDecoding::ForRom(c.rom, c.decoder);
  request.jobNames = SynthDecoding::JobNamesOf(*decoder.driver);
  const SynthAnswer answer = Synthesiser::Synthesise(request);
  ASSERT_GE(answer.blocks.size(), 2);

  const QString report = QLatin1String(c.report);
  ASSERT_TRUE(LargestFields().contains(report));
  for (const QString& value : LargestFields().value(report))
    EXPECT_TRUE(ExpectationsHold(answer.expectations, QStringLiteral("row"), value)) << value.toStdString();
  if (report != QLatin1String("ej")) {
    for (const QString& value : kLargestHeader)
      EXPECT_TRUE(ExpectationsHold(answer.expectations, QStringLiteral("header"), value)) << value.toStdString();
  }

  try {
    SynthDecoding::Save(*decoder.report, answer, dir.filePath(QStringLiteral("largest.ecr")));
  } catch (const Exception& e) {
    FAIL() << "the poll was refused: " << e.Message().toStdString();
  }
  ASSERT_GT(decoder.report->PollId, 0);
  EXPECT_EQ(SynthDecoding::Differences(answer.expectations, decoder.report->PollId), "");
}

INSTANTIATE_TEST_SUITE_P(Reports, LargestValues, testing::ValuesIn(kEveryReportClass),
                         [](const testing::TestParamInfo<ReportClass>& param) { return std::string(param.param.report); });

// The table of report classes holds every report the synthesiser answers.
TEST(EveryReportClass, HoldsEveryReportOfTheSynthesiser) {
  QStringList listed;
  for (const ReportClass& c : kEveryReportClass) listed << QLatin1String(c.report);
  listed.sort();
  QStringList known = SynthReportKinds::Names();
  known.sort();
  EXPECT_EQ(listed, known);
}
} // namespace
