#pragma once
// The PLU grid's checks of the whole PLU table: Verify finds the first row with a number
// below 1 or a field left empty, and leaves the cursor on it; Fill Blanks gives every
// empty field of every row its default and stores only the rows it changed. Both walk the
// table in its current order. "Memory Number", "PluCode" and "PluType" are never filled,
// and "PluType" is never examined: it is the user's own text. An empty descriptor gets
// the default descriptor of the row's code.
#include <QString>
#include <optional>

class TTable;

namespace PluTableCheck {
// The message of the first problem ("Field Gift is blank"), the cursor on its row; nullopt
// when every row passes.
std::optional<QString> Verify(TTable& table);
// Gives a new row the flags a PLU starts with, the ones Fill Blanks sets true.
void SetNewPluFlags(TTable& table);
// The number of rows it stored.
int FillBlanks(TTable& table);
} // namespace PluTableCheck
