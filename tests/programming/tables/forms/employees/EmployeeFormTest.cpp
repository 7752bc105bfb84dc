// The employee detail window: the job-code and pay-rate lists of the register's own
// programs (the 304 ones on "3.04" and "3.05"), chosen and stored by value, the two lists
// of a row kept aligned, Next storing the choices before it moves, and codes the lists
// lack left as they are.
#include "EmployeesFormsFixture.h"

#include "programming/framework/forms/TFrmEcrPrgMntGrd.h"
#include "programming/framework/forms/TPrgNavButton.h"
#include "programming/tables/forms/employees/TfrmEcrPrgCrs3000Employee.h"

#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>

namespace {
QVariantMap Job(int number, const char* name) { return {{"Number", number}, {"Descriptor", QLatin1String(name)}}; }
QVariantMap Rate(int number, double rate) { return {{"Number", number}, {"Rate", rate}}; }

// Writes all four job codes and pay rate codes; entries missing from jobs or rates become 0
// through QList::value.
QVariantMap Person(int number, const char* name, QList<int> jobs = {}, QList<int> rates = {}) {
  QVariantMap row{{"Number", number}, {"Name", QLatin1String(name)}};
  for (int i = 1; i <= 4; ++i) {
    row.insert(QStringLiteral("Job Code%1").arg(i), jobs.value(i - 1));
    row.insert(QStringLiteral("Pay Rate%1").arg(i), rates.value(i - 1));
  }
  return row;
}

class EmployeeForm : public EmployeesFormsFixture {
protected:
  // The plain and the 304 programs hold different rows; the plain job codes skip numbers.
  void Fill() {
    // The plain job codes 1, 5 and 9 leave gaps, so a code's place in a list differs from its
    // value. The 304 tables hold other names and a single 9.0 rate, so a test can tell which
    // program a list came from.
    Store(Program("tEcrPrgCrs3000JobCodes"), {Job(1, "COOK"), Job(5, "WAITER"), Job(9, "HOST")});
    Store(Program("tEcrPrgCrs3000JobCodes304"), {Job(1, "CHEF"), Job(2, "BARMAN")});
    Store(Program("tEcrPrgCrs3000PayRates"), {Rate(1, 7.5), Rate(2, 12.25)});
    Store(Program("tEcrPrgCrs3000PayRates304"), {Rate(1, 9.0)});
  }
  TfrmEcrPrgCrs3000Employee* Detail() {
    auto* detail = Make<TfrmEcrPrgCrs3000Employee>(Program("tEcrPrgCrs3000Employee"), QStringLiteral("TfrmEcrPrgCrs3000Employee"));
    EXPECT_NE(detail, nullptr);
    Activate(detail);
    return detail;
  }
  // Shows "(none)" when no entry is chosen, so an unmatched code can't pass for an entry whose
  // text is empty.
  static QString Text(const QComboBox* box) { return box->currentIndex() < 0 ? QStringLiteral("(none)") : box->currentText(); }
};
} // namespace

// Holds the items the job code, job name and pay rate boxes must offer on one ROM, each list led
// by the 0 or "Not Assigned" entry.
struct RomCase {
  const char* rom;
  QStringList jobs;
  QStringList names;
  QStringList rates;
};

// Makes googletest print only the ROM when a parameter is reported.
void PrintTo(const RomCase& c, std::ostream* os) { *os << c.rom; }

class EmployeeFormRom : public EmployeeForm, public ::testing::WithParamInterface<RomCase> {};

// All four rows of boxes must offer the same lists, and building them must show no message.
TEST_P(EmployeeFormRom, TheListsAreThoseOfTheProgramsTheRomKeeps) {
  const RomCase& c = GetParam();
  UseRom(QLatin1String(c.rom));
  Fill();
  Store(Program("tEcrPrgCrs3000Employee"), {Person(1, "ANN")});
  TfrmEcrPrgCrs3000Employee* detail = Detail();
  EXPECT_EQ(detail->windowTitle(), "Employee");
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Items(detail->cbxJob[i]), c.jobs);
    EXPECT_EQ(Items(detail->cbxDesc[i]), c.names);
    EXPECT_EQ(Items(detail->cbxRate[i]), c.rates);
  }
  EXPECT_TRUE(Shown().isEmpty());
}

// 3.04 and 3.05 list the 304 rows, while 4.02 and 3.03 list the plain ones. A rate prints as
// written, so 9.0 shows "9" and 12.25 stays "12.25".
const RomCase kRoms[] = {
    {"3.04", {"0", "1", "2"}, {"Not Assigned", "CHEF", "BARMAN"}, {"Not Assigned", "9"}},
    {"3.05", {"0", "1", "2"}, {"Not Assigned", "CHEF", "BARMAN"}, {"Not Assigned", "9"}},
    {"4.02", {"0", "1", "5", "9"}, {"Not Assigned", "COOK", "WAITER", "HOST"}, {"Not Assigned", "7.5", "12.25"}},
    {"3.03", {"0", "1", "5", "9"}, {"Not Assigned", "COOK", "WAITER", "HOST"}, {"Not Assigned", "7.5", "12.25"}},
};

// Builds test names such as "Rom304" by dropping the dot from the ROM.
INSTANTIATE_TEST_SUITE_P(Rom, EmployeeFormRom, ::testing::ValuesIn(kRoms), [](const auto& param) {
  return "Rom" + QString::fromLatin1(param.param.rom).remove(u'.').toStdString();
});

// Job 5 is the third entry of the list: the code is found by its value, not its place.
TEST_F(EmployeeForm, TheRowsCodesAreSelectedByValue) {
  UseRom(QStringLiteral("4.02"));
  Fill();
  Store(Program("tEcrPrgCrs3000Employee"), {Person(1, "ANN", {5, 9, 0, 1}, {2, 1, 0, 0})});
  TfrmEcrPrgCrs3000Employee* detail = Detail();
  // Job 5 sits third in the list yet must show WAITER. Rate code 2 shows 12.25, and code 0 shows
  // "Not Assigned" in both boxes.
  const QStringList jobs{"5", "9", "0", "1"}, names{"WAITER", "HOST", "Not Assigned", "COOK"};
  const QStringList rateCodes{"2", "1", "0", "0"}, rates{"12.25", "7.5", "Not Assigned", "Not Assigned"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Text(detail->cbxJob[i]), jobs[i]) << i;
    EXPECT_EQ(Text(detail->cbxDesc[i]), names[i]) << i;
    EXPECT_EQ(Text(detail->cbxRCode[i]), rateCodes[i]) << i;
    EXPECT_EQ(Text(detail->cbxRate[i]), rates[i]) << i;
  }
}

// Each box of a pair follows its partner. "Not Assigned" sets job code 0, job 9 shows HOST, and
// rate 12.25 sets rate code 2. OK stores the numbers and leaves the untouched Job Code1 at 1.
TEST_F(EmployeeForm, ChoosingNotAssignedStoresZeroAndAChosenJobItsNumber) {
  UseRom(QStringLiteral("4.02"));
  Fill();
  Store(Program("tEcrPrgCrs3000Employee"), {Person(1, "ANN", {1, 5, 0, 0}, {1, 1, 0, 0})});
  TfrmEcrPrgCrs3000Employee* detail = Detail();
  Choose(detail->cbxDesc[1], QStringLiteral("Not Assigned"));
  EXPECT_EQ(Text(detail->cbxJob[1]), "0");
  Choose(detail->cbxJob[2], QStringLiteral("9"));
  EXPECT_EQ(Text(detail->cbxDesc[2]), "HOST");
  Choose(detail->cbxRate[0], QStringLiteral("12.25"));
  EXPECT_EQ(Text(detail->cbxRCode[0]), "2");
  detail->btnOK->click();
  EXPECT_EQ(Field("Job Code2").toInt(), 0);
  EXPECT_EQ(Field("Job Code3").toInt(), 9);
  EXPECT_EQ(Field("Pay Rate1").toInt(), 2);
  EXPECT_EQ(Field("Job Code1").toInt(), 1);
  EXPECT_EQ(Field("Name").toString().trimmed(), "ANN");
}

// A code the list lacks shows no choice, and OK leaves it; without the tables the window
// says so once while it shows, and every code stays.
struct LackCase {
  // Suite name, ROM, whether the job code and pay rate tables exist, and the messages expected
  // when the window first shows.
  const char* name;
  const char* rom;
  bool siblings;
  QStringList shown;
};

void PrintTo(const LackCase& c, std::ostream* os) { *os << c.name; }

class EmployeeFormLack : public EmployeeForm, public ::testing::WithParamInterface<LackCase> {};

// Job 42 and rate 51 match no entry, so all three boxes show index -1. A second FormActivate must
// not repeat a message, and OK must write back 42 and 51 as well as row 2's 5 and 2.
TEST_P(EmployeeFormLack, ACodeTheListsLackIsKept) {
  const LackCase& c = GetParam();
  UseRom(QLatin1String(c.rom), c.siblings);
  if (c.siblings) Fill();
  Store(Program("tEcrPrgCrs3000Employee"), {Person(1, "ANN", {42, 5, 0, 0}, {51, 2, 0, 0})});
  TfrmEcrPrgCrs3000Employee* detail = Detail();
  EXPECT_EQ(detail->cbxJob[0]->currentIndex(), -1);
  EXPECT_EQ(detail->cbxDesc[0]->currentIndex(), -1);
  EXPECT_EQ(detail->cbxRCode[0]->currentIndex(), -1);
  EXPECT_EQ(Shown(), c.shown);
  detail->FormActivate();
  EXPECT_TRUE(Shown().isEmpty()) << "said once while the window shows";
  detail->btnOK->click();
  EXPECT_EQ(Field("Job Code1").toInt(), 42);
  EXPECT_EQ(Field("Pay Rate1").toInt(), 51);
  EXPECT_EQ(Field("Job Code2").toInt(), 5);
  EXPECT_EQ(Field("Pay Rate2").toInt(), 2);
}

// With the tables on 4.02 a missing code shows nothing. Without them, on an old ROM or on 3.04,
// exactly one message names both tables.
const LackCase kLacks[] = {
    {"NoSuchJob", "4.02", true, {}},
    {"NoTablesOnAnOldRom", "2.20 Not Supported", false, {"Could not open Job Codes table and/or Pay Rates table"}},
    {"No304Tables", "3.04", false, {"Could not open Job Codes table and/or Pay Rates table"}},
};

INSTANTIATE_TEST_SUITE_P(Lists, EmployeeFormLack, ::testing::ValuesIn(kLacks),
                         [](const auto& param) { return std::string(param.param.name); });

// ANN's choices (job 5, rate code 4 set to 2) are stored by Next. BOB then shows his own 9, WAITER
// for his second job 5, and 0 for his unset fourth rate. Prev shows ANN's stored 5 again.
TEST_F(EmployeeForm, NextStoresTheChoicesAndShowsTheNextEmployeesCodes) {
  UseRom(QStringLiteral("4.02"));
  Fill();
  Store(Program("tEcrPrgCrs3000Employee"), {Person(1, "ANN", {1}, {1}), Person(2, "BOB", {9, 5}, {2})});
  TfrmEcrPrgCrs3000Employee* detail = Detail();
  Choose(detail->cbxJob[0], QStringLiteral("5"));
  Choose(detail->cbxRCode[3], QStringLiteral("2"));
  detail->NextButton->click();
  EXPECT_EQ(Field("Name").toString().trimmed(), "BOB");
  EXPECT_EQ(Text(detail->cbxJob[0]), "9");
  EXPECT_EQ(Text(detail->cbxDesc[1]), "WAITER");
  EXPECT_EQ(Text(detail->cbxRCode[3]), "0");
  detail->PrevButton->click();
  EXPECT_EQ(Field("Name").toString().trimmed(), "ANN");
  EXPECT_EQ(Field("Job Code1").toInt(), 5);
  EXPECT_EQ(Field("Pay Rate4").toInt(), 2);
  EXPECT_EQ(Text(detail->cbxJob[0]), "5");
}

// Coming back to the window (after a message, or from the grid) keeps what was chosen.
TEST_F(EmployeeForm, AnotherActivationKeepsTheChoicesOfTheSameRow) {
  UseRom(QStringLiteral("4.02"));
  Fill();
  Store(Program("tEcrPrgCrs3000Employee"), {Person(1, "ANN", {1}, {1})});
  TfrmEcrPrgCrs3000Employee* detail = Detail();
  // Choosing HOST sets the job code box to 9, and the next activation must not reload the stored 1
  // over that choice.
  Choose(detail->cbxDesc[0], QStringLiteral("HOST"));
  detail->FormActivate();
  EXPECT_EQ(Text(detail->cbxJob[0]), "9");
  EXPECT_EQ(Field("Job Code1").toInt(), 1) << "not stored before OK";
}

// The ten-digit key fills its limit of 10. Job Entry true shows "Compulsory" and Tips Entry false
// shows "Optional", so each box maps true and false to its own texts.
TEST_F(EmployeeForm, TheFieldsAreBoundWithTheirLimits) {
  UseRom(QStringLiteral("4.02"));
  Fill();
  QVariantMap ann = Person(1, "ANN");
  ann.insert(QStringLiteral("Key"), 9876543210LL);
  ann.insert(QStringLiteral("Job Entry"), true);
  ann.insert(QStringLiteral("Tips Entry"), false);
  ann.insert(QStringLiteral("Cashier Code"), 1234);
  Store(Program("tEcrPrgCrs3000Employee"), {ann});
  TfrmEcrPrgCrs3000Employee* detail = Detail();
  const auto edit = [&](const char* name) { return detail->findChild<QLineEdit*>(QLatin1String(name)); };
  EXPECT_EQ(edit("edtKey")->text(), "9876543210");
  EXPECT_EQ(edit("edtKey")->maxLength(), 10);
  // The cashier code is typed with at most three digits; a received code wider than that
  // (its field holds four, or the register's FF FF) shows whole, not cut to "123".
  EXPECT_EQ(edit("DBEdit12")->text(), "1234");
  edit("DBEdit12")->setFocus();
  edit("DBEdit12")->selectAll();
  // Four typed digits stop at the third, giving "567", while the received 1234 above showed whole.
  QTest::keyClicks(edit("DBEdit12"), QStringLiteral("5678"));
  EXPECT_EQ(edit("DBEdit12")->text(), "567");
  EXPECT_EQ(edit("DBEdit13")->maxLength(), 2);
  EXPECT_EQ(edit("DBEdit1")->text(), "ANN");
  auto* entry = detail->findChild<QComboBox*>(QStringLiteral("cbxEntry"));
  auto* tips = detail->findChild<QComboBox*>(QStringLiteral("cbxTips"));
  EXPECT_EQ(Items(entry), (QStringList{"Optional", "Compulsory"}));
  EXPECT_EQ(entry->currentText(), "Compulsory");
  EXPECT_EQ(tips->currentText(), "Optional");
}

// The employee grid writes a whole number by its digits: a social security number stored
// in a floating field reads 123456789, not 1.23457e+08, nor with a locale's group
// separators (123,456,789).
TEST_F(EmployeeForm, TheGridShowsAWholeNumberByItsDigits) {
  UseRom(QStringLiteral("4.02"));
  QVariantMap ann = Person(1, "ANN");
  ann.insert(QStringLiteral("SS Num"), 123456789.0);
  Store(Program("tEcrPrgCrs3000Employee"), {ann});
  auto* grid = Make<TFrmEcrPrgMntGrd>(Program("tEcrPrgCrs3000Employee"), QStringLiteral("TFrmEcrPrgMntGrd"));
  ASSERT_NE(grid, nullptr);
  Activate(grid);
  // Picks row 0 of the grid in the column the table gives for "SS Num".
  const QModelIndex cell = grid->DBGrid1->model()->index(0, Table().FieldByName(QStringLiteral("SS Num")).Index());
  auto* delegate = qobject_cast<QStyledItemDelegate*>(grid->DBGrid1->itemDelegate());
  ASSERT_NE(delegate, nullptr);
  // Passing an American locale checks that no group separators creep in; a plain 123456789 is
  // expected instead of "123,456,789" or exponent notation.
  EXPECT_EQ(delegate->displayText(cell.data(), QLocale(QLocale::English, QLocale::UnitedStates)), QStringLiteral("123456789"));
}
