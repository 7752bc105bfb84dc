/*
 * Converts between the tax table editor's two text lists and a packed TaxBreaks, and checks single
 * typed cells. Pack measures each list up to its end row, refuses the cases the register cannot
 * hold, copies the values in order and pads with zeros to kCount. Unpack reverses this, using
 * "Flag" to split the breaks between the two lists. CheckCell applies the editor's limit of 99
 * first and the register's break rule after it.
 */
#include "programming/tables/tax/TaxBreakEntry.h"

namespace {
constexpr int kHighestBreak = 99;

bool EndsList(const QString& row) {
  // Spaces are trimmed, so " 0 " ends a list while "00" does not.
  const QString text = row.trimmed();
  return text.isEmpty() || text == u"0";
}
} // namespace

namespace TaxBreakEntry {
int ListLength(const QStringList& rows) {
  int n = 0;
  while (n < rows.size() && !EndsList(rows[n])) ++n;
  return n;
}

// For example, non-repeat {"5","10","0"} and repeat {"3",""} give lengths 2 and 1, "Flag" 2 and
// breaks 5, 10, 3 followed by 69 zeros.
Packed Pack(const QStringList& nonRepeat, const QStringList& repeat) {
  Packed packed;
  const int first = ListLength(nonRepeat), second = ListLength(repeat);
  if (first + second > TaxBreaks::kCount) {
    packed.refusal = QStringLiteral("The total number of repeat and non repeat breaks must not exceed 72.");
    return packed;
  }
  if (first == 0 && second > 0) {
    packed.refusal = QStringLiteral("Repeat breaks need at least one non repeat break.");
    return packed;
  }
  packed.breaks.flag = first;
  // toLongLong returns 0 for text that is not a number.
  for (int i = 0; i < first; ++i) packed.breaks.breaks << nonRepeat[i].trimmed().toLongLong();
  for (int i = 0; i < second; ++i) packed.breaks.breaks << repeat[i].trimmed().toLongLong();
  packed.breaks.breaks.resize(TaxBreaks::kCount, 0);
  return packed;
}

void Unpack(const TaxBreaks& breaks, QStringList& nonRepeat, QStringList& repeat) {
  // fill keeps each list's size, so the caller's row counts decide how many breaks are shown;
  // breaks beyond them are dropped.
  nonRepeat.fill(QStringLiteral("0"));
  repeat.fill(QStringLiteral("0"));
  // A first break equal to the marker means there is no break table, and both lists stay all "0".
  if (breaks.breaks.value(0) == TaxBreaks::kMarker) return;
  for (int b = 0; b < breaks.breaks.size(); ++b) {
    const qint64 value = breaks.breaks[b];
    const QString text = QString::number(value == TaxBreaks::kMarker ? 0 : value);
    if (b < breaks.flag) {
      if (b < nonRepeat.size()) nonRepeat[b] = text;
    } else if (b - breaks.flag < repeat.size()) {
      repeat[b - breaks.flag] = text;
    }
  }
}

std::optional<Correction> CheckCell(const QString& text, const QString& breakName) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  const auto named = [&](const QString& message) { return breakName + QStringLiteral(": ") + message; };
  bool ok = false;
  const qint64 value = trimmed.toLongLong(&ok);
  if (!ok) return Correction{QStringLiteral("1"), named(QStringLiteral("Not a valid integer value"))};
  // This runs before the register rule, so 150 becomes "99" even though that rule would accept
  // values up to 999.
  if (value > kHighestBreak) return Correction{QString::number(kHighestBreak), named(QStringLiteral("Max Value is 99"))};
  // Every break but the first holds the same: the first holds the marker too, which no
  // typed value reaches.
  const PrgRangeRule held = TaxBreaks::BreakRule(2);
  // The rule's least value is -999, so for example -1000 is corrected to "-999".
  if (value < held.min) return Correction{QString::number(held.min), named(held.MessageFor(value))};
  return std::nullopt;
}

QString BreakName(bool repeat, int row) {
  return (repeat ? QStringLiteral("Repeat Break %1") : QStringLiteral("Non Repeat Break %1")).arg(row);
}
} // namespace TaxBreakEntry
