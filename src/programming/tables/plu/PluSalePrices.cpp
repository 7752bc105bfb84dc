/*
 * Collects sale prices by PLU code from the sale lists active at a given moment. Each constructor
 * runs Read once. Read skips rows outside their date range and passes each active row to AddList,
 * and PriceOf answers from the map that results. After a first line that is skipped, a list's
 * items come in groups of four lines: the code on the first line of the group and the sale price
 * on the fourth.
 */
#include "programming/tables/plu/PluSalePrices.h"

#include "model/EConvertError.h"
#include "model/tEcrPrg.h"
#include "platform/engine/TTable.h"
#include "programming/tables/plu/ProgramTableCursor.h"
#include "programming/tables/plu/SaleListItems.h"

#include <memory>

PluSalePrices::PluSalePrices(const tEcrPrg& saleProgram, TDateTime now) {
  // When no cursor opens, the map stays empty and every code gets nullopt.
  if (const std::unique_ptr<TTable> table = ProgramTableCursor::Open(saleProgram)) Read(*table, now);
}

PluSalePrices::PluSalePrices(TTable& saleTable, TDateTime now) { Read(saleTable, now); }

void PluSalePrices::Read(TTable& saleTable, TDateTime now) {
  for (saleTable.First(); !saleTable.Eof(); saleTable.Next()) {
    const TField& begin = saleTable.FieldByName(QStringLiteral("List Begin Date"));
    const TField& end = saleTable.FieldByName(QStringLiteral("List End Date"));
    // Both dates are inclusive, and a row missing either date is skipped.
    if (begin.IsNull() || end.IsNull() || now < begin.AsDateTime() || end.AsDateTime() < now) continue;
    AddList(saleTable);
  }
}

// Within one list the last item naming a code counts; a code an earlier list named keeps
// that list's price.
void PluSalePrices::AddList(TTable& saleTable) {
  const QString list = saleTable.FieldByName(QStringLiteral("List Name")).AsString();
  const QStringList lines = SaleListItems::Lines(saleTable.FieldByName(QStringLiteral("List Items")).AsBytes());
  QHash<QString, Hit> own;
  for (qsizetype i = 1; i < lines.size(); i += 4) {
    const bool complete = i + 3 < lines.size();
    // insert replaces any earlier entry, so the last item naming a code within one list wins.
    own.insert(lines[i], Hit{list, complete ? lines[i + 3] : QString(), complete});
  }
  for (auto it = own.cbegin(); it != own.cend(); ++it)
    if (!hits_.contains(it.key())) hits_.insert(it.key(), it.value());
}

std::optional<qint64> PluSalePrices::PriceOf(qint64 code) const {
  if (hits_.isEmpty()) return std::nullopt;
  const auto it = hits_.constFind(QString::number(code));
  if (it == hits_.cend()) return std::nullopt;
  if (!it->complete)
    throw EConvertError(QStringLiteral("Sale list \"%1\": the item of PLU %2 has no sale price").arg(it->list).arg(code));
  return SaleListItems::ReadSalePrice(it->priceText);
}
