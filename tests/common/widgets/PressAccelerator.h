#pragma once
// A button pressed by its accelerator (Alt and the letter its text marks with "&"), as a
// user presses it: the key goes to the window's focus, and the button's click, which
// follows the key a moment later, is waited for.
class QAbstractButton;

// Fails the test (and returns false) when the button's text marks no letter, or the button
// stays down.
bool PressAccelerator(QAbstractButton& button);
