/*
 * Maps the condiment-table program onto its 41-byte record and gives its two logical fields their
 * display texts. Columns builds the thirteen PLU field names once, in a static list whose byte
 * arrays stay alive for the columns that point into them. Definition wraps those columns in one
 * static description.
 */
#include "programming/tables/employees/tEcrPrgCrs3000CondTables.h"

#include "crs3000/Crs3000ClassDef.h"
#include "programming/framework/PrgTableColumns.h"

TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000CondTables, tEcrPrgCrs3000Table)

using namespace PrgTableColumns;

namespace {
// A PLU number of six digits in a float field, as the register's other PLU lists keep it.
std::vector<EcrColumn> Columns() {
  static const QList<QByteArray> plus = [] {
    QList<QByteArray> names;
    for (int i = 1; i <= tEcrPrgCrs3000CondTables::kChoices; ++i) names << tEcrPrgCrs3000CondTables::PluField(i).toLatin1();
    return names;
  }();
  std::vector<EcrColumn> columns{Local("Table", TFieldType::Short), Bcd("Count", TFieldType::Short, 0, 1),
                                 Flag("Done", 1, 0), Flag("Mult", 1, 1)};
  // PLU i takes the three bytes from 3i - 1, after the count at byte 0 and the flags at byte 1. So
  // PLU 1 is bytes 2 to 4 and PLU 13 is bytes 38 to 40, which ends the record at 41.
  for (int i = 1; i <= plus.size(); ++i)
    columns.push_back(Bcd(plus[i - 1].constData(), TFieldType::Number, 3 * i - 1, 3));
  return columns;
}
} // namespace

QString tEcrPrgCrs3000CondTables::PluField(int i) { return QStringLiteral("PLU %1").arg(i, 2, 10, QLatin1Char('0')); }

const PrgTableDef& tEcrPrgCrs3000CondTables::Definition() const {
  static const PrgTableDef def{
      .code = 26,
      .name = "Condiment Tables",
      .recordsPerBlock = 40,
      .initialRows = 0,
      .forms = {"TFrmEcrPrgMntGrd", "TFrmEcrPrgCrs3000CondTablesFm", "TFrmEcrPrgCrs3000CondTablesQr"},
      .numberField = "Table",
      .layout = EcrLayout{{41}, Columns()},
      .indexes = {PrgTableIndexes::Primary("Table")},
  };
  return def;
}

PrgDisplayList tEcrPrgCrs3000CondTables::FieldTexts(const QString& field) const {
  // Both names are matched without regard to case; any other field gets an empty list.
  if (field.compare(QLatin1String("Done"), Qt::CaseInsensitive) == 0)
    return PrgDisplayList::Booleans(QStringLiteral("Not Done"), QStringLiteral("Done "));
  if (field.compare(QLatin1String("Mult"), Qt::CaseInsensitive) == 0)
    return PrgDisplayList::Booleans(QStringLiteral("No"), QStringLiteral("Yes"));
  return {};
}
