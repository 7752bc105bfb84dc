#pragma once
// The editors of the memory allocation's one row: "Memory Allocation" and, for the 4.02
// registers, "Memory Allocation (402)", as layouts on the one-record window.
#include "programming/framework/PrgFormLayout.h"

namespace MemAllocForms {
PrgFormLayout Layout();
PrgFormLayout LayoutV402();
void Register();
} // namespace MemAllocForms
