// Accept checks the register fields before it stores anything: a number out of range typed
// and confirmed with Enter keeps the dialog open with one error box, which says the numbers
// the field takes. A register is numbered 0 to 99 (the time period's 0 to 24): a report
// command names each register in one BCD byte.
#include "RptOptFixture.h"

namespace rptopttest {
namespace {
const char* const kFromTo99 = "From Register takes a register number from 0 to 99.";
const char* const kToTo99 = "To Register takes a register number from 0 to 99.";

struct RangeCase {
  QString form;
  const char* field;
  const char* refused; // the lowest number the field refuses
  const char* highest; // the highest it takes
  int param;
  const char* said;    // why it refuses
};

const std::vector<RangeCase>& RangeCases() {
  static const std::vector<RangeCase> cases{
      {QStringLiteral("TfmEcrRptOptCrs3000"), "WdgNFromReg", "300", "99", 3, kFromTo99},
      {QStringLiteral("TfmEcrRptOptCrs3000"), "WdgNFromReg", "100", "99", 3, kFromTo99},
      {QStringLiteral("TfmEcrRptOptCrs3000"), "WdgNToReg", "100", "99", 4, kToTo99},
      {QStringLiteral("TfmEcrRptOptCrs3000DayShft"), "WdgNToReg", "127", "99", 4, kToTo99},
      {QStringLiteral("TfmEcrRptOptCrs3000Ej"), "WdgNFromReg", "255", "99", 3, kFromTo99},
      {QStringLiteral("TfmEcrRptOptCrs3000TimePrd"), "WdgNFromReg", "25", "24", 3,
       "From Register takes a register number from 0 to 24."},
      {QStringLiteral("TfmEcrRptOptCrs3000TimePrd"), "WdgNToReg", "25", "24", 4,
       "To Register takes a register number from 0 to 24."},
  };
  return cases;
}

class RptOptAcceptCheck : public RptOptTest, public ::testing::WithParamInterface<size_t> {
protected:
  const RangeCase& Case() const { return RangeCases()[GetParam()]; }
};

TEST_P(RptOptAcceptCheck, EnterWithANumberOutOfRangeKeepsTheDialogOpen) {
  SCOPED_TRACE(Case().form.toStdString() + " " + Case().field);
  const Params before = ParamsOf(*report);
  Open(Case().form);
  Type(Case().field, Case().refused);
  PressEnter();
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  EXPECT_EQ(sink.Texts(), QStringList{QLatin1String(Case().said)});
  EXPECT_EQ(QApplication::focusWidget(), Control(Case().field));
  EXPECT_EQ(Text(ParamsOf(*report)), Text(before));
  // Mended, the same Enter accepts and stores the number.
  Type(Case().field, Case().highest);
  PressEnter();
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(sink.boxes.size(), 1u);
  EXPECT_EQ(report->GetIntParam(Case().param), QByteArray(Case().highest).toInt());
}

INSTANTIATE_TEST_SUITE_P(Fields, RptOptAcceptCheck, ::testing::Range(size_t(0), RangeCases().size()));

using RptOptLoadedOutOfRange = RptOptTest;

// A range the time period dialog cannot take, stored by an earlier version of the options,
// is shown as it is and must be mended before Accept.
TEST_F(RptOptLoadedOutOfRange, TimePeriodShowsAndRefusesALoadedRegisterAbove24) {
  SetParams(*report, {0, 0, 1, 30, 0, 0});
  Open(QStringLiteral("TfmEcrRptOptCrs3000TimePrd"));
  EXPECT_EQ(Control<TWdgNumericField>("WdgNToReg")->text().trimmed(), "30");
  Click("btnAccept");
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(sink.Texts(), QStringList{"To Register takes a register number from 0 to 24."});
  EXPECT_EQ(QApplication::focusWidget(), Control("WdgNToReg"));
  EXPECT_EQ(report->GetIntParam(4), 30);
}

// Two failing fields give one box, on the first in focus order.
TEST_F(RptOptLoadedOutOfRange, TwoFailingFieldsGiveOneBox) {
  SetParams(*report, {0, 0, 40, 30, 0, 0});
  Open(QStringLiteral("TfmEcrRptOptCrs3000TimePrd"));
  Click("btnAccept");
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(sink.Texts(), QStringList{"From Register takes a register number from 0 to 24."});
  EXPECT_EQ(QApplication::focusWidget(), Control("WdgNFromReg"));
}

// A number a Byte field cannot hold is shown at the nearer end of what it holds; one that
// is no register's is refused at Accept, never left for the poll to refuse.
TEST_F(RptOptLoadedOutOfRange, ANumberNoByteHoldsIsShownAtTheNearerEnd) {
  SetParams(*report, {0, 0, -5, 1000, 0, 0});
  Open(QStringLiteral("TfmEcrRptOptCrs3000"));
  EXPECT_EQ(Control<TWdgNumericField>("WdgNFromReg")->text().trimmed(), "0");
  EXPECT_EQ(Control<TWdgNumericField>("WdgNToReg")->text().trimmed(), "255");
  Click("btnAccept");
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(sink.Texts(), QStringList{kToTo99});
  EXPECT_EQ(Text(ParamsOf(*report)), Text({0, 0, -5, 1000, 0, 0}));
  Type("WdgNToReg", "12");
  Click("btnAccept");
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(Text(ParamsOf(*report)), Text({0, 0, 0, 12, 0, 0}));
}

// A register range stored beyond 99 by an earlier version (26 to 127, say) is shown as it
// is and refused at Accept with the reason, not sent for the session to refuse.
TEST_F(RptOptLoadedOutOfRange, ARangeBeyondTheRegistersIsRefusedAtAccept) {
  SetParams(*report, {0, 0, 26, 127, 0, 0});
  Open(QStringLiteral("TfmEcrRptOptCrs3000"));
  EXPECT_EQ(Control<TWdgNumericField>("WdgNToReg")->text().trimmed(), "127");
  Click("btnAccept");
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(sink.Texts(), QStringList{kToTo99});
  EXPECT_EQ(report->GetIntParam(4), 127);
}

} // namespace
} // namespace rptopttest
