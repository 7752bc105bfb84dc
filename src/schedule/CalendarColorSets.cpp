/*
 * Keeps the colour-set lines as text and parses line i again each time Combination or Color is
 * asked, so lines_ is the only state and every edit shows at once. ColorOf, SetColorOf and
 * ChangeColor check Reserved and InUse before writing a line built by LineOf, so none of them
 * gives a colour a readable line already has. The random source is a public member that the
 * constructor fills with a draw from the global generator.
 */
#include "schedule/CalendarColorSets.h"

#include <QRandomGenerator>

const QList<qint64>& CalendarColorSets::PresetColors() {
  static const QList<qint64> colors{8421631, 8454143, 8454016, 16744448, 12615935, 255,     12615808, 16711935,
                                    4210816, 4227327, 8421376, 8404992,  4194432,  8388863, 128,      8388736,
                                    16384,   8388608, 4210688, 8421504,  15317656, 11121112, 9096951, 10661227};
  return colors;
}

bool CalendarColorSets::Reserved(qint64 color) { return color == 14084567 || color == 16776960 || color == 16777215; }

// random draws in [0, 16000000); being public, it can be swapped after construction.
CalendarColorSets::CalendarColorSets(QStringList lines, QStringList scheduleIds)
    : random([] { return qint64(QRandomGenerator::global()->bounded(16000000)); }), lines_(std::move(lines)),
      ids_(std::move(scheduleIds)) {}

// value() gives an empty line for an index out of range, and an empty line maps to an empty
// combination.
CalendarRules::TIndexSet CalendarColorSets::Combination(int i) const {
  return CalendarRules::GetAutoSetIndexes(lines_.value(i), ids_);
}

// Example: "a\tb=255" gives equals 3 and 255. A line without "=" has equals -1, so mid(0) parses
// the whole line, and the equals test is what still rejects it when that text is a number.
std::optional<qint64> CalendarColorSets::Color(int i) const {
  const QString line = lines_.value(i);
  const int equals = int(line.indexOf(QLatin1Char('=')));
  bool number = false;
  const qint64 color = line.mid(equals + 1).trimmed().toLongLong(&number);
  if (equals < 0 || !number) return std::nullopt;
  return color;
}

// Compares against every readable colour, the set being changed included, so ChangeColor answers
// InUse for the colour set i already has.
bool CalendarColorSets::InUse(qint64 color) const {
  for (int i = 0; i < Count(); ++i)
    if (Color(i) == color) return true;
  return false;
}

// IdsText writes the ids in index order, so a rewritten line may list them in another order than
// before and loses ids missing from ids_.
QString CalendarColorSets::LineOf(const CalendarRules::TIndexSet& combination, qint64 color) const {
  return CalendarRules::IdsText(combination, ids_) + QLatin1Char('=') + QString::number(color);
}

// The first line with an equal combination and a readable colour wins; a matching line whose
// colour cannot be read is passed over and the search goes on.
qint64 CalendarColorSets::ColorOf(const CalendarRules::TIndexSet& combination) {
  for (int i = 0; i < Count(); ++i)
    if (Combination(i) == combination) {
      if (const std::optional<qint64> color = Color(i)) return *color;
    }
  // With no preset free, color stays empty and the loop draws until it gets a usable value; a free
  // preset also passes through the same Reserved and InUse test.
  std::optional<qint64> color;
  for (const qint64 preset : PresetColors())
    if (!InUse(preset)) {
      color = preset;
      break;
    }
  // A random colour may be the selection colour or another set's: draw again.
  while (!color || Reserved(*color) || InUse(*color)) color = random();
  // Appending makes the next call for this combination find the line instead of picking again.
  lines_ << LineOf(combination, *color);
  return *color;
}

// A line with an unreadable colour goes whatever keep would say; keep is not even called for it.
void CalendarColorSets::Purge(const std::function<bool(const CalendarRules::TIndexSet&)>& keep) {
  QStringList kept;
  for (int i = 0; i < Count(); ++i)
    if (Color(i) && keep(Combination(i))) kept << lines_[i];
  lines_ = kept;
}

// i is not range-checked. The combination is read back from the line, so unknown ids drop out when
// it is rewritten.
CalendarColorSets::TChange CalendarColorSets::ChangeColor(int i, qint64 color) {
  if (Reserved(color)) return TChange::Reserved;
  if (InUse(color)) return TChange::InUse;
  lines_[i] = LineOf(Combination(i), color);
  return TChange::Changed;
}

// Unlike ColorOf, the first matching line is rewritten even when its colour cannot be read.
CalendarColorSets::TChange CalendarColorSets::SetColorOf(const CalendarRules::TIndexSet& combination, qint64 color) {
  if (Reserved(color)) return TChange::Reserved;
  if (InUse(color)) return TChange::InUse;
  for (int i = 0; i < Count(); ++i)
    if (Combination(i) == combination) {
      lines_[i] = LineOf(combination, color);
      return TChange::Changed;
    }
  lines_ << LineOf(combination, color);
  return TChange::Changed;
}

void CalendarColorSets::Delete(int i) { lines_.removeAt(i); }
