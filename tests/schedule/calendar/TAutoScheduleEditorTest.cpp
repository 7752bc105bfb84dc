// The auto-schedule set editor: the line it writes for every rule, its checks in their
// order, the sorted set list, what its radio buttons show and hide, and how its callers
// prepare it.
#include "CalendarFixture.h"

#include "schedule/calendar/TAutoScheduleEditor.h"

namespace {
using E = TAutoScheduleEditor;

// Names every visible control in enum order, space-separated, so a whole screen state can be
// compared as one string.
QString Visible(const E& e) {
  QStringList names;
  for (int c = 0; c < E::kControlCount; ++c)
    if (e.Visible(E::TControl(c))) names << E::ControlName(E::TControl(c));
  return names.join(QLatin1Char(' '));
}

// Looks only at the three controls whose enabled state the rule choice changes.
QString Enabled(const E& e) {
  QStringList names;
  for (const E::TControl c : {E::spnNumDays, E::lblDays, E::WeekdayBoxes})
    if (e.Enabled(c)) names << E::ControlName(c);
  return names.join(QLatin1Char(' '));
}

// Weekdays are numbered from Sunday = 0, which is also the order of the seven-character masks in a
// set line.
void Check(E& e, std::initializer_list<int> days) {
  for (const int day : days) e.SetWeekday(day, true);
}

// The editor appends to sets, which starts with "existing", so each test can see whether a line
// was added. The constructor gives it a valid set and date range, so Ok only fails on what a test
// changes.
class AutoScheduleEditor : public CalendarFixture {
protected:
  AutoScheduleEditor() {
    editor.SetSetList({"A", "B"});
    editor.SetStartDate(QDate(2001, 9, 1));
    editor.SetEndDate(QDate(2001, 12, 31));
  }
  QStringList sets{"existing"};
  E editor{sets};
};

// A line is the set's names joined by tabs, "=", the start and end dates as month/day/year, then
// the rule. For a daily rule that is 1 and then 1 for every day, 0 and a weekday mask, or the day
// count. A weekly rule is 2, the week count and a mask. A monthly rule is 3 and the day of the
// month.
TEST_F(AutoScheduleEditor, OkWritesTheLineOfEachRule) {
  const struct {
    const char* name;
    std::function<void(E&)> choose;
    const char* rule;
  } cases[] = {
      {"every day", [](E& e) { e.CheckEveryday(); }, "1,1"},
      {"Monday to Friday", [](E& e) { Check(e, {1, 2, 3, 4, 5}); }, "1,0,0111110"},
      {"every 3 days",
       [](E& e) {
         e.CheckEveryNDays();
         e.SetNumDays(3);
       },
       "1,3"},
      {"every 99 days",
       [](E& e) {
         e.CheckEveryNDays();
         // 120 is above the spin box's range, so the line shows the limit of 99.
         e.SetNumDays(120);
       },
       "1,99"},
      {"every second week on Monday and Thursday",
       [](E& e) {
         e.CheckWeekly();
         Check(e, {1, 4});
         e.SetNumWeeks(2);
       },
       "2,2,0100100"},
      {"every 52 weeks on Sunday and Saturday",
       [](E& e) {
         e.CheckWeekly();
         Check(e, {0, 6});
         e.SetNumWeeks(52);
       },
       "2,52,1000001"},
      {"the 15th",
       [](E& e) {
         e.CheckMonthly();
         e.SetDayOfMonth(15);
       },
       "3,15"},
  };
  for (const auto& c : cases) {
    QStringList lines;
    // A fresh editor over its own list, so lines holds only this case's rule.
    E e(lines);
    e.SetSetList({"A", "B"});
    e.SetStartDate(QDate(2001, 9, 1));
    e.SetEndDate(QDate(2001, 12, 31));
    c.choose(e);
    ASSERT_TRUE(e.Ok()) << c.name;
    EXPECT_EQ(lines, QStringList{QStringLiteral("A\tB=9/1/2001,12/31/2001,") + QLatin1String(c.rule)}) << c.name;
  }
  // No valid rule raises a prompt.
  EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(AutoScheduleEditor, OkChecksTheSetTheDatesAndTheWeekdaysInThisOrder) {
  editor.SetSetList({});
  // The end date is now before the start date, but only the empty set is reported. Each Ok shows
  // the first failed check and stops.
  editor.SetEndDate(QDate(2001, 8, 31));
  EXPECT_FALSE(editor.Ok());
  editor.SetSetList({"A"});
  EXPECT_FALSE(editor.Ok());
  editor.SetEndDate(QDate(2001, 9, 1));
  // A new editor is Daily on chosen weekdays, and no weekday is checked.
  EXPECT_FALSE(editor.Ok()) << "Daily on chosen weekdays, none chosen";
  editor.CheckWeekly();
  // A weekly rule fails on the same check.
  EXPECT_FALSE(editor.Ok());
  EXPECT_EQ(prompter.Texts(),
            (QStringList{"Empty set!", "Illegal date range!", "No weekdays selected!", "No weekdays selected!"}));
  for (const auto& shown : prompter.shown) EXPECT_EQ(shown.kind, Prompter::Kind::Error);
  EXPECT_EQ(sets, QStringList{"existing"}) << "nothing appended while the dialog stays open";

  editor.CheckMonthly();
  EXPECT_TRUE(editor.Ok()) << "a monthly set never asks for weekdays; equal dates are a range";
  editor.CheckDaily();
  editor.CheckEveryday();
  EXPECT_TRUE(editor.Ok());
  editor.CheckEveryNDays();
  EXPECT_TRUE(editor.Ok());
  // Each accepted Ok appends one line: the monthly rule with its default day 1, every day, then
  // every N days with its default of 3.
  EXPECT_EQ(sets, (QStringList{"existing", "A=9/1/2001,9/1/2001,3,1", "A=9/1/2001,9/1/2001,1,1",
                               "A=9/1/2001,9/1/2001,1,3"}));
  // The four accepted Oks raised no further prompt.
  EXPECT_EQ(prompter.shown.size(), 4);
}

// Adding and dropping must give the same list. Names sort without regard to case, and a name that
// differs from a listed one only in the case of a to z is not added.
TEST_F(AutoScheduleEditor, TheSetListStaysSortedWithoutCaseTwins) {
  const struct {
    QStringList before;
    const char* added;
    QStringList after;
  } cases[] = {
      {{"A", "C"}, "b", {"A", "b", "C"}},
      {{"A", "b", "C"}, "B", {"A", "b", "C"}},
      {{}, "x", {"x"}},
      {{"A", "Z"}, "_x", {"A", "Z", "_x"}}, // "_" comes after the letters
      {{"A", "Z"}, "1", {"1", "A", "Z"}},
      {{"\u00C9"}, "\u00E9", {"\u00C9", "\u00E9"}}, // only a to z change case
      {{"ab", "b"}, "AB", {"ab", "b"}},
  };
  for (const auto& c : cases) {
    editor.SetSetList(c.before);
    editor.SetAvailableSchedules({QString::fromUtf8(c.added)});
    editor.SelectAvailable(0);
    editor.AddSchedule();
    EXPECT_EQ(editor.SetList(), c.after) << c.added;
    // The list is reset and the same entry is selected again, so the drop path starts from the
    // same state as the add.
    editor.SetSetList(c.before);
    editor.SelectAvailable(0);
    editor.DropSchedule();
    EXPECT_EQ(editor.SetList(), c.after) << c.added << " dropped";
  }
  EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(AutoScheduleEditor, AddingOrRemovingWithNothingSelectedSaysSo) {
  editor.SetAvailableSchedules({"C"});
  editor.AddSchedule();
  // The existing comment covers the drop. Add and Remove each show "No item selected", so two
  // prompts follow.
  editor.DropSchedule(); // a drop with nothing selected does nothing
  editor.RemoveSchedule();
  EXPECT_EQ(prompter.Texts(), (QStringList{"No item selected", "No item selected"}));
  EXPECT_EQ(editor.SetList(), (QStringList{"A", "B"}));
  // Index 0 is "A", the first of the fixture's list.
  editor.SelectInSet(0);
  editor.RemoveSchedule();
  EXPECT_EQ(editor.SetList(), QStringList{"B"});
  editor.ClearSchedules();
  EXPECT_TRUE(editor.SetList().isEmpty());
}

TEST_F(AutoScheduleEditor, TheRadioButtonsShowTheirOptions) {
  const char* const daily = "rgpEveryday rgpWeekdays rgpEveryNDays spnNumDays lblDays WeekdayBoxes";
  EXPECT_EQ(Visible(editor), QLatin1String(daily)) << "as the dialog opens";
  // Under Weekdays only the weekday boxes are enabled; every-N-days enables the day count instead,
  // and Every day enables none of the three.
  EXPECT_EQ(Enabled(editor), QStringLiteral("WeekdayBoxes"));
  EXPECT_EQ(editor.Period(), E::TPeriod::Daily);
  EXPECT_EQ(editor.DailyRule(), E::TDailyRule::Weekdays);

  editor.CheckEveryNDays();
  EXPECT_EQ(Enabled(editor), QStringLiteral("spnNumDays lblDays"));
  editor.CheckEveryday();
  EXPECT_EQ(Enabled(editor), QString());
  editor.SetWeekday(3, true);
  editor.CheckDaily(); // already checked: nothing changes
  EXPECT_EQ(editor.DailyRule(), E::TDailyRule::Everyday);
  EXPECT_TRUE(editor.Weekday(3));

  editor.CheckWeekly();
  EXPECT_EQ(Visible(editor), QStringLiteral("lblEvery spnNumWeeks lblWeeks WeekdayBoxes"));
  EXPECT_TRUE(editor.Enabled(E::WeekdayBoxes));
  // Switching to Weekly clears the weekday checked under Daily.
  EXPECT_FALSE(editor.Weekday(3)) << "unchecked";
  editor.SetWeekday(2, true);
  editor.CheckMonthly();
  EXPECT_EQ(Visible(editor), QStringLiteral("lblDate spnDayOfMonth"));
  // Monthly clears the weekdays as well.
  EXPECT_FALSE(editor.Weekday(2));
  editor.SetWeekday(2, true);
  editor.CheckDaily();
  EXPECT_EQ(Visible(editor), QLatin1String(daily));
  EXPECT_EQ(editor.DailyRule(), E::TDailyRule::Weekdays) << "from Monthly the choice turns to Weekday";
  EXPECT_EQ(Enabled(editor), QStringLiteral("WeekdayBoxes"));
  EXPECT_TRUE(editor.NoWeekdayChecked());
}

TEST_F(AutoScheduleEditor, SpinBoxesKeepTheirRanges) {
  editor.SetNumDays(1);
  editor.SetNumWeeks(60);
  editor.SetDayOfMonth(0);
  // NumDays is held at 2 and above, NumWeeks at 52 and below, and DayOfMonth at 1 and above.
  EXPECT_EQ(editor.NumDays(), 2);
  EXPECT_EQ(editor.NumWeeks(), 52);
  EXPECT_EQ(editor.DayOfMonth(), 1);
  QStringList lines;
  E fresh(lines);
  // The defaults of a new editor are 3 days, 2 weeks and day 1.
  EXPECT_EQ(fresh.NumDays(), 3);
  EXPECT_EQ(fresh.NumWeeks(), 2);
  EXPECT_EQ(fresh.DayOfMonth(), 1);
}

// "Auto schedule this set" checks "Everyday" before "Daily": when the editor was last
// weekly or monthly, the daily handler then turns the choice to "Weekday".
TEST_F(AutoScheduleEditor, TheDaysPreparationEndsInEverydayOnlyFromDaily) {
  editor.SetWeekday(1, true);
  // The first list becomes the available schedules and the second the set list, kept in its given
  // order. The given day becomes both the start and the end date.
  editor.PrepareForDay({"A", "B", "C"}, {"C", "A"}, QDate(2001, 9, 27));
  EXPECT_EQ(editor.DailyRule(), E::TDailyRule::Everyday);
  EXPECT_EQ(editor.SetList(), (QStringList{"C", "A"})) << "the day list as it stands";
  EXPECT_EQ(editor.AvailableSchedules(), (QStringList{"A", "B", "C"}));
  EXPECT_EQ(editor.StartDate(), QDate(2001, 9, 27));
  EXPECT_EQ(editor.EndDate(), QDate(2001, 9, 27));
  // The Monday checked above is cleared by the preparation.
  EXPECT_TRUE(editor.NoWeekdayChecked());
  EXPECT_EQ(Enabled(editor), QString());

  for (const auto check : {&E::CheckWeekly, &E::CheckMonthly}) {
    // Each round starts from Every day, so the result depends only on the Weekly or Monthly state
    // in between.
    editor.CheckEveryday();
    (editor.*check)();
    editor.PrepareForDay({"A"}, {"A"}, QDate(2001, 9, 27));
    EXPECT_EQ(editor.Period(), E::TPeriod::Daily);
    EXPECT_EQ(editor.DailyRule(), E::TDailyRule::Weekdays);
    EXPECT_EQ(Enabled(editor), QStringLiteral("WeekdayBoxes"));
  }
}

TEST_F(AutoScheduleEditor, NewStartsAnEmptySetOnChosenWeekdays) {
  editor.CheckMonthly();
  // Starting from Monthly, the editor still ends Daily on chosen weekdays with an empty set list.
  editor.PrepareNew({"A", "B"}, QDate(2001, 9, 27));
  EXPECT_TRUE(editor.SetList().isEmpty());
  EXPECT_EQ(editor.Period(), E::TPeriod::Daily);
  EXPECT_EQ(editor.DailyRule(), E::TDailyRule::Weekdays);
  EXPECT_EQ(editor.StartDate(), QDate(2001, 9, 27));
  editor.CheckEveryday();
  // Even when the last rule was Every day, a new set goes back to Weekdays.
  editor.PrepareNew({"A", "B"}, QDate(2001, 9, 27));
  EXPECT_EQ(editor.DailyRule(), E::TDailyRule::Weekdays);
  EXPECT_EQ(Enabled(editor), QStringLiteral("WeekdayBoxes"));
}

// Editing shows the set as it was written; confirmed unchanged, it writes the same line.
TEST_F(AutoScheduleEditor, EditShowsEveryRuleAsWritten) {
  const struct {
    const char* line;
    const char* visible;
    const char* enabled;
  } cases[] = {
      {"A\tB=9/1/2001,12/31/2001,1,1", "rgpEveryday rgpWeekdays rgpEveryNDays spnNumDays lblDays WeekdayBoxes", ""},
      {"A\tB=9/1/2001,12/31/2001,1,0,0111110", "rgpEveryday rgpWeekdays rgpEveryNDays spnNumDays lblDays WeekdayBoxes",
       "WeekdayBoxes"},
      {"A\tB=9/1/2001,12/31/2001,1,7", "rgpEveryday rgpWeekdays rgpEveryNDays spnNumDays lblDays WeekdayBoxes",
       "spnNumDays lblDays"},
      {"A\tB=9/1/2001,12/31/2001,2,3,1000001", "lblEvery spnNumWeeks lblWeeks WeekdayBoxes", ""},
      {"A\tB=9/1/2001,12/31/2001,3,31", "lblDate spnDayOfMonth", ""},
  };
  // From every state the editor may have been left in.
  for (const auto leave : {&E::CheckDaily, &E::CheckWeekly, &E::CheckMonthly})
    for (const auto& c : cases) {
      (editor.*leave)();
      // The editor is always left on every N days, so each case must restore its own daily rule
      // from the line.
      editor.CheckEveryNDays();
      editor.PrepareEdit({"A", "B"}, {"A", "B"}, CalendarRules::ParseAutoSet(QLatin1String(c.line)));
      EXPECT_EQ(Visible(editor), QLatin1String(c.visible)) << c.line;
      // Daily cases compare the three controls exactly. Weekly cases only need the weekday boxes
      // enabled, and monthly cases show none of these controls.
      if (editor.Period() == E::TPeriod::Daily) {
        EXPECT_EQ(Enabled(editor), QLatin1String(c.enabled)) << c.line;
      } else if (editor.Period() == E::TPeriod::Weekly) {
        EXPECT_TRUE(editor.Enabled(E::WeekdayBoxes)) << c.line;
      }
      // Reading a line and writing it back must give the same text.
      EXPECT_EQ(editor.SetLine(), QLatin1String(c.line));
    }
}

TEST_F(AutoScheduleEditor, ShowingItTellsWhetherASetWasAppended) {
  int shown = 0;
  bool press = false;
  // The registered form takes the window's place. It counts each showing, presses OK when asked,
  // and closes with 0.
  ScopedForm<AutoScheduleRequest> window([&](AutoScheduleRequest& r) {
    ++shown;
    if (press) r.editor.Ok();
    return 0;
  });
  editor.CheckEveryday();
  // Nothing was confirmed, so no line was appended.
  EXPECT_FALSE(editor.ShowModal());
  press = true;
  EXPECT_TRUE(editor.ShowModal());
  editor.SetSetList({});
  // The empty set makes Ok show an error and append nothing, so this showing returns false.
  EXPECT_FALSE(editor.ShowModal()) << "OK refused: the dialog is still open, then cancelled";
  EXPECT_EQ(shown, 3);
  // The set list holds "existing" plus the one line appended by the second showing.
  EXPECT_EQ(sets.size(), 2);
}
} // namespace
