/*
 * Passes the source model through unchanged, except that display values go through
 * RptDateTimeText::ShownValue.
 */
#include "reports/forms/PollDatesProxy.h"

#include "reports/engine/RptDateTimeText.h"

QVariant PollDatesProxy::data(const QModelIndex& index, int role) const {
  const QVariant value = QIdentityProxyModel::data(index, role);
  return role == Qt::DisplayRole ? RptDateTimeText::ShownValue(value) : value;
}
