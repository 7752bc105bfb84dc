// The calendar's colour sets: presets in order, then random colours that are neither
// reserved nor in use, the first line of a combination counting, lines that are no colour
// ignored and purged, and colour changes refused for reserved or used colours.
#include "schedule/CalendarColorSets.h"

#include <gtest/gtest.h>

namespace {
using CalendarRules::TIndexSet;
const QStringList kIds{"A", "B", "C"};

TEST(CalendarColorSets, NewCombinationsTakeThePresetsInOrder) {
  // Built from no stored lines, so each combination not yet known takes the next unused preset:
  // {0} gets the first and {0, 2} the second.
  CalendarColorSets sets({}, kIds);
  EXPECT_EQ(sets.ColorOf({0}), 8421631);
  EXPECT_EQ(sets.ColorOf({0, 2}), 8454143);
  EXPECT_EQ(sets.ColorOf({0}), 8421631) << "a known combination keeps its colour";
  // A line is the ids of its combination joined by TAB, then "=" and the colour, in the order the
  // combinations were first asked for.
  EXPECT_EQ(sets.Lines(), (QStringList{"A=8421631", "A\tC=8454143"}));
}

TEST(CalendarColorSets, WhenThePresetsAreUsedUpARandomColourIsDrawnAgainWhileReservedOrInUse) {
  QStringList lines;
  // One line per preset under "x", an id not in kIds, so every preset is in use and the next
  // colour has to come from random.
  for (const qint64 color : CalendarColorSets::PresetColors()) lines << QStringLiteral("x=%1").arg(color);
  CalendarColorSets sets(lines, kIds);
  QList<qint64> draws{14084567, 8421631, 16777215, 1234567};
  // The first three draws are refused: 14084567 and 16777215 are reserved, and 8421631 is already
  // used by a preset line. Only the fourth is taken, which the empty list then confirms.
  sets.random = [&] { return draws.takeFirst(); };
  EXPECT_EQ(sets.ColorOf({1}), 1234567);
  EXPECT_TRUE(draws.isEmpty());
}

TEST(CalendarColorSets, TheFirstLineOfACombinationCountsAndALineThatIsNoColourPaintsNothing) {
  // "B=oops" holds no colour. "b=255" matches id B without regard to letter case, so it gives {1}
  // its colour, and the later "B=128" is passed over.
  CalendarColorSets sets({"B=oops", "b=255", "B=128"}, kIds);
  EXPECT_EQ(sets.Color(0), std::nullopt);
  EXPECT_EQ(sets.ColorOf({1}), 255);
  // Even with every combination kept, the purge drops the line that holds no colour.
  sets.Purge([](const TIndexSet&) { return true; });
  EXPECT_EQ(sets.Lines(), (QStringList{"b=255", "B=128"})) << "the purge drops the line that is no colour";
}

TEST(CalendarColorSets, ThePurgeKeepsWhatTheTestKeeps) {
  CalendarColorSets sets({"A=1", "B=2", "A\tB=3", "Gone=4"}, kIds);
  // "A=1" fails the test and goes. "Gone=4" names no listed id and goes as well.
  sets.Purge([](const TIndexSet& combination) { return combination == TIndexSet{0, 1} || combination == TIndexSet{1}; });
  EXPECT_EQ(sets.Lines(), (QStringList{"B=2", "A\tB=3"}));
}

TEST(CalendarColorSets, AColourChangeRefusesReservedAndUsedColours) {
  CalendarColorSets sets({"A=1", "C\tA=2"}, kIds);
  // The next three colours are reserved, whatever the sets hold.
  EXPECT_EQ(sets.ChangeColor(1, 16777215), CalendarColorSets::TChange::Reserved);
  EXPECT_EQ(sets.ChangeColor(1, 14084567), CalendarColorSets::TChange::Reserved);
  EXPECT_EQ(sets.ChangeColor(1, 16776960), CalendarColorSets::TChange::Reserved);
  // The colour 1 already belongs to "A=1".
  EXPECT_EQ(sets.ChangeColor(1, 1), CalendarColorSets::TChange::InUse);
  EXPECT_EQ(sets.ChangeColor(1, 99), CalendarColorSets::TChange::Changed);
  // Index 1 is the "C\tA" line; it is written back with its ids in kIds order.
  EXPECT_EQ(sets.Lines(), (QStringList{"A=1", "A\tC=99"})) << "rewritten in schedule list order";
}
} // namespace
