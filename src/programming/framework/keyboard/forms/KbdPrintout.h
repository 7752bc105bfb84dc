#pragma once
// The keyboard printout: the level on one page at the keys' real size, each key in its
// colour with its caption or picture, with grid frames around the empty cells and the
// whole keyboard when grids are on.
#include "programming/framework/keyboard/KbdPrintPlan.h"

class QPainter;
class QPrinter;

namespace KbdPrintout {
// Draws the plan with a painter on any device (printer pixels).
void Paint(QPainter& painter, const KbdPrintPlan& plan, bool grids);
// Draws the pad on a device at the device's resolution; `setup` gives gaps, margin and grids.
void Draw(QPainter& painter, const KbdPad& pad, KbdPrintSetup setup);
// Prints the pad on one page of a printer set up by the caller. A printer that cannot
// begin raises EKbdPrint; an error while drawing aborts the job, so no partial page is
// printed, and goes on to the caller.
void Print(QPrinter& printer, const KbdPad& pad, const KbdPrintSetup& setup);
} // namespace KbdPrintout
