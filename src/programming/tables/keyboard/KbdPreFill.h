#pragma once
// The keys of a new keyboard table, the same on every level: the five level keys down the
// right-hand column of the editor's first five rows, "Clear" in row 7, and a numeric
// keypad with "Cash 1" in the bottom right corner. Every other position is a free key
// (PLU 0).
#include <optional>

namespace KbdPreFill {
// The function a new table puts on the key position (1-120); none for a free key.
std::optional<int> FunctionAt(int keyNumber);
} // namespace KbdPreFill
