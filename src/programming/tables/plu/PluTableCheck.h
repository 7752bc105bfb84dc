#pragma once
// The PLU grid's checks of the whole PLU table: Verify finds the first row with a number
// below 1, a field left empty or a value the register cannot take (PrgFieldLimits of the
// register's scope, the send's: what the record's bytes cannot carry), and
// leaves the cursor on it; Fill Blanks gives every empty field of every row its default
// and stores only the rows it changed, and stops at a row holding a value its field cannot
// hold, which it does not store. Both walk the table in its current order. "Memory
// Number", "PluCode" and "PluType" are never filled, and "PluType" is never examined for
// emptiness: it is the user's own text. An empty descriptor gets the default descriptor
// of the row's code.
#include "programming/tables/plu/PluAllocation.h"

#include <QString>
#include <optional>

class PrgFieldLimits;
class TTable;

namespace PluTableCheck {
// The message of the first problem ("Field Gift is blank", "Field Coupon1: Max Value is 99"),
// the cursor on its row, row after row in the table's order; nullopt when every row passes.
// With the register's PLU memory known, a row past it is a problem of that row (after the
// row's own numbers and blanks), told as the send refuses such rows; once every row passed,
// more PLUs and look-ups than the memory holds are one, the cursor on the first row.
std::optional<QString> Verify(TTable& table, const PrgFieldLimits& limits,
                              const std::optional<PluAllocation::Room>& room = std::nullopt);
// Gives a new row the flags a PLU starts with, the ones Fill Blanks sets true.
void SetNewPluFlags(TTable& table);
struct FillResult {
  int stored = 0;                // rows it changed and stored
  std::optional<QString> problem; // of the row it stopped at, the cursor on it; nullopt: every row done
};
FillResult FillBlanks(TTable& table, const PrgFieldLimits& limits);
} // namespace PluTableCheck
