/*
 * The CRS 3000 report base decodes a work file block by block: block 1 goes to WritePollHeader,
 * and every later block is cut into records that DecodeRecord fills into appended rows, the bytes
 * decoded then checked against the count. inBlock_ and blockFields_ hold only for the block being
 * decoded and are cleared when it ends. CheckPollHeader refuses a first block that
 * ShapedAsRecords, HoldsCountedRecords and CountByteGives judge to be records. After a read,
 * AfterReadBlockFile creates the NextRptClass report and runs it over the same file.
 */
#include "crs3000/tEcrRptCrs3000.h"

#include "model/CrsRptParams.h"
#include "model/ERecMismatch.h"
#include "model/tEcr.h"
#include "platform/engine/TTable.h"
#include "platform/sys/Cp1252.h"
#include "platform/sys/ScopeGuard.h"

#include <QFile>

TB_DEFINE_CLASS(tEcrRptCrs3000, tEcrCrsReport)

namespace {
constexpr int kFrameBytes = 8;
} // namespace

void tEcrRptCrs3000::Create(TObject* owner) {
  tEcrCrsReport::Create(owner);
  CrsRptParams::SetRange(*this, 1, 24);
}

int tEcrRptCrs3000::GetSkipBytes() const { return 0; }
int tEcrRptCrs3000::GetRecStart() const { return 0; }
int tEcrRptCrs3000::GetRecsInBlk() const { return 1; }
const TClass* tEcrRptCrs3000::NextRptClass() const { return nullptr; }
QString tEcrRptCrs3000::GetOptsFormClass() const { return QStringLiteral("TfmEcrRptOptCrs3000"); }

int tEcrRptCrs3000::CountRecords(int length, int recordSize, int maxRecords) {
  return tEcrCrsReport::CountRecords(length - kFrameBytes, recordSize, maxRecords);
}

QString tEcrRptCrs3000::DecodeText(const TEcrBlock& buffer, int offset, int length) {
  CheckSpan(offset, length);
  QString text;
  text.reserve(length);
  for (int i = 0; i < length; ++i) {
    const quint8 byte = buffer[size_t(offset + i)];
    // Zero bytes stay NUL characters, which UpToZero cuts off.
    text += byte == 0x0E ? QChar(u'<') : byte == 0x0F ? QChar(u'>') : Cp1252::ToChar(byte);
  }
  return text;
}

QString tEcrRptCrs3000::UpToZero(const QString& text) {
  const qsizetype zero = text.indexOf(QChar(u'\0'));
  return zero < 0 ? text : text.left(zero);
}

bool tEcrRptCrs3000::CountByteGives(int countByte, qint64 records) {
  // The count byte holds the low byte, e.g. 260 records give 4; 0 is also accepted from 256 on.
  return records % 256 == countByte || (countByte == 0 && records >= 256);
}

bool tEcrRptCrs3000::HoldsCountedRecords(int dataBytes, int countByte, int recordBytes, int maxRecords) {
  // e.g. 30 data bytes, 10-byte records, count byte 3: true.
  if (dataBytes < 0 || recordBytes <= 0 || dataBytes % recordBytes != 0) return false;
  const int records = dataBytes / recordBytes;
  return records <= maxRecords && CountByteGives(countByte, records);
}

bool tEcrRptCrs3000::ShapedAsRecords(const TEcrBlock& buffer, int length) const {
  // Byte 3 of the stored block is the count byte, after DLE STX and the block number.
  const int countByte = buffer[3];
  return countByte > 1 ||
         HoldsCountedRecords(length - kFrameBytes, countByte, GetPrgRecSize() + GetSkipBytes(), GetRecsInBlk());
}

void tEcrRptCrs3000::CheckPollHeader(const TEcrBlock& buffer, int length) const {
  // A block shorter than the frame, or shaped as records, is refused.
  if (length >= kFrameBytes && !ShapedAsRecords(buffer, length)) return;
  throw ERecMismatch(
      QStringLiteral("Poll Header Mismatch, got: %1 bytes, %2 records  expecting: the poll header, not a block of records")
          .arg(length - kFrameBytes)
          .arg(length >= 4 ? buffer[3] : 0));
}

// e.g. 4 records a block, block 3, index 1: 4 × 1 + 1 + 1 = 6.
int tEcrRptCrs3000::RecordNumber(int recordIndex) const { return GetRecsInBlk() * (BlkCount - 2) + recordIndex + 1; }

void tEcrRptCrs3000::DecodeBlock(TTable& table, const TEcrBlock& buffer) {
  if (BlkCount == 1) return WritePollHeader(table, buffer);
  const int size = GetPrgRecSize();
  const int records = CountRecords(BlkLen - GetSkipBytes(), size, GetRecsInBlk());
  inBlock_ = true;
  // Clears the cached field numbers even when a record raises, so the next block looks them up
  // again.
  const auto done = OnScopeExit([this] {
    inBlock_ = false;
    blockFields_.reset();
  });
  int position = 0;
  for (int i = 0; i < records; ++i) {
    position = 4 + GetRecStart() + i * size;
    table.Append();
    DecodeRecord(table, buffer, i, position);
    table.Post();
  }
  // DecodeRecord advances position past each record, so this is the bytes decoded, e.g. 2 records
  // of 20 end at 44, giving 40.
  const qint64 decoded = position - GetRecStart() - 4;
  if (records >= 1 && decoded != qint64(records) * size)
    throw ERecMismatch(QStringLiteral("Decoded Record Size Mismatch, decoded: %1  expecting: %2")
                           .arg(decoded)
                           .arg(qint64(records) * size));
}

void tEcrRptCrs3000::AfterReadBlockFile(QFile& file) {
  const TClass* nextClass = NextRptClass();
  if (!nextClass) return;
  // made owns the next report for the length of this call.
  std::unique_ptr<tEcrFnct> made = CreateByClass(*nextClass, Owner());
  auto* next = dynamic_cast<tEcrRpt*>(made.get());
  if (!next) throw EClassNotFnct(nextClass->ClassName() + QStringLiteral(" is no report class"));
  // The next report gets this report's export before it reads.
  PassExportTo(*next); // a section prints with its head, never by itself
  ReadChained(*next, file);
}

bool tEcrRptCrs3000::DescendsFrom(const QString& className) const {
  // Compares by name along the parent chain, this class first.
  for (const TClass* cls = &ClassType(); cls; cls = cls->ClassParent())
    if (cls->ClassName() == className) return true;
  return false;
}

QString tEcrRptCrs3000::RomName() const {
  const auto* driver = dynamic_cast<const tEcr*>(Owner());
  return driver ? driver->RomName() : QString();
}
