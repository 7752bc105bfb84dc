#pragma once
// A date or time picker that shows its value in a layout (the user's short date or long
// time, in QDateTimeEdit's letters) and takes it typed as a user types it in that layout:
// typing over the whole text or at the start of a part ("09" over the hours) replaces that
// part, and a separator typed where the picker has already moved on to the next part (as
// it does once a part is full) is passed over rather than skipping that part as well.
// So "09:34:00" typed into "HH:mm:ss" gives 09:34:00.
class QDateTimeEdit;
class QString;

void WdgPickerLayout(QDateTimeEdit& picker, const QString& layout);
