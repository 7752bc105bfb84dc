#pragma once
// The languages of the memory allocation's "KP Language" and "RCPT Language": one byte in
// the register's record (0 English, 1 Chinese, 2 Korean), shown and typed as a name.
// Shown: "English", "Chinese" or "Korean"; "English" for an empty field or any other value.
// Typed: trimmed and upper-cased, "ENGLISH" in it gives 0, else "CHINESE" 1, else "KOREAN"
// 2, else 0. Only 'A' to 'z' can be typed.
#include "programming/framework/PrgDisplayList.h"

namespace MemAllocLanguage {
PrgDisplayList List();
} // namespace MemAllocLanguage
