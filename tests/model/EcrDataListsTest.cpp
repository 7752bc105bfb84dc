// The answers a driver gives outside callers: program lists from the local tables and the
// values of stored polls, read with the poll id as a bound value.
#include "DriverDoubles.h"

#include "model/EConvertError.h"
#include "model/EcrErrors.h"
#include "model/EcrDataLists.h"
#include "model/tEcr.h"
#include "store/settings/SettingsFile.h"
#include "widgets/core/WdgIntlSup.h"

#include <gtest/gtest.h>

namespace {
// Separator between the fields of one list line; a PLU line is code, description and price joined
// by it.
const QString T = QStringLiteral("\t");

// Builds a field definition for a report table; the type defaults to Number and the size to 0,
// which the non-text fields here use.
TFieldDef F(const char* name, TFieldType type = TFieldType::Number, int size = 0) {
  return {QString::fromLatin1(name), type, size};
}

// Each test gets a fresh test driver, and the list starts with a left-over entry, so every
// expectation also shows that an answer replaces what the list held instead of adding to it.
class EcrDataListsTest : public ::testing::Test {
protected:
  std::unique_ptr<tDrvTestEcr> ecr = DriverDoubles::NewDriver();
  QStringList list{QStringLiteral("left over")};

  // Opens the local table of the program with the named class; the find result is used unchecked,
  // so the class must be one the test driver has.
  TTable& PrgTable(const char* cls) { return ecr->FindPrgByClass(QString::fromLatin1(cls))->OpenTable(); }
};
} // namespace

TEST_F(EcrDataListsTest, PluListHasTheCountThenCodeDescriptionAndPrice) {
  DriverDoubles::AppendRows(PrgTable("tDrvPrgPlu"),
                            {{101, "Burger", 4.5}, {102, "Fries", 1.25}, {2000000001, "Big, with tab", 12}});
  // The count comes first: three rows give "3". Prices are written with two decimals, so 4.5
  // becomes "4.50" and 12 becomes "12.00".
  ecr->GetPLUList(list);
  EXPECT_EQ(list, (QStringList{"3", "101" + T + "Burger" + T + "4.50", "102" + T + "Fries" + T + "1.25",
                               "2000000001" + T + "Big, with tab" + T + "12.00"}));
}

TEST_F(EcrDataListsTest, AMissingProgramAnswersZero) {
  // A base driver made from its own class has no programs, so each list and program-info answer is
  // the count "0" alone.
  const std::unique_ptr<tEcr> base = tEcr::New(tEcr::StaticClass());
  for (auto answer : {&tEcr::GetPLUList, &tEcr::GetUPCList, &tEcr::GetGroupList, &tEcr::GetEmplList,
                      &tEcr::GetPLUPrgInfo, &tEcr::GetUPCPrgInfo}) {
    // Reset for each answer so that every one of them has to clear the left-over entry.
    list = QStringList{QStringLiteral("left over")};
    (base.get()->*answer)(list);
    EXPECT_EQ(list, QStringList{"0"});
  }
  ecr->GetUPCList(list); // the test driver has no UPC map either
  EXPECT_EQ(list, QStringList{"0"});
}

TEST_F(EcrDataListsTest, GroupListHasCodeAndDescription) {
  DriverDoubles::AppendRows(PrgTable("tDrvPrgGroup"), {{1, "Food"}, {2, "Drink"}});
  ecr->GetGroupList(list);
  EXPECT_EQ(list, (QStringList{"2", "1" + T + "Food", "2" + T + "Drink"}));
}

TEST_F(EcrDataListsTest, EmployeeListGivesOneLinePerJobAndAnOvertimeTwinEach) {
  // Employee 7 with job codes 12 and 3: the report names job codes directly and has an overtime
  // field, so each job gives a line plus an OT twin, 2 x 2 = 4 lines.
  DriverDoubles::AppendRows(PrgTable("tDrvPrgEmpl"), {{7, "Ann", 12, 3}});
  ecr->GetEmplList(list);
  EXPECT_EQ(list, (QStringList{"4", "7, Job 12" + T + "Ann", "7, Job 12, OT" + T + "Ann", "7, Job 3" + T + "Ann",
                               "7, Job 3, OT" + T + "Ann"}));
  // Jobs numbered 1.. when the report does not name job codes directly; no overtime field.
  ecr->EmplRpt.Direct = false;
  ecr->EmplRpt.OvertimeField.clear();
  // With Direct off, jobs are numbered by position (1, 2) instead of by code 12 and 3; with no
  // overtime field, no OT twin is made, so there are 2 lines.
  ecr->GetEmplList(list);
  EXPECT_EQ(list, (QStringList{"2", "7, Job 1" + T + "Ann", "7, Job 2" + T + "Ann"}));
  ecr->Empl.JobFields.clear();
  // With no job fields, the one line carries the employee number alone.
  ecr->GetEmplList(list);
  EXPECT_EQ(list, (QStringList{"1", "7" + T + "Ann"}));
}

TEST_F(EcrDataListsTest, PluPollCountsOnlyTheRowsTakenAndAnswersZeroForUnnamedFields) {
  DriverDoubles::MakeReportTable(QStringLiteral("tDrvRptPlu"),
                                 {F("Poll Id", TFieldType::Long), F("PluCode"), F("Count"),
                                  F("Total", TFieldType::Money), F("Promotion"), F("Taken", TFieldType::Long)},
                                 {{5, 101, 3, 13.5, 1, 1}, {5, 102, 2, 2.5, 0, 0}, {6, 103, 9, 9, 9, 1}});
  // Poll 5 has two rows and poll 6 is left out. Each row gives five values. The fourth is "0" even
  // though Promotion holds 1 in the first row, and the fifth follows Taken.
  ecr->GetPLUPoll(list, QStringLiteral("5"));
  EXPECT_EQ(list, (QStringList{"2", "101", "3", "13.5", "0", "1", "102", "2", "2.5", "0", "0"}));
  ecr->PluRpt.FilterField = QStringLiteral("Taken");
  // With Taken as the filter field, row 102 (Taken 0) is dropped and the count falls to 1.
  ecr->GetPLUPoll(list, QStringLiteral("5"));
  EXPECT_EQ(list, (QStringList{"1", "101", "3", "13.5", "0", "1"}));
  // A poll id with no rows answers "0".
  ecr->GetPLUPoll(list, QStringLiteral("99"));
  EXPECT_EQ(list, QStringList{"0"});
}

TEST_F(EcrDataListsTest, NumbersTakeTheDecimalCharacterOfTheRegionalSettings) {
  DriverDoubles::MakeReportTable(QStringLiteral("tDrvRptGroup"),
                                 {F("Poll Id", TFieldType::Long), F("Memory Number"), F("Total", TFieldType::Money)},
                                 {{5, 1, 10.25}, {5, 2, 3}});
  // German settings make the decimal character a comma: 10.25 becomes "10,25", while 3 stays "3".
  SetRegionalSettings(TWdgIntlSup::FromLocale(QLocale(QLocale::German, QLocale::Germany)));
  ecr->GetGroupPoll(list, QStringLiteral("5"));
  EXPECT_EQ(list, (QStringList{"2", "1", "10,25", "2", "3"}));
  EXPECT_EQ(EcrDataLists::FixedText(4.5, 2), "4,50");
  EXPECT_EQ(EcrDataLists::GeneralText(1.5e20), "1,5E20");
  // Restores the default settings, so the next answer and later tests use '.' again.
  SetRegionalSettings(TWdgIntlSup());
  ecr->GetGroupPoll(list, QStringLiteral("5"));
  EXPECT_EQ(list, (QStringList{"2", "1", "10.25", "2", "3"}));
}

TEST_F(EcrDataListsTest, PollIdsMustBeWholeNumbersAndNeverReachTheStatement) {
  DriverDoubles::MakeReportTable(QStringLiteral("tDrvRptGroup"),
                                 {F("Poll Id", TFieldType::Long), F("Memory Number"), F("Total", TFieldType::Money)},
                                 {{5, 1, 10.25}, {5, 2, 0.1}});
  // Each string must be refused with EConvertError before any lookup. That includes the empty
  // string, "1.5" (not whole) and strings shaped like statement text. The message quotes the
  // string as given.
  for (const char* bad : {"", "abc", "5 or 1=1", "5\" or \"1\"=\"1", "5; drop table tDrvRptGroup", "1.5"}) {
    SCOPED_TRACE(bad);
    try {
      ecr->GetGroupPoll(list, QString::fromLatin1(bad));
      FAIL() << "accepted";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("'%1' is not a valid integer value").arg(QString::fromLatin1(bad)));
    }
  }
  // Leading blanks are accepted: "  5" reads as poll 5, and 0.1 comes back as "0.1".
  ecr->GetGroupPoll(list, QStringLiteral("  5"));
  EXPECT_EQ(list, (QStringList{"2", "1", "10.25", "2", "0.1"}));
}

TEST_F(EcrDataListsTest, TimeKeepingSpreadsHoursOverEntriesOfAtMost23Hours) {
  DriverDoubles::MakeReportTable(QStringLiteral("tDrvRptTk"),
                                 {F("Poll Id", TFieldType::Long), F("Employee No"), F("Job Code"), F("Regular Hrs"),
                                  F("Over Time Hrs")},
                                 {{8, 7, 12, 30.25, 0}, {8, 9, 3, 23, 7.1}});
  // Employee 7 has 30.25 hours = 23 + 7 plus a quarter hour, which goes to the first entry: 23:15,
  // then 07:00, then an OT entry of 00:00. For 23 hours the answer is 23:00 and then 00:00.
  // Overtime of 7.1 shows as 07:06. The count 6 is 3 + 3 entries.
  ecr->GetTKPoll(list, QStringLiteral("8"));
  EXPECT_EQ(list, (QStringList{"6", "7, Job 12", "23:15", "7, Job 12", "07:00", "7, Job 12, OT", "00:00",
                               "9, Job 3", "23:00", "9, Job 3", "00:00", "9, Job 3, OT", "07:06"}));
}

// A year's hours round the clock are spread as ever; a register total of more (its fields
// hold up to 9,999,999.99 hours, 434,783 entries of 23 hours) refuses the answer by name
// instead of building hundreds of thousands of lines, and nothing is cut.
TEST_F(EcrDataListsTest, TimeKeepingRefusesMoreHoursThanAYearHolds) {
  DriverDoubles::MakeReportTable(QStringLiteral("tDrvRptTk"),
                                 {F("Poll Id", TFieldType::Long), F("Employee No"), F("Job Code"), F("Regular Hrs"),
                                  F("Over Time Hrs")},
                                 {{8, 7, 12, 8784.5, 0}, {9, 7, 12, 8785, 0}, {10, 4, 99, 1, 9999999.99}});
  // Poll 8 holds exactly the allowed whole hours plus a half. Polls 9 and 10 go over the limit, by
  // 8785 regular hours and by 9999999.99 overtime hours.
  ecr->GetTKPoll(list, QStringLiteral("8"));
  // 8784 = 381 x 23 + 21: the half hour in the first entry, 381 entries of 23 hours in all.
  ASSERT_EQ(list.size(), 1 + 2 * (382 + 1));
  // Count 383, then the first entry, which carries the half hour.
  EXPECT_EQ(list.mid(0, 5), (QStringList{"383", "7, Job 12", "23:30", "7, Job 12", "23:00"}));
  // The last regular entry holds the 21-hour remainder, followed by the empty OT twin.
  EXPECT_EQ(list.mid(list.size() - 4), (QStringList{"7, Job 12", "21:00", "7, Job 12, OT", "00:00"}));
  const struct {
    const char* poll;
    const char* message;
  } refused[] = {
      {"9", "The 8785.00 hours of \"7, Job 12\" are more than the 8784 hours of a year; the answer does not spread "
            "them over entries of 23 hours"},
      {"10", "The 9999999.99 hours of \"4, Job 99, OT\" are more than the 8784 hours of a year; the answer does not "
             "spread them over entries of 23 hours"},
  };
  // Each refused poll must throw ETooManyHours. Its message gives the hours with two decimals and
  // the line's label, which includes ", OT" when the hours are overtime.
  for (const auto& c : refused) {
    SCOPED_TRACE(c.poll);
    try {
      ecr->GetTKPoll(list, QString::fromLatin1(c.poll));
      FAIL() << "answered with " << list.size() << " lines";
    } catch (const ETooManyHours& e) {
      EXPECT_EQ(e.Message(), QString::fromLatin1(c.message));
    }
  }
}

TEST_F(EcrDataListsTest, TimeKeepingPerJobFieldsAndHundredths) {
  DriverDoubles::MakeReportTable(QStringLiteral("tDrvRptTk"),
                                 {F("Poll Id", TFieldType::Long), F("Employee No"), F("Regular HrsA"),
                                  F("Regular HrsB")},
                                 {{8, 4, 8.1, 1.45}});
  // The employee report is set up with Direct off, job suffixes A and B after the "Regular Hrs"
  // field name and no overtime field. Under this setting, 8.1 shows as 08:10 and 1.45 as 01:45,
  // the two decimals taken as minutes, whereas 7.1 showed as 07:06 earlier.
  ecr->EmplRpt = {QStringLiteral("tDrvRptTk"), false, QStringLiteral("Employee No"),
                  {QStringLiteral("A"), QStringLiteral("B")}, QStringLiteral("Regular Hrs"), QString(), true};
  ecr->GetTKPoll(list, QStringLiteral("8"));
  EXPECT_EQ(list, (QStringList{"2", "4, Job 1", "08:10", "4, Job 2", "01:45"}));
}

TEST_F(EcrDataListsTest, FinancialPollByFieldsOrByKeyPairs) {
  DriverDoubles::MakeReportTable(QStringLiteral("tDrvRptFncl"),
                                 {F("Poll Id", TFieldType::Long), F("Key"), F("Value"), F("Net")},
                                 {{3, 10, 1.5, 7}, {3, 20, 2.5, 8}, {3, 30, 3.5, 9}});
  // Without pairs, each row answers the named fields in the listed order, Net then Value: 3 rows x
  // 2 = 6 entries.
  ecr->Fncl = {QStringLiteral("tDrvRptFncl"), false, 2, {QStringLiteral("Net"), QStringLiteral("Value")}};
  ecr->GetFnclPoll(list, QStringLiteral("3"));
  EXPECT_EQ(list, (QStringList{"6", "Net", "7", "Value", "1.5", "Net", "8", "Value", "2.5", "Net", "9", "Value",
                               "3.5"}));
  // With pairs, the first two names are the key and value fields, and the rest map key values to
  // labels. Key 20 has no label and is dropped. The rows keep table order, so Ten comes before
  // Thirty.
  ecr->Fncl = {QStringLiteral("tDrvRptFncl"), true, 2,
               {QStringLiteral("Key"), QStringLiteral("Value"), QStringLiteral("30"), QStringLiteral("Thirty"),
                QStringLiteral("10"), QStringLiteral("Ten")}};
  ecr->GetFnclPoll(list, QStringLiteral("3"));
  EXPECT_EQ(list, (QStringList{"2", "Ten", "1.5", "Thirty", "3.5"}));
}

TEST_F(EcrDataListsTest, FinancialListIsCountFlagThenFields) {
  ecr->Fncl = {QStringLiteral("tDrvRptFncl"), true, 146, {QStringLiteral("A"), QStringLiteral("B")}};
  ecr->GetFnclList(list);
  // The list answer is the count, then the pairs flag as "1" or "0", then the field names.
  EXPECT_EQ(list, (QStringList{"146", "1", "A", "B"}));
  ecr->Fncl.Pairs = false;
  ecr->GetFnclList(list);
  EXPECT_EQ(list.at(1), "0");
}

TEST_F(EcrDataListsTest, PluProgramInfoDescribesTheTable) {
  ecr->GetPLUPrgInfo(list);
  // The table file name is prefixed with the program ID, which is "Default" here until one is set.
  EXPECT_EQ(list, (QStringList{GetDataAlias(), "Default.tDrvPrgPlu.db", "PluCode", "Descriptor", "PriceHalo", "", "",
                               "", "", "", "", "13", "", "", "", "", "", "Integer"}));
  ecr->FindPrgByClass(QStringLiteral("tDrvPrgPlu"))->SetProgramID(QStringLiteral("Store7"));
  ecr->GetPLUPrgInfo(list);
  EXPECT_EQ(list.at(1), "Store7.tDrvPrgPlu.db");
}

TEST(EcrDataListsNumbers, GeneralTextIsTheShortestOfFifteenDigits) {
  EXPECT_EQ(EcrDataLists::GeneralText(12.34), "12.34");
  // At most fifteen significant digits are used, so the binary error in 0.1 + 0.2 prints as "0.3".
  // Negative zero prints as "0".
  EXPECT_EQ(EcrDataLists::GeneralText(0.1 + 0.2), "0.3");
  EXPECT_EQ(EcrDataLists::GeneralText(-2.5), "-2.5");
  EXPECT_EQ(EcrDataLists::GeneralText(-0.0), "0");
  EXPECT_EQ(EcrDataLists::GeneralText(999999999), "999999999");
  // Large values use an E exponent with no plus sign and no padding.
  EXPECT_EQ(EcrDataLists::GeneralText(1e20), "1E20");
  EXPECT_EQ(EcrDataLists::FixedText(4.5, 2), "4.50");
  EXPECT_EQ(EcrDataLists::FixedText(101, 0), "101");
}
