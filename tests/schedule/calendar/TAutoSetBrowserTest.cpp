// The auto-schedule set browser: each set's description, "Set n of m" as sets are
// stepped through, created, edited and deleted, and an edited set moving to the end.
#include "CalendarFixture.h"

#include "schedule/calendar/TAutoScheduleEditor.h"
#include "schedule/calendar/TAutoSetBrowser.h"

namespace {
// The browser and the set editor share the same set list, so lines the editor appends show up in
// the browser.
class AutoSetBrowser : public CalendarFixture {
protected:
  AutoSetBrowser() { browser.SetSchedules({"Close", "Noon", "Open"}); }
  // The set editor's window: confirms with the given change, or cancels without one.
  void EditorAnswers(std::function<void(TAutoScheduleEditor&)> change) {
    window.reset(); // the scope of the one before ends first
    window = std::make_unique<ScopedForm<AutoScheduleRequest>>([change](AutoScheduleRequest& r) {
      // An empty change stands for Cancel and returns 0. Otherwise the form returns 1 only when
      // the editor's Ok accepted the set.
      if (!change) return 0;
      change(r.editor);
      return r.editor.Ok() ? 1 : 0;
    });
  }

  QStringList sets;
  TAutoScheduleEditor editor{sets};
  TAutoSetBrowser browser{sets, editor};
  std::unique_ptr<ScopedForm<AutoScheduleRequest>> window;
};

TEST_F(AutoSetBrowser, EachKindIsDescribedInWords) {
  const struct {
    const char* rule;
    QStringList lines;
  } cases[] = {
      {"1,1", {"Performed every day."}},
      {"1,0,0111110",
       {"Performed every week on the following days:", "Monday, Tuesday, Wednesday, Thursday, Friday."}},
      {"1,0,0000000", {"Performed every week on the following days:", "."}},
      {"1,3", {"Performed on every 3 days."}},
      {"2,2,0100010", {"Performed every 2 weeks on the following days:", "Monday, Friday."}},
      {"2,3,1000001", {"Performed every 3 weeks on the following days:", "Sunday, Saturday."}},
      {"3,1", {"Performed every 1-st day of the month."}},
      {"3,2", {"Performed every 2-nd day of the month."}},
      {"3,3", {"Performed every 3-rd day of the month."}},
      {"3,4", {"Performed every 4-th day of the month."}},
      {"3,11", {"Performed every 11-th day of the month."}},
      {"3,12", {"Performed every 12-th day of the month."}},
      {"3,13", {"Performed every 13-th day of the month."}},
      {"3,21", {"Performed every 21-st day of the month."}},
      {"3,22", {"Performed every 22-nd day of the month."}},
      {"3,23", {"Performed every 23-rd day of the month."}},
      {"3,31", {"Performed every 31-st day of the month."}},
      {"4,1", {}},
  };
  for (const auto& c : cases) {
    // The start year is written with two digits here, yet the description shows 2001.
    sets = {QStringLiteral("Open\tNoon=9/1/01,12/31/2001,") + QLatin1String(c.rule)};
    browser.FormActivate();
    // The description always opens with the date range, then the lines of the rule. Kind 4 adds
    // nothing after the range.
    EXPECT_EQ(browser.Description(),
              QStringList({"Date range for this set: ", "9/1/2001 to 12/31/2001."}) + c.lines)
        << c.rule;
    // The set line names Open before Noon, but they come out in the order of the browser's own
    // schedule list.
    EXPECT_EQ(browser.SchedulesInSet(), (QStringList{"Noon", "Open"})) << "in the order of the schedule list";
  }
}

TEST_F(AutoSetBrowser, AnEmptyListShowsSetZeroOfZero) {
  browser.FormActivate();
  EXPECT_EQ(browser.CurrentSetText(), QStringLiteral("Set 0 of 0"));
  EXPECT_TRUE(browser.SchedulesInSet().isEmpty());
  EXPECT_TRUE(browser.Description().isEmpty());
  EXPECT_FALSE(browser.PrevEnabled());
  EXPECT_FALSE(browser.NextEnabled());
  EXPECT_FALSE(browser.DeleteEnabled());
  // Edit with no sets shows an error prompt, while Delete with no sets shows nothing.
  browser.Edit();
  EXPECT_EQ(prompter.Texts(), QStringList{"No sets available!"});
  EXPECT_EQ(prompter.shown[0].kind, Prompter::Kind::Error);
  browser.Delete();
  EXPECT_EQ(prompter.shown.size(), 1) << "nothing to delete";
}

TEST_F(AutoSetBrowser, NextAndPreviousStepThroughTheSets) {
  sets = {"Open=9/1/2001,9/2/2001,1,1", "Noon=9/1/2001,9/2/2001,1,1", "Close=9/1/2001,9/2/2001,1,1"};
  browser.FormActivate();
  EXPECT_EQ(browser.CurrentSetText(), QStringLiteral("Set 1 of 3"));
  EXPECT_FALSE(browser.PrevEnabled());
  EXPECT_TRUE(browser.NextEnabled() && browser.DeleteEnabled());
  browser.Next();
  browser.Next();
  EXPECT_EQ(browser.CurrentSetText(), QStringLiteral("Set 3 of 3"));
  EXPECT_EQ(browser.SchedulesInSet(), QStringList{"Close"});
  EXPECT_FALSE(browser.NextEnabled());
  browser.Next();
  // CurrentSet counts from 1, and Next past the last set stays on 3.
  EXPECT_EQ(browser.CurrentSet(), 3);
  browser.Prev();
  EXPECT_EQ(browser.SchedulesInSet(), QStringList{"Noon"});
  EXPECT_TRUE(browser.PrevEnabled() && browser.NextEnabled());
}

TEST_F(AutoSetBrowser, DeletingTheShownSetKeepsAPlaceInTheList) {
  sets = {"Open=9/1/2001,9/2/2001,1,1", "Noon=9/1/2001,9/2/2001,1,1", "Close=9/1/2001,9/2/2001,1,1"};
  // The four answers go, in order, to the four delete confirmations below.
  prompter.answers = {Prompter::No, Prompter::Yes, Prompter::Yes, Prompter::Yes};
  browser.FormActivate();
  browser.Next();
  browser.Next();
  browser.Delete();
  EXPECT_EQ(sets.size(), 3) << "answered No";
  browser.Delete();
  // After the last set is deleted, the new last set is shown.
  EXPECT_EQ(browser.CurrentSetText(), QStringLiteral("Set 2 of 2"));
  EXPECT_EQ(sets, (QStringList{"Open=9/1/2001,9/2/2001,1,1", "Noon=9/1/2001,9/2/2001,1,1"}));
  browser.Prev();
  // Set 1 (Open) is deleted, so Noon moves up to be set 1 of 1.
  browser.Delete();
  EXPECT_EQ(browser.CurrentSetText(), QStringLiteral("Set 1 of 1"));
  EXPECT_EQ(browser.SchedulesInSet(), QStringList{"Noon"});
  browser.Delete();
  EXPECT_EQ(browser.CurrentSetText(), QStringLiteral("Set 0 of 0"));
  EXPECT_TRUE(sets.isEmpty());
  EXPECT_EQ(prompter.shown[0].text, QStringLiteral("Are you sure you want to delete this AutoSchedSets set?"));
  EXPECT_EQ(prompter.shown[0].buttons, Prompter::Yes | Prompter::No);
}

TEST_F(AutoSetBrowser, AnEditedSetMovesToTheEndAndACancelledEditLeavesItInPlace) {
  sets = {"Open=9/1/2001,9/30/2001,2,2,0100100", "Noon=9/1/2001,9/2/2001,1,1", "Close=9/1/2001,9/2/2001,1,1"};
  browser.FormActivate();
  QStringList offered;
  // The editor gets only the shown set's schedules, and its rule fields are read back from the set
  // line.
  EditorAnswers([&](TAutoScheduleEditor& e) {
    offered = e.SetList();
    EXPECT_EQ(e.Period(), TAutoScheduleEditor::TPeriod::Weekly);
    EXPECT_EQ(e.NumWeeks(), 2);
    EXPECT_TRUE(e.Weekday(1) && e.Weekday(4));
    EXPECT_EQ(e.StartDate(), QDate(2001, 9, 1));
    e.SetNumWeeks(3);
  });
  browser.Edit();
  EXPECT_EQ(offered, QStringList{"Open"});
  EXPECT_EQ(browser.CurrentSetText(), QStringLiteral("Set 3 of 3"));
  // The edited set is taken out and appended with its new week count, and the browser follows it
  // to the end.
  EXPECT_EQ(sets, (QStringList{"Noon=9/1/2001,9/2/2001,1,1", "Close=9/1/2001,9/2/2001,1,1",
                               "Open=9/1/2001,9/30/2001,2,3,0100100"}));
  EXPECT_EQ(browser.SchedulesInSet(), QStringList{"Open"});

  browser.Prev();
  browser.Prev();
  EditorAnswers({});
  browser.Edit();
  // A cancelled edit keeps the order and the position.
  EXPECT_EQ(browser.CurrentSetText(), QStringLiteral("Set 1 of 3"));
  EXPECT_EQ(sets.first(), QStringLiteral("Noon=9/1/2001,9/2/2001,1,1"));
  EXPECT_EQ(sets.size(), 3);
}

TEST_F(AutoSetBrowser, ANewSetIsAppendedAndShown) {
  sets = {"Open=9/1/2001,9/2/2001,1,1"};
  browser.FormActivate();
  EditorAnswers([](TAutoScheduleEditor& e) {
    EXPECT_TRUE(e.SetList().isEmpty());
    EXPECT_EQ(e.AvailableSchedules(), (QStringList{"Close", "Noon", "Open"}));
    // The start date of a new set is today on the fixture's clock.
    EXPECT_EQ(e.StartDate(), QDate(2001, 9, 27));
    e.SelectAvailable(0);
    e.AddSchedule();
    e.SetWeekday(0, true);
  });
  browser.New();
  EXPECT_EQ(browser.CurrentSetText(), QStringLiteral("Set 2 of 2"));
  // With only Sunday checked, the mask is 1000000.
  EXPECT_EQ(sets.last(), QStringLiteral("Close=9/27/2001,9/27/2001,1,0,1000000"));
  browser.Prev();
  EditorAnswers({});
  browser.New(); // cancelled: the last set is shown
  // Although Prev had moved to set 1, a cancelled New still shows the last set.
  EXPECT_EQ(browser.CurrentSetText(), QStringLiteral("Set 2 of 2"));
}

// A set line that cannot be read is shown with why; it can be deleted, not edited.
TEST_F(AutoSetBrowser, ASetThatCannotBeReadIsShownWithWhy) {
  sets = {"Open=9/31/2001,10/2/2001,1,1"};
  // The Ok answers the error that Edit shows, and the Yes confirms the delete.
  prompter.answers = {Prompter::Ok, Prompter::Yes};
  browser.FormActivate();
  EXPECT_EQ(browser.SchedulesInSet(), QStringList{"Open"});
  // September has only 30 days, so the line is rejected.
  EXPECT_EQ(browser.Description(), QStringList{"'9/31/2001' is not a valid date"});
  int shown = 0;
  ScopedForm<AutoScheduleRequest> window([&](AutoScheduleRequest&) { return ++shown, 0; });
  browser.Edit();
  // The editor window is never opened for a line that cannot be read.
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(prompter.Texts(), QStringList{"'9/31/2001' is not a valid date"});
  EXPECT_EQ(sets.size(), 1);
  browser.Delete();
  EXPECT_TRUE(sets.isEmpty());
}

// A window that fails leaves the set being edited in its place.
TEST_F(AutoSetBrowser, AnEditorThatFailsLosesNoSet) {
  sets = {"Open=9/1/2001,9/2/2001,1,1", "Noon=9/1/2001,9/2/2001,1,1"};
  browser.FormActivate();
  EXPECT_THROW(browser.Edit(), EFormNotRegistered);
  // After the exception both lines are still there, in their first order.
  EXPECT_EQ(sets, (QStringList{"Open=9/1/2001,9/2/2001,1,1", "Noon=9/1/2001,9/2/2001,1,1"}));
}
} // namespace
