#pragma once
// The order of the blocks a register sends, a program's or a report's. It numbers them down
// to 0, each one less than the one before. A block that comes with the number of the one
// stored last is that block again (our acknowledgement was lost): it is acknowledged and
// not stored twice. Any other number, or the end before block 0, means a block was lost on
// the line, or came out of turn: what came is not whole, and nothing of it is stored.
#include <QString>

namespace CrsBlockOrder {
enum class Verdict { Next, Repeat, Broken };

// The verdict on the block `number` after the block stored last.
Verdict Judge(int lastStored, int number);
// Whether the transfer may end after the block stored last.
inline bool Whole(int lastStored) { return lastStored == 0; }

// The number that stands for the end of the blocks in MissingText.
inline constexpr int kEnd = -1;
// The line that says what is missing when, after the block stored last, the block `number`
// (or kEnd) came: the blocks that did not come, or the block that came out of turn. Blocks
// are named as the progress line shows them, their number and `shownFrom` (a program's
// from 1, a report's from 0).
QString MissingText(int lastStored, int number, int shownFrom);
} // namespace CrsBlockOrder
