#pragma once
// The X mode program's window, one record on the one-record window shell: the keyboard
// level (at most 5) and the price level (at most 8), each clamped with "Max Value is "
// and its limit when it is left and again on OK; the system password of four digits, the
// day shift, and the date order chosen as "1 = MDY", "2 = DMY" or "3 = YMD" (no choice
// keeps the stored order).
#include "programming/framework/PrgFormLayout.h"

namespace XModeForm {
PrgFormLayout Layout();
} // namespace XModeForm
