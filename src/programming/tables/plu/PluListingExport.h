#pragma once
// The PLU listing for other programs: one line a PLU, in the table's current order, in one
// of three formats the preferences choose ("ListingIndex"), with a line of column names
// first when "Headers" is on. Windows-1252, lines ended by CR LF. The descriptor stands
// between double quotes, a double quote inside it doubled so the line stays one field
// each; the price is the PLU's price, negated for a negative PLU, in its shortest decimal
// form (2.5, 3, -1.25).
//
//   0 "Item Listing 1": running number, PLU code, "descriptor", price
//   1 "Item Listing 2": PLU code, "descriptor", price
//   2 "Item Listing 3": PLU code, "descriptor", price, sub group
//
// Any other format (only an edited settings file holds one) writes no header and its
// lines as format 0.
#include <QByteArray>
#include <QString>

class TTable;

namespace PluListingExport {
QByteArray Listing(TTable& table, int listingIndex, bool headers);
// Writes the listing into the file (created or overwritten); EInOutError when the file
// cannot be written. The table ends on its first row.
void Write(TTable& table, const QString& fileName, int listingIndex, bool headers);
// The shortest decimal text of a price in cents (250 -> "2.5", -125 -> "-1.25").
QString PriceText(qint64 cents);
} // namespace PluListingExport
