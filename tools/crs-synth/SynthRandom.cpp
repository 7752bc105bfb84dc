/*
 * Turns draws from the seeded engine into BCD field values, with zero and the limits coming up
 * often.
 */
#include "crs-synth/SynthRandom.h"

#include "crs-synth/SynthBcd.h"

#include <algorithm>

namespace {
// Gives the largest number of that many digits, so Limit(3) is 999.
qint64 Limit(int digits) {
  qint64 p = 1;
  for (int i = 0; i < digits; ++i) p *= 10;
  return p - 1;
}
} // namespace

qint64 SynthRandom::UnsignedValue(int digits) {
  switch (Below(10)) {
  case 0:
    return 0;
  case 1:
    return Limit(digits);
  default: // a random length first, so that short and long numbers come up alike
    // With digits 4, this first picks a length from 1 to 4 and then a value from 0 to the limit
    // for that length.
    return qint64(Below(quint64(Limit(1 + int(Below(quint64(digits))))) + 1));
  }
}

qint64 SynthRandom::SignedValue(int digits) {
  if (Below(10) == 0) return -Limit(digits);
  const qint64 magnitude = UnsignedValue(digits);
  return Below(3) == 0 ? -magnitude : magnitude;
}

qint64 SynthRandom::FieldValue(int width, bool isSigned, int digits) {
  if (largest_) return width == 2 ? 65535 : SynthBcd::MaxMagnitude(width, isSigned);
  // Caps the digits at what the bytes hold, so a signed 6-byte field takes 11 digits and an
  // unsigned 2-byte field takes 4.
  const int most = std::min(digits, isSigned ? 2 * width - 1 : 2 * width);
  return isSigned ? SignedValue(most) : UnsignedValue(most);
}
