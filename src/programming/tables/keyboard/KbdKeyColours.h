#pragma once
// The colour a received key gets in the keyboard editor, by what the key holds: a PLU is
// navy, a function key takes the colour of its function's range (digits, level keys,
// cashiers, table look-ups, macros, ...) and olive outside every range. The values are
// stored colour values: red in the low byte, the top byte 0x02 asking for the nearest
// palette colour.
#include <QtGlobal>

namespace KbdKeyColours {
inline constexpr qint64 kPlu = 0x027F0000;   // navy
inline constexpr qint64 kOther = 0x02007F7F; // olive: a function outside every range

// The colour of a PLU key (function false) or of a key holding that function number.
qint64 Of(bool function, qint64 value);
} // namespace KbdKeyColours
