/*
 * Checks a work file block by block as TBlockFileReader yields them, stopping at the first block
 * that fails. A block must pass the link's frame check as a data block. Its number must be one
 * less than the one before, and the last must be 0. The count at the file's start must match the
 * blocks read. Blocks are named by their 1-based position, which is BlocksRead just after Next.
 * The frame is checked before its number is read, so a number is only taken from a block that
 * passed.
 */
#include "WorkFileCheck.h"

#include "comm/crs/CrsFrame.h"
#include "model/TBlockFileReader.h"

#include <QFile>

namespace {
QString BlockOf(qint32 block, const QFile& file) { return QStringLiteral("Block %1 of %2").arg(block).arg(file.fileName()); }

// A stored block is a frame with its doubled DLEs made single again: doubled once more,
// it is what came off the line, and the link's own check applies.
CrsFrame::Checked CheckStored(const TEcrBlock& buffer, qint32 length) {
  const std::uint8_t* const bytes = buffer.data();
  if (length < 6) return CrsFrame::Check(bytes, std::size_t(length)); // no frame at all: bad
  // The first two and the last four bytes are kept as stored, and only the middle is stuffed
  // again. With length 10, bytes 0-1 and 6-9 stay and bytes 2-5 are stuffed.
  CrsFrame::Bytes received(bytes, bytes + 2);
  const CrsFrame::Bytes stuffed = CrsFrame::Stuff(CrsFrame::Bytes(bytes + 2, bytes + length - 4));
  received.insert(received.end(), stuffed.begin(), stuffed.end());
  received.insert(received.end(), bytes + length - 4, bytes + length);
  return CrsFrame::Check(received.data(), received.size());
}

void CheckFrame(const TEcrBlock& buffer, qint32 length, qint32 block, const QFile& file) {
  const CrsFrame::Checked checked = CheckStored(buffer, length);
  if (checked.kind == CrsFrame::Kind::Error)
    throw EDamagedWorkFile(QStringLiteral("%1 is an error block of the register (code %2)").arg(BlockOf(block, file)).arg(checked.errorCode));
  if (checked.kind != CrsFrame::Kind::Block) throw EDamagedWorkFile(BlockOf(block, file) + QStringLiteral(" fails its frame check"));
}

// Each block is numbered one less than the block before it.
void CheckNumber(int number, int previous, qint32 block, const QFile& file) {
  // previous -1 lets the first block carry any number. previous 0 means the report's last block
  // was already seen. With previous 5 and number 3, the message is "numbered 3, not 4".
  if (previous < 0 || number == previous - 1) return;
  if (previous == 0) throw EDamagedWorkFile(BlockOf(block, file) + QStringLiteral(" follows the last block of the report"));
  throw EDamagedWorkFile(QStringLiteral("%1 is numbered %2, not %3").arg(BlockOf(block, file)).arg(number).arg(previous - 1));
}

void CheckEnd(const TBlockFileReader& reader, int last, const QFile& file) {
  const qint32 blocks = reader.BlocksRead();
  // The countdown stopped short. For example, 3 blocks ending at number 2 report Block 4 as
  // missing. An empty file skips this check, since blocks is 0.
  if (blocks > 0 && last != 0)
    throw EDamagedWorkFile(QStringLiteral("%1 is missing: the blocks stop at number %2, not 0").arg(BlockOf(blocks + 1, file)).arg(last));
  const qint32 count = reader.Count();
  // Count 0, left by a read that never reached its save, passes. Count 5 with 3 blocks names Block
  // 4 as missing; count 2 with 3 blocks names Block 3 as past the count.
  if (count == 0 || count == blocks) return;
  if (count < 0) throw EDamagedWorkFile(QStringLiteral("The count %1 at the start of %2 is no number of blocks").arg(count).arg(file.fileName()));
  if (count > blocks)
    throw EDamagedWorkFile(QStringLiteral("%1 is missing: the file's count is %2").arg(BlockOf(blocks + 1, file)).arg(count));
  throw EDamagedWorkFile(QStringLiteral("%1 is past the file's count of %2").arg(BlockOf(count + 1, file)).arg(count));
}
} // namespace

void WorkFileCheck::Check(QFile& file) {
  TBlockFileReader reader(file);
  TEcrBlock buffer{};
  qint32 length = 0;
  int previous = -1; // the number of the block before; -1 before the first
  while (reader.Next(buffer, length)) {
    CheckFrame(buffer, length, reader.BlocksRead(), file);
    const int number = CrsFrame::BlockNumber(buffer);
    CheckNumber(number, previous, reader.BlocksRead(), file);
    previous = number;
  }
  CheckEnd(reader, previous, file);
}
