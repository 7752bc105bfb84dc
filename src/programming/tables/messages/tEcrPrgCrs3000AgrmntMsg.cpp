/*
 * Describes the agreement message table and moves its single 640-byte record. The wire layout
 * declares only four local byte fields and an unused span over the record. WithLines puts the
 * sixteen 40-character text fields in front, and both DefineTable and DescribeTable use it.
 * EncodeRecord writes the lines byte for byte. DecodeRecord fills both the lines and the byte
 * fields from the same record bytes.
 */
#include "programming/tables/messages/tEcrPrgCrs3000AgrmntMsg.h"

#include "crs3000/Crs3000ClassDef.h"
#include "platform/engine/TTable.h"
#include "platform/sys/Cp1252.h"
#include "programming/framework/PrgTableColumns.h"
#include "programming/tables/messages/MessagesDefs.h"

TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000AgrmntMsg, tEcrPrgCrs3000MsgPart)

using namespace PrgTableColumns;

namespace {
constexpr int kLine = 40;
// Sixteen lines of 40 bytes fill the record exactly: 16 * 40 = 640.
constexpr int kRecord = 640;

// The byte fields and the record bytes each holds.
struct Mirror {
  const char* field;
  int offset;
  int size;
};
// Together the four fields cover bytes 0-639: 200 + 200 + 200 + 40.
constexpr Mirror kMirrors[] = {{"Message 1", 0, 200}, {"Message 2A", 200, 200}, {"Message 2B", 400, 200},
                               {"Message 3", 600, 40}};

const char* const kLineNames[] = {"Accept Line 1",  "Accept Line 2",  "Accept Line 3",  "Accept Line 4",
                                  "Accept Line 5",  "Credit Line 1",  "Credit Line 2",  "Credit Line 3",
                                  "Credit Line 4",  "Credit Line 5",  "Credit Line 6",  "Credit Line 7",
                                  "Credit Line 8",  "Credit Line 9",  "Credit Line 10", "Bottom Line"};

// The record's columns are the byte fields alone: the lines, plain texts that keep every
// byte, are declared by the class (WithLines).
PrgTableDef Def() {
  std::vector<EcrColumn> columns;
  for (const Mirror& mirror : kMirrors) columns.push_back(Local(mirror.field, TFieldType::Bytes, mirror.size));
  // All 640 bytes are declared as one unused span. The lines are moved by this class's own
  // EncodeRecord and DecodeRecord.
  columns.push_back(Unused(0, kRecord));
  PrgTableDef def = MessagesDefs::Member("Agreement Message", "EcrPrgCrs3000AgrmntMsg",
                                         {.firstBlock = 7, .lastBlock = 7}, {"TfrmEcrPrgCrs3000AgrmntMsg"}, nullptr,
                                         EcrLayout{{kRecord}, std::move(columns)});
  def.countByte = 3;
  return def;
}

// The sixteen lines, then the byte fields.
TTableDef WithLines(TTableDef def) {
  QList<TFieldDef> fields;
  for (const QString& line : tEcrPrgCrs3000AgrmntMsg::LineFields())
    fields.append({line, TFieldType::Alpha, kLine, /*keepsEveryByte=*/true});
  def.fields = fields + def.fields;
  return def;
}
} // namespace

const PrgTableDef& tEcrPrgCrs3000AgrmntMsg::Definition() const {
  static const PrgTableDef def = Def();
  return def;
}

const QStringList& tEcrPrgCrs3000AgrmntMsg::LineFields() {
  static const QStringList names = [] {
    QStringList list;
    for (const char* line : kLineNames) list << QString::fromLatin1(line);
    return list;
  }();
  return names;
}

void tEcrPrgCrs3000AgrmntMsg::EncodeRecord(TTable& table, TEcrBlock& buffer, int, int& position) {
  // The whole 640-byte span is checked before any byte is written.
  CheckSpan(position, kRecord);
  for (int i = 0; i < LineFields().size(); ++i) {
    // Text is cut to 40 characters, and shorter text is padded with spaces. A 3-character line
    // goes out as those 3 characters and 37 spaces.
    const QString line = table.FieldByName(LineFields()[i]).AsString().leftJustified(kLine, u' ', true);
    for (int c = 0; c < kLine; ++c) buffer[size_t(position + i * kLine + c)] = quint8(Cp1252::FromChar(line[c]));
  }
  position += kRecord;
}

void tEcrPrgCrs3000AgrmntMsg::DecodeRecord(TTable& table, const TEcrBlock& buffer, int, int& position) {
  CheckSpan(position, kRecord);
  const auto bytes = [&](int offset, int size) {
    // Offsets are relative to the record, because every slice starts at position plus offset.
    return QByteArray(reinterpret_cast<const char*>(buffer.data()) + position + offset, size);
  };
  for (const Mirror& mirror : kMirrors)
    table.FieldByName(QString::fromLatin1(mirror.field)).SetAsBytes(bytes(mirror.offset, mirror.size));
  for (int i = 0; i < LineFields().size(); ++i) {
    QString line;
    line.reserve(kLine);
    // Each byte becomes one character with no trimming, so a decoded line is always 40 characters
    // long.
    for (const char byte : bytes(i * kLine, kLine)) line += Cp1252::ToChar(quint8(byte));
    table.FieldByName(LineFields()[i]).SetAsString(line);
  }
  position += kRecord;
}

void tEcrPrgCrs3000AgrmntMsg::DefineTable(TTable& table) {
  // Replaces the field and index definitions with the same lined definition that DescribeTable
  // reports.
  const TTableDef def = WithLines(Definition().Table(LocalTableName()));
  table.FieldDefs() = def.fields;
  table.IndexDefs() = def.indexes;
}

std::optional<TTableDef> tEcrPrgCrs3000AgrmntMsg::DescribeTable() const {
  return WithLines(Definition().Table(LocalTableName()));
}
