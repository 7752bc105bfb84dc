#pragma once
// A drop-down of a display list that takes typed text by the list's own rule: the user may
// type into it (only the characters the list accepts) or pick an item. Typed text is never
// completed to an item: the list's rule decides what it stands for.
class QComboBox;
class PrgDisplayList;

void MakeTypedCombo(QComboBox& combo, const PrgDisplayList& items);
