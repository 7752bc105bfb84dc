#pragma once
// Register program 8, the messages: the head of the chain that carries the register's
// texts in one transfer of up to seven blocks (five for ROM 2.21). The head holds no
// records and writes no block; it hands the transfer file to its chain, in which every
// table writes and reads its own slots:
//   block 1  logo messages (0-191), tax descriptors (192-223), month names (224-259),
//            system descriptors (260-739)
//   block 2  report descriptors; blocks 3-5 error messages (3-4 for 2.21);
//   block 6  approval messages (5 for 2.21); block 7 the agreement message (none on 2.21).
// Only the head is sent and received; the tables of the chain are edited one by one.
#include "programming/framework/tEcrPrgCrs3000Table.h"

class tEcrPrgCrs3000Messages : public tEcrPrgCrs3000Table {
  TB_OBJECT(tEcrPrgCrs3000Messages)

public:
  explicit tEcrPrgCrs3000Messages(TBlank blank) : tEcrPrgCrs3000Table(blank) {}
  const PrgTableDef& Definition() const override;
  // No block of its own: the file holds the count 0 until the chain writes.
  void EncodeBlock(TEcrBlock& buffer, int& blockCount, int& blockLength, TTable& table) override;
};

class tEcrPrgCrs3000Messages221 : public tEcrPrgCrs3000Messages {
  TB_OBJECT(tEcrPrgCrs3000Messages221)

public:
  explicit tEcrPrgCrs3000Messages221(TBlank blank) : tEcrPrgCrs3000Messages(blank) {}
  const PrgTableDef& Definition() const override;
};
