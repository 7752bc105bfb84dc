/*
 * Answers which function a new keyboard table puts on a key position, by a linear search of a
 * fixed table.
 */
#include "programming/tables/keyboard/KbdPreFill.h"

namespace {
struct PreFilledKey {
  int keyNumber;
  int function;
};

// Key numbers count row by row on the 10-column grid, so 10, 20 ... 50 end rows 1 to 5, and
// 118-120 are the right end of row 12.
constexpr PreFilledKey kKeys[] = {
    {10, 24},  {20, 25},  {30, 26},  {40, 27},  {50, 28}, // "Keyboard Level 1" ... "Keyboard Level 5"
    {70, 30},                                              // "Clear"
    {88, 7},   {89, 8},   {90, 9},                         // the keypad's digits
    {98, 4},   {99, 5},   {100, 6},                        //
    {108, 1},  {109, 2},  {110, 3},                        //
    {118, 0},  {119, 10}, {120, 113},                      // "0", "00", "Cash 1"
};
} // namespace

std::optional<int> KbdPreFill::FunctionAt(int keyNumber) {
  for (const PreFilledKey& key : kKeys)
    if (key.keyNumber == keyNumber) return key.function;
  return std::nullopt;
}
