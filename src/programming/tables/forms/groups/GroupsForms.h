#pragma once
// The detail windows of the sub groups and the major groups: the sub group's, the plain
// major group's, and the major group's of the percent mode (TFrmEcrPrgCrs3000MajorGrp2Fm).
#include "programming/framework/PrgFormLayout.h"

namespace GroupsForms {
PrgFormLayout SubGrp();
PrgFormLayout MajorGrp();
} // namespace GroupsForms

// Registers each under the class name its program gives.
void RegisterGroupsForms();
