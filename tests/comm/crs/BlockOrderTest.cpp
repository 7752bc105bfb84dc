// The order of a transfer's blocks: the register numbers them down to 0; the same number
// again is a repeat, one less is the next block, and anything else leaves the transfer
// short. The line that says what is missing names the blocks as the progress line shows
// them: a program's from 1, a report's from 0.
#include "comm/crs/CrsBlockOrder.h"

#include <gtest/gtest.h>

namespace {
using CrsBlockOrder::Verdict;

struct BlockOrderCase {
  int lastStored;
  int number;
  Verdict verdict;
};

const BlockOrderCase kBlockOrders[] = {
    {2, 1, Verdict::Next},   {1, 0, Verdict::Next},   {255, 254, Verdict::Next},
    {2, 2, Verdict::Repeat}, {0, 0, Verdict::Repeat},
    {3, 1, Verdict::Broken}, // one block lost
    {5, 0, Verdict::Broken}, // several
    {2, 3, Verdict::Broken}, // a block that was already due before
    {0, 255, Verdict::Broken}, // the numbers do not wrap round past 0
};

struct OrderTextCase {
  const char* name;
  int lastStored;
  int number;
  int shownFrom;
  const char* text;
};

void PrintTo(const OrderTextCase& c, std::ostream* os) { *os << c.name; }

const OrderTextCase kOrderTexts[] = {
    // A program's blocks 2 and 0 came (shown [3] and [1]): [2] is missing.
    {"OneBlockOfAProgram", 2, 0, 1, "Block 2 was not received: nothing is stored"},
    {"OneBlockOfAReport", 2, 0, 0, "Block 1 was not received: nothing is stored"},
    {"TwoBlocks", 4, 1, 0, "Blocks 3 and 2 were not received: nothing is stored"},
    {"SeveralBlocks", 9, 4, 1, "Blocks 9 to 6 were not received: nothing is stored"},
    // The end came after block 1 of a program ([2]): its block 0 ([1]) is missing.
    {"TheLastBlockOfAProgram", 1, CrsBlockOrder::kEnd, 1, "Block 1 was not received: nothing is stored"},
    {"TheLastTwoBlocksOfAReport", 2, CrsBlockOrder::kEnd, 0, "Blocks 1 and 0 were not received: nothing is stored"},
    {"ABlockOutOfTurn", 2, 3, 1, "Block 4 came out of turn, after block 3: nothing is stored"},
};

class BlockOrderText : public ::testing::TestWithParam<OrderTextCase> {};
} // namespace

TEST(BlockOrder, Verdicts) {
  for (const BlockOrderCase& c : kBlockOrders)
    EXPECT_EQ(CrsBlockOrder::Judge(c.lastStored, c.number), c.verdict) << c.number << " after " << c.lastStored;
}

TEST_P(BlockOrderText, SaysWhatIsMissing) {
  const OrderTextCase& c = GetParam();
  EXPECT_EQ(CrsBlockOrder::MissingText(c.lastStored, c.number, c.shownFrom).toStdString(), c.text);
}

INSTANTIATE_TEST_SUITE_P(Table, BlockOrderText, ::testing::ValuesIn(kOrderTexts),
                         [](const auto& param) { return std::string(param.param.name); });
