#pragma once
// A box of whole numbers: a separator never joins the digits typed after it. A separator
// typed (a point, a comma, the user's decimal or thousands one) is refused and stops the
// typing: the digits typed next are refused too, at the caret or over the selection the
// separator was typed over ("1.2" holds 1, never 12; ".5" typed over a value selected keeps
// the value), until the user does anything else in the box: a key that moves the caret,
// selects, deletes, steps the value or gives a command, a character the box takes, a click,
// the wheel, leaving the box (a character it refuses changes nothing, and ends nothing). So
// what the box shows is the number it holds, and leaving stores that.
// A paste is held to the same rule, however it comes (Ctrl+V, Shift+Insert, the context
// menu's Paste, the middle button, a drop): a text with a separator in it is refused whole
// ("2.6" pasted changes nothing, never 26), and while the typing is stopped so is a text
// with a digit in it. A refused paste, and opening the box's menu, end no stop.
class QEvent;
class QKeyEvent;
class QWidget;

namespace WdgSeparatorStop {
// Holds the box to the rule: a line edit, or a box that edits its text in a line edit of its
// own (a spin box). Holding a box twice changes nothing.
void Hold(QWidget& box);
// A key pressed with Ctrl (not as AltGr, which is Ctrl and Alt on some keyboards) or Meta
// gives a command, whatever character it carries.
bool CommandKey(const QKeyEvent& key);
// The keys that paste the clipboard into a box.
bool PasteKey(const QKeyEvent& key);
// The user did something else in the box than type a character or paste: a stop ends. (A
// character or a paste the box takes ends it through the change of the text.)
bool EndsStop(const QEvent& event);
} // namespace WdgSeparatorStop
