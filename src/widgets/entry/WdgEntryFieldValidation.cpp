#include "widgets/entry/WdgEntryFieldValidation.h"

#include "widgets/entry/TWdgBaseEntryField.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace {
// The fields inside the given widget (a window or a part of one) in the window's focus order.
std::vector<TWdgBaseEntryField*> FieldsInFocusOrder(QWidget* window) {
  std::vector<TWdgBaseEntryField*> fields;
  QWidget* const top = window->window();
  QWidget* widget = top;
  do {
    if (auto* field = qobject_cast<TWdgBaseEntryField*>(widget); field && window->isAncestorOf(field))
      fields.push_back(field);
    widget = widget->nextInFocusChain();
  } while (widget && widget != top);
  // A field outside the focus chain is still checked.
  for (TWdgBaseEntryField* field : window->findChildren<TWdgBaseEntryField*>())
    if (std::find(fields.begin(), fields.end(), field) == fields.end()) fields.push_back(field);
  return fields;
}
} // namespace

bool ValidateEntryFields(QWidget* window) {
  if (!window) return true;
  auto* focused = qobject_cast<TWdgBaseEntryField*>(QApplication::focusWidget());
  if (focused && focused->window() == window->window() && !focused->ValidateForAccept())
    return false;
  for (TWdgBaseEntryField* field : FieldsInFocusOrder(window))
    if (field != focused && !field->ValidateForAccept()) return false;
  return true;
}
