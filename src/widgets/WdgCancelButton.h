#pragma once
// The button that closes its window taking nothing of it (Cancel). A click that takes the
// focus to it from a date or time picker throws the picker's typing away with the window,
// without a word (see WdgPickerLayout): a text that would be refused is no reason to keep
// the window open, as it is on OK.
class QAbstractButton;
class QObject;

// Marks the button as its window's Cancel.
void WdgMarkCancel(QAbstractButton& button);
// Whether the object is a button so marked.
bool WdgIsCancel(const QObject* object);
