#pragma once
// The windows of the time-and-attendance tables: the options window and the detail
// windows of an authority level (one for each family). Job codes and pay rates are edited
// in the grid alone.
#include "programming/framework/PrgFormLayout.h"

namespace TimeAttendanceForms {
// The authority level's window; the 304 one adds "Message Edit" and leaves the default
// keyboard level unchecked.
PrgFormLayout AuthLvls(bool f304);
} // namespace TimeAttendanceForms

void RegisterTimeAttendanceForms();
