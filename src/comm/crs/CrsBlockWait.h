#pragma once
// How long a transfer waits for a block on a slow line. The register's own waits were set
// for its own line speed (kOwnBaud); on a slower line the longest block of a report or a
// program takes longer, and may take longer than the whole wait, which then runs out while
// the block is still coming, again and again. So a wait for a block is the register's own
// wait plus the time the block takes on this line beyond the time it takes at the
// register's speed: at that speed and faster every wait is the register's own, and on a
// slower line the wait grows with the line, leaving the register the same time to answer
// as at its own speed.
//
// For a block to come, the longest block of the transfer is reckoned at its worst: every
// byte of its body a DLE, sent twice. After a block is written, its acknowledgement cannot
// come before the block has left the line: that block's own frame is reckoned, as it went.
// The wait for a command's answer runs from the command's write: the command's frame, as
// it went, and its answer at its worst are reckoned together.
#include "comm/crs/CrsTiming.h"

class tEcrPrg;
class tEcrRpt;

namespace CrsBlockWait {
// A character on a line of 8 data bits, no parity and one stop bit: with its start bit, 10.
constexpr int kPlainCharacterBits = 10;
// The register's own line speed, which its waits are set for.
constexpr int kOwnBaud = 9600;
// The characters of an answer that is a control frame: DLE ACK, DLE EOT.
constexpr int kControlFrame = 2;
// The body of a status answer: its block number, record count and status byte.
constexpr int kStatusBody = 3;

// The most characters a frame of a body of that many bytes takes on the line (DLE STX,
// the body with every byte doubled, DLE ETX and the CRC), and never more than a frame the
// receive buffer takes.
int LongestFrame(int bodyBytes);
// The time that many characters, each of that many bits, take at the baud rate beyond the
// time they take at the register's own speed, in whole milliseconds rounded up; 0 at that
// speed or faster, and without a rate.
int SlowerLineMs(int characters, int baud, int characterBits = kPlainCharacterBits);
// The wait for a block when the longest block body of the transfer is that long and the
// line runs at that rate.
int Ms(CrsTiming::Interval interval, int longestBody, int baud, int characterBits = kPlainCharacterBits);
// The wait for the acknowledgement of a frame just written, of exactly that many
// characters (its doubled DLEs counted); for the answer to a command, the command's
// characters and its answer's.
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
