// The wait for a block on a slow line: the register's own wait, plus the time the longest
// block at its worst (every body byte a doubled DLE) takes on this line beyond the time it
// takes at 9600 baud, the register's own speed. Known answers worked out by hand, 10 bits a
// character unless a case says otherwise: c characters take c x 10,000 / baud ms, so
// beyond their time at 9600 baud c x 10,000 x (9600 - baud) / (baud x 9600) ms, rounded up.
#include "ProtoStandIns.h"

#include "comm/crs/CrsBlockWait.h"
#include "crs3000/tEcrRptCrs3000ClkPnchs.h"
#include "crs3000/tEcrRptCrs3000PLU.h"
#include "crs3000/tEcrRptCrs3000TimeKeeping.h"
#include "platform/sys/TimingProfile.h"

#include <gtest/gtest.h>
#include <iterator>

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
    // 32,583.3 ms at 1200 baud, 4,072.9 ms at 9600: 28,510.4 ms more, rounded up to 28,511
    // ms, plus the register's 10 s.
    {"APluBlockAt1200Baud", CrsTiming::ReadRpt, 1952, 1200, 38511},
    // 16,291.7 - 4,072.9 = 12,218.75 ms, rounded up.
    {"APluBlockAt2400Baud", CrsTiming::ReadRpt, 1952, 2400, 22219},
    // At the register's own speed its wait stands.
    {"APluBlockAt9600BaudHasTheRegistersWait", CrsTiming::ReadRpt, 1952, 9600, 10000},
    {"ALineWithoutARateKeepsTheWait", CrsTiming::ReadRpt, 1952, 0, 10000},
    // Twice 4,090 bytes and the frame would be 8,186 characters; a frame longer than the
    // 4,099 the receive buffer takes is refused, so 34,158.3 - 4,269.8 = 29,888.5 ms.
    {"NoFrameIsLongerThanTheReceiveBufferTakes", CrsTiming::ReadRpt, 4090, 1200, 39889},
    // 16,750 - 2,093.75 = 14,656.25 ms more at 1200 baud, on both waits of a program receive.
    {"AProgramsFirstBlockAt1200Baud", CrsTiming::PrgReceiveCmd, 1002, 1200, 18657},
    {"AProgramsLaterBlockAt1200Baud", CrsTiming::PrgReceiveBlock, 1002, 1200, 29657},
    // 8,375 - 2,093.75 = 6,281.25 ms more at 2400 baud.
    {"AProgramsFirstBlockAt2400Baud", CrsTiming::PrgReceiveCmd, 1002, 2400, 10282},
    {"AProgramsLaterBlockAt2400Baud", CrsTiming::PrgReceiveBlock, 1002, 2400, 21282},
    // A PLU program block, 2 + 40 x 50 = 2,002 bytes, 4,010 characters at most: 4,177 ms at
    // 9600 baud, longer than the 4 s for the first block, which stand all the same.
    {"APluProgramsFirstBlockAt9600BaudHasTheRegistersWait", CrsTiming::PrgReceiveCmd, 2002, 9600, 4000},
};

class BlockWait : public ::testing::TestWithParam<WaitCase> {};
} // namespace

TEST_P(BlockWait, KnownAnswers) {
  const WaitCase& c = GetParam();
  EXPECT_EQ(CrsBlockWait::Ms(c.interval, c.longestBody, c.baud), c.ms);
}

INSTANTIATE_TEST_SUITE_P(Table, BlockWait, ::testing::ValuesIn(kWaits),
                         [](const auto& param) { return std::string(param.param.name); });

// A profile that shortens the wait (for a register that answers at once) shortens only the
// wait's own part: the line's part is the same.
TEST(BlockWaitProfile, AShortenedWaitIsAddedToTheLineTime) {
  TimingProfile profile;
  profile.intervals.insert(QStringLiteral("crs.readRptMs"), 250);
  const ScopedTimingProfile scoped(profile);
  EXPECT_EQ(CrsBlockWait::Ms(CrsTiming::ReadRpt, 1952, 1200), 28511 + 250);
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
    // 16,733.3 ms at 1200 baud, 2,091.7 ms at 9600: 14,641.7 ms more, rounded up, plus the
    // register's 10 s.
    {"AFullPluBlockAt1200Baud", 2008, 1200, 10, 24642},
    // The same block with one doubled DLE: 16,741.7 - 2,092.7 = 14,648.96 ms.
    {"ADoubledDleIsACharacterMore", 2009, 1200, 10, 24649},
    // With a parity bit, 11 bits a character: 18,406.7 - 2,300.8 = 16,105.8 ms.
    {"AFullPluBlockAt1200BaudWithParity", 2008, 1200, 11, 26106},
    // 8,366.7 - 2,091.7 = 6,275 ms exactly.
    {"AFullPluBlockAt2400Baud", 2008, 2400, 10, 16275},
    // Parity and two stop bits, 12 bits: 10,040 - 2,510 = 7,530 ms.
    {"AFullPluBlockAt2400BaudWithParityAndTwoStopBits", 2008, 2400, 12, 17530},
    // 1,200 characters take exactly the register's 10 s at 1200 baud, 1,250 ms at 9600; a
    // character more is a moment more, never a second wait.
    {"ABlockOfExactlyTheWaitAt1200Baud", 1200, 1200, 10, 18750},
    {"ABlockOfACharacterMoreWaitsAMomentMore", 1201, 1200, 10, 18758},
    // Three 10-byte records: 38 characters, 316.7 - 39.6 = 277.1 ms.
    {"AShortBlockAt1200Baud", 38, 1200, 10, 10278},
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

namespace {
constexpr int kRates[] = {1200, 2400, 4800, 9600, 19200};

struct RateCase {
  const char* name;
  int characters; // the frame as written
  int ms[std::size(kRates)];
};

void PrintTo(const RateCase& c, std::ostream* os) { *os << c.name; }

// The wait for a block's acknowledgement (the register's 10 s) by line speed. Beyond 9600
// baud, 39.58, 2,091.67 and 1,248.96 ms at 9600 baud are taken from c x 10,000 / baud:
const RateCase kRateCases[] = {
    // Three 10-byte records, 38 characters: 316.67, 158.33 and 79.17 ms at the slow rates.
    {"AShortBlock", 38, {10278, 10119, 10040, 10000, 10000}},
    // Forty 50-byte PLUs, 2,008 characters: 16,733.33, 8,366.67 and 4,183.33 ms.
    {"AFullPluBlock", 2008, {24642, 16275, 12092, 10000, 10000}},
    // 1,199 characters, 9,991.67 ms at 1200 baud, just inside the register's wait; 4,995.83
    // and 2,497.92 ms at 2400 and 4800. The register gets its 10 s beyond the line time
    // at 9600 baud, not 8 ms.
    {"ABlockJustUnderTheWaitAt1200Baud", 1199, {18743, 13747, 11249, 10000, 10000}},
};

class WaitByRate : public ::testing::TestWithParam<RateCase> {};
} // namespace

TEST_P(WaitByRate, KnownAnswers) {
  const RateCase& c = GetParam();
  for (size_t i = 0; i < std::size(kRates); ++i)
    EXPECT_EQ(CrsBlockWait::AfterFrameMs(CrsTiming::PrgSendBlock, c.characters, kRates[i]), c.ms[i])
        << kRates[i] << " baud";
}

INSTANTIATE_TEST_SUITE_P(Table, WaitByRate, ::testing::ValuesIn(kRateCases),
                         [](const auto& param) { return std::string(param.param.name); });

// The wait never shrinks as the line slows, and leaves the register, after the block has
// left the line, at least the time the register's own wait leaves it at its own speed.
TEST(BlockWaitRoom, NeverShrinksAsTheLineSlows) {
  for (int characters : {38, 1199, 1200, 2008, 4099})
    for (int baud = 300; baud <= 19200; baud += 300) {
      const qint64 line = (qint64(characters) * 10000 + baud - 1) / baud;
      const qint64 atOwnSpeed = qint64(characters) * 10000 / 9600;
      const int wait = CrsBlockWait::AfterFrameMs(CrsTiming::PrgSendBlock, characters, baud);
      EXPECT_GE(wait, 10000) << characters << " characters at " << baud;
      EXPECT_GE(wait - line, 10000 - atOwnSpeed - 1) << characters << " characters at " << baud;
      if (baud > 300) {
        EXPECT_LE(wait, CrsBlockWait::AfterFrameMs(CrsTiming::PrgSendBlock, characters, baud - 300))
            << characters << " characters at " << baud;
      }
    }
}
