#pragma once
// A list of lines that grows at its end (a session's progress, say) keeps its last line in
// view: whatever makes it longer or taller (new lines, a last line that grows and wraps, the
// window resized or shown), it scrolls to the bottom. Once the user scrolls up, it stays
// where the user put it; scrolled back to the bottom, it follows again.
class QAbstractScrollArea;

void WdgFollowLastLine(QAbstractScrollArea& area);
