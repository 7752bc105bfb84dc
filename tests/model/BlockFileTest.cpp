// The block file reader and writer against byte fixtures.
#include "model/EInOutError.h"
#include "model/EcrErrors.h"
#include "model/TBlockFileReader.h"
#include "model/TBlockFileWriter.h"

#include "TestSupport.h"
#include "model/ModelFixture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

namespace {
// Maps a fixture name to its path under the model test data folder.
QString Fixture(const char* name) { return TestSupport::DataPath(QStringLiteral("model/") + QLatin1String(name)); }

// The file stores a count of 3 but holds five blocks, and all five are read. Block i holds
// 10*(i+1) bytes of value i+1; for example, blocks[2] is 30 bytes of 3.
TEST(BlockFile, ReadsToTheEndWhateverTheCountSays) {
  qint32 count = 0;
  const QList<QByteArray> blocks = Blocks(Fixture("stale_count.blk"), &count);
  EXPECT_EQ(count, 3);
  ASSERT_EQ(blocks.size(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(blocks[i], QByteArray(10 * (i + 1), char(i + 1)));
}

TEST(BlockFile, ReadsAFullSizedBlockAndAnEmptyOne) {
  const QList<QByteArray> blocks = Blocks(Fixture("three_blocks.blk"));
  ASSERT_EQ(blocks.size(), 3);
  // 4096 is the largest length read, since the next case refuses 4097.
  EXPECT_EQ(blocks[1].size(), 4096);
  // Checking the last byte shows the whole block was read, not cut short.
  EXPECT_EQ(blocks[1].at(4095), char(0xFF));
  const QList<QByteArray> withEmpty = Blocks(Fixture("empty_block.blk"));
  ASSERT_EQ(withEmpty.size(), 2);
  // A zero-length block reads as empty, and the block after it is still found.
  EXPECT_EQ(withEmpty[0].size(), 0);
  EXPECT_EQ(withEmpty[1], QByteArray("z"));
  // A file holding only its count yields no blocks.
  EXPECT_TRUE(Blocks(Fixture("count_only.blk")).isEmpty());
}

TEST(BlockFile, RefusesDamagedFilesWithoutOverrunningTheBuffer) {
  const struct {
    const char* fixture;
    int goodBlocks;
    const char* message;
  } cases[] = {
      {"oversize_block.blk", 1, "Invalid block length 4097 in block 2"},
      {"negative_block.blk", 0, "Invalid block length -1 in block 1"},
      {"truncated_block.blk", 1, "Read beyond end of file"},
      {"cut_length.blk", 1, "Read beyond end of file"},
  };
  // Each fixture has goodBlocks readable blocks before the damaged one, whose error message must
  // begin with the given text.
  for (const auto& c : cases) {
    QFile file(Fixture(c.fixture));
    TBlockFileReader reader(file);
    // A guard after the buffer shows any write past its end.
    struct {
      TEcrBlock buffer{};
      // The guard starts zeroed and sits right after the buffer; any nonzero byte after the read
      // means the reader wrote past the block.
      std::array<quint8, 64> guard{};
    } memory;
    qint32 length = 0;
    for (int i = 0; i < c.goodBlocks; ++i) ASSERT_TRUE(reader.Next(memory.buffer, length)) << c.fixture;
    try {
      // Whether it returns true or false, a damaged block that does not throw is reported as a
      // failure.
      reader.Next(memory.buffer, length);
      ADD_FAILURE() << c.fixture << " was read";
    } catch (const EInOutError& e) {
      EXPECT_TRUE(e.Message().startsWith(QLatin1String(c.message))) << qPrintable(e.Message());
    }
    EXPECT_EQ(memory.guard, (std::array<quint8, 64>{})) << c.fixture;
  }
}

TEST(BlockFile, AFileTooShortForItsCountOrMissingIsRefused) {
  QTemporaryDir dir;
  TestSupport::WriteFile(dir.filePath("short.blk"), QByteArray("\x01\x00", 2));
  QFile shortFile(dir.filePath("short.blk"));
  // Two bytes are too few to hold the count, so the constructor throws before any block is read.
  EXPECT_THROW(TBlockFileReader{shortFile}, EInOutError);
  QFile missing(dir.filePath("missing.blk"));
  EXPECT_THROW(TBlockFileReader{missing}, EInOutError);
}

// Writes the blocks three_blocks.blk holds: the bytes 1,2,3; then 4096 bytes of i mod 256; then
// the single byte 0xFF; then the count 3.
TEST(BlockFile, WriterMakesTheFixtureBytes) {
  QTemporaryDir dir;
  QFile file(dir.filePath("out.blk"));
  TBlockFileWriter writer = TBlockFileWriter::Rewrite(file);
  TEcrBlock buffer{};
  buffer[0] = 1, buffer[1] = 2, buffer[2] = 3;
  writer.Write(buffer, 3);
  for (int i = 0; i < 4096; ++i) buffer[size_t(i)] = quint8(i);
  writer.Write(buffer, 4096);
  buffer[0] = 0xFF;
  writer.Write(buffer, 1);
  // Lengths 4097 and 0 are refused and must add nothing, since the file still has to equal the
  // fixture byte for byte.
  EXPECT_THROW(writer.Write(buffer, 4097), ERangeError);
  EXPECT_THROW(writer.Write(buffer, 0), ERangeError);
  writer.Finish(3);
  file.close();
  EXPECT_EQ(TestSupport::ReadFile(file.fileName()), TestSupport::ReadFile(Fixture("three_blocks.blk")));
}

TEST(BlockFile, ContinuingAFileReplacesItsLastBlockAndCutsWhatFollowed) {
  QTemporaryDir dir;
  const QString path = dir.filePath("chain.blk");
  QFile::copy(Fixture("stale_count.blk"), path);
  QFile file(path);
  TEcrBlock last{};
  qint32 lastLength = 0;
  TBlockFileWriter writer = TBlockFileWriter::Continue(file, last, lastLength);
  // The stored count (3) and the blocks actually found (5) are reported apart. The last block, 50
  // bytes of 5, is handed back for rewriting.
  EXPECT_EQ(writer.StoredCount(), 3);
  EXPECT_EQ(writer.BlocksFound(), 5);
  EXPECT_EQ(lastLength, 50);
  EXPECT_EQ(last[49], 5);
  last[0] = 9;
  writer.Write(last, 20); // shorter than before: the old tail must not stay behind
  writer.Finish(5);
  file.close();
  const QList<QByteArray> blocks = Blocks(path);
  ASSERT_EQ(blocks.size(), 5);
  // One byte of 9 then 19 bytes of 5 make the 20 bytes written; nothing of the old 50-byte block
  // follows them.
  EXPECT_EQ(blocks[4], QByteArray(1, char(9)) + QByteArray(19, char(5)));
  // Blocks before the last are left as they were.
  EXPECT_EQ(blocks[3], QByteArray(40, char(4)));
}
// A table that goes on in the last block must find only that block's bytes in the buffer,
// not those of a longer block before it; and when it writes nothing the block stays.
TEST(BlockFile, ContinuingLeavesOnlyTheLastBlockInTheBufferAndKeepsItWhenNothingFollows) {
  QTemporaryDir dir;
  const QString path = dir.filePath("chain.blk");
  {
    QFile file(path);
    TBlockFileWriter writer = TBlockFileWriter::Rewrite(file);
    TEcrBlock block{};
    block.fill(0x11);
    // A 30-byte block of 0x11 followed by a 10-byte block of 0x22 puts the longer block first.
    writer.Write(block, 30);
    block.fill(0x22);
    writer.Write(block, 10);
    writer.Finish(2);
  }
  QFile file(path);
  TEcrBlock last{};
  qint32 lastLength = 0;
  TBlockFileWriter writer = TBlockFileWriter::Continue(file, last, lastLength);
  EXPECT_EQ(lastLength, 10);
  EXPECT_EQ(last[9], 0x22);
  // Bytes past the last block's length must be zero, not the 0x11 left behind by the longer first
  // block.
  EXPECT_TRUE(std::all_of(last.begin() + 10, last.end(), [](quint8 byte) { return byte == 0; }));
  // Finishing without a Write must keep the last block as it was.
  writer.Finish(2);
  file.close();
  const QList<QByteArray> blocks = Blocks(path);
  ASSERT_EQ(blocks.size(), 2);
  EXPECT_EQ(blocks[1], QByteArray(10, char(0x22)));
}
} // namespace
