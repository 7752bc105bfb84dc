#pragma once
// A dialog's list of entries to choose from, as desktop lists work: one click only selects
// an entry; a double-click on it, or the dialog's OK (its default button, which Enter in
// the list presses), takes it. A choice that starts a transfer or is stored is never made
// by a click that was meant for something else.
#include <functional>

class QListWidget;
class QListWidgetItem;

using WdgTakeEntry = std::function<void(QListWidgetItem& entry)>;

// The entry OK takes: the current one while it is selected, else none.
QListWidgetItem* WdgSelectedEntry(const QListWidget& list);
// What OK runs: take with the selected entry; nothing without one.
std::function<void()> WdgTakeSelected(const QListWidget& list, WdgTakeEntry take);
// A double-click on an entry runs take with it.
void WdgTakeOnDoubleClick(QListWidget& list, WdgTakeEntry take);
