#include "widgets/WdgListChoice.h"

#include <QListWidget>

QListWidgetItem* WdgSelectedEntry(const QListWidget& list) {
  QListWidgetItem* current = list.currentItem();
  return current && current->isSelected() ? current : nullptr;
}

std::function<void()> WdgTakeSelected(const QListWidget& list, WdgTakeEntry take) {
  return [&list, take = std::move(take)] {
    if (QListWidgetItem* entry = WdgSelectedEntry(list)) take(*entry);
  };
}

void WdgTakeOnDoubleClick(QListWidget& list, WdgTakeEntry take) {
  // The list's own "activated" is not used: some styles raise it on a single click.
  QObject::connect(&list, &QListWidget::itemDoubleClicked, &list, [take = std::move(take)](QListWidgetItem* entry) {
    if (entry) take(*entry);
  });
}
