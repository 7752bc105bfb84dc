#pragma once
// The colour sets of the calendar (colors.txt): each line binds a combination of schedules
// (their ids, TAB-separated, in the order of the schedule list) to a colour value (red in
// the low byte), "ids=colour". The first line of a combination counts. A combination seen
// for the first time takes the first preset colour no set uses; when all 24 are in use, a
// random colour below 16,000,000 that is neither reserved nor in use.
#include "schedule/CalendarRules.h"

#include <QStringList>
#include <functional>
#include <optional>

class CalendarColorSets {
public:
  static const QList<qint64>& PresetColors();
  // The selection colour, aqua and white (an empty day).
  static bool Reserved(qint64 color);

  enum class TChange { Changed, Reserved, InUse };

  CalendarColorSets(QStringList lines, QStringList scheduleIds);

  const QStringList& Lines() const { return lines_; }
  int Count() const { return int(lines_.size()); }
  // The combination of set i (unknown ids left out) and its colour; nullopt for a line
  // whose text after "=" is no number (such a line paints nothing and the purge drops it).
  CalendarRules::TIndexSet Combination(int i) const;
  std::optional<qint64> Color(int i) const;
  // The colour of the combination, appending a set for it when it has none.
  qint64 ColorOf(const CalendarRules::TIndexSet& combination);
  // Keeps the sets whose combination the test keeps.
  void Purge(const std::function<bool(const CalendarRules::TIndexSet&)>& keep);
  // Gives set i the colour, unless it is reserved or a set has it.
  TChange ChangeColor(int i, qint64 color);
  // Gives the combination the colour, unless it is reserved or a set has it: the first set
  // of the combination is rewritten, or a set is appended when it has none.
  TChange SetColorOf(const CalendarRules::TIndexSet& combination, qint64 color);
  void Delete(int i);

  // Draws a random colour below 16,000,000 (tests put a seeded one in).
  std::function<qint64()> random;

private:
  QString LineOf(const CalendarRules::TIndexSet& combination, qint64 color) const;
  bool InUse(qint64 color) const;

  QStringList lines_;
  QStringList ids_;
};
