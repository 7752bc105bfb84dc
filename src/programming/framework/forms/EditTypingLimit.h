#pragma once
// An edit that shows a value of any length whole but takes typing only up to its limit: a
// stored value wider than a window's limit is never cut on the way to the screen (a value
// corrected from what is shown would be stored wrong), and typing never makes the text
// longer than the limit or than the text it was given. The limit is a validator of the
// edit's; its maximum length is the limit, raised for a longer value shown, never cutting,
// and a window's edit is made wide enough to show such a value on the screen too.
// A number edit holds its decimals alike: typing never gives the text more characters
// after the user's decimal separator than the field carries, or than the text it was
// given; one that carries none takes no separator (the user's decimal one, the thousands'
// one, a point or a comma), and a separator stops its typing as a field's last decimal
// does (WdgSeparatorStop): the digits typed after it, at the caret or over the selection
// it was typed over, never join the whole number, until the user does anything else there.
// The edit remembers the text it was shown with: a check made when the edit is left judges
// only text other than that, so an edit the cursor passes through changes nothing.
#include <QString>

class QLineEdit;

namespace EditTypingLimit {
// No limit on the decimals typed: a text, or a number whose field says none.
inline constexpr int kAnyDecimals = -1;

// Holds what is typed into the edit to the limit (0: no limit of its own) and to the
// decimals (0: a whole number).
void Hold(QLineEdit& edit, int limit, int decimals = kAnyDecimals);
// Shows the text whole, whatever the edit's limit, as the value the edit was shown with.
void Show(QLineEdit& edit, const QString& text);
// The edit holds other text than it was last shown with: the user typed into it, or the
// window put another value there. An edit never shown so is changed once typed into.
bool Changed(const QLineEdit& edit);
} // namespace EditTypingLimit
