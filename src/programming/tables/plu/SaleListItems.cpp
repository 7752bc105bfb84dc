/*
 * Converts sale list items to and from their CR LF text blob, and formats and parses the dollar
 * prices in it. Write refuses any price the PLU price field cannot carry before it builds the
 * blob. Read splits the blob with Lines and raises EConvertError on a bad count or field, where
 * ShownCount gives 0 instead.
 */
#include "programming/tables/plu/SaleListItems.h"

#include "model/EConvertError.h"
#include "programming/tables/plu/tEcrPrgCrs3000PLU.h"

#include <QRegularExpression>

#include <algorithm>

namespace {
const QString kLineEnd = QStringLiteral("\r\n");

qint64 ReadWhole(const QString& text) {
  bool ok = false;
  const qint64 value = text.trimmed().toLongLong(&ok);
  if (!ok) throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
  return value;
}
} // namespace

namespace SaleListItems {
int MostItems() { return tEcrPrgCrs3000PLU::kRecordsInBlock * tEcrPrgCrs3000PLU::kMostBlocks; }

int ShownCount(const QStringList& lines) {
  bool whole = false;
  const qint64 count = lines.value(0).trimmed().toLongLong(&whole);
  if (!whole || count < 1) return 0;
  const qint64 held = (lines.size() - 1) / 4;
  return int(std::min({count, held, qint64(MostItems())}));
}

QStringList Lines(const QByteArray& blob) {
  if (blob.isEmpty()) return {QStringLiteral("0")};
  QString text = QString::fromLatin1(blob);
  // Write ends the last line with CR LF too; without the chop, the split would add an empty last
  // line.
  if (text.endsWith(kLineEnd)) text.chop(kLineEnd.size());
  return text.split(kLineEnd);
}

QByteArray Write(const QList<SaleListItem>& items) {
  // Every price is checked before any line is built, so a refused list yields no blob at all.
  for (const SaleListItem& item : items)
    if (!FitsPriceField(item.regularCents) || !FitsPriceField(item.saleCents))
      throw EConvertError(PriceFieldLimitMessage());
  QStringList lines{QString::number(items.size())};
  for (const SaleListItem& item : items)
    lines << QString::number(item.pluCode) << item.descriptor << PriceText(item.regularCents)
          << PriceText(item.saleCents);
  return (lines.join(kLineEnd) + kLineEnd).toLatin1();
}

QList<SaleListItem> Read(const QByteArray& blob) {
  const QStringList lines = Lines(blob);
  const qint64 count = ReadWhole(lines.value(0));
  // A count of 2 needs at least 9 lines; lines past those the count names are ignored.
  if (count < 0 || lines.size() < 1 + 4 * count)
    throw EConvertError(QStringLiteral("The list names %1 items but holds %2 lines").arg(count).arg(lines.size()));
  QList<SaleListItem> items;
  for (qint64 k = 0; k < count; ++k) {
    const qsizetype at = 1 + 4 * k;
    items.append({ReadWhole(lines[at]), lines[at + 1], ReadSalePrice(lines[at + 2]), ReadSalePrice(lines[at + 3])});
  }
  return items;
}

QString PriceText(qint64 cents) { return QLatin1Char('$') + AmountText(cents); }

QString AmountText(qint64 cents) {
  // Sign and magnitude are written apart, so -50 gives "-0.50": 50 / 100 = 0 and 50 % 100 = 50.
  const qint64 magnitude = cents < 0 ? -cents : cents;
  return QStringLiteral("%1%2.%3")
      .arg(cents < 0 ? QStringLiteral("-") : QString())
      .arg(magnitude / 100)
      .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

bool FitsPriceField(qint64 cents) {
  return cents >= -tEcrPrgCrs3000PLU::kLargestPriceCents && cents <= tEcrPrgCrs3000PLU::kLargestPriceCents;
}

QString PriceFieldLimitMessage() {
  return QStringLiteral("Max Value is ") + AmountText(tEcrPrgCrs3000PLU::kLargestPriceCents);
}

qint64 ReadSalePrice(const QString& text) {
  static const QRegularExpression amount(QStringLiteral("^\\s*(-?)(\\d*)(?:\\.(\\d*))?\\s*$"));
  const QRegularExpressionMatch m = amount.match(text.mid(1));
  // Refused: empty text, no match, neither whole nor decimal digits ("$-."), or more than 16 whole
  // digits, which keeps the times 100 below the qint64 limit.
  if (text.isEmpty() || !m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()) ||
      m.captured(2).size() > 16)
    throw EConvertError(QStringLiteral("'%1' is not a valid amount").arg(text));
  // The decimals are padded with zeros, then cut to two: "5" gives 50 cents and "567" gives 56, so
  // "$12.345" reads as 1234.
  const QString decimals = (m.captured(3) + QStringLiteral("00")).left(2);
  const qint64 cents = m.captured(2).toLongLong() * 100 + decimals.toLongLong();
  return m.captured(1).isEmpty() ? cents : -cents;
}
} // namespace SaleListItems
