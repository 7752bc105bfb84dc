/*
 * Shows the offered program names in a sorted list and writes the user's choice into the shared
 * tEcrSelection's Chosen list. The constructor empties Chosen first, so a window closed without a
 * choice leaves it empty. With one program, a double-click or Accept passes the entry to Take,
 * which stores that one name and closes with accept. With several, Accept goes to AcceptClick,
 * which collects every selected row. Cancel empties Chosen again and rejects.
 */
#include "model/forms/TfmEcrPrgSlct.h"

#include "model/tEcrSelection.h"
#include "widgets/WdgListChoice.h"
#include "widgets/WdgPlaceAwayFromPointer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfmEcrPrgSlct::TfmEcrPrgSlct(tEcrSelection& selection, QWidget* parent)
    : QDialog(parent),
      selection_(selection),
      list_(new QListWidget(this)),
      label_(new QLabel(QStringLiteral("Select a program or cancel"), this)),
      accept_(new QPushButton(QStringLiteral("Accept"), this)),
      cancel_(new QPushButton(QStringLiteral("Cancel"), this)) {
  setObjectName(QStringLiteral("fmEcrPrgSlct"));
  setWindowTitle(selection.Caption());
  // Cleared here so that only Take or AcceptClick can leave a choice behind.
  selection_.Chosen.clear();
  list_->setObjectName(QStringLiteral("lbPrgSlct"));
  list_->setSortingEnabled(true);
  // Extended selection lets Ctrl and Shift add rows; single selection keeps at most one row
  // selected.
  list_->setSelectionMode(selection.Multi() ? QAbstractItemView::ExtendedSelection
                                            : QAbstractItemView::SingleSelection);
  list_->addItems(selection.Offered());
  label_->setObjectName(QStringLiteral("lblPrgSlct"));
  accept_->setObjectName(QStringLiteral("Accept"));
  cancel_->setObjectName(QStringLiteral("btnCancel"));
  accept_->setDefault(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label_);
  layout->addWidget(list_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(accept_);
  buttons->addWidget(cancel_);
  layout->addLayout(buttons);
  resize(260, 300);
  // One callback serves both the Accept button and the double-click, so both choose an entry the
  // same way.
  const WdgTakeEntry take = [this](QListWidgetItem& item) { Take(item); };
  if (selection.Multi())
    connect(accept_, &QPushButton::clicked, this, &TfmEcrPrgSlct::AcceptClick);
  else {
    connect(accept_, &QPushButton::clicked, this, WdgTakeSelected(*list_, take));
    WdgTakeOnDoubleClick(*list_, take);
  }
  connect(cancel_, &QPushButton::clicked, this, &TfmEcrPrgSlct::Cancel);
}

void TfmEcrPrgSlct::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  WdgPlaceAwayFromPointer(*this);
}

void TfmEcrPrgSlct::Take(QListWidgetItem& item) {
  selection_.Chosen = QStringList{item.text()};
  accept();
}

void TfmEcrPrgSlct::AcceptClick() {
  // An empty list keeps the window open. With entries but none selected, Chosen ends empty and the
  // window still closes with OK.
  if (list_->count() == 0) return;
  QStringList chosen;
  for (int i = 0; i < list_->count(); ++i)
    if (list_->item(i)->isSelected()) chosen << list_->item(i)->text();
  selection_.Chosen = chosen;
  accept();
}

void TfmEcrPrgSlct::Cancel() {
  // Emptied here as well, because a choice may have been stored before the dialog was cancelled.
  selection_.Chosen.clear();
  reject();
}
