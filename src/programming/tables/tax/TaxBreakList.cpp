#include "programming/tables/tax/TaxBreakList.h"

#include "model/EcrLayout.h"
#include "model/tEcrFnct.h"
#include "programming/tables/tax/tEcrPrgCrs3000TaxTable.h"

namespace {
constexpr qint64 kWidest = 999; // two bytes of signed BCD: three digits and the sign

int EntryAt(int position, int entry) { return position + TaxBreaks::kOffset + 2 * entry; }

void Marker(TEcrBlock& buffer, int at) {
  buffer[size_t(at)] = 0xFF;
  buffer[size_t(at) + 1] = 0xFF;
}

void CheckBreak(qint64 value, int number) {
  const PrgRangeRule rule = TaxBreaks::BreakRule(number);
  if (!rule.InRange(value))
    throw EFieldEncode(QStringLiteral("field \"%1\": %2").arg(rule.field, rule.MessageFor(value)));
}
} // namespace

PrgRangeRule TaxBreaks::BreakRule(int number) {
  PrgRangeRule rule{tEcrPrgCrs3000TaxTable::BreakField(number), kWidest, -kWidest};
  rule.ffff = number == 1;
  // A break the register left with a digit nibble above 9 goes back as it came.
  rule.oddWidth = 2;
  rule.oddSigned = true;
  return rule;
}

PrgRangeRule TaxBreaks::FlagRule() { return {QStringLiteral("Flag"), kCount}; }

void TaxBreaks::Encode(tEcrFnct& codecs, TEcrBlock& buffer, int position) const {
  const auto at = [&](int i) { return i < breaks.size() ? breaks[i] : 0; };
  if (const PrgRangeRule rule = FlagRule(); !rule.InRange(flag))
    throw EFieldEncode(QStringLiteral("field \"Flag\": %1").arg(rule.MessageFor(flag)));
  if (flag == 0 || at(0) == kMarker) {
    Marker(buffer, EntryAt(position, 0));
    Marker(buffer, EntryAt(position, 1));
    return;
  }
  int entry = 0;
  for (int i = 0; i < flag; ++i, ++entry) {
    CheckBreak(at(i), i + 1);
    codecs.EncodeBcd(buffer, EntryAt(position, entry), 2, true, at(i));
  }
  Marker(buffer, EntryAt(position, entry++)); // the separator
  for (int i = flag; i < kCount && at(i) != 0; ++i, ++entry) {
    CheckBreak(at(i), i + 1);
    codecs.EncodeBcd(buffer, EntryAt(position, entry), 2, true, at(i));
  }
  if (entry < kEntries) Marker(buffer, EntryAt(position, entry)); // the terminator
}

TaxBreaks TaxBreaks::Decode(tEcrFnct& codecs, const TEcrBlock& buffer, int position) {
  TaxBreaks list;
  list.breaks = QList<qint64>(kCount, 0);
  const auto entry = [&](int i) { return codecs.DecodeBcd(buffer, EntryAt(position, i), 2, true); };
  if (entry(0) == kMarker) return list; // no break table
  bool separated = false;
  int next = 0;
  // The markers are read past the 72nd break too: 72 non-repeat breaks end with the
  // separator in entry 73 and the terminator in entry 74.
  for (int i = 0; i < kEntries; ++i) {
    const qint64 value = entry(i);
    if (value == kMarker) {
      if (separated) break; // the terminator
      separated = true;
      list.flag = next;
      continue;
    }
    if (next == kCount) break; // a value past the 72nd break has no field
    list.breaks[next++] = value;
  }
  return list;
}
