// The wait for a block on a slow line: the line time of the longest block at its worst
// (every body byte a doubled DLE), added to the register's own wait where the block would
// not fit inside it. Known answers worked out by hand, 10 bits a character.
#include "ProtoStandIns.h"

#include "comm/crs/CrsBlockWait.h"
#include "crs3000/tEcrRptCrs3000ClkPnchs.h"
#include "crs3000/tEcrRptCrs3000PLU.h"
#include "crs3000/tEcrRptCrs3000TimeKeeping.h"
#include "platform/sys/TimingProfile.h"

#include <gtest/gtest.h>

namespace {
struct WaitCase {
  const char* name;
  CrsTiming::Interval interval;
  int longestBody;
  int baud;
  int ms;
};

void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

// A PLU report block: 2 + 50 x 39 = 1,952 body bytes, 6 + 2 x 1,952 = 3,910 characters at
// most. A program block of a hundred 10-byte records: 1,002 bytes, 2,010 characters.
const WaitCase kWaits[] = {
    // 3,910 x 10 / 1,200 = 32.583 s, rounded up to 32,584 ms, plus the register's 10 s.
    {"APluBlockAt1200Baud", CrsTiming::ReadRpt, 1952, 1200, 42584},
    // 16,291.7 ms, rounded up.
    {"APluBlockAt2400Baud", CrsTiming::ReadRpt, 1952, 2400, 26292},
    // 4,073 ms fit inside the register's 10 s: its wait stands.
    {"APluBlockAt9600BaudFits", CrsTiming::ReadRpt, 1952, 9600, 10000},
    {"ALineWithoutARateKeepsTheWait", CrsTiming::ReadRpt, 1952, 0, 10000},
    // Twice 4,090 bytes and the frame would be 8,186 characters; a frame longer than the
    // 4,099 the receive buffer takes is refused, so 4,099 x 10 / 1,200 = 34,158.3 ms.
    {"NoFrameIsLongerThanTheReceiveBufferTakes", CrsTiming::ReadRpt, 4090, 1200, 44159},
    // 2,010 x 10 / 1,200 = 16,750 ms: beyond both waits of a program receive.
    {"AProgramsFirstBlockAt1200Baud", CrsTiming::PrgReceiveCmd, 1002, 1200, 20750},
    {"AProgramsLaterBlockAt1200Baud", CrsTiming::PrgReceiveBlock, 1002, 1200, 31750},
    // 8,375 ms at 2400 baud: beyond the 4 s for the first block, inside the 15 s after it.
    {"AProgramsFirstBlockAt2400Baud", CrsTiming::PrgReceiveCmd, 1002, 2400, 12375},
    {"AProgramsLaterBlockAt2400BaudFits", CrsTiming::PrgReceiveBlock, 1002, 2400, 15000},
};

class BlockWait : public ::testing::TestWithParam<WaitCase> {};
} // namespace

TEST_P(BlockWait, KnownAnswers) {
  const WaitCase& c = GetParam();
  EXPECT_EQ(CrsBlockWait::Ms(c.interval, c.longestBody, c.baud), c.ms);
}

INSTANTIATE_TEST_SUITE_P(Table, BlockWait, ::testing::ValuesIn(kWaits),
                         [](const auto& param) { return std::string(param.param.name); });

// Whether a block fits is a matter of the register's own wait; a profile that shortens the
// wait (for a register that answers at once) shortens only the wait's own part.
TEST(BlockWaitProfile, AShortenedWaitIsAddedToTheLineTime) {
  TimingProfile profile;
  profile.intervals.insert(QStringLiteral("crs.readRptMs"), 250);
  const ScopedTimingProfile scoped(profile);
  EXPECT_EQ(CrsBlockWait::Ms(CrsTiming::ReadRpt, 1952, 1200), 32584 + 250);
  EXPECT_EQ(CrsBlockWait::Ms(CrsTiming::ReadRpt, 1952, 9600), 250);
}

TEST(BlockWaitLongest, TheLongestBlockOfAReport) {
  struct {
    std::unique_ptr<tEcrRpt> rpt;
    int body;
  } cases[] = {
      {tEcrFnct::New<tEcrRptCrs3000PLU>(nullptr), 2 + 50 * 39},
      {tEcrFnct::New<tEcrRptCrs3000TimeKeeping>(nullptr), 2 + 40 * 49},
      {tEcrFnct::New<tEcrRptCrs3000ClkPnchs>(nullptr), 2 + 320 * 6},
      // Records the report does not state: the longest body a block can hold, 4,096 less
      // DLE STX, DLE ETX and the CRC.
      {tEcrFnct::New<ProtoStandIns::JournalRpt>(nullptr), 4090},
  };
  for (const auto& c : cases) EXPECT_EQ(CrsBlockWait::LongestBody(*c.rpt), c.body) << c.rpt->ClassName().toStdString();
}

TEST(BlockWaitLongest, TheLongestBlockOfAProgram) {
  auto narrow = tEcrFnct::New<ProtoStandIns::tProtoPrg>(nullptr);
  auto wide = tEcrFnct::New<ProtoStandIns::tProtoWidePrg>(nullptr);
  EXPECT_EQ(CrsBlockWait::LongestBody(*narrow), 2 + 3 * 10);
  EXPECT_EQ(CrsBlockWait::LongestBody(*wide), 2 + 100 * 10);
}

namespace {
struct FrameCase {
  const char* name;
  int characters; // the frame as written, doubled DLEs counted
  int baud;
  int characterBits;
  int ms;
};

void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

// A full PLU block of forty 50-byte records: 2 + 2,000 body bytes, DLE STX, DLE ETX and the
// CRC: 2,008 characters. The wait for its acknowledgement, the register's 10 s.
const FrameCase kFrames[] = {
    // 2,008 x 10 / 1,200 = 16,733.3 ms, rounded up, plus the register's 10 s.
    {"AFullPluBlockAt1200Baud", 2008, 1200, 10, 26734},
    // The same block with one doubled DLE: 2,009 x 10 / 1,200 = 16,741.7 ms.
    {"ADoubledDleIsACharacterMore", 2009, 1200, 10, 26742},
    // With a parity bit, 11 bits a character: 2,008 x 11 / 1,200 = 18,406.7 ms.
    {"AFullPluBlockAt1200BaudWithParity", 2008, 1200, 11, 28407},
    // 8,366.7 ms fit inside the register's 10 s: its wait stands.
    {"AFullPluBlockAt2400BaudFits", 2008, 2400, 10, 10000},
    // Parity and two stop bits, 12 bits: 2,008 x 12 / 2,400 = 10,040 ms, beyond the 10 s.
    {"AFullPluBlockAt2400BaudWithParityAndTwoStopBits", 2008, 2400, 12, 20040},
    // 1,200 characters take exactly the register's 10 s: they still fit.
    {"ABlockOfExactlyTheWaitFits", 1200, 1200, 10, 10000},
    {"ABlockOfACharacterMoreDoesNot", 1201, 1200, 10, 20009},
    // Three 10-byte records: 38 characters, 316.7 ms.
    {"AShortBlockAt1200BaudFits", 38, 1200, 10, 10000},
    {"ALineWithoutARateKeepsTheWait", 2008, 0, 10, 10000},
};

class FrameWait : public ::testing::TestWithParam<FrameCase> {};
} // namespace

TEST_P(FrameWait, KnownAnswers) {
  const FrameCase& c = GetParam();
  EXPECT_EQ(CrsBlockWait::AfterFrameMs(CrsTiming::PrgSendBlock, c.characters, c.baud, c.characterBits), c.ms);
}

INSTANTIATE_TEST_SUITE_P(Table, FrameWait, ::testing::ValuesIn(kFrames),
                         [](const auto& param) { return std::string(param.param.name); });
