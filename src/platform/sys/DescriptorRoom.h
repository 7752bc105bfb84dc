#pragma once
// Room for open descriptors. Every line a session holds open takes a handful (the device,
// its wake-up events, its log files), so the program's maximum of lines at once needs more
// than the soft limit many systems start a program with (1024).

// Raises the soft limit on open descriptors to `wanted` (never past the hard limit, never
// lowering it) and grows the process's descriptor table to hold that many at once: a table
// grown while threads run makes the kernel wait for a grace period each time it doubles,
// and a burst of lines opening would otherwise stall on it two or three times.
// Returns the number of descriptors there is now room for.
int MakeDescriptorRoom(int wanted);
