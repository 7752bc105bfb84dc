#pragma once
// A grid's model with its date-times shown as every window shows them (the reports' short
// date and long time), so that every list of polls shows a poll's date the same way.
#include <QIdentityProxyModel>

class PollDatesProxy : public QIdentityProxyModel {
public:
  using QIdentityProxyModel::QIdentityProxyModel;

  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};
