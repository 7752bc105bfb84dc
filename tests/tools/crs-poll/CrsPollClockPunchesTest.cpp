// A time keeping poll with its clock punches over the line, as a register sends them: four
// punches an employee, 320 (80 employees) to a full block, whose one count byte says 64
// (the low byte of 320), or whatever the register put there. The punches are counted from
// each block's length: every employee's punches are stored, and the register is cleared.
#include "CrsPollFixture.h"

#include "TestSupport.h"

namespace {
using TestSupport::Hex;

// Start 08:00, stop 17:30, no break, job 7.
const QByteArray kPunch = Hex("08 00 17 30 00 07");

// Tips 15.00, then four job entries: job 7 with 8.00 regular and 1.25 overtime hours,
// three empty ones.
QByteArray TimeKeepingRecord() {
  return Hex("00 00 01 50 0C") + Hex("07 00 00 00 80 0C 00 00 00 12 5C") + QByteArray(33, '\0');
}

struct PunchBlock {
  int punches;
  int countByte;
};

struct ClockPunchCase {
  const char* name;
  QList<PunchBlock> blocks;
  int employees;
};

void PrintTo(const ClockPunchCase& c, std::ostream* out) { *out << c.name; }

class CrsPollClockPunches : public CrsPollCli, public testing::WithParamInterface<ClockPunchCase> {
protected:
  QList<QVariantList> Rows(const QString& sql) const { return DataRows(data, sql); }
  QString data = dir.filePath(QStringLiteral("data"));
};

TEST_P(CrsPollClockPunches, EveryEmployeesPunchesAreStoredWhateverTheCountByteSays) {
  const ClockPunchCase& c = GetParam();
  const QByteArray header = Hex("00 58 01 03 04 26 00 0C 12 34 07 42");
  sim.SetReport(81, {HeaderBlock(0, header), Block(0, TimeKeepingRecord() + TimeKeepingRecord(), 2)});
  QList<QByteArray> punches{HeaderBlock(0, header)};
  for (const PunchBlock& block : c.blocks) punches << Block(0, kPunch.repeated(block.punches), block.countByte);
  sim.SetReport(80, punches);

  const PollResult r = Run({"--rom", "3.02", "--report", "81", "--sub", "1", "--mode", "reset", "--data", data});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString() << r.out.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("End: Successful")));
  EXPECT_EQ(Sent().filter(QStringLiteral("CMD B0")), QStringList{Cmd("B0 51")}) << "the time keeping report is cleared";
  EXPECT_EQ(Rows("SELECT \"EcrRptClass\" FROM \"AllPolls\" ORDER BY \"Poll Id\""),
            (QList<QVariantList>{{"tEcrRptCrs3000TimeKeeping"}, {"tEcrRptCrs3000ClkPnchs"}}));
  EXPECT_EQ(Rows("SELECT COUNT(*), COUNT(DISTINCT \"Employee No\"), MAX(\"Employee No\"), MIN(\"Job Code\"), "
                 "MAX(\"Job Code\") FROM \"tEcrRptCrs3000ClkPnchs\""),
            (QList<QVariantList>{{4 * c.employees, c.employees, c.employees, 7, 7}}));
  // The last employee's four punches, each its own slot; 17:30 is minute 1050.
  EXPECT_EQ(Rows(QStringLiteral("SELECT \"Sequence\", CAST(ROUND(\"Stop Time\" * 1440) AS INTEGER) FROM "
                                "\"tEcrRptCrs3000ClkPnchs\" WHERE \"Employee No\" = %1 ORDER BY \"Sequence\"")
                     .arg(c.employees)),
            (QList<QVariantList>{{1, 1050}, {2, 1050}, {3, 1050}, {4, 1050}}));
}

const ClockPunchCase kClockPunchCases[] = {
    {"TwentyEmployeesInABlockOf80", {{80, 80}}, 20},
    {"EightyEmployeesInAFullBlockCounted64", {{320, 64}}, 80},
    {"EightyEmployeesInAFullBlockCounted0", {{320, 0}}, 80},
    {"EightyOneEmployeesInAFullBlockCounted65", {{320, 65}, {4, 4}}, 81},
    {"ThreeHundredTwentyOneEmployees", {{320, 64}, {320, 64}, {320, 64}, {320, 64}, {4, 4}}, 321},
};

INSTANTIATE_TEST_SUITE_P(Registers, CrsPollClockPunches, testing::ValuesIn(kClockPunchCases),
                         [](const testing::TestParamInfo<ClockPunchCase>& param) { return std::string(param.param.name); });
} // namespace
