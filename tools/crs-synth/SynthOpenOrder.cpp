/*
 * Generates, overrides, encodes, decodes and tabulates one open-order record in one of several
 * shapes. A Track3 record starts with the check and table as ASCII digits, seven and four wide,
 * left blank for none. Every other shape starts with the tracking text, eight characters for
 * Track12V4 and seven otherwise, then a two-byte BCD order number. Every shape then holds, from
 * RestAt, a 12-character cashier, a two-byte BCD HHMM time and a six-byte signed BCD balance.
 * Size, Encode and Decode rely on these same offsets, and -1 stands for a check or table that is
 * absent.
 */
#include "crs-synth/SynthOpenOrder.h"

#include "crs-synth/SynthBcd.h"
#include "crs-synth/SynthErrors.h"
#include "crs-synth/SynthRandom.h"
#include "crs-synth/SynthText.h"

namespace {
using Shape = SynthOpenOrder::Shape;
constexpr int kCheckWidth = 7;
constexpr int kTableWidth = 4;
constexpr int kCashierWidth = 12;
constexpr qint64 kMostCheck = 9999999; // seven digits
constexpr qint64 kMostTable = 9999;

int TrackingWidth(Shape shape) { return shape == Shape::Track12V4 ? 8 : 7; }
// Where the cashier, time and balance start.
int RestAt(Shape shape) { return shape == Shape::Track3 ? 11 : TrackingWidth(shape) + 2; }

// Draws a length from 0 to width inclusive, so the text may be empty, and then picks each
// character from the set.
QString RandomText(SynthRandom& random, int width) {
  static const QString chars = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789<>#-");
  QString text;
  const int length = int(random.Below(quint64(width) + 1));
  for (int i = 0; i < length; ++i) text.append(chars[qsizetype(random.Below(quint64(chars.size())))]);
  return text;
}

// Turns minutes since midnight into an HHMM number, for example 605 becomes 10 * 100 + 5 = 1005,
// and Minutes turns 1005 back into 10 * 60 + 5 = 605.
qint64 Hhmm(int minutes) { return minutes / 60 * 100 + minutes % 60; }
int Minutes(qint64 hhmm) { return int(hhmm / 100 * 60 + hhmm % 100); }

// A negative value, meaning none, becomes all spaces, and any other value is padded with leading
// zeros, so 42 at width 4 becomes "0042".
QByteArray Digits(qint64 value, int width) {
  if (value < 0) return QByteArray(width, ' ');
  return QString::number(value).rightJustified(width, QLatin1Char('0')).toLatin1();
}

// Blank text gives -1, meaning none; any other value must parse as an integer from 0 to most, or
// the call throws.
qint64 Number(const QString& column, const QString& value, qint64 most) {
  if (value.trimmed().isEmpty()) return -1;
  const qint64 n = SynthValue::Parse(SynthValue::Kind::Integer, value, column).number;
  if (n < 0 || n > most) throw SynthValueError(QStringLiteral("%1 holds 0 to %2, not %3").arg(column).arg(most).arg(n));
  return n;
}
} // namespace

// For example, Track3 gives 11 + 12 + 2 + 6 = 31 bytes, Track12V4 gives 10 + 20 = 30, and any
// other shape gives 9 + 20 = 29.
int SynthOpenOrder::Size(Shape shape) { return RestAt(shape) + kCashierWidth + 2 + 6; }

SynthOpenOrder SynthOpenOrder::Generate(SynthRandom& random, Shape shape) {
  SynthOpenOrder o;
  // Case 0 leaves no tracking number and case 1 uses a fixed text shared by several orders, so
  // draws 2 and 3, half of all draws, give random text.
  switch (random.Below(4)) {
  case 0: break; // none
  case 1: o.tracking = QStringLiteral("T<1>"); break; // one that several orders share
  default: o.tracking = RandomText(random, TrackingWidth(shape));
  }
  // A check is drawn as none one time in five; in an answer of the largest values it is always the
  // most its field holds.
  if (random.Largest())
    o.check = kMostCheck;
  else
    o.check = random.Below(5) ? qint64(random.Below(kMostCheck + 1)) : -1;
  o.table = random.Largest() ? kMostTable : qint64(random.Below(kMostTable + 1));
  // In an answer of the largest values, FieldValue gives 65535 for this two-byte field.
  o.order = int(random.FieldValue(2, false, 4));
  o.cashier = RandomText(random, kCashierWidth);
  o.time = int(random.Below(24 * 60));
  o.balance = random.FieldValue(6, true, 11);
  return o;
}

// Which columns are accepted depends on the shape: Check and Table only in Track3, Tracking Number
// and Order only in the other shapes, and Cashier, Time and Balance in every shape. Any other
// column throws.
void SynthOpenOrder::Set(const QString& column, const QString& value, Shape shape) {
  using K = SynthValue::Kind;
  const bool track3 = shape == Shape::Track3;
  if (column == QLatin1String("Tracking Number") && !track3) {
    // The encoded bytes are dropped, because the call only tries the value at its width before the
    // value is stored.
    SynthText::Encode(value, TrackingWidth(shape));
    tracking = value;
  } else if (column == QLatin1String("Check") && track3) {
    check = Number(column, value, kMostCheck);
  } else if (column == QLatin1String("Table") && track3) {
    table = Number(column, value, kMostTable);
  } else if (column == QLatin1String("Order") && !track3) {
    const qint64 n = SynthValue::Parse(K::Integer, value, column).number;
    SynthBcd::Unsigned(n, 2);
    order = int(n);
  } else if (column == QLatin1String("Cashier")) {
    SynthText::Encode(value, kCashierWidth);
    cashier = value;
  } else if (column == QLatin1String("Time")) {
    time = int(SynthValue::Parse(K::Time, value, column).number);
  } else if (column == QLatin1String("Balance")) {
    const qint64 cents = SynthValue::Parse(K::Money, value, column).number;
    SynthBcd::Signed(cents, 6);
    balance = cents;
  } else {
    throw SynthValueError(QStringLiteral("No column \"%1\" in an open order of this track").arg(column));
  }
}

// The leading part follows the shape, and the cashier, time and balance that follow are the same
// for every shape.
QByteArray SynthOpenOrder::Encode(Shape shape) const {
  QByteArray bytes = shape == Shape::Track3
                         ? Digits(check, kCheckWidth) + Digits(table, kTableWidth)
                         : SynthText::Encode(tracking, TrackingWidth(shape)) + SynthBcd::Unsigned(order, 2);
  bytes += SynthText::Encode(cashier, kCashierWidth);
  bytes += SynthBcd::Unsigned(Hhmm(time), 2);
  bytes += SynthBcd::Signed(balance, 6);
  return bytes;
}

// Reads one record starting at offset at. A blank check or table reads back as -1, which mirrors
// how Digits writes none.
SynthOpenOrder SynthOpenOrder::Decode(const QByteArray& bytes, qsizetype at, Shape shape) {
  SynthOpenOrder o;
  if (shape == Shape::Track3) {
    const QString check = QString::fromLatin1(bytes.mid(at, kCheckWidth)).trimmed();
    const QString table = QString::fromLatin1(bytes.mid(at + kCheckWidth, kTableWidth)).trimmed();
    o.check = check.isEmpty() ? -1 : check.toLongLong();
    o.table = table.isEmpty() ? -1 : table.toLongLong();
  } else {
    o.tracking = SynthText::Decode(bytes, at, TrackingWidth(shape));
    o.order = int(SynthBcd::ReadUnsigned(bytes, at + TrackingWidth(shape), 2));
  }
  // Finds the start of the shared part, for example at + 11 in Track3.
  const qsizetype rest = at + RestAt(shape);
  o.cashier = SynthText::Decode(bytes, rest, kCashierWidth);
  o.time = Minutes(SynthBcd::ReadUnsigned(bytes, rest + kCashierWidth, 2));
  o.balance = SynthBcd::ReadSigned(bytes, rest + kCashierWidth + 2, 6);
  return o;
}

// The row columns, and their order, follow the shape: Track3 rows have no tracking number, track
// or order, and a check or table of -1 becomes null.
SynthRow SynthOpenOrder::Row(Shape shape, int track, int number) const {
  SynthRow row;
  const auto orNull = [](qint64 n) { return n < 0 ? SynthValue::Null() : SynthValue::Integer(n); };
  if (shape == Shape::Track3) {
    row.Add(QStringLiteral("Memory Number"), SynthValue::Integer(number));
    row.Add(QStringLiteral("Check"), orNull(check));
    row.Add(QStringLiteral("Table"), orNull(table));
  } else {
    row.Add(QStringLiteral("Tracking Number"), SynthValue::Text(tracking));
    row.Add(QStringLiteral("Track"), SynthValue::Integer(track));
    row.Add(QStringLiteral("Memory Number"), SynthValue::Integer(number));
    row.Add(QStringLiteral("Order"), SynthValue::Integer(order));
  }
  row.Add(QStringLiteral("Cashier"), SynthValue::Text(cashier));
  row.Add(QStringLiteral("Time"), SynthValue::Minutes(time));
  row.Add(QStringLiteral("Balance"), SynthValue::Cents(balance));
  return row;
}
