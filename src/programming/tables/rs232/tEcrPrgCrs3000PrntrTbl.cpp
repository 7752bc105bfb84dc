/*
 * Describes the three printer tables of program 29 as 79-byte records, three to a block, in block
 * 1 only. There is one class per configuration family, and they differ only in the rest size (122,
 * 116 or 124) and the count byte (9 or 11). Line fields are named "Reg nn", "Prnt nn" and "Bkup
 * nn". EncodeBlock lets the configuration's encoder write the records and then lengthens the block
 * by the rest size.
 */
#include "programming/tables/rs232/tEcrPrgCrs3000PrntrTbl.h"

#include "crs3000/Crs3000ClassDef.h"
#include "programming/framework/PrgTableColumns.h"

TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000PrntrTbl, tEcrPrgCrs3000RS232Config)
TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000PrntrTbl221, tEcrPrgCrs3000PrntrTbl)
TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000PrntrTbl303, tEcrPrgCrs3000PrntrTbl)

using namespace PrgTableColumns;

namespace {
constexpr int kLines = 15;

// The names of the line fields, kept for the life of the program: a column names its
// field by a character pointer.
const QList<QByteArray>& LineNames() {
  static const QList<QByteArray> names = [] {
    QList<QByteArray> list;
    // The names go three to a line in the order Reg, Prnt, Bkup, so line index k uses entries 3k,
    // 3k + 1 and 3k + 2.
    for (int line = 1; line <= kLines; ++line)
      for (const char* kind : {"Reg", "Prnt", "Bkup"}) list << tEcrPrgCrs3000PrntrTbl::LineField(kind, line).toLatin1();
    return list;
  }();
  return names;
}

std::vector<EcrColumn> Columns() {
  // A two-byte port may hold the register's FF FF (65535), more than a short field holds.
  const auto number = [](const char* name, int offset, int width) {
    return Bcd(name, width == 2 ? TFieldType::Long : TFieldType::Short, offset, width);
  };
  std::vector<EcrColumn> c{Local("Table", TFieldType::Short), number("Dflt", 0, 2), number("DfltBkup", 2, 2)};
  for (int line = 0; line < kLines; ++line) {
    const int at = 4 + 5 * line;
    c.push_back(number(LineNames()[3 * line].constData(), at, 1));
    c.push_back(number(LineNames()[3 * line + 1].constData(), at + 1, 2));
    c.push_back(number(LineNames()[3 * line + 2].constData(), at + 3, 2));
  }
  return c;
}

PrgTableDef Tables(int restSize, int countByte) {
  return PrgTableDef{
      .code = 29,
      .name = "Printer Tables",
      .caps = {tEcrPrgCaps::EcrPrgMaint},
      .tableName = "tEcrPrgCrs3000PrntrTbl",
      .recordsPerBlock = 3,
      .lastBlock = 1,
      .restSize = restSize,
      .initialRows = 3,
      .heldRecords = 3,
      .forms = {"TFmEcrPrgCrs3000PrntrTbl", nullptr, nullptr},
      .countByte = countByte,
      .fixedSlots = true,
      .numberField = "Table",
      .layout = EcrLayout{{79}, Columns()},
      .indexes = {PrgTableIndexes::Primary("Table")},
  };
}
} // namespace

QString tEcrPrgCrs3000PrntrTbl::LineField(const char* kind, int line) {
  return QStringLiteral("%1 %2").arg(QLatin1String(kind)).arg(line, 2, 10, QLatin1Char('0'));
}

const PrgTableDef& tEcrPrgCrs3000PrntrTbl::Definition() const {
  // The rest size 122 equals the record size of the base configuration
  // (tEcrPrgCrs3000RS232Config), whose record follows these tables in the block. The 221 and 303
  // variants below use 116 and 124 in the same way.
  static const PrgTableDef def = Tables(122, 9);
  return def;
}

const PrgTableDef& tEcrPrgCrs3000PrntrTbl221::Definition() const {
  static const PrgTableDef def = Tables(116, 9);
  return def;
}

const PrgTableDef& tEcrPrgCrs3000PrntrTbl303::Definition() const {
  static const PrgTableDef def = Tables(124, 11);
  return def;
}

void tEcrPrgCrs3000PrntrTbl::EncodeBlock(TEcrBlock& buffer, int& blockCount, int& blockLength, TTable& table) {
  tEcrPrgCrs3000RS232Config::EncodeBlock(buffer, blockCount, blockLength, table);
  // A length of zero means the base wrote no block, and it stays zero. Otherwise the length grows
  // by the rest size to cover the configuration's record.
  if (blockLength > 0) blockLength += GetBlkRestSize();
}
