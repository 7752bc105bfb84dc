// The calendar editor's colour sets: new combinations take the preset colours in order,
// sets that match nothing are purged, "Delete set" takes the combination off the days
// and sets that have exactly it, and colour changes refuse reserved and used colours.
#include "CalendarFixture.h"

namespace {

using CalendarColors = CalendarFixture;

// Day 0 takes the first preset for A. Day 1 first gets C alone, then A and C, and the set of C
// alone is purged. The saved colours therefore hold only A and the pair A with C.
TEST_F(CalendarColors, TheFirstNewCombinationsTakeThePresetsInOrder) {
  Lists lists;
  Run(lists, [&](TCalendarEditor& e) {
    EXPECT_EQ(e.ColorBrowser().panelText, QStringLiteral("No sets available"));
    e.DropSchedule(kDay0, 0);
    e.DropSchedule(kDay1, 2);
    e.DropSchedule(kDay1, 0);
    e.PressBackground();
    EXPECT_EQ(e.CellColor(kDay0), 8421631);
    EXPECT_EQ(e.CellColor(kDay1), 8454016) << "A and C after C alone (purged)";
    EXPECT_EQ(e.CellColor({5, 3}), TCalendarEditor::kWhite) << "an empty day";
    EXPECT_EQ(e.CellColor({0, 2}), TCalendarEditor::kWhite) << "no day";
  });
  EXPECT_EQ(lists.colors, (QStringList{"A=8421631", "A\tC=8454016"}));
}

// A set stays while a calendar line (also far beyond the window), an auto-schedule set
// or a window day has its combination.
TEST_F(CalendarColors, SetsThatMatchNothingArePurged) {
  // Four sets are kept: A (day 0), C (day 200, far beyond the window), A with B (the auto-schedule
  // set) and the second entry for A as well. Two are dropped: B, which no day or set has alone,
  // and B with C, which matches nothing.
  Lists lists;
  lists.calendar = {"9/27/2001", "0=A", "200=C"};
  lists.sets = {"A\tB=1/1/2002,1/2/2002,1,1"};
  lists.colors = {"A=255", "B=128", "C=4210816", "A\tB=16384", "A=4227327", "B\tC=oops"};
  Run(lists);
  EXPECT_EQ(lists.colors, (QStringList{"A=255", "C=4210816", "A\tB=16384", "A=4227327"}));
}

TEST_F(CalendarColors, DeletingASetTakesItsCombinationOffTheDaysAndSetsThatHaveExactlyIt) {
  Lists lists;
  lists.calendar = {"9/27/2001", "0=A", "1=A\tB", "100=A", "101=A\tC", "2=B", "no day line"};
  lists.sets = {"A=9/29/2001,9/29/2001,1,1", "a=1/1/2002,1/1/2002,1,1", "A\tB=1/1/2002,1/2/2002,1,1"};
  lists.colors = {"A=255", "A\tB=128"};
  prompter.answers = {Prompter::Cancel, Prompter::Ok};
  Run(lists, [&](TCalendarEditor& e) {
    ASSERT_EQ(e.ColorBrowser().panelText, QStringLiteral("Set 1 of 2"));
    EXPECT_EQ(e.ColorBrowser().schedules, QStringList{"A"});
    e.ColorDelete();
    EXPECT_EQ(e.ColorSets().Count(), 2) << "cancelled";
    e.ColorDelete();
    EXPECT_EQ(e.CalendarLines(),
              (QStringList{"9/27/2001", "101=A\tC", "no day line", "1=A\tB", "2=B"}));
    EXPECT_EQ(e.AutoSets(), QStringList{"A\tB=1/1/2002,1/2/2002,1,1"});
    EXPECT_TRUE(e.ShownSet(0).empty());
    EXPECT_EQ(e.ShownSet(1), (TIndexSet{0, 1})) << "a larger combination stays";
    EXPECT_EQ(e.ShownSet(2), TIndexSet{1}) << "B stays on 29 September, without the set of A";
    // Day 2 now shows B alone, a combination that had no set, so it gets the first preset colour.
    EXPECT_EQ(e.ColorSets().Lines(), (QStringList{"A\tB=128", "B=8421631"}));
    EXPECT_EQ(e.ColorBrowser().index, 0);
  });
  ASSERT_EQ(prompter.shown.size(), 3) << "the line without \"=\" named at the opening, then the questions";
  EXPECT_TRUE(prompter.shown[0].text.endsWith(QStringLiteral("\nno day line (it has no \"=\" between a day number and schedule ids)")))
      << prompter.shown[0].text.toStdString();
  EXPECT_EQ(prompter.shown[1].text, QStringLiteral("Are you sure you want To delete this set?"));
  EXPECT_EQ(prompter.shown[1].buttons, Prompter::Ok | Prompter::Cancel);
}

// With the browser on the second of two sets, deleting B removes day 1's line, and the browser
// moves to the only set left.
TEST_F(CalendarColors, DeletingTheLastSetShowsTheOneBefore) {
  Lists lists;
  lists.calendar = {"9/27/2001", "0=A", "1=B"};
  lists.colors = {"A=255", "B=128"};
  prompter.answers = {Prompter::Ok};
  Run(lists, [&](TCalendarEditor& e) {
    e.ColorNext();
    ASSERT_EQ(e.ColorBrowser().panelText, QStringLiteral("Set 2 of 2"));
    e.ColorDelete();
    // Day 1 still shows B: it takes a new colour set at the repaint.
    EXPECT_EQ(e.ColorSets().Lines(), QStringList{"A=255"});
    EXPECT_EQ(e.ColorBrowser().panelText, QStringLiteral("Set 1 of 1"));
    EXPECT_EQ(e.CalendarLines(), (QStringList{"9/27/2001", "0=A"}));
  });
}

// Prev is disabled on the first set and Next on the last. Pressing past either end leaves the
// index where it was.
TEST_F(CalendarColors, TheBrowserStepsThroughTheSets) {
  Lists lists;
  lists.calendar = {"9/27/2001", "0=A", "1=B"};
  lists.colors = {"A=255", "B=128"};
  Run(lists, [&](TCalendarEditor& e) {
    const TCalendarEditor::TColorBrowser* b = &e.ColorBrowser();
    EXPECT_FALSE(b->visible);
    EXPECT_EQ(b->buttonCaption, QStringLiteral("Show browser"));
    e.ToggleColorBrowser();
    EXPECT_TRUE(b->visible);
    EXPECT_EQ(b->buttonCaption, QStringLiteral("Hide browser"));
    EXPECT_EQ(b->panelText, QStringLiteral("Set 1 of 2"));
    EXPECT_EQ(b->swatch, 255);
    EXPECT_FALSE(b->prevEnabled);
    EXPECT_TRUE(b->nextEnabled && b->deleteEnabled && b->changeEnabled);
    e.ColorNext();
    EXPECT_EQ(b->panelText, QStringLiteral("Set 2 of 2"));
    EXPECT_EQ(b->schedules, QStringList{"B"});
    EXPECT_EQ(b->swatch, 128);
    EXPECT_TRUE(b->prevEnabled);
    EXPECT_FALSE(b->nextEnabled);
    e.ColorNext();
    EXPECT_EQ(b->index, 1);
    e.ColorPrev();
    e.ColorPrev();
    EXPECT_EQ(b->index, 0);
    e.ToggleColorBrowser();
    EXPECT_EQ(b->buttonCaption, QStringLiteral("Show browser"));
  });
}

// Without colour sets the swatch is the no-set value, and all four buttons are off.
TEST_F(CalendarColors, AnEmptyBrowserOffersNothing) {
  Lists lists;
  Run(lists, [&](TCalendarEditor& e) {
    const TCalendarEditor::TColorBrowser& b = e.ColorBrowser();
    EXPECT_EQ(b.panelText, QStringLiteral("No sets available"));
    EXPECT_EQ(b.swatch, TCalendarEditor::kNoSetSwatch);
    EXPECT_TRUE(b.schedules.isEmpty());
    EXPECT_FALSE(b.prevEnabled || b.nextEnabled || b.deleteEnabled || b.changeEnabled);
    e.ColorDelete();
    e.ColorChange(4210816);
    EXPECT_TRUE(prompter.shown.isEmpty()) << "no set to act on";
  });
}

// The browser is moved to the second set, A with C. Three reserved colours are refused. So are
// 255, held by the set of A, and 128, the set's own colour. Each refusal shows one error box and
// leaves the sets unchanged.
TEST_F(CalendarColors, AColourChangeRefusesReservedAndUsedColours) {
  Lists lists;
  lists.calendar = {"9/27/2001", "0=A", "1=C\tA"};
  lists.colors = {"A=255", "A\tC=128"};
  Run(lists, [&](TCalendarEditor& e) {
    e.ColorNext();
    const struct {
      qint64 color;
      const char* message;
    } refused[] = {{16777215, "This color is reserved by the system!"},
                   {14084567, "This color is reserved by the system!"},
                   {16776960, "This color is reserved by the system!"},
                   {255, "Color already in use"},
                   {128, "Color already in use"}};
    for (const auto& r : refused) {
      prompter.shown.clear();
      e.ColorChange(r.color);
      ASSERT_EQ(prompter.shown.size(), 1);
      EXPECT_EQ(prompter.shown[0].text, QLatin1String(r.message));
      EXPECT_EQ(prompter.shown[0].kind, Prompter::Kind::Error);
      EXPECT_EQ(e.ColorSets().Lines(), (QStringList{"A=255", "A\tC=128"}));
    }
    prompter.shown.clear();
    // An unused colour is taken without a prompt. It changes the set's line and repaints day 1,
    // the day of C and A.
    e.ColorChange(4210816);
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_EQ(e.ColorSets().Lines(), (QStringList{"A=255", "A\tC=4210816"}));
    EXPECT_EQ(e.ColorBrowser().swatch, 4210816);
    EXPECT_EQ(e.CellColor({5, 2}), 4210816) << "the days are painted again";
  });
}

// At load B has no colour and gets the first preset. Set colour on the right-pressed day changes
// that day's combination, with the same refusals as the browser. On an empty day it changes
// nothing.
TEST_F(CalendarColors, SetColorSchemeGivesTheDaysCombinationAColour) {
  Lists lists;
  lists.calendar = {"9/27/2001", "0=A", "1=B"};
  lists.colors = {"A=255"};
  Run(lists, [&](TCalendarEditor& e) {
    ASSERT_EQ(e.ColorSets().Lines(), (QStringList{"A=255", "B=8421631"}));
    ASSERT_TRUE(e.GridRightPress(kDay1));
    e.GridSetColor(16777215);
    EXPECT_EQ(prompter.Texts(), QStringList{"This color is reserved by the system!"});
    e.GridSetColor(255);
    EXPECT_EQ(prompter.Texts().last(), QStringLiteral("Color already in use"));
    e.GridSetColor(65280);
    EXPECT_EQ(e.ColorSets().Lines(), (QStringList{"A=255", "B=65280"}));
    EXPECT_EQ(e.CellColor(kDay1), 65280);
    ASSERT_TRUE(e.GridRightPress({6, 2}));
    e.GridSetColor(32768); // an empty day has no combination to colour
    EXPECT_EQ(e.ColorSets().Lines(), (QStringList{"A=255", "B=65280"}));
  });
}

// Every preset is given to a set of A, so B on day 1 needs another colour. The first draw,
// 8421631, is a preset already in use, so a second draw is taken and 1234567 is saved.
TEST_F(CalendarColors, WhenThePresetsAreUsedUpTheNextCombinationGetsARandomColour) {
  Lists lists;
  for (const qint64 color : CalendarColorSets::PresetColors()) lists.colors << QStringLiteral("A=%1").arg(color);
  lists.calendar = {"9/27/2001", "0=A"};
  QList<qint64> draws{8421631, 1234567};
  Run(lists, [&](TCalendarEditor& e) {
    e.ColorSets().random = [&] { return draws.takeFirst(); };
    e.DropSchedule(kDay1, 1);
  });
  EXPECT_EQ(lists.colors.last(), QStringLiteral("B=1234567"));
}
} // namespace
