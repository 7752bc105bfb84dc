/*
 * Writes the PLU listing as comma-separated text. HeaderNames and RowFields pick the columns for
 * the chosen format. Listing walks the table from its first row, builds one line per row, and
 * encodes the lines as Windows-1252 ended by CR LF. Write checks the file name against the locked
 * names before it builds or writes anything.
 */
#include "programming/tables/plu/PluListingExport.h"

#include "model/EInOutError.h"
#include "platform/engine/TTable.h"
#include "platform/sys/Cp1252.h"
#include "platform/sys/LockedFiles.h"

#include <QFile>
#include <QStringList>
#include <cstdlib>

namespace {
QString Quoted(const QString& text) {
  QString inner = text;
  // Doubling each embedded quote keeps the descriptor a single field: ab"c becomes "ab""c".
  inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + inner + QLatin1Char('"');
}

QStringList HeaderNames(int listingIndex) {
  switch (listingIndex) {
  case 0: return {QStringLiteral("AutoNum"), QStringLiteral("PLU Num"), QStringLiteral("PLU Name"), QStringLiteral("Price 1")};
  case 1: return {QStringLiteral("PLU Num"), QStringLiteral("PLU Name"), QStringLiteral("Price 1")};
  case 2:
    return {QStringLiteral("PLU Num"), QStringLiteral("PLU Name"), QStringLiteral("Price 1"), QStringLiteral("Sub Group Num")};
  // An unknown format gets no header line, and RowFields then lays out its rows like format 0.
  default: return {};
  }
}

QStringList RowFields(TTable& table, int listingIndex, int place) {
  const auto field = [&table](const char* name) -> TField& { return table.FieldByName(QLatin1String(name)); };
  qint64 price = field("PriceHalo").AsMoney();
  // The price is negated when the Negative flag is set, so the listing carries the sign.
  if (field("Negative").AsBoolean()) price = -price;
  QStringList fields{QString::number(field("PluCode").AsInteger()), Quoted(field("Descriptor").AsString()),
                     PluListingExport::PriceText(price)};
  // Format 2 appends the sub group and format 1 adds nothing; every other index, 0 included, puts
  // the running number in front.
  if (listingIndex == 2) fields << QString::number(field("SubGrp").AsInteger());
  else if (listingIndex != 1) fields.prepend(QString::number(place));
  return fields;
}
} // namespace

namespace PluListingExport {
QString PriceText(qint64 cents) {
  // Works on the magnitude so that division and remainder give non-negative parts, then adds the
  // sign back at the end. For example, -125 gives 1 and 25, then "1.25", then "-1.25".
  const qint64 whole = std::llabs(cents);
  QString text = QString::number(whole / 100);
  if (const qint64 rest = whole % 100; rest != 0) {
    text += QLatin1Char('.') + QStringLiteral("%1").arg(rest, 2, 10, QLatin1Char('0'));
    // Because rest is between 1 and 99, at most one trailing zero can appear. For example, 250
    // gives "2.50", which is chopped to "2.5"; 300 has a rest of 0 and stays "3".
    if (text.endsWith(QLatin1Char('0'))) text.chop(1);
  }
  return cents < 0 ? QLatin1Char('-') + text : text;
}

QByteArray Listing(TTable& table, int listingIndex, bool headers) {
  QStringList lines;
  if (headers && !HeaderNames(listingIndex).isEmpty()) {
    QStringList names;
    for (const QString& name : HeaderNames(listingIndex)) names << Quoted(name);
    lines << names.join(QLatin1Char(','));
  }
  // Counts rows from 1 in the order the cursor visits them.
  int place = 0;
  for (table.First(); !table.Eof(); table.Next()) lines << RowFields(table, listingIndex, ++place).join(QLatin1Char(','));
  // Returns the cursor to the first row, as Write promises its callers.
  table.First();
  QByteArray bytes;
  for (const QString& line : lines) bytes += Cp1252::Encode(line) + "\r\n";
  return bytes;
}

void Write(TTable& table, const QString& fileName, int listingIndex, bool headers) {
  // A locked name is refused before Listing runs, so in that case the table's cursor is left where
  // it was.
  if (LockedFiles::Names(fileName))
    throw EInOutError(QStringLiteral("Cannot write %1: %2").arg(fileName, LockedFiles::Refusal(fileName)));
  const QByteArray bytes = Listing(table, listingIndex, headers);
  QFile file(fileName);
  // A short write is treated the same as a failed open and raises EInOutError.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
    throw EInOutError(QStringLiteral("Cannot write %1: %2").arg(fileName, file.errorString()));
}
} // namespace PluListingExport
