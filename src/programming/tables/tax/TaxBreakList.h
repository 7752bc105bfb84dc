#pragma once
// The break list of a tax table record: 74 entries of two bytes from record byte 18, each
// a signed packed BCD break or the marker FF FF. The register reads the non-repeat breaks,
// a separator FF FF, the repeat breaks and a terminator FF FF; FF FF in the first entry
// (FF FF FF FF) is a table without breaks.
//
// Locally the breaks are "Break 01" to "Break 72", non-repeat first and the repeat ones
// right after, and "Flag" the number of non-repeat breaks (0: no break table). All 72
// breaks travel: with the separator and the terminator they fill the 74 entries exactly,
// however many of them are non-repeat breaks (72 of them: the separator in entry 73).
// A record reads back as it was sent, one non-repeat break included: the first FF FF from
// the second entry on is the separator and the next one the terminator.
#include "model/EcrBlock.h"
#include "programming/framework/PrgRangeRule.h"

#include <QList>

class tEcrFnct;

struct TaxBreaks {
  static constexpr int kCount = 72;   // break fields
  static constexpr int kEntries = 74; // register entries
  static constexpr int kOffset = 18;  // of the list in the record
  static constexpr qint64 kMarker = 65535;

  int flag = 0;          // the number of non-repeat breaks
  QList<qint64> breaks;  // kCount values, zero after the last break

  // What break field number (1 to 72) holds, one rule for every way a value comes in and
  // for the send: what two bytes of signed BCD hold, -999 to 999, and for the first also
  // the marker (a table without breaks); also the register's bytes with a digit nibble
  // above 9 (OddBcdField), which only a receive gives.
  static PrgRangeRule BreakRule(int number);
  // "Flag": 0 to 72 non-repeat breaks.
  static PrgRangeRule FlagRule();

  // The entries at the record's position. EFieldEncode for a flag or a break its rule
  // does not hold.
  void Encode(tEcrFnct& codecs, TEcrBlock& buffer, int position) const;
  static TaxBreaks Decode(tEcrFnct& codecs, const TEcrBlock& buffer, int position);
};
