#pragma once
// The windows of the serial-port configuration and the printer tables.
void RegisterRs232Forms();
