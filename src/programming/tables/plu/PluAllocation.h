#pragma once
// The PLU memory of a register against the PLU table: the register keeps as many records
// as its memory allocation's "PLU" count, the PLUs at their places ("Memory Number") and
// the look-ups after the last of them. Rows past that are named, so that neither the send
// nor Verify lets them go to a register that has no place for them.
#include <QString>
#include <optional>

class TTable;
class tEcrPrg;

namespace PluAllocation {
struct Room {
  qint64 places = 0;  // the register's PLU records
  qint64 lookups = 0; // the look-ups that go after the PLUs
  QString machine;    // whose register it is ("" for none)
};
// The room of the PLU program's register, when its memory allocation is known
// (RegisterAllocation).
std::optional<Room> Of(tEcrPrg& plu);
// "" when the table's PLUs and the look-ups after them fit the room; else what lies past
// it, naming the rows. The table's cursor is not moved.
QString Beyond(TTable& table, const Room& room);
// Said by Verify when the room is not known.
QString UnknownText(const tEcrPrg& plu);
} // namespace PluAllocation
