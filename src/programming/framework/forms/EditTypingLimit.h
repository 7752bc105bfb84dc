#pragma once
// An edit that shows a value of any length whole but takes typing only up to its limit: a
// stored value wider than a window's limit is never cut on the way to the screen (a value
// corrected from what is shown would be stored wrong), and typing never makes the text
// longer than the limit or than the text it was given. The limit is a validator of the
// edit's; its maximum length is the limit, raised for a longer value shown, never cutting.
#include <QString>

class QLineEdit;

namespace EditTypingLimit {
// Holds what is typed into the edit to the limit (0: no limit of its own).
void Hold(QLineEdit& edit, int limit);
// Shows the text whole, whatever the edit's limit.
void Show(QLineEdit& edit, const QString& text);
} // namespace EditTypingLimit
