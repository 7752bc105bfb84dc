/*
 * Describes the employee program's 34-byte record, its indexes, and the limits and texts the
 * editor uses. Columns reads the job and pay-rate names once into a static list whose byte arrays
 * the columns point into. TypingRules bounds those same fields by the counts of the job-code and
 * pay-rate programs, and FieldTexts names the two entry flags.
 */
#include "programming/tables/employees/tEcrPrgCrs3000Employee.h"

#include "crs3000/Crs3000ClassDef.h"
#include "programming/framework/PrgTableColumns.h"
#include "programming/tables/timeattendance/tEcrPrgCrs3000JobCodes.h"
#include "programming/tables/timeattendance/tEcrPrgCrs3000PayRates.h"

TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000Employee, tEcrPrgCrs3000Table)

using namespace PrgTableColumns;

namespace {
// The register's key has ten digits: the field is a long, which the engine keeps in 64
// bits, so a key past 2147483647 is held and sent as it came.
std::vector<EcrColumn> Columns() {
  static const QList<QByteArray> jobs = [] {
    QList<QByteArray> names;
    for (int i = 1; i <= tEcrPrgCrs3000Employee::kJobs; ++i)
      names << tEcrPrgCrs3000Employee::JobCodeField(i).toLatin1() << tEcrPrgCrs3000Employee::PayRateField(i).toLatin1();
    return names;
  }();
  std::vector<EcrColumn> columns{Local("Number", TFieldType::Long), Text("Name", 0, 12),
                                 Bcd("SS Num", TFieldType::Number, 26, 5), Bcd("Key", TFieldType::Long, 12, 5)};
  for (int k = 0; k < jobs.size(); ++k) columns.push_back(Bcd(jobs[k].constData(), TFieldType::Long, 17 + k, 1));
  // After the entry flags at byte 25 and the social security number at bytes 26 to 30, the cashier
  // code takes bytes 31 and 32. The authority level takes byte 33, the last of the 34.
  columns.push_back(Bcd("Authority Level", TFieldType::Short, 33, 1));
  columns.push_back(Bcd("Cashier Code", TFieldType::Long, 31, 2));
  columns.push_back(Flag("Job Entry", 25, 1));
  columns.push_back(Flag("Tips Entry", 25, 0));
  return columns;
}

// A secondary index on one field, under the id the table declares it by.
TIndexDef NamedIndex(const char* field, bool caseInsensitive, int declaredId) {
  TIndexDef index{QString::fromLatin1(field), {QString::fromLatin1(field)}};
  index.caseInsensitive = caseInsensitive;
  index.declaredId = declaredId;
  return index;
}
} // namespace

QString tEcrPrgCrs3000Employee::JobCodeField(int i) { return QStringLiteral("Job Code%1").arg(i); }
QString tEcrPrgCrs3000Employee::PayRateField(int i) { return QStringLiteral("Pay Rate%1").arg(i); }

const PrgTableDef& tEcrPrgCrs3000Employee::Definition() const {
  static const PrgTableDef def{
      .code = 20,
      .name = "Employee",
      .tableName = "EcrPrgCrs3000Employee",
      .recordsPerBlock = 50,
      .initialRows = 0,
      .forms = {"TFrmEcrPrgMntGrd", "TfrmEcrPrgCrs3000Employee", "TfrmEcrPrgCrs3000EmployeeQr"},
      .numberField = "Number",
      .layout = EcrLayout{{34}, Columns()},
      .indexes = {PrgTableIndexes::Primary("Number"), NamedIndex("Cashier Code", false, 14),
                  NamedIndex("Name", true, 256)},
  };
  return def;
}

QList<PrgRangeRule> tEcrPrgCrs3000Employee::TypingRules() const {
  QList<PrgRangeRule> rules;
  // Each of the four pairs gets two rules: the job code is bounded by
  // tEcrPrgCrs3000JobCodes::kJobCodes and the pay rate by tEcrPrgCrs3000PayRates::kPayRates.
  for (int i = 1; i <= kJobs; ++i)
    rules << PrgRangeRule{JobCodeField(i), tEcrPrgCrs3000JobCodes::kJobCodes}
          << PrgRangeRule{PayRateField(i), tEcrPrgCrs3000PayRates::kPayRates};
  return rules;
}

PrgDisplayList tEcrPrgCrs3000Employee::FieldTexts(const QString& field) const {
  // The comparison ignores case; any other field gets an empty list.
  for (const char* entry : {"Job Entry", "Tips Entry"})
    if (field.compare(QLatin1String(entry), Qt::CaseInsensitive) == 0)
      return PrgDisplayList::Booleans(QStringLiteral("Optional"), QStringLiteral("Compulsory"));
  return {};
}
