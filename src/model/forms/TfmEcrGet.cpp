/*
 * Lists the choice's entries in a sorted list, each remembering its index; taking an entry hands
 * that index back to the choice and accepts the dialog.
 */
#include "model/forms/TfmEcrGet.h"

#include "model/tEcrModelChoice.h"
#include "widgets/WdgListChoice.h"
#include "widgets/WdgOkCancelRow.h"
#include "widgets/WdgPlaceAwayFromPointer.h"
#include "widgets/WdgTitleWidth.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>

TfmEcrGet::TfmEcrGet(tEcrModelChoice& choice, const QString& caption, QWidget* parent)
    : QDialog(parent), choice_(choice), list_(new QListWidget(this)) {
  setObjectName(QStringLiteral("fmEcrGet"));
  setWindowTitle(caption);
  setMinimumWidth(WdgTitleWidth(*this)); // "Select Manufacturer" whole in its title bar
  list_->setObjectName(QStringLiteral("lbMfgGet"));
  list_->setSortingEnabled(true);
  for (int i = 0; i < choice.Count(); ++i) {
    auto* item = new QListWidgetItem(choice.Text(i));
    // Sorting reorders the entries, so each one carries its index into the choice.
    item->setData(Qt::UserRole, i);
    list_->addItem(item);
  }
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_, 0, Qt::AlignTop);
  const WdgTakeEntry take = [this](QListWidgetItem& item) { Take(item); };
  layout->addLayout(WdgOkCancelRow(*this, WdgTakeSelected(*list_, take)));
  WdgTakeOnDoubleClick(*list_, take);
  resize(191, 156);
}

void TfmEcrGet::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A short list takes only the room its entries need, with one entry's height to spare.
  const int count = list_->count();
  const int entry = count > 0 ? list_->sizeHintForRow(0) : list_->fontMetrics().height();
  // With 3 entries 20 pixels high the list needs 80 pixels; only a list shorter than its current
  // height is fixed to that.
  const int needed = (count + 1) * entry;
  if (needed < list_->height()) list_->setFixedHeight(needed);
  // The last entry in the sorted order starts out selected.
  if (count > 0) list_->setCurrentRow(count - 1);
  WdgPlaceAwayFromPointer(*this);
}

void TfmEcrGet::Take(QListWidgetItem& item) {
  // Makes sure that a double-click and OK reaching the same entry choose it only once.
  if (chosen_) return;
  chosen_ = true;
  choice_.Choose(item.data(Qt::UserRole).toInt());
  accept();
}
