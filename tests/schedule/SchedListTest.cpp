// The stored schedules: loading, storing, renaming and deleting, and the listing that
// repairs schedules whose machines or scripts are gone.
#include "ActnDoubles.h"

#include "comm/scripts/ScrptList.h"
#include "comm/scripts/tScrpt.h"
#include "model/MachineList.h"
#include "model/ModelFixture.h"
#include "platform/engine/EDBEngineError.h"
#include "schedule/SchedList.h"
#include "schedule/tSchEvent.h"
#include "schedule/tSchedule.h"

#include <gtest/gtest.h>

namespace {
class SchedListTest : public ModelFixture {
protected:
  SchedListTest() { CloseSchedFile(); }
  ~SchedListTest() override {
    CloseSchedFile();
    CloseScrptFile();
  }

  // A schedule of events "machine/script" at 6:00, 7:00, ...
  static std::unique_ptr<tSchedule> Make(const QString& id, const QStringList& events) {
    auto schedule = std::make_unique<tSchedule>();
    schedule->ScheduleId = id;
    for (int i = 0; i < events.size(); ++i) {
      auto event = std::make_unique<tSchEvent>();
      event->SetMachineId(events[i].section(QLatin1Char('/'), 0, 0));
      event->SetScriptId(events[i].section(QLatin1Char('/'), 1));
      event->SetTime(TDateTime((6 + i) / 24.0));
      schedule->AddEvent(std::move(event));
    }
    return schedule;
  }
  static QStringList Events(const QString& id) {
    const std::unique_ptr<tSchedule> schedule = LoadSchedule(id);
    if (!schedule) return {QStringLiteral("(none)")};
    QStringList events;
    for (int i = 1; i <= schedule->EventCount(); ++i)
      events << schedule->Event(i)->MachineId() + QLatin1Char('/') + schedule->Event(i)->ScriptId();
    return events;
  }
  // Machines M1, M2 and scripts S1, S2 exist; nothing else does.
  static TSchedLookups Known() {
    return {[](const QString& id) { return id == QLatin1String("M1") || id == QLatin1String("M2"); },
            [](const QString& id) { return id == QLatin1String("S1") || id == QLatin1String("S2"); }};
  }
};

TEST_F(SchedListTest, AnEmptyFileListsNothing) { EXPECT_TRUE(LoadScheduleList(Known()).isEmpty()); }

TEST_F(SchedListTest, ListingRepairsSchedulesWhoseMachinesOrScriptsAreGone) {
  InsertSchedule(*Make("Intact", {"M1/S1", "M2/S2"}));
  InsertSchedule(*Make("LostMachine", {"M1/S1", "Gone/S1", "M2/S1"}));
  InsertSchedule(*Make("LostScript", {"M2/Gone", "M1/S2"}));
  InsertSchedule(*Make("AllLost", {"Gone/S1", "M1/Gone"}));
  InsertSchedule(*Make("Empty", {}));
  InsertSchedule(*Make("NoMachine", {"/S1", "M1/S1"}));

  EXPECT_EQ(LoadScheduleList(Known()), (QStringList{"Intact", "LostMachine", "LostScript", "NoMachine"}));
  EXPECT_EQ(Events("Intact"), (QStringList{"M1/S1", "M2/S2"}));
  EXPECT_EQ(Events("LostMachine"), (QStringList{"M1/S1", "M2/S1"}));
  EXPECT_EQ(Events("LostScript"), (QStringList{"M1/S2"}));
  EXPECT_EQ(Events("NoMachine"), (QStringList{"M1/S1"}));
  EXPECT_EQ(Events("AllLost"), (QStringList{"(none)"}));
  EXPECT_EQ(Events("Empty"), (QStringList{"(none)"}));
  // The kept events keep their times: the repair moves nothing in time.
  EXPECT_EQ(LoadSchedule(QStringLiteral("LostMachine"))->Event(2)->GetTime().Days(), 8 / 24.0);
}

TEST_F(SchedListTest, ListingLooksInTheStoredMachinesAndScripts) {
  ActnDoubles::StoreMachine(QStringLiteral("Front"));
  const std::unique_ptr<tEcr> driver = ActnDoubles::NewDriver();
  tScrpt script(driver.get());
  script.SetScrptID(QStringLiteral("Nightly"));
  InsertScrpt(script);
  InsertSchedule(*Make("Night", {"Front/Nightly", "Back/Nightly", "Front/Weekly"}));
  EXPECT_EQ(LoadScheduleList(), (QStringList{"Night"}));
  EXPECT_EQ(Events("Night"), (QStringList{"Front/Nightly"}));
}

TEST_F(SchedListTest, AThirtyTwoCharacterIdIsStoredAndFound) {
  const QString id = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
  ASSERT_EQ(id.size(), tSchedule::MaxIdLength);
  InsertSchedule(*Make(id, {"M1/S1"}));
  EXPECT_EQ(LoadScheduleList(Known()), QStringList{id});
  const std::unique_ptr<tSchedule> loaded = LoadSchedule(id);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->ScheduleId, id);
}

TEST_F(SchedListTest, ALoadedScheduleIsACopyInItsFreshState) {
  InsertSchedule(*Make("Daily", {"M1/S1"}));
  std::unique_ptr<tSchedule> loaded = LoadSchedule(QStringLiteral("Daily"));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->RunMode, 0);
  EXPECT_EQ(loaded->StartedByCalendar, 0);
  loaded->Event(1)->SetMachineId(QStringLiteral("M2"));
  EXPECT_EQ(Events("Daily"), (QStringList{"M1/S1"})) << "only the list dialog writes the file";
  EXPECT_EQ(LoadSchedule(QStringLiteral("Nobody")), nullptr);
}

TEST_F(SchedListTest, AnUpdateRenamesAndNeverWritesOverAnotherRecord) {
  InsertSchedule(*Make("Early", {"M1/S1"}));
  InsertSchedule(*Make("Late", {"M2/S2"}));
  ASSERT_TRUE(UpdateSchedule(QStringLiteral("Early"), *Make("Morning", {"M1/S2"})));
  EXPECT_EQ(LoadScheduleList(Known()), (QStringList{"Late", "Morning"}));
  EXPECT_EQ(Events("Morning"), (QStringList{"M1/S2"}));
  // The record edited has gone meanwhile: nothing is written.
  EXPECT_FALSE(UpdateSchedule(QStringLiteral("Early"), *Make("Early", {"M2/S1"})));
  EXPECT_FALSE(DeleteSchedule(QStringLiteral("Early")));
  EXPECT_EQ(LoadScheduleList(Known()), (QStringList{"Late", "Morning"}));
  EXPECT_EQ(Events("Late"), (QStringList{"M2/S2"}));
  EXPECT_TRUE(DeleteSchedule(QStringLiteral("Late")));
  EXPECT_EQ(LoadScheduleList(Known()), (QStringList{"Morning"}));
}

TEST_F(SchedListTest, AnIdInUseIsRefused) {
  InsertSchedule(*Make("Daily", {"M1/S1"}));
  EXPECT_THROW(InsertSchedule(*Make("Daily", {"M2/S2"})), EDBEngineError);
  EXPECT_EQ(Events("Daily"), (QStringList{"M1/S1"}));
}

TEST_F(SchedListTest, AReentrantCallFindsTheFileBusyAtOnceAndTheFlagClearsAfterwards) {
  InsertSchedule(*Make("Daily", {"M1/S1"}));
  TSchedLookups reentrant = Known();
  reentrant.machineExists = [](const QString&) {
    EXPECT_TRUE(SchedFileBusy());
    EXPECT_THROW(LoadSchedule(QStringLiteral("Daily")), ESchedFileBusy);
    return true;
  };
  EXPECT_EQ(LoadScheduleList(reentrant), QStringList{"Daily"});
  EXPECT_FALSE(SchedFileBusy());
  reentrant.machineExists = [](const QString&) -> bool { throw ESchedFileBusy(); };
  EXPECT_THROW(LoadScheduleList(reentrant), ESchedFileBusy);
  EXPECT_FALSE(SchedFileBusy()) << "cleared on an error too";
  EXPECT_TRUE(LoadSchedule(QStringLiteral("Daily")));
}
} // namespace
