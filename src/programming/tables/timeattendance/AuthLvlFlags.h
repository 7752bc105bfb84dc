#pragma once
// The permission flags of an authority-level record, in byte and bit order: the field, its
// bit, the caption of its check box and the texts the grid shows for it. The table's
// definition, its grid and its detail window all read this one list.
#include "programming/framework/PrgDisplayList.h"

#include <span>

namespace AuthLvlFlags {
enum class Shown { Allowed, Enforced, Enabled, TrueFalse };

struct Flag {
  const char* field;
  int byte; // of the 25-byte record
  int bit;  // bit 0 = 0x01
  const char* caption;
  Shown shown;
};

// The flags of every family ("MessageEdit" is not among them).
std::span<const Flag> All();
// The one flag the 304 record adds.
const Flag& MessageEdit();
// The texts shown for false and true; empty for a flag shown as True or False.
PrgDisplayList Texts(Shown shown);
} // namespace AuthLvlFlags
