/*
 * Describes the macro table and encodes its records. The layout is a local macro number, then one
 * byte column per keystroke at offsets 0-26, then two unused bytes, 29 bytes in all. Definition
 * builds the layout once; EncodeRecord writes each keystroke field's low byte at the record's
 * position and zero-fills the rest.
 */
#include "programming/tables/macro/tEcrPrgCrs3000Macro.h"

#include "crs3000/Crs3000ClassDef.h"
#include "platform/engine/TTable.h"
#include "programming/framework/PrgTableColumns.h"

#include <algorithm>

TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000Macro, tEcrPrgCrs3000Table)

using namespace PrgTableColumns;

namespace {
constexpr int kRecordSize = 29;

std::vector<EcrColumn> Columns() {
  std::vector<EcrColumn> columns{Local("Macro", TFieldType::Long)};
  // The names outlive the layout: the definition is built once and kept.
  static const QList<QByteArray> names = [] {
    QList<QByteArray> list;
    for (int k = 1; k <= tEcrPrgCrs3000Macro::kKeystrokes; ++k)
      list << tEcrPrgCrs3000Macro::KeystrokeField(k).toLatin1();
    return list;
  }();
  for (int k = 1; k <= tEcrPrgCrs3000Macro::kKeystrokes; ++k)
    columns.push_back({names[k - 1].constData(), TFieldType::Short, 0, EcrCoding::Byte, {{k - 1, 1}}});
  // Bytes 27 and 28 close the 29-byte record.
  columns.push_back(Unused(tEcrPrgCrs3000Macro::kKeystrokes, 2));
  return columns;
}
} // namespace

// Zero-fills k to two digits: 5 gives Macro05 and 27 gives Macro27.
QString tEcrPrgCrs3000Macro::KeystrokeField(int k) { return QStringLiteral("Macro%1").arg(k, 2, 10, QLatin1Char('0')); }

const PrgTableDef& tEcrPrgCrs3000Macro::Definition() const {
  static const PrgTableDef def{
      .code = 3,
      .name = "Macro",
      .tableName = "EcrPrgCrs3000Macro",
      .recordsPerBlock = 50,
      .initialRows = 50,
      .forms = {"TFrmEcrPrgMntGrd", "TfrmEcrPrgCrs3000MacroFm", "TFrmEcrPrgCrs3000MacroQr"},
      .numberField = "Macro",
      .layout = EcrLayout{{kRecordSize}, Columns()},
      .indexes = {PrgTableIndexes::Primary("Macro")},
  };
  return def;
}

void tEcrPrgCrs3000Macro::EncodeRecord(TTable& table, TEcrBlock& buffer, int, int& position) {
  for (int k = 1; k <= kKeystrokes; ++k)
    buffer[size_t(position + k - 1)] = quint8(table.FieldByName(KeystrokeField(k)).AsInteger() & 0xFF);
  // The two trailing bytes go out as zero whatever the buffer held before.
  std::fill_n(buffer.begin() + position + kKeystrokes, kRecordSize - kKeystrokes, quint8(0));
  // Moves past the whole record, so the next record starts 29 bytes on.
  position += kRecordSize;
}
