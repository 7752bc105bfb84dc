#pragma once
// A date or time picker that shows its value in a layout (the user's short date or long
// time, in QDateTimeEdit's letters) and takes it typed as a user types it.
//
// Typing that starts at the picker's start (over its whole text, over its first part, or
// with the cursor before it) types a whole value: the picker shows the text as it is
// typed, and the text is read as WdgTypedDateTime reads it, so "14:30" is half past two in
// the afternoon whether the layout is "HH:mm" or "h:mm AP", and "2:30 PM" is too. The
// picker takes each value the text stands for as it goes, and keeps the value it had while
// the text stands for none. The typing ends when the user leaves the picker or presses a
// key other than a character or Backspace; a text that then stands for no value (or for
// one outside the picker's range) is refused with "'25:00' is not a valid time" and the
// picker has its value from before the typing; the Enter that ended a refused text goes no
// further, nor does the click that ended it by taking the focus to another control of the
// window (OK, say), nor a shortcut of the window pressed while it was typed (OK's mnemonic
// Alt+O, a window's key for OK), so the dialog the picker is in stays open. Escape ends it
// without a word, giving the picker its value from before; so does the picker's hiding,
// keeping a value typed, and a click on the window's Cancel (WdgMarkCancel) or its
// shortcut, which then acts. A value the window gives the picker while a text is typed
// (another row shown) ends it too, without a word: the text was typed over the value that
// is gone, and the picker never takes back the value from before it.
//
// Typing inside the text, from a later part on, replaces that part ("45" over the
// minutes), and a separator typed where the picker has already moved on to the next part
// (as it does once a part is full) is passed over rather than skipping that part as well.
class QDateTimeEdit;
class QString;
class QWidget;

void WdgPickerLayout(QDateTimeEdit& picker, const QString& layout);

// Ends the typing under way in a picker of WdgPickerLayout as leaving it would, but says
// the refusal rather than showing it: empty when the picker took what was typed (or
// nothing was being typed).
QString WdgPickerEndTyping(QDateTimeEdit& picker);

// Ends the typing under way in every picker of WdgPickerLayout within the widget (a
// window whose button acts without taking the focus from the picker, as a button that
// takes no focus does): the refusal of a text typed, empty when every picker took its own.
QString WdgPickersEndTyping(QWidget& window);
