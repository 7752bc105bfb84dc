/*
 * Handles the register's memory allocation program, which has one record per block, in both
 * directions. The record layout comes from the class hierarchy or, on receive, from each block's
 * data length. A receive keeps the first decoded record in received_, and SetEcrSizes copies it
 * into the driver's sizes. Before a send, and after maintenance, MemAllocOrigin is asked to refuse
 * the send or to note the change.
 */
#include "programming/framework/tEcrPrgCrs3000MemAlloc.h"

#include "crs3000/tEcrCrs3000.h"
#include "model/EcrErrors.h"
#include "model/tEcr.h"
#include "model/TBlockFileReader.h"
#include "platform/engine/TTable.h"
#include "programming/framework/MemAllocOrigin.h"
#include "programming/framework/tEcrPrgCrs3000MemAllocV221.h"
#include "programming/framework/tEcrPrgCrs3000MemAllocV225.h"
#include "programming/framework/tEcrPrgCrs3000MemAllocV302.h"
#include "programming/framework/tEcrPrgCrs3000MemAllocV402.h"

#include <QScopeGuard>
#include <algorithm>
#include <utility>

// Not registered for streaming: only the logon makes objects of this class.
TB_DEFINE_CLASS(tEcrPrgCrs3000MemAlloc, tEcrPrgCrs3000)

namespace {
constexpr int kFrameBytes = 8;
constexpr int kHighestBlockNumber = 255;
// Byte 1 of a block that goes to the register: always 2, not the record count.
constexpr quint8 kSendMarker = 2;

} // namespace

int tEcrPrgCrs3000MemAlloc::GetPrgCode() const { return 14; }
QString tEcrPrgCrs3000MemAlloc::GetPrgName() const { return QStringLiteral("Memory Allocation"); }
QString tEcrPrgCrs3000MemAlloc::GetTableName() const { return QStringLiteral("tEcrPrgCrs3000MemAlloc"); }
QString tEcrPrgCrs3000MemAlloc::GetMaintFormClass() const { return QStringLiteral("TFmEcrPrgCrs3000MemAlloc"); }
int tEcrPrgCrs3000MemAlloc::GetPrgRecSize() const { return MemAllocFields::RecordSize(LayoutOf(ClassType())); }

tEcrPrgCapSet tEcrPrgCrs3000MemAlloc::GetPrgCapSet() const {
  return {tEcrPrgCaps::EcrPrgSend, tEcrPrgCaps::EcrPrgReceive, tEcrPrgCaps::EcrPrgMaint};
}

const EcrLayout* tEcrPrgCrs3000MemAlloc::RecordLayout() const { return &MemAllocFields::Layout(); }
int tEcrPrgCrs3000MemAlloc::LayoutVariant() const { return int(LayoutOf(ClassType())); }

MemAllocLayout tEcrPrgCrs3000MemAlloc::LayoutOf(const TClass& cls) {
  // The classes are tested in this order, so a class that inherits several of them gets the first
  // layout that matches.
  if (cls.InheritsFrom(tEcrPrgCrs3000MemAllocV402::StaticClass())) return MemAllocLayout::V402;
  if (cls.InheritsFrom(tEcrPrgCrs3000MemAllocV302::StaticClass())) return MemAllocLayout::V302;
  if (cls.InheritsFrom(tEcrPrgCrs3000MemAllocV225::StaticClass())) return MemAllocLayout::TwoByteCoupon;
  return MemAllocLayout::OneByteCoupon;
}

const TClass& tEcrPrgCrs3000MemAlloc::LayoutForLength(int dataLength) const {
  if (dataLength == 37) return tEcrPrgCrs3000MemAllocV402::StaticClass();
  if (dataLength == 40) return tEcrPrgCrs3000MemAllocV302::StaticClass();
  // A data length of 37 or 40 picks its layout directly. Any other length, or a class already
  // derived from V221, keeps its own class.
  if (dataLength != 36 || ClassType().InheritsFrom(tEcrPrgCrs3000MemAllocV221::StaticClass())) return ClassType();
  // The logon's object: the driver's own memory allocation class knows the register's ROM.
  if (const tEcr* driver = dynamic_cast<const tEcr*>(Owner()))
    for (int i = 1; i <= driver->PrgCount(); ++i)
      if (driver->Prg(i)->InheritsFrom(StaticClass())) return driver->Prg(i)->ClassType();
  return ClassType();
}

void tEcrPrgCrs3000MemAlloc::DecodeRecord(TTable& table, const TEcrBlock& buffer, int, int& position) {
  // LayoutClass, once a received block has set it, overrides the object's own class.
  const int variant = int(LayoutOf(LayoutClass ? *LayoutClass : ClassType()));
  const EcrLayout& layout = MemAllocFields::Layout();
  const Record values = layout.Decode(*this, buffer, position, variant);
  const QList<TFieldDef> defs = layout.FieldDefs();
  for (qsizetype i = 0; i < defs.size(); ++i) table.FieldByName(defs[i].name).SetValue(values[i]);
  position += layout.RecordSize(variant);
  // Only the first record decoded during a receive is kept.
  if (receiving_ && decoded_.isEmpty()) decoded_ = values;
}

void tEcrPrgCrs3000MemAlloc::EncodeBlock(TEcrBlock& buffer, int& blockCount, int& blockLength, TTable& table) {
  // The refusal check and the rewind run only on the first call of a send. A non-empty refusal
  // stops the send before any block is built.
  if (blockCount == GetFirstBlk() - 1) {
    if (const QString refusal = MemAllocOrigin::Refusal(*this, table); !refusal.isEmpty()) throw EEncodeAborted(refusal);
    table.First();
  }
  if (table.Eof() || table.IsEmpty()) {
    blockLength = 0;
    return;
  }
  try {
    // Block numbers go only up to 255. The throw sits inside the try so that the handler below
    // reports it.
    if (blockCount + 1 > kHighestBlockNumber) throw ERangeError();
    // The record starts two bytes past the block offset. Bytes 0 and 1 hold the block number and
    // the marker, written after the record is encoded.
    int position = GetBlkOffset() + 2;
    EncodeRecord(table, buffer, 0, position);
    table.Next();
    ++blockCount;
    blockLength = position;
    buffer[0] = quint8(blockCount);
    buffer[1] = kSendMarker;
  } catch (const Exception&) {
    blockLength = 0;
    throw EEncodeAborted(QStringLiteral("Got Exception Converting Data, Aborting"));
  }
}

TEcrBlock tEcrPrgCrs3000MemAlloc::LaidOut(const TEcrBlock& buffer) {
  const int dataLength = BlkLen - kFrameBytes;
  LayoutClass = &LayoutForLength(dataLength);
  // A block shorter than its layout reads as if the missing bytes were zero.
  TEcrBlock record = buffer;
  // The data length is the block length less the 8 frame bytes. For example, BlkLen 45 gives 37,
  // which picks the V402 layout, and every byte from index 41 on is zeroed. The clamp keeps the
  // fill inside the block for any length.
  std::fill(record.begin() + std::clamp(4 + dataLength, 4, kEcrBlockSize), record.end(), quint8(0));
  return record;
}

void tEcrPrgCrs3000MemAlloc::DecodeBlock(TTable& table, const TEcrBlock& buffer) {
  const TEcrBlock record = LaidOut(buffer);
  int position = 4;
  table.Append();
  DecodeRecord(table, record, 0, position);
  table.Post();
}

// Only an object of exactly this class counts as the logon's object, not a derived one.
bool tEcrPrgCrs3000MemAlloc::IsLogons() const { return &ClassType() == &StaticClass(); }

void tEcrPrgCrs3000MemAlloc::ReadBlockFile(QFile& file) {
  receiving_ = true;
  decoded_.clear();
  // The guard clears receiving_ on every exit, including an exception thrown while reading.
  const auto done = qScopeGuard([this] { receiving_ = false; });
  if (IsLogons()) {
    ReadLogonRecord(file);
    received_ = decoded_;
    return;
  }
  const TClass* layout = nullptr;
  tEcrPrgCrs3000::ReadBlockFile(file);
  received_ = decoded_;
  // A file that decoded no record, or that set no layout, leaves the table unnoted.
  if (received_.isEmpty() || !(layout = LayoutClass)) return;
  TTable& table = OpenTable();
  const auto close = qScopeGuard([this] { CloseTable(); });
  MemAllocOrigin::NoteReceived(*this, *layout, table);
}

// The first record of the file, decoded by its layout; every block is read through, so a
// damaged file fails the logon as it fails a receive.
void tEcrPrgCrs3000MemAlloc::ReadLogonRecord(QFile& file) {
  TBlockFileReader reader(file);
  TEcrBlock buffer{};
  qint32 length = 0;
  BlkCount = 0;
  while (reader.Next(buffer, length)) {
    ++BlkCount;
    BlkLen = length;
    // Blocks after the first record, and empty blocks, are only counted, so the whole file is
    // still read.
    if (length <= 0 || !decoded_.isEmpty()) continue;
    const TEcrBlock record = LaidOut(buffer);
    decoded_ = MemAllocFields::Layout().Decode(*this, record, 4, int(LayoutOf(*LayoutClass)));
  }
}

void tEcrPrgCrs3000MemAlloc::Maintain() {
  const QByteArray before = MemAllocOrigin::Digest(OpenTable());
  CloseTable();
  tEcrPrgCrs3000::Maintain();
  TTable& table = OpenTable();
  const auto close = qScopeGuard([this] { CloseTable(); });
  // The table's digest is taken before maintenance and compared after it. Only a change is noted,
  // and it is noted together with the old digest.
  if (MemAllocOrigin::Digest(table) != before) MemAllocOrigin::NoteChanged(*this, table, before);
}

QString tEcrPrgCrs3000MemAlloc::SendRefusal() {
  // Asked also while a send has the table open: it stays as it was.
  const bool open = Table() && Table()->Active();
  TTable& table = OpenTable();
  const auto close = qScopeGuard([&] {
    if (!open) CloseTable();
  });
  return MemAllocOrigin::Refusal(*this, table);
}

void tEcrPrgCrs3000MemAlloc::PreFillTable(TTable& table) {
  // Any record decoded while the table is pre-filled is not taken as the received record. The flag
  // is restored afterwards, even if the pre-fill throws.
  const bool receiving = std::exchange(receiving_, false);
  const auto restore = qScopeGuard([&] { receiving_ = receiving; });
  tEcrPrgCrs3000::PreFillTable(table);
}

void tEcrPrgCrs3000MemAlloc::SetEcrSizes() {
  auto* driver = dynamic_cast<tEcrCrs3000*>(Owner());
  if (!driver) throw EAssertionFailed(QStringLiteral("The memory allocation belongs to no CRS 3000 register driver"));
  if (received_.isEmpty()) return;
  // Nothing is set until a record has been received. After that, the record's first SizeCount
  // values become the driver's sizes, in field order.
  for (int i = 0; i < MemAllocFields::SizeCount; ++i) driver->EcrSizes.Set(i, received_[i]);
}
