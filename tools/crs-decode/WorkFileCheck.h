#pragma once
// The checks a report's work file passes before it is decoded. The protocol module stores
// only frames whose CRC held, numbered as the register counts its blocks down (each one
// less than the one before, the last 0), and writes the number of blocks at the start of
// the file once the read is whole. A file that no longer agrees was damaged since (a bit
// changed on the disk, a block lost or doubled in a copy); decoding it would store wrong
// values without a word, so it is refused with the first block that fails.
#include "platform/sys/Exception.h"

class QFile;

// The work file was damaged after the read; the message names the block.
TB_EXCEPTION(EDamagedWorkFile, Exception)

namespace WorkFileCheck {
// Reads the whole file: EDamagedWorkFile for a block that is no good frame or breaks the
// countdown, for a countdown that stops short of 0, and for a count at the start that is
// not the number of blocks (0, the count of a read that never reached its save, passes);
// the reader's EInOutError for a file that cannot be read whole.
void Check(QFile& file);
} // namespace WorkFileCheck
