#include "programming/tables/keyboard/KbdKeyColours.h"

namespace {
struct FunctionRange {
  int first;
  int last;
  qint64 colour;
};

// The first range that holds the function number gives its colour.
constexpr FunctionRange kRanges[] = {
    {0, 10, 0x02FF0000},    // blue: the digits "0" ... "9" and "00"
    {11, 19, 0x027F007F},   // purple: "X/Time" ... "Receipt Issue"
    {24, 28, 0x02FF00FF},   // magenta: "Keyboard Level 1" ... "Keyboard Level 5"
    {30, 37, 0x0200007F},   // maroon: "Clear" ... "Time Clock"
    {38, 42, 0x020000FF},   // red: "Cashier A" ... "Cashier Code 1"
    {84, 93, 0x02007F00},   // green: "Item -%  1" ... "Item -% 10"
    {157, 181, 0x0200FF00}, // lime: "Table Look Up  1" ... "Table Look Up 25"
    {200, 265, 0x027F7F00}, // teal: "Macro Set" ... "Macro Set-OF"
};
} // namespace

qint64 KbdKeyColours::Of(bool function, qint64 value) {
  if (!function) return kPlu;
  for (const FunctionRange& range : kRanges)
    if (value >= range.first && value <= range.last) return range.colour;
  return kOther;
}
