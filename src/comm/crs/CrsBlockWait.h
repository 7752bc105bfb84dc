#pragma once
// How long a transfer waits for a block on a slow line. The register's own waits were set
// for lines on which a block takes a moment; at a low baud rate the longest block of a
// report or a program takes longer on the line than the whole wait, which then runs out
// while the block is still coming, again and again. So a wait for a block is the time
// that block takes on the line plus the register's own wait, wherever the block would not
// fit inside that wait; where it fits, the wait is the register's own.
//
// For a block to come, the longest block of the transfer is reckoned at its worst: every
// byte of its body a DLE, sent twice. After a block is written, its acknowledgement cannot
// come before the block has left the line: that block's own frame is reckoned, as it went.
#include "comm/crs/CrsTiming.h"

class tEcrPrg;
class tEcrRpt;

namespace CrsBlockWait {
// A character on a line of 8 data bits, no parity and one stop bit: with its start bit, 10.
constexpr int kPlainCharacterBits = 10;

// The most characters a frame of a body of that many bytes takes on the line (DLE STX,
// the body with every byte doubled, DLE ETX and the CRC), and never more than a frame the
// receive buffer takes.
int LongestFrame(int bodyBytes);
// The line time of that many characters at the baud rate, each of that many bits, in
// whole milliseconds rounded up; 0 without a rate.
int LineMs(int characters, int baud, int characterBits = kPlainCharacterBits);
// The wait (an interval of the profile) for a block that takes that long on the line:
// the register's own wait where the block fits inside it, else the line time and the wait.
int ForLineMs(CrsTiming::Interval interval, int lineMs);
// The wait for a block when the longest block body of the transfer is that long and the
// line runs at that rate.
int Ms(CrsTiming::Interval interval, int longestBody, int baud, int characterBits = kPlainCharacterBits);
// The wait for the acknowledgement of a frame just written, of exactly that many
// characters (its doubled DLEs counted).
int AfterFrameMs(CrsTiming::Interval interval, int frameCharacters, int baud,
                 int characterBits = kPlainCharacterBits);

// The longest block body a report's answer holds: its poll header, or a block of its
// records at their most. A report whose records do not say it gets the longest body a
// block can have.
int LongestBody(const tEcrRpt& rpt);
// The same for a program receive: the longest block of the program and of every further
// table of its chain, which come in the same transfer.
int LongestBody(tEcrPrg& prg);
} // namespace CrsBlockWait
