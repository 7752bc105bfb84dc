#pragma once
// What the tables of the messages chain (register program 8) share: each is edited on its
// own and travels only inside the chain's one transfer, in fixed slots of its own blocks at
// a fixed offset, so that a table without rows or with fewer rows than slots never moves
// the tables after it.
#include "programming/framework/PrgTableDef.h"

namespace MessagesDefs {
struct Slots {
  int recordsPerBlock = 1;
  int firstBlock = 1;
  int lastBlock = 1;
  int offset = 0;   // where the table's record starts in its first block
  int restSize = 0; // the data bytes of a received block that belong to the other tables
  int rows = 1;     // the register's records, which a new table holds too
};

PrgTableDef Member(const char* name, const char* table, const Slots& slots, PrgTableForms forms, const char* next,
                   EcrLayout layout);

// A numbered list of one descriptor a record: "Number" (the record's place, not sent)
// and "Descriptor", with the primary index on the number.
PrgTableDef List(const char* name, const char* table, const Slots& slots, const char* listing, const char* next,
                 EcrLayout layout);
EcrLayout ListLayout(int recordSize, EcrColumn descriptor);

// The texts "<prefix>1" ... "<prefix><count>" (numbers zero-filled to digits), one after the
// other from the record's first byte, each width characters in the register's text codec.
std::vector<EcrColumn> TextRun(const char* prefix, int count, int digits, int width);
} // namespace MessagesDefs
