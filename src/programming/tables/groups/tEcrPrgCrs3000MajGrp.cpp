/*
 * Defines the major groups of program 17 and adds a local "Percent" column driven by
 * DrommetSettings, which is read again at every call. DescribeTable adds the column when the
 * switch is on or the stored table already has it, and TypedDecimals gives it two decimals. With
 * the switch on, BeginReceive keeps the table's rows and GetDetailFormClass picks the window with
 * the percentage. RowForRecord places every received record on the row of its place.
 */
#include "programming/tables/groups/tEcrPrgCrs3000MajGrp.h"

#include "crs3000/Crs3000ClassDef.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TSession.h"
#include "platform/engine/TTable.h"
#include "programming/framework/PrgTableColumns.h"
#include "programming/tables/groups/DrommetSettings.h"

#include <QDir>

TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000MajGrp, tEcrPrgCrs3000Groups)

using namespace PrgTableColumns;

namespace {
const QString kPercent = QStringLiteral("Percent");
} // namespace

const PrgTableDef& tEcrPrgCrs3000MajGrp::Definition() const {
  // A 13-byte record: a 12-character descriptor, then the flag in bit 0 of byte 12; block 2 only,
  // with 20 fixed slots.
  static const PrgTableDef def{
      .code = 17,
      .name = "Major Group",
      .caps = {tEcrPrgCaps::EcrPrgMaint},
      .tableName = "tEcrPrgCrs3000MajGrp",
      .recordsPerBlock = 20,
      .firstBlock = 2,
      .lastBlock = 2,
      .initialRows = 20,
      .heldRecords = 20,
      .heldName = "Major Groups",
      .forms = {"TFrmEcrPrgMntGrd", "TFrmEcrPrgCrs3000MajorGrpFm", "TFrmEcrPrgCrs3000MajGrpQr"},
      .fixedSlots = true,
      .numberField = "Number",
      .layout = EcrLayout{{13},
                          {Local("Number", TFieldType::Short), Text("Descriptor", 0, 12),
                           Flag("Time Period Print", 12, 0)}},
      .indexes = {PrgTableIndexes::Primary("Number")},
  };
  return def;
}

std::optional<TTableDef> tEcrPrgCrs3000MajGrp::DescribeTable() const {
  std::optional<TTableDef> def = tEcrPrgCrs3000Groups::DescribeTable();
  // Appended after the record's fields, so the register's columns keep their positions.
  if (DrommetSettings::On() || StoredTableHasPercent()) def->fields.append({kPercent, TFieldType::Number});
  return def;
}

bool tEcrPrgCrs3000MajGrp::StoredTableHasPercent() const {
  const QString database = GetDataBaseName();
  // With no database directory there is no stored table to inspect, and nothing is opened.
  if (!QDir(TSession::Default().AliasPath(database)).exists()) return false;
  const std::optional<TTableDef> stored = TSession::Default().Database(database).ReadTableDef(LocalTableName());
  // True only when the stored table already has a "Percent" field.
  return stored && stored->FieldIndex(kPercent) >= 0;
}

// Two decimals, so a rate of 7.25 is kept as given.
QHash<QString, int> tEcrPrgCrs3000MajGrp::TypedDecimals() const { return {{kPercent, 2}}; }

QString tEcrPrgCrs3000MajGrp::GetDetailFormClass() const {
  return DrommetSettings::On() ? QStringLiteral("TFrmEcrPrgCrs3000MajorGrp2Fm") : tEcrPrgCrs3000Groups::GetDetailFormClass();
}

void tEcrPrgCrs3000MajGrp::BeginReceive(TTable& table, TTable& staged) {
  // With the switch off, nothing is kept and the receive rebuilds the table from the block.
  if (DrommetSettings::On()) KeepRows(table, staged);
}

// This runs whatever the switch, so each record finds its row by place rather than by arriving
// order.
void tEcrPrgCrs3000MajGrp::RowForRecord(TTable& table, int recordIndex) { RowOfPlace(table, recordIndex); }
