/*
 * Defines the price tables' program as a local 32-bit "Number" plus eight signed BCD money levels
 * packed into a 32-byte record, sent 60 records to a block from block 2. Sending goes through the
 * generic table encoder only when the price chain gate allows it; otherwise the table writes
 * nothing.
 */
#include "programming/tables/pricing/tEcrPrgCrs3000PriceTable.h"

#include "crs3000/Crs3000ClassDef.h"
#include "programming/framework/PrgTableColumns.h"
#include "programming/tables/pricing/PriceChainGate.h"

TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000PriceTable, tEcrPrgCrs3000Table)

using namespace PrgTableColumns;

namespace {
// Eight levels of four bytes each: level i (0-based) starts at byte 4 × i, so level 8 starts at 28
// and the record ends at 32.
constexpr int kRecordSize = 32;

std::vector<EcrColumn> Columns() {
  // The layout keeps the names it is given, so they live as long as the program.
  static const QList<QByteArray> names = [] {
    QList<QByteArray> list;
    for (int level = 1; level <= tEcrPrgCrs3000PriceTable::LevelCount; ++level)
      list << tEcrPrgCrs3000PriceTable::LevelField(level).toLatin1();
    return list;
  }();
  std::vector<EcrColumn> columns{Local("Number", TFieldType::Long)};
  for (int i = 0; i < tEcrPrgCrs3000PriceTable::LevelCount; ++i)
    columns.push_back(SignedBcd(names[i].constData(), TFieldType::Money, 4 * i, 4, 100));
  return columns;
}
} // namespace

QString tEcrPrgCrs3000PriceTable::LevelField(int level) { return QStringLiteral("Price Level %1").arg(level); }

const PrgTableDef& tEcrPrgCrs3000PriceTable::Definition() const {
  static const PrgTableDef def{
      .code = 0,
      .name = "Price Table",
      .caps = {tEcrPrgCaps::EcrPrgMaint},
      .tableName = "EcrPrgCrs3000PriceTable",
      .recordsPerBlock = 60,
      .firstBlock = 2,
      .lastBlock = 32767,
      .initialRows = 0,
      .forms = {"TFrmEcrPrgMntGrd", "TFrmEcrPrgCrs3000PriceTableFm", "TFrmEcrPrgCrs3000PriceTableQr"},
      .numberField = "Number",
      .layout = EcrLayout{{kRecordSize}, Columns()},
      .indexes = {PrgTableIndexes::Primary("Number")},
  };
  return def;
}

void tEcrPrgCrs3000PriceTable::EncodeBlock(TEcrBlock& buffer, int& blockCount, int& blockLength, TTable& table) {
  // A closed gate returns before the base encoder runs, so none of the table's records are
  // written.
  if (PriceChainGate::Closed(*this, blockLength)) return;
  tEcrPrgCrs3000Table::EncodeBlock(buffer, blockCount, blockLength, table);
}
