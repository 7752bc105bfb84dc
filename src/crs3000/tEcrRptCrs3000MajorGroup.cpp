/*
 * Decodes major group records with the subgroup report's layout and names each group from the
 * tEcrPrgCrs3000MajGrp program. Two boolean settings steer it, both read through OpenSettingsFile
 * on every call. One picks the table name; the other turns on percent mode, which picks the form,
 * adds a Percent column and widens the lookup. Percent mode is copied into percentMode_ at each
 * poll header, and FillLookUps uses that copy for every row of that poll.
 */
#include "crs3000/tEcrRptCrs3000MajorGroup.h"

#include "crs3000/Crs3000ClassDef.h"
#include "crs3000/tEcrRptCrs3000SubGroup.h"
#include "model/EcrLayout.h"
#include "platform/engine/TTable.h"
#include "store/settings/SettingsFile.h"
#include "store/settings/SettingsKeys.h"
#include "store/settings/TUtRegIni.h"

TB_DEFINE_CRS3000_RPT_CLASS(tEcrRptCrs3000MajorGroup, tEcrRptCrs3000)

namespace {
const QString kName = QStringLiteral("Name");
const QString kPercent = QStringLiteral("Percent");
// The switch of the table's name; the group reports are its only readers here.
constexpr char kVexloSection[] = "Vexlo";
constexpr char kVexloKey[] = "Value";

// The section is opened on every call, so a changed setting counts from the next call. A missing
// key gives fallback.
bool Switch(const char* section, const char* key, bool fallback) {
  return OpenSettingsFile(QString::fromLatin1(section))->ReadBoolean(QString::fromLatin1(key), fallback);
}
} // namespace

bool tEcrRptCrs3000MajorGroup::PercentMode() {
  using SettingsKeys::Drommet::Value;
  return Switch(Value.Section, Value.Key, Value.Default);
}

bool tEcrRptCrs3000MajorGroup::LongTableName() { return Switch(kVexloSection, kVexloKey, false); }

QString tEcrRptCrs3000MajorGroup::GetTableName() const {
  return LongTableName() ? QStringLiteral("tEcrRptCrs3000MajorGroup") : QStringLiteral("tEcrRptCrs3000MajGroup");
}

QString tEcrRptCrs3000MajorGroup::ReportFormClass() const {
  return PercentMode() ? QStringLiteral("TQrEcrRptCrs3000MjrGrp2") : QStringLiteral("TQrEcrRptCrs3000MjrGrp");
}

const EcrLayout* tEcrRptCrs3000MajorGroup::RecordLayout() const { return &tEcrRptCrs3000SubGroup::GroupLayout(); }

QList<TFieldDef> tEcrRptCrs3000MajorGroup::LookUpFields() const { return {{kName, TFieldType::Alpha, 12}}; }

std::optional<TTableDef> tEcrRptCrs3000MajorGroup::DescribeTable() const {
  std::optional<TTableDef> def = tEcrRptCrs3000::DescribeTable();
  // Percent goes after every column of the base.
  if (PercentMode()) def->fields.append({kPercent, TFieldType::Number, 0});
  return def;
}

void tEcrRptCrs3000MajorGroup::DecodeBlock(TTable& table, const TEcrBlock& buffer) {
  // Block 1 is the poll header.
  if (BlkCount == 1) percentMode_ = PercentMode();
  tEcrRptCrs3000::DecodeBlock(table, buffer);
}

void tEcrRptCrs3000MajorGroup::FillLookUps(TTable& table, int recordNumber) {
  QStringList columns{QStringLiteral("Descriptor")};
  if (percentMode_) columns << kPercent;
  const QVariantList found = names_.FindFields(*this, QStringLiteral("tEcrPrgCrs3000MajGrp"), recordNumber, columns);
  // found[0] is the descriptor and found[1] the percent, in the order of columns. An empty answer
  // gives 0.0 and "Undefined".
  if (percentMode_) table.FieldByName(kPercent).SetAsFloat(found.isEmpty() ? 0.0 : found[1].toDouble());
  table.FieldByName(kName).SetAsString(found.isEmpty() ? QStringLiteral("Undefined") : found[0].toString());
}
