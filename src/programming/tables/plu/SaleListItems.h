#pragma once
// The items of a PLU sale list as "List Items" holds them: lines of text ended by CR LF,
// line 0 the number of items, then four lines an item: the PLU code as a whole number,
// the descriptor, the regular price and the sale price.
//
// Prices are written and read in one format whatever the user's locale: the currency
// sign "$", an optional minus, the whole units and two decimals ("$12.34", "$-0.50").
// A price is read from the text after its first character, cut (not rounded) to whole
// cents.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct SaleListItem {
  qint64 pluCode = 0;
  QString descriptor;
  qint64 regularCents = 0;
  qint64 saleCents = 0;
  friend bool operator==(const SaleListItem&, const SaleListItem&) = default;
};

namespace SaleListItems {
// The most items a list holds: one for each place of the register's PLU memory, which a
// PLU transfer carries in at most 255 blocks of 40.
int MostItems();
// The lines of the blob; an empty blob reads as the single line "0".
QStringList Lines(const QByteArray& blob);
// The number of items a window shows of the lines: the count of line 0, taken only within
// the register's places (MostItems) and the items the lines hold; 0 for a count that is no
// whole number.
int ShownCount(const QStringList& lines);
// The blob of the items. EConvertError ("Max Value is 99999.99") for a price the PLU
// record's price field cannot carry.
QByteArray Write(const QList<SaleListItem>& items);
// The items of the blob; EConvertError for a count, code or price that does not read, or
// fewer lines than the count says.
QList<SaleListItem> Read(const QByteArray& blob);

// "$12.34" for 1234.
QString PriceText(qint64 cents);
// "12.34" for 1234, "-0.50" for -50.
QString AmountText(qint64 cents);
// True for a price the PLU record's price field carries (at most 99999.99 either way).
bool FitsPriceField(qint64 cents);
// "Max Value is 99999.99".
QString PriceFieldLimitMessage();
// The cents of a price text: the text after its first character, a decimal number in the
// C locale, cut to whole cents. EConvertError when it is no such number.
qint64 ReadSalePrice(const QString& text);
} // namespace SaleListItems
