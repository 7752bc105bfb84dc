/*
 * Builds a test driver for a chosen ROM text and fills it with the employee, condiment-table, two
 * card-reader and PLU programs, plus, on request, four job-code and pay-rate programs made from
 * one template, each over a table of its own. The constructor registers the table windows and
 * programming forms. UseRom must run before Program, Make or the destructor's table closing can
 * reach a program. Teardown runs in a fixed order: the windows, then the shared data source, then
 * every program's table. The helpers drive combo boxes as a user would and drain the prompter's
 * texts.
 */
#include "EmployeesFormsFixture.h"

#include "programming/framework/PrgTableColumns.h"
#include "programming/framework/forms/ProgrammingForms.h"
#include "programming/framework/tEcrPrgCrs3000Table.h"
#include "programming/tables/employees/tEcrPrgCrs3000CondTables.h"
#include "programming/tables/employees/tEcrPrgCrs3000CrdRdr.h"
#include "programming/tables/employees/tEcrPrgCrs3000CrdRdrV224.h"
#include "programming/tables/employees/tEcrPrgCrs3000Employee.h"
#include "programming/tables/forms/TableWindows.h"
#include "programming/tables/plu/tEcrPrgCrs3000PLU.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTest>

namespace {
using namespace PrgTableColumns;

// A job-code or pay-rate program under one of the register's class names, over a table of
// its own ("Number" and "Descriptor", or "Number" and "Rate").
template <const char* ClassText, const char* TableText, bool Rates>
class tSiblingPrg final : public tEcrPrgCrs3000Table {
public:
  // Takes the blank tag so that the class factory below can build an instance with no owner.
  explicit tSiblingPrg(TBlank blank) : tEcrPrgCrs3000Table(blank) {}
  // Each template instantiation gets its own static TClass, built once and registered under
  // ClassText with the table program's class as parent; this is the name FindPrgByClass matches.
  static const TClass& StaticClass() {
    static const TClass cls(ClassText, &tEcrPrgCrs3000Table::StaticClass(),
                            []() -> TObject* { return new tSiblingPrg(TBlank{}); });
    return cls;
  }
  const TClass& ClassType() const override { return StaticClass(); }
  const PrgTableDef& Definition() const override {
    // One definition per instantiation, so each sibling has its own tableName; Rates picks the
    // second field, a Money "Rate" or a ten-character Alpha "Descriptor".
    static const PrgTableDef def{
        .code = 21,
        .name = Rates ? "Pay Rates" : "Job Codes",
        .tableName = TableText,
        .recordsPerBlock = 50,
        .numberField = "Number",
        .layout = EcrLayout{{1},
                            {Local("Number", TFieldType::Short),
                             Rates ? Local("Rate", TFieldType::Money) : Local("Descriptor", TFieldType::Alpha, 10)}},
        .indexes = {PrgTableIndexes::Primary("Number")},
    };
    return def;
  }
};

// String literals cannot be template arguments, so the names and table names are held in named
// arrays.
constexpr char kJobs[] = "tEcrPrgCrs3000JobCodes";
constexpr char kJobs304[] = "tEcrPrgCrs3000JobCodes304";
constexpr char kRates[] = "tEcrPrgCrs3000PayRates";
constexpr char kRates304[] = "tEcrPrgCrs3000PayRates304";
constexpr char kJobsTable[] = "TestJobCodes";
constexpr char kJobs304Table[] = "TestJobCodes304";
constexpr char kRatesTable[] = "TestPayRates";
constexpr char kRates304Table[] = "TestPayRates304";
} // namespace

EmployeesFormsFixture::EmployeesFormsFixture() {
  RegisterTableWindows();
  RegisterProgrammingForms();
}

// The windows go first because each was created over *source, so none outlives it; then the source
// goes, and then each program's table is closed through the driver's 1-based Prg index.
EmployeesFormsFixture::~EmployeesFormsFixture() {
  forms.clear();
  source.reset();
  // With no driver (UseRom never called) there is no table to close.
  if (driver)
    for (int i = 1; i <= driver->PrgCount(); ++i) driver->Prg(i)->CloseTable();
}

// Replaces any earlier driver, which destroys it; every program is owned by the new driver, and
// with siblings false it holds only the first five.
void EmployeesFormsFixture::UseRom(const QString& rom, bool siblings) {
  driver = std::make_unique<tRomDriver>();
  driver->rom = rom;
  TObject* owner = driver.get();
  driver->Add(tEcrFnct::New<tEcrPrgCrs3000Employee>(owner));
  driver->Add(tEcrFnct::New<tEcrPrgCrs3000CondTables>(owner));
  driver->Add(tEcrFnct::New<tEcrPrgCrs3000CrdRdr>(owner));
  driver->Add(tEcrFnct::New<tEcrPrgCrs3000CrdRdrV224>(owner));
  driver->Add(tEcrFnct::New<tEcrPrgCrs3000PLU>(owner));
  if (!siblings) return;
  driver->Add(tEcrFnct::New<tSiblingPrg<kJobs, kJobsTable, false>>(owner));
  driver->Add(tEcrFnct::New<tSiblingPrg<kJobs304, kJobs304Table, false>>(owner));
  driver->Add(tEcrFnct::New<tSiblingPrg<kRates, kRatesTable, true>>(owner));
  driver->Add(tEcrFnct::New<tSiblingPrg<kRates304, kRates304Table, true>>(owner));
}

// Throws with the class name rather than returning null, so a missing program fails the test with
// that message; the driver must already exist.
tEcrPrg& EmployeesFormsFixture::Program(const char* className) {
  tEcrPrg* program = driver->FindPrgByClass(QLatin1String(className));
  if (!program) throw std::runtime_error(std::string("the driver has no ") + className);
  return *program;
}

// Waits for activation and then processes events, so that the window's activation handlers have
// run before the test reads it; a timed-out wait is ignored.
void EmployeesFormsFixture::Activate(QWidget* form) {
  form->show();
  form->activateWindow();
  (void)QTest::qWaitForWindowActive(form);
  QApplication::processEvents();
  // For looking at the windows: TB_FORM_SHOTS names a folder for a picture of each.
  if (const QString shots = qEnvironmentVariable("TB_FORM_SHOTS"); !shots.isEmpty())
    form->grab().save(QDir(shots).filePath(QString::fromLatin1(form->metaObject()->className()) + QStringLiteral(".png")));
}

// ASSERT_GE returns from this void function when the text is absent, so -1 is never set; activated
// is emitted by hand because setCurrentIndex alone does not emit it.
void EmployeesFormsFixture::Choose(QComboBox* box, const QString& text) {
  const int index = box->findText(text, Qt::MatchExactly);
  ASSERT_GE(index, 0) << text.toStdString();
  box->setCurrentIndex(index);
  Q_EMIT box->activated(index);
}

QStringList EmployeesFormsFixture::Items(const QComboBox* box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
  return items;
}

// Clears what it returns, so each call sees only the texts shown since the last one.
QStringList EmployeesFormsFixture::Shown() {
  const QStringList texts = prompter.Texts();
  prompter.shown.clear();
  return texts;
}
