/*
 * The CRS 3000 program-table base turns a local table into send blocks and received blocks back
 * into rows. Each EncodeBlock call either passes over a block before the table's first block, or
 * rewinds and checks room at the block just before it, or has EncodeRecords fill records, stamp
 * the block number and count byte and advance the counter. On receive, DecodeBlock admits only
 * blocks in the table's range (TakesBlock), counts records from the frame length and appends one
 * row per record. PreFillTable reuses DecodeBlock on zero blocks with BlkCount and BlkLen set for
 * the loop and restored afterwards.
 */
#include "crs3000/tEcrPrgCrs3000.h"

#include "model/tEcr.h"
#include "platform/engine/TTable.h"
#include "model/ERecMismatch.h"
#include "model/EcrErrors.h"
#include "platform/sys/Cp1252.h"
#include "platform/sys/ScopeGuard.h"

#include <limits>
#include <utility>

TB_DEFINE_ABSTRACT_CLASS(tEcrPrgCrs3000, tEcrPrgCrs)

namespace {
// The link frame bytes (DLE STX, block number, count, DLE ETX, two CRC bytes) that a received
// length includes.
constexpr int kFrameBytes = 8;
// Byte 0 of a send block carries the block number, so 255 is the highest block a table can fill.
constexpr int kHighestBlockNumber = 255;

// Bytes 0..9 read as digits, e.g. 0x03 becomes '3'; bytes without a register code go through
// Cp1252.
QChar RegisterChar(quint8 byte) {
  if (byte <= 0x09) return QChar(u'0' + byte);
  if (byte == 0x0E) return QChar(u'<');
  if (byte == 0x0F) return QChar(u'>');
  return Cp1252::ToChar(byte);
}

// With digitCodes, '7' is stored as 0x07; EncodeText passes false, so its digits keep their Cp1252
// code.
quint8 RegisterByte(QChar ch, bool digitCodes) {
  if (ch == u'<') return 0x0E;
  if (ch == u'>') return 0x0F;
  if (digitCodes && ch >= u'0' && ch <= u'9') return quint8(ch.unicode() - u'0');
  return quint8(Cp1252::FromChar(ch));
}

} // namespace

void tEcrPrgCrs3000::Create(TObject* owner) {
  tEcrPrgCrs::Create(owner);
  ChainContinue = false;
}

int tEcrPrgCrs3000::CountRecords(int length, int recordSize, int maxRecords) {
  return tEcrPrgCrs::CountRecords(length - kFrameBytes, recordSize, maxRecords);
}

QString tEcrPrgCrs3000::DecodeText(const TEcrBlock& buffer, int offset, int length) {
  CheckSpan(offset, length);
  QString text;
  text.reserve(length);
  // Zero bytes become '0' and do not end the text.
  for (int i = 0; i < length; ++i) text += RegisterChar(buffer[size_t(offset + i)]);
  return text;
}

void tEcrPrgCrs3000::EncodeText(TEcrBlock& buffer, int offset, int length, const QString& text) {
  CheckSpan(offset, length);
  // Blank-filling first leaves spaces after a short text; a text longer than the field is cut at
  // length.
  std::fill_n(buffer.begin() + offset, length, quint8(' '));
  const int count = std::min(int(text.size()), length);
  for (int i = 0; i < count; ++i) buffer[size_t(offset + i)] = RegisterByte(text[i], false);
}

QString tEcrPrgCrs3000::DecodeTermText(const TEcrBlock& buffer, int offset, int length) {
  CheckSpan(offset, length);
  // Stops at the first 0xFF, e.g. bytes 0x01 0x02 0xFF give "12"; without one the whole field is
  // read.
  int end = 0;
  while (end < length && buffer[size_t(offset + end)] != 0xFF) ++end;
  return DecodeText(buffer, offset, end);
}

void tEcrPrgCrs3000::EncodeTermText(TEcrBlock& buffer, int offset, int length, const QString& text) {
  CheckSpan(offset, length);
  std::fill_n(buffer.begin() + offset, length, quint8(' '));
  const int count = std::min(int(text.size()), length);
  for (int i = 0; i < count; ++i) buffer[size_t(offset + i)] = RegisterByte(text[i], true);
  // A text that fills its field ends with the field: nothing is written past it.
  if (count < length) buffer[size_t(offset + count)] = 0xFF;
}

void tEcrPrgCrs3000::EncodeBlock(TEcrBlock& buffer, int& blockCount, int& blockLength, TTable& table) {
  // Blocks before the table's first block only advance the counter, leaving their bytes as they
  // are.
  if (blockCount < GetFirstBlk() - 1) {
    ++blockCount;
    return;
  }
  // At the block just before the first, the table is rewound and its room checked once, before any
  // record is encoded.
  if (blockCount == GetFirstBlk() - 1) {
    table.First();
    LastFillBlk = blockCount;
    CheckRoom(table);
  }
  const bool slots = HasFixedSlots();
  // PlacesBefore counts the slots already placed, e.g. 10 a block, first block 3, counter 4: 10 ×
  // (4 + 1 − 3) = 20.
  const bool slotsDone = slots && (blockCount >= GetLastBlk() || PlacesBefore(blockCount) >= SlotCount());
  // Rows left over after the last slot stop the send only for a numbered table; otherwise the loop
  // just ends.
  if (slotsDone && !table.Eof() && NumberField())
    throw EncodeFailure(EEncodeAborted(QStringLiteral("the register has no place for it")), table, blockCount, 0);
  // With nothing more to encode, blockLength 0 tells the caller no block was built, and PartBlkLen
  // keeps the last length.
  if (slots ? slotsDone : table.Eof() || table.IsEmpty()) {
    PartBlkLen = blockLength;
    blockLength = 0;
    return;
  }
  int held = 0;
  // std::exchange clears ChainContinue, so only this table's first block can continue the earlier
  // table's block.
  if (!slots && std::exchange(ChainContinue, false) && blockLength > 0) {
    // The earlier table's last block, as the file holds it: filled up when it has room,
    // else written back as it is, this table's records starting in the next block.
    held = std::max(0, (blockLength - 2 - GetBlkOffset()) / std::max(1, GetPrgRecSize()));
    // Records already in the chained block, e.g. offset 2, record size 10, length 34: (34 − 2 − 2)
    // / 10 = 3; a full block only advances the counter.
    if (held >= GetMaxRecsInBlk()) {
      ++blockCount;
      return;
    }
  } else {
    // A fresh block: its records begin after the two header bytes and the other tables' offset
    // bytes.
    blockLength = GetBlkOffset() + 2;
  }
  EncodeRecords(buffer, blockCount, blockLength, table, held, slots);
}

void tEcrPrgCrs3000::EncodeRecords(TEcrBlock& buffer, int& blockCount, int& blockLength, TTable& table, int held,
                                   bool slots) {
  const int size = GetPrgRecSize();
  const int start = blockLength;
  int records = 0;
  try {
    if (blockCount + 1 > kHighestBlockNumber) throw ERangeError(); // the number does not fit its byte
    if (blockCount + 1 > GetLastBlk()) throw EEncodeAborted(QStringLiteral("the register has no place for it"));
    LastFillBlk = blockCount;
    // The register number of the first record written here, e.g. first block 3, 10 a block,
    // FirstNumber 1: counter 2 gives 1, counter 3 gives 11.
    const qint64 firstPlace = PlacesBefore(blockCount) + held + FirstNumber();
    const qint64 lastPlace = slots ? SlotCount() - 1 + FirstNumber() : std::numeric_limits<qint64>::max();
    const char* numberName = NumberField();
    const TField* number = numberName ? &table.FieldByName(QString::fromLatin1(numberName)) : nullptr;
    // Ends when the block is full, when the rows run out (without slots), or past the last slot.
    for (; held + records < GetMaxRecsInBlk() && (slots || !table.Eof()) && firstPlace + records <= lastPlace;
         ++records) {
      int position = start + records * size;
      // A place no row holds gets a gap; the current row is not advanced, so it waits for its own
      // place.
      if (table.Eof() || (number && RowIsLater(*number, firstPlace + records))) {
        EncodeGap(buffer, held + records, position);
        continue;
      }
      EncodeRecord(table, buffer, held + records, position);
      table.Next();
    }
  } catch (const std::exception& e) {
    blockLength = 0;
    throw EncodeFailure(e, table, blockCount, held + records);
  }
  ++blockCount;
  buffer[0] = quint8(blockCount);
  // Counts the chained records too, e.g. 3 held and 5 new give 8.
  buffer[1] = quint8(CountByte(held + records));
  blockLength = start + records * size;
}

// A register table has room for the blocks FirstBlk..LastBlk; more rows would run into the
// blocks of the next table of the transfer, or past the last block number.
void tEcrPrgCrs3000::CheckRoom(TTable& table) {
  // A fixed-slot table must end at a block number a byte can carry.
  if (HasFixedSlots() && GetLastBlk() > kHighestBlockNumber)
    throw EAssertionFailed(ClassName() + QStringLiteral(" has fixed slots but no last block"));
  // e.g. blocks 3..5 at 10 a block give room for 30 rows.
  const qint64 slots = HasFixedSlots() ? SlotCount() : qint64(GetLastBlk() - GetFirstBlk() + 1) * GetMaxRecsInBlk();
  const int rows = table.RecordCount();
  if (rows > slots)
    throw EEncodeAborted(QStringLiteral("%1 holds %2 rows; the register has room for %3, nothing was sent")
                             .arg(GetPrgName()).arg(rows).arg(slots));
}

EEncodeAborted tEcrPrgCrs3000::EncodeFailure(const std::exception& error, TTable& table, int blockCount, int index) {
  // The row of the local table that failed: its place in the table, which is also the
  // register's record number for a table that starts at the first block.
  qint64 row = qint64(GetMaxRecsInBlk()) * blockCount + index + 1;
  // A failure while reading RecNo is ignored, so the computed row and the original error are still
  // reported.
  try {
    if (table.Active() && !table.Eof()) row = table.RecNo();
  } catch (const std::exception&) {
  }
  return EEncodeAborted(QStringLiteral("Got Exception %1 Converting Data for record: %2, Aborting")
                            .arg(ExceptionMessage(error))
                            .arg(row));
}

void tEcrPrgCrs3000::EncodeGap(TEcrBlock& buffer, int, int position) {
  CheckSpan(position, GetPrgRecSize());
  std::fill_n(buffer.begin() + position, GetPrgRecSize(), quint8(0));
}

bool tEcrPrgCrs3000::RowIsLater(const TField& number, qint64 place) {
  const qint64 value = number.AsInteger();
  // A number below the place repeats or goes back, e.g. rows numbered 1, 1: the second meets place
  // 2 and stops the send.
  if (value < place)
    throw EEncodeAborted(QStringLiteral("\"%1\" %2 has no place of its own in the register").arg(number.FieldName()).arg(value));
  return value > place;
}

// 255 records give 255; 256 and more give 0.
int tEcrPrgCrs3000::CountByte(int records) const { return records >= 256 ? 0 : records; }
bool tEcrPrgCrs3000::HasFixedSlots() const { return false; }
int tEcrPrgCrs3000::SlotCount() const { return (GetLastBlk() - GetFirstBlk() + 1) * GetMaxRecsInBlk(); }
qint64 tEcrPrgCrs3000::PlacesBefore(int blockCount) const {
  return qint64(GetMaxRecsInBlk()) * (blockCount + 1 - GetFirstBlk());
}
const char* tEcrPrgCrs3000::NumberField() const { return nullptr; }
int tEcrPrgCrs3000::FirstNumber() const { return 1; }

qint64 tEcrPrgCrs3000::RecordRoom() const {
  if (HasFixedSlots()) return SlotCount();
  // Blocks past 255 are not counted, e.g. first block 250, last 300, 10 a block: 6 blocks, 60
  // records.
  const int blocks = std::min(GetLastBlk(), kHighestBlockNumber) - GetFirstBlk() + 1;
  return qint64(std::max(blocks, 0)) * GetMaxRecsInBlk();
}

bool tEcrPrgCrs3000::TakesBlock() {
  // A block of more than the 8 frame bytes past the last block is refused unless a next program of
  // the chain exists.
  if (BlkCount > GetLastBlk() && BlkLen > kFrameBytes && !NextProgram())
    throw ERecMismatch(QStringLiteral("Block Count Mismatch, got: %1  expecting: %2").arg(BlkCount).arg(GetLastBlk()));
  return BlkCount >= GetFirstBlk() && BlkCount <= GetLastBlk();
}

void tEcrPrgCrs3000::DecodeBlock(TTable& table, const TEcrBlock& buffer) {
  if (!TakesBlock()) return;
  const int size = GetPrgRecSize();
  // BlkLen less the other tables' bytes; CountRecords then takes off the 8 frame bytes.
  const int records = CountRecords(BlkLen - GetBlkRestSize(), size, GetMaxRecsInBlk());
  CountReceived(records);
  for (int i = 0; i < records; ++i) {
    // Records start after DLE STX, block number and count byte, then the other tables' offset.
    int position = 4 + GetBlkOffset() + i * size;
    RowForRecord(table, i);
    DecodeRecord(table, buffer, i, position);
    table.Post();
  }
}

void tEcrPrgCrs3000::RowForRecord(TTable& table, int) { table.Append(); }

void tEcrPrgCrs3000::PreFillTable(TTable& table) {
  const qint32 keptCount = BlkCount, keptLength = BlkLen;
  const int wanted = GetInitRecs();
  const int perBlock = std::max(1, GetMaxRecsInBlk());
  BlkCount = GetFirstBlk();
  {
    // Restores the received block's counter and length even when DecodeBlock raises.
    const auto restore = OnScopeExit([&] {
      BlkCount = keptCount;
      BlkLen = keptLength;
    });
    // The rows the table's blocks hold, however many a class asks for.
    for (int done = 0; done < wanted && BlkCount <= GetLastBlk();) {
      const int records = std::min(perBlock, wanted - done);
      // A length that decodes to exactly records rows, e.g. 3 records of 10, rest 2: 30 + 2 + 8 =
      // 40, and 40 − 2 − 8 = 30 bytes give 3.
      BlkLen = records * GetPrgRecSize() + GetBlkRestSize() + kFrameBytes;
      const TEcrBlock zeros{};
      DecodeBlock(table, zeros);
      ++BlkCount;
      done += records;
    }
  }
}

tEcrPrg* tEcrPrgCrs3000::NextProgram() {
  const TClass* next = NextPrgClass();
  const tEcr* driver = dynamic_cast<const tEcr*>(Owner());
  // Needs both a named next class and an owning tEcr driver.
  return next && driver ? driver->FindPrgByClass(next->ClassName()) : nullptr;
}

void tEcrPrgCrs3000::AfterWriteBlockFile(QFile& file) {
  if (tEcrPrg* next = NextProgram()) next->WriteBlockFile(file, false);
}

void tEcrPrgCrs3000::AfterReadBlockFile(QFile& file) {
  if (tEcrPrg* next = NextProgram()) ReadChained(*next, file);
}
