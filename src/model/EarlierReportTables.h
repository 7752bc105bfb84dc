#pragma once
// Report tables that an earlier version of the program made narrower than they are now
// declared (a count that was a short number and is a long one): widened at the start of
// the program, keeping every row, before any window holds a table open. A table held
// open is left narrow, and its first save could not store a value beyond the old width.
namespace EarlierReportTables {
// Widens every report table of the data folder (the data alias's) that differs from its
// declaration only so, each with a line in the log; how many it widened.
int Widen();
} // namespace EarlierReportTables
