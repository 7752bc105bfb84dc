#pragma once
// "Lookup Type" as the look-up windows show and take it: 0 "FUNCTION", 1 "PLU", 2 "MLU",
// an empty field as 0, any other value as nothing. Typed text: an empty field takes 0
// whatever is typed; otherwise the text, trimmed and upper-cased, stands for 0 when it
// contains "FUNCTION", else 1 with "PLU", else 2 with "MLU"; any other text keeps the
// stored value. Only 'A' to 'z' can be typed.
#include "programming/framework/PrgDisplayList.h"

namespace LookupTypeText {
PrgDisplayList List();
} // namespace LookupTypeText
