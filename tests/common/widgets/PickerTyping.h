#pragma once
// A date or time picker typed into as a user does: the window shown and active, the user
// starts in one of the ways a user starts, then the text goes in key by key.
#include <QString>

class QDateTimeEdit;

enum class PickerStart { ClickAtStart, SelectAll, FirstPartSelected };

// Fails the test (and returns false) when the picker's window cannot be shown.
bool TypeIntoPicker(QDateTimeEdit& picker, const QString& text, PickerStart start = PickerStart::ClickAtStart);
