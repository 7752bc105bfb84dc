/*
 * A modal list of the action titles a tActnChoice holds. Taking an entry, by double-click or by OK
 * on the selection, passes its row to Choose. The dialog accepts when Choose returns true and
 * rejects otherwise.
 */
#include "comm/actions/forms/TfmActnSelect.h"

#include "comm/actions/tActnChoice.h"
#include "widgets/WdgListChoice.h"
#include "widgets/WdgPlaceAwayFromPointer.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfmActnSelect::TfmActnSelect(tActnChoice& choice, QWidget* parent) : QDialog(parent), choice_(choice) {
  setWindowTitle(tActnChoice::Caption());
  auto* layout = new QVBoxLayout(this);
  lbActn_ = new QListWidget(this);
  lbActn_->setObjectName(QStringLiteral("lbActn"));
  for (int i = 0; i < choice_.Count(); ++i) lbActn_->addItem(choice_.Title(i));
  // The width is the widest title plus 80 pixels. The height leaves one spare row: 4 actions of 18
  // pixels a row give 90.
  lbActn_->setMinimumWidth(lbActn_->sizeHintForColumn(0) + 80);
  lbActn_->setFixedHeight(lbActn_->sizeHintForRow(0) * (choice_.Count() + 1));
  layout->addWidget(lbActn_);
  auto* buttons = new QHBoxLayout;
  // OK takes the selected action, so that Enter never means Cancel.
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("btnOK"));
  ok->setDefault(true);
  // One handler serves both OK and double-click, so both choose the same way.
  const WdgTakeEntry take = [this](QListWidgetItem& item) { Take(item); };
  connect(ok, &QPushButton::clicked, this, WdgTakeSelected(*lbActn_, take));
  WdgTakeOnDoubleClick(*lbActn_, take);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("btnCancel"));
  // Not auto-default, so focus on Cancel does not take Enter away from OK.
  cancel->setAutoDefault(false);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  adjustSize();
}

void TfmActnSelect::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  WdgPlaceAwayFromPointer(*this);
}

void TfmActnSelect::Take(QListWidgetItem& item) {
  // The row is the choice's index, because titles were added in index order from 0.
  if (choice_.Choose(lbActn_->row(&item))) accept();
  else reject();
}
