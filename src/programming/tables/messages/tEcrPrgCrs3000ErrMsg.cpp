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
  static const PrgTableDef def = Def("tEcrPrgCrs3000ErrMsg", 5, 135, "tEcrPrgCrs3000AprvlMsg");
  return def;
}

const PrgTableDef& tEcrPrgCrs3000ErrMsg221::Definition() const {
  static const PrgTableDef def = Def("EcrPrgCrs3000ErrMsg221", 4, 99, "tEcrPrgCrs3000AprvlMsg221");
  return def;
}

void tEcrPrgCrs3000ErrMsg::EncodeRecord(TTable& table, TEcrBlock& buffer, int recordIndex, int& position) {
  const QString text = table.FieldByName(Descriptor()).AsString().left(kText);
  EncodeTermText(buffer, position, kRecord, text);
  // A message received in another form of the same text (a new register's zero bytes, its
  // digit codes) goes back as it came while its text is unchanged.
  if (const QByteArray* noted = NotedRecord(table, recordIndex); noted && noted->size() == kRecord) {
    TEcrBlock received{};
    std::copy(noted->cbegin(), noted->cend(), received.begin());
    if (TextAt(received, 0) == text) std::copy_n(received.cbegin(), kRecord, buffer.begin() + position);
  }
  position += kRecord;
}

void tEcrPrgCrs3000ErrMsg::DecodeRecord(TTable& table, const TEcrBlock& buffer, int recordIndex, int& position) {
  const int at = position; // the base moves the position past the record
  tEcrPrgCrs3000MsgPart::DecodeRecord(table, buffer, recordIndex, position);
  CheckSpan(at, kRecord);
  const QString text = TextAt(buffer, at);
  table.FieldByName(Descriptor()).SetAsString(text);
  TEcrBlock written{};
  EncodeTermText(written, 0, kRecord, text);
  if (!std::equal(written.cbegin(), written.cbegin() + kRecord, buffer.cbegin() + at))
    NoteReceivedRecord(recordIndex, buffer, at, kRecord);
}

QString tEcrPrgCrs3000ErrMsg::TextAt(const TEcrBlock& buffer, int at) {
  const auto field = buffer.begin() + at;
  // An unterminated record (a new register's zero bytes) holds no message.
  const bool terminated = std::find(field, field + kRecord, quint8(0xFF)) != field + kRecord;
  return terminated ? DecodeTermText(buffer, at, kRecord) : QString();
}
