/*
 * Describes the error messages list and moves its records in the terminated coding. Both classes
 * share Def and differ in table name, last block, row count and successor. EncodeRecord writes the
 * descriptor with EncodeTermText. DecodeRecord first lets the base decode and advance the
 * position, then reads the text only from a record that holds a 0xFF byte.
 */
#include "programming/tables/messages/tEcrPrgCrs3000ErrMsg.h"

#include "crs3000/Crs3000ClassDef.h"
#include "platform/engine/TTable.h"
#include "programming/framework/PrgTableColumns.h"
#include "programming/tables/messages/MessagesDefs.h"

#include <algorithm>

TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000ErrMsg, tEcrPrgCrs3000MsgPart)
TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000ErrMsg221, tEcrPrgCrs3000ErrMsg)

using namespace PrgTableColumns;

namespace {
constexpr int kRecord = 26;
constexpr int kText = 25; // so that the terminator always falls inside the record

PrgTableDef Def(const char* table, int lastBlock, int rows, const char* next) {
  // The descriptor column is local and the 26 bytes are one unused span, so the text travels
  // through this class's EncodeRecord and DecodeRecord.
  return MessagesDefs::List("Error Messages", table,
                            {.recordsPerBlock = 50, .firstBlock = 3, .lastBlock = lastBlock, .rows = rows},
                            "TFrmEcrPrgCrs3000ErrMsgQr", next,
                            EcrLayout{{kRecord},
                                      {Local("Number", TFieldType::Short), Local("Descriptor", TFieldType::Alpha, kText),
                                       Unused(0, kRecord)}});
}

QString Descriptor() { return QStringLiteral("Descriptor"); }
} // namespace

const PrgTableDef& tEcrPrgCrs3000ErrMsg::Definition() const {
  // 135 rows at 50 a block need blocks 3 to 5: 50 + 50 + 35.
  static const PrgTableDef def = Def("tEcrPrgCrs3000ErrMsg", 5, 135, "tEcrPrgCrs3000AprvlMsg");
  return def;
}

const PrgTableDef& tEcrPrgCrs3000ErrMsg221::Definition() const {
  // 99 rows take blocks 3 and 4: 50 + 49.
  static const PrgTableDef def = Def("EcrPrgCrs3000ErrMsg221", 4, 99, "tEcrPrgCrs3000AprvlMsg221");
  return def;
}

void tEcrPrgCrs3000ErrMsg::EncodeRecord(TTable& table, TEcrBlock& buffer, int, int& position) {
  // A 30-character text goes out as its first 25 characters.
  EncodeTermText(buffer, position, kRecord, table.FieldByName(Descriptor()).AsString().left(kText));
  position += kRecord;
}

void tEcrPrgCrs3000ErrMsg::DecodeRecord(TTable& table, const TEcrBlock& buffer, int recordIndex, int& position) {
  const int at = position; // the base moves the position past the record
  tEcrPrgCrs3000MsgPart::DecodeRecord(table, buffer, recordIndex, position);
  CheckSpan(at, kRecord);
  const auto field = buffer.begin() + at;
  // An unterminated record (a new register's zero bytes) holds no message.
  const bool terminated = std::find(field, field + kRecord, quint8(0xFF)) != field + kRecord;
  table.FieldByName(Descriptor()).SetAsString(terminated ? DecodeTermText(buffer, at, kRecord) : QString());
}
