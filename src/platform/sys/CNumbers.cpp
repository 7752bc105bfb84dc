/*
 * Switches this thread to a C locale made once, keeping the previous locale so it can be restored.
 */
#include "platform/sys/CNumbers.h"

namespace {
locale_t CLocaleOfNumbers() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
  return c;
}
} // namespace

CNumbers::CNumbers() : previous_(uselocale(CLocaleOfNumbers())) {}

CNumbers::~CNumbers() { uselocale(previous_); }
