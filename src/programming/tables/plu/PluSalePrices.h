#pragma once
// The sale prices a PLU send carries: read once at the start of the send from the sale
// lists active at that moment ("List Begin Date" <= now <= "List End Date"). For each PLU
// code the first active list in table order that names it decides; when that list names
// it more than once, its last item does. An empty list names nothing.
//
// The sale table is read through a cursor of its own (ProgramTableCursor).
#include "platform/sys/TDateTime.h"

#include <QHash>
#include <QString>
#include <optional>

class tEcrPrg;
class TTable;

class PluSalePrices {
public:
  PluSalePrices(const tEcrPrg& saleProgram, TDateTime now);
  explicit PluSalePrices(TTable& saleTable, TDateTime now);

  // The sale price in cents for the PLU code, or nullopt when no active list names it.
  // An item without its sale price line, or whose price does not read as an amount,
  // raises EConvertError (the send stops).
  std::optional<qint64> PriceOf(qint64 code) const;

private:
  void Read(TTable& saleTable, TDateTime now);
  void AddList(TTable& saleTable);

  struct Hit {
    QString list;       // for the message of a bad item
    QString priceText;  // the sale price line
    bool complete = false;
  };
  QHash<QString, Hit> hits_; // by the code as the item line writes it
};
