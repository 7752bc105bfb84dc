/*
 * Offers the report names of a tEcrSelection in a sorted single-choice list and stores the chosen
 * name in its Chosen list. The constructor empties Chosen. A double-click or OK passes the entry
 * to Take, which stores that one name and closes with accept. Cancel empties Chosen and rejects.
 */
#include "model/forms/TfmEcrRptSlct.h"

#include "model/tEcrSelection.h"
#include "widgets/WdgListChoice.h"
#include "widgets/WdgPlaceAwayFromPointer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfmEcrRptSlct::TfmEcrRptSlct(tEcrSelection& selection, QWidget* parent)
    : QDialog(parent), selection_(selection), list_(new QListWidget(this)) {
  setObjectName(QStringLiteral("fmEcrRptSlct"));
  setWindowTitle(QStringLiteral("Report Selection"));
  // Cleared so that a window closed without Take leaves no choice behind.
  selection_.Chosen.clear();
  auto* label = new QLabel(QStringLiteral("Select a report  or cancel"), this);
  label->setObjectName(QStringLiteral("lblRptSlct"));
  list_->setObjectName(QStringLiteral("lbRptSlct"));
  list_->setSortingEnabled(true);
  list_->addItems(selection.Offered());
  // OK takes the selected report, so that Enter never means Cancel.
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("btnOK"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("btnCancel"));
  // Qt makes a focused auto-default button the default. Without this, Cancel would take Enter once
  // it had focus.
  cancel->setAutoDefault(false);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(list_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  resize(260, 300);
  // Shared by the double-click and OK, so both store an entry through Take.
  const WdgTakeEntry take = [this](QListWidgetItem& item) { Take(item); };
  WdgTakeOnDoubleClick(*list_, take);
  connect(ok, &QPushButton::clicked, this, WdgTakeSelected(*list_, take));
  connect(cancel, &QPushButton::clicked, this, &TfmEcrRptSlct::Cancel);
}

void TfmEcrRptSlct::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Runs after the base handler at each showing, not only the first.
  WdgPlaceAwayFromPointer(*this);
}

void TfmEcrRptSlct::Take(QListWidgetItem& item) {
  selection_.Chosen = QStringList{item.text()};
  accept();
}

void TfmEcrRptSlct::Cancel() {
  selection_.Chosen.clear();
  reject();
}
