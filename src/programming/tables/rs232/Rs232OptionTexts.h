#pragma once
// The texts of the serial-port configuration's coded fields (printer types, the kitchen
// video method, the scale's weight and rounding) and of its scale flags, each with the
// value it stores, in the order the configuration windows offer them. The codes are the
// register's: "Up" is 2 although the window lists it first. A coded field shows nothing
// for a code it has no text for, and takes typed text by the first option that contains it.
#include "programming/framework/PrgDisplayList.h"

namespace Rs232OptionTexts {
// The list of a field (its name in any letter case); empty for a field shown as it is.
PrgDisplayList ListOf(const QString& field);
} // namespace Rs232OptionTexts
