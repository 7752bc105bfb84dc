#pragma once
// What the five tables of the system options chain share: one row, one record a
// block, the block's offset and rest size, and the forms; only the head is sent
// and received.
#include "programming/framework/PrgTableDef.h"

namespace SystemOptionsDefs {
struct PartConstants {
  const char* name;
  const char* table;
  const char* form;
  const char* next; // nullptr: the end of the chain
  int offset;       // where the part's bytes begin in the record
  int restSize;     // the bytes of the record that are not the part's
  int recordSize;   // the part's own bytes
  bool sendsItself = false;
  int countByte = 0; // the block's record-count byte when this part ends the
                     // chain; 0: the count
};

PrgTableDef Part(const PartConstants& constants, std::vector<EcrColumn> columns, int variants = 1);
} // namespace SystemOptionsDefs
