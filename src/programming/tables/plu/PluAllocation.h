#pragma once
// The PLU memory of a register against the PLU table: the register keeps as many records
// as its memory allocation's "PLU" count, the PLUs at their places ("Memory Number") and
// the look-ups in the same memory. Rows past that are named, as are PLUs and look-ups that
// together need more records than it holds, so that neither the send nor Verify lets them
// go to a register that has no place for them. A table the register sent always fits: its
// look-ups may have stood among its PLUs (the PLU table then shows their places as free),
// and a send puts those that do not fit after the last PLU into such free places.
#include <QString>
#include <optional>

class TTable;
class tEcrPrg;

namespace PluAllocation {
struct Room {
  qint64 places = 0;  // the register's PLU records
  qint64 lookups = 0; // the look-ups that go into the same memory
  QString machine;    // whose register it is ("" for none)
};
// The room of the PLU program's register, when its memory allocation is known
// (RegisterAllocation).
std::optional<Room> Of(tEcrPrg& plu);

// What a send lays out: the PLUs up to the last place, the look-ups with them.
struct Counts {
  qint64 last = 0;    // the highest "Memory Number"
  qint64 plus = 0;    // the PLU rows
  qint64 lookups = 0;
};
Counts CountsOf(TTable& table, qint64 lookups);
// The look-ups a send puts into the places below the last PLU that no PLU holds, the first
// look-ups into the first such places, so that the transfer keeps within `places` records:
// as many as would not fit after the last PLU (none when they all do), at most as many as
// there are such places.
qint64 LookupsInGaps(const Counts& counts, qint64 places);

// "" when no row lies past the room; else the rows past it, named. The table's cursor is
// not moved.
QString RowsPast(TTable& table, const Room& room);
// "" when the PLUs and the look-ups together fit the room; else what they need.
QString LookupsPast(TTable& table, const Room& room);
// RowsPast, else LookupsPast: what the send refuses.
QString Beyond(TTable& table, const Room& room);
// Said by Verify when the room is not known.
QString UnknownText(const tEcrPrg& plu);
} // namespace PluAllocation
