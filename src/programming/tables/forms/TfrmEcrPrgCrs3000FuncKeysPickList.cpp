/*
 * Fills a single-selection list with the catalogue's keys, each item carrying its TFunctionKey
 * under Qt::UserRole. On a double click or OK it hands the catalogue the window's table, data
 * source and program, then asks the chosen key to open its own maintenance.
 */
#include "programming/tables/forms/TfrmEcrPrgCrs3000FuncKeysPickList.h"

#include "platform/engine/TTable.h"
#include "programming/framework/TPrgDataSource.h"
#include "programming/tables/forms/TFunctionKey.h"
#include "programming/tables/forms/TdmEcrPrgCrs3000FnctKys.h"
#include "widgets/WdgListChoice.h"

#include <QHBoxLayout>
#include <QListWidget>

TfrmEcrPrgCrs3000FuncKeysPickList::TfrmEcrPrgCrs3000FuncKeysPickList(QWidget* owner)
    : TFrmEcrPrgMntCtrl(owner), lbxKeys(new QListWidget(Client())), catalogue_(new TdmEcrPrgCrs3000FnctKys(this)) {
  setWindowTitle(QStringLiteral("Function Keys"));
  lbxKeys->setObjectName(QStringLiteral("lbxKeys"));
  lbxKeys->setSelectionMode(QAbstractItemView::SingleSelection);
  auto* layout = new QHBoxLayout(Client());
  layout->addWidget(lbxKeys);
  // The titles stand in title order whatever their keys' numbers.
  for (TFunctionKey* key : catalogue_->KeysByTitle()) {
    auto* item = new QListWidgetItem(key->Title, lbxKeys);
    item->setData(Qt::UserRole, QVariant::fromValue(static_cast<QObject*>(key)));
  }
  // Tall enough for twenty rows, measured from the first row's height.
  lbxKeys->setMinimumHeight(lbxKeys->sizeHintForRow(0) * 20);
  connect(lbxKeys, &QListWidget::itemDoubleClicked, this, [this] { Guarded([this] { lbxKeysDblClick(); }); });
  catalogue_->Window = this;
}

void TfrmEcrPrgCrs3000FuncKeysPickList::lbxKeysDblClick() {
  // Handed over at each opening, so the key's editor works on the table and program the window
  // holds at that moment.
  catalogue_->tblToUse = tblToUse;
  catalogue_->dtsToUse = dtsToUse;
  catalogue_->OwnerPrg = EcrPrg;
  // The table is opened if it is closed, before any key works on it.
  if (!tblToUse->Active()) tblToUse->Open();
  QListWidgetItem* chosen = WdgSelectedEntry(*lbxKeys);
  if (!chosen) return;
  // The cast holds because each item was given a TFunctionKey in the constructor.
  static_cast<TFunctionKey*>(chosen->data(Qt::UserRole).value<QObject*>())->DoMaintain();
}

void TfrmEcrPrgCrs3000FuncKeysPickList::btnOKClick() { lbxKeysDblClick(); }
