// The stored schedules: loading, storing, renaming and deleting, and the listing that
// repairs schedules whose machines or scripts are gone.
#include "ActnDoubles.h"
#include "StoredRecordBytes.h"

#include "comm/scripts/ScrptList.h"
#include "comm/scripts/tScrpt.h"
#include "model/MachineList.h"
#include "model/tMachine.h"
#include "model/ModelFixture.h"
#include "platform/engine/EDBEngineError.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TSession.h"
#include "platform/sys/Exception.h"
#include "platform/sys/ScopeGuard.h"
#include "platform/sys/Termination.h"
#include "model/StoredUsers.h"
#include "schedule/SchedList.h"
#include "schedule/SchedulePlan.h"
#include "schedule/tSchEvent.h"
#include "schedule/tSchedule.h"
#include "store/odb/StorageGlobals.h"
#include "store/streaming/StreamErrors.h"

#include <gtest/gtest.h>

namespace {
class SchedListTest : public ModelFixture {
protected:
  SchedListTest() {
    CloseSchedFile();
    TakeScheduleRepairs();
  }
  ~SchedListTest() override {
    CloseSchedFile();
    CloseScrptFile();
    CloseMachineFile();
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
    return {[] { return QStringList{"M1", "M2"}; }, [] { return QStringList{"S1", "S2"}; }};
  }
  static void Damage(const QString& id, StoredRecordBytes::TDamage damage) {
    StoredRecordBytes::Damage(QStringLiteral("Sched"), QStringLiteral("SchedId"), id, damage);
  }
};

TEST_F(SchedListTest, AnEmptyFileListsNothing) { EXPECT_TRUE(LoadScheduleList(Known()).isEmpty()); }

// Without an object database there is no list: an empty one would pass for a file that
// holds no schedule, and whatever is pruned by it (the calendar) would lose every id.
TEST_F(SchedListTest, AFileThatCannotBeOpenedGivesNoListRatherThanAnEmptyOne) {
  InsertSchedule(*Make("Daily", {"M1/S1"}));
  CloseSchedFile();
  ASSERT_EQ(ObjectDatabase(), nullptr);
  TSession::Default().CloseAll();
  SetTerminationHook([] {});
  const auto restore = OnScopeExit([this] {
    SetTerminationHook({});
    ResetTermination();
    EngineConfig::SetAlias(QString::fromLatin1(EngineConfig::kDataAlias), dir.filePath(QStringLiteral("data")));
  });
  EngineConfig::SetAlias(QString::fromLatin1(EngineConfig::kDataAlias), dir.filePath(QStringLiteral("missing/data")));
  EXPECT_THROW(LoadScheduleList(Known()), ESchedFileUnavailable);
  EXPECT_FALSE(SchedFileBusy());
  ASSERT_EQ(prompter.shown.size(), 1);
  EXPECT_TRUE(prompter.shown[0].text.endsWith(QStringLiteral("Can not find DB.  Program will terminate.")));
}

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
  // What went is kept for the Schedule List to tell, once.
  EXPECT_EQ(TakeScheduleRepairs(),
            (QStringList{"Schedule AllLost was deleted: it had no event left (removed: Gone / S1 at 6:00:00 AM (machine "
                         "Gone is no longer stored); M1 / Gone at 7:00:00 AM (script Gone is no longer stored))",
                         "Schedule Empty was deleted: it had no event left",
                         "Schedule LostMachine: removed Gone / S1 at 7:00:00 AM (machine Gone is no longer stored)",
                         "Schedule LostScript: removed M2 / Gone at 6:00:00 AM (script Gone is no longer stored)",
                         "Schedule NoMachine: removed  / S1 at 6:00:00 AM (it names no machine)"}));
  EXPECT_TRUE(TakeScheduleRepairs().isEmpty());
  LoadScheduleList(Known());
  EXPECT_TRUE(TakeScheduleRepairs().isEmpty()) << "nothing more was removed";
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

// A machine or a script is repaired away only when it is gone from its file: one whose
// record cannot be read is still stored, and its events stay.
TEST_F(SchedListTest, OnlyWhatIsGoneIsRepairedAwayNeverWhatFailsToRead) {
  ActnDoubles::StoreMachine(QStringLiteral("Front"));
  ActnDoubles::StoreMachine(QStringLiteral("Back"));
  const std::unique_ptr<tEcr> driver = ActnDoubles::NewDriver();
  for (const char* id : {"Nightly", "Weekly"}) {
    tScrpt script(driver.get());
    script.SetScrptID(QLatin1String(id));
    InsertScrpt(script);
  }
  InsertSchedule(*Make("Night", {"Front/Nightly", "Back/Weekly", "Front/Monthly"}));
  StoredRecordBytes::Write(QStringLiteral("Machine"), QStringLiteral("MachineId"), QStringLiteral("Back"),
                           QByteArray("TPF0garbage"));
  StoredRecordBytes::Write(QStringLiteral("Scripts"), QStringLiteral("ScrptId"), QStringLiteral("Nightly"),
                           QByteArray("TPF0garbage"));
  // Opened anew, so that nothing read before the damage is kept: the first record of each
  // file is the damaged one.
  CloseScrptFile();
  CloseMachineFile();
  ASSERT_THROW(FindMachine(QStringLiteral("Back")), Exception) << "the machine's record cannot be read";
  ASSERT_FALSE(LoadScrpt(QStringLiteral("Nightly"))) << "the script's record cannot be read";

  EXPECT_EQ(LoadScheduleList(), (QStringList{"Night"}));
  EXPECT_EQ(Events("Night"), (QStringList{"Front/Nightly", "Back/Weekly"})) << "only Monthly, never stored, went";
}

// Without the stored ids the listing cannot tell what is gone: it removes nothing.
TEST_F(SchedListTest, WhenTheStoredIdsCannotBeReadNothingIsRepaired) {
  InsertSchedule(*Make("Daily", {"M1/S1", "Gone/S1"}));
  TSchedLookups unreadable = Known();
  unreadable.scriptIds = []() -> QStringList { throw EReadError(QStringLiteral("Stream read error")); };
  EXPECT_EQ(LoadScheduleList(unreadable), QStringList{"Daily"});
  EXPECT_EQ(Events("Daily"), (QStringList{"M1/S1", "Gone/S1"}));
  EXPECT_TRUE(TakeScheduleRepairs().isEmpty());
}

// The listing learns which machines and scripts exist from one read of each file's ids,
// however many schedules and events it looks at.
TEST_F(SchedListTest, TheStoredIdsAreReadOnceAListing) {
  for (int n = 0; n < 5; ++n) InsertSchedule(*Make(QStringLiteral("S%1").arg(n), {"M1/S1", "M2/S2", "M1/S2"}));
  int machineReads = 0;
  int scriptReads = 0;
  const TSchedLookups counted{[&] { return ++machineReads, QStringList{"M1", "M2"}; },
                              [&] { return ++scriptReads, QStringList{"S1", "S2"}; }};
  EXPECT_EQ(LoadScheduleList(counted).size(), 5);
  EXPECT_EQ(machineReads, 1);
  EXPECT_EQ(scriptReads, 1);
}

// One record that cannot be read (cut short, or with bad bytes; the first one or one in
// the middle) stops nothing: it is listed as damaged and left as it is, every other
// schedule is listed and repaired as ever, and it can be deleted, as can its neighbours.
TEST_F(SchedListTest, ADamagedRecordIsListedLeftAsItIsAndCanBeDeleted) {
  using StoredRecordBytes::TDamage;
  for (const TDamage damage : {TDamage::CutShort, TDamage::BadBytes}) {
    for (const QString& broken : {QStringLiteral("A"), QStringLiteral("B")}) {
      SCOPED_TRACE(std::string(StoredRecordBytes::DamageName(damage)) + " in " + broken.toStdString());
      CloseSchedFile();
      for (const QString& id : StoredScheduleIds()) ASSERT_TRUE(DeleteSchedule(id));
      InsertSchedule(*Make("A", {"M1/S1"}));
      InsertSchedule(*Make("B", {"M2/S2"}));
      InsertSchedule(*Make("C", {"Gone/S1", "M1/S2"}));
      InsertSchedule(*Make("D", {"M2/S1"}));
      Damage(broken, damage);
      const QByteArray bytes = StoredRecordBytes::Read(QStringLiteral("Sched"), QStringLiteral("SchedId"), broken);
      CloseSchedFile(); // opened anew over the damaged record

      QStringList damaged;
      EXPECT_EQ(LoadScheduleList(Known(), &damaged), (QStringList{"A", "B", "C", "D"}));
      EXPECT_EQ(damaged, QStringList{broken});
      EXPECT_EQ(Events("C"), (QStringList{"M1/S2"})) << "the others are repaired as ever";
      EXPECT_EQ(StoredRecordBytes::Read(QStringLiteral("Sched"), QStringLiteral("SchedId"), broken), bytes);
      QString why;
      EXPECT_EQ(LoadSchedule(broken, &why), nullptr);
      EXPECT_FALSE(why.isEmpty());
      EXPECT_TRUE(LoadSchedule(QStringLiteral("D")));
      EXPECT_FALSE(SchedFileBusy());

      if (broken == QLatin1String("B")) {
        EXPECT_TRUE(DeleteSchedule(QStringLiteral("A"))) << "the next record is not read";
      }
      EXPECT_TRUE(DeleteSchedule(broken));
      damaged.clear();
      EXPECT_EQ(LoadScheduleList(Known(), &damaged), broken == QLatin1String("A") ? (QStringList{"B", "C", "D"}) : (QStringList{"C", "D"}));
      EXPECT_TRUE(damaged.isEmpty());
      TakeScheduleRepairs();
    }
  }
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

// The calendar's plan moves on with every schedule stored, changed or deleted, not with a
// listing or a load.
TEST_F(SchedListTest, EveryWriteMovesThePlanOn) {
  quint64 version = SchedulePlanVersion();
  const auto movedOn = [&version] {
    const bool moved = SchedulePlanVersion() != version;
    version = SchedulePlanVersion();
    return moved;
  };
  InsertSchedule(*Make("Daily", {"M1/S1"}));
  EXPECT_TRUE(movedOn());
  LoadScheduleList(Known());
  LoadSchedule(QStringLiteral("Daily"));
  EXPECT_FALSE(movedOn());
  ASSERT_TRUE(UpdateSchedule(QStringLiteral("Daily"), *Make("Daily", {"M2/S2"})));
  EXPECT_TRUE(movedOn());
  ASSERT_TRUE(DeleteSchedule(QStringLiteral("Daily")));
  EXPECT_TRUE(movedOn());
}

TEST_F(SchedListTest, AnIdInUseIsRefused) {
  InsertSchedule(*Make("Daily", {"M1/S1"}));
  EXPECT_THROW(InsertSchedule(*Make("Daily", {"M2/S2"})), EDBEngineError);
  EXPECT_EQ(Events("Daily"), (QStringList{"M1/S1"}));
}

TEST_F(SchedListTest, AReentrantCallFindsTheFileBusyAtOnceAndTheFlagClearsAfterwards) {
  InsertSchedule(*Make("Daily", {"M1/S1"}));
  TSchedLookups reentrant = Known();
  reentrant.machineIds = [] {
    EXPECT_TRUE(SchedFileBusy());
    EXPECT_THROW(LoadSchedule(QStringLiteral("Daily")), EFileBusy);
    return QStringList{"M1"};
  };
  EXPECT_EQ(LoadScheduleList(reentrant), QStringList{"Daily"});
  EXPECT_FALSE(SchedFileBusy());
  reentrant.machineIds = []() -> QStringList { throw EFileBusy(QStringLiteral("The machine file is busy")); };
  EXPECT_THROW(LoadScheduleList(reentrant), EFileBusy);
  EXPECT_FALSE(SchedFileBusy()) << "cleared on an error too";
  EXPECT_TRUE(LoadSchedule(QStringLiteral("Daily")));
}
} // namespace

namespace {
// The schedules that use a machine or a script, as the question before deleting either
// names them; the schedule library installs the finder when it loads.
TEST_F(SchedListTest, TheSchedulesThatUseAMachineOrScriptAreNamed) {
  InsertSchedule(*Make("Daily", {"M1/S1", "M2/S2", "M1/S2"}));
  InsertSchedule(*Make("Night", {"M1/S1"}));
  InsertSchedule(*Make("Week", {"M2/S2", "M2/S2"}));
  InsertSchedule(*Make("Broken", {"M1/S1"}));
  Damage(QStringLiteral("Broken"), StoredRecordBytes::TDamage::BadBytes); // not counted, stops nothing
  EXPECT_EQ(StoredUsers::Of(StoredUsers::TKind::Script, QStringLiteral("S1")),
            (QStringList{"Daily (1 of its 3 events)", "Night (its only event: the schedule will be deleted)"}));
  EXPECT_EQ(StoredUsers::Of(StoredUsers::TKind::Machine, QStringLiteral("M2")),
            (QStringList{"Daily (1 of its 3 events)", "Week (all 2 events: the schedule will be deleted)"}));
  EXPECT_TRUE(StoredUsers::Of(StoredUsers::TKind::Machine, QStringLiteral("S1")).isEmpty()) << "a script id, not a machine";
  EXPECT_TRUE(StoredUsers::Of(StoredUsers::TKind::Script, QStringLiteral("s1")).isEmpty()) << "ids are matched exactly";
}
} // namespace

namespace {
// A machine or script renamed: every stored event that named it names the new id, in its
// place, so that the next listing keeps it; other events and a damaged record stay as they
// were.
TEST_F(SchedListTest, ARenamedMachineOrScriptIsCarriedIntoTheEventsThatNameIt) {
  struct Case {
    const char* name;
    StoredUsers::TKind kind;
    const char* from;
    const char* to;
    QStringList daily, night;
    TSchedLookups after;
  };
  const QList<Case> cases = {
      {"machine",
       StoredUsers::TKind::Machine,
       "M1",
       "Main",
       {"Main/S1", "M2/S2", "Main/S2"},
       {"Main/S1"},
       {[] { return QStringList{"Main", "M2"}; }, [] { return QStringList{"S1", "S2"}; }}},
      {"script",
       StoredUsers::TKind::Script,
       "S2",
       "Late",
       {"M1/S1", "M2/Late", "M1/Late"},
       {"M1/S1"},
       {[] { return QStringList{"M1", "M2"}; }, [] { return QStringList{"S1", "Late"}; }}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const QString& id : StoredScheduleIds()) DeleteSchedule(id);
    InsertSchedule(*Make("Daily", {"M1/S1", "M2/S2", "M1/S2"}));
    InsertSchedule(*Make("Night", {"M1/S1"}));
    InsertSchedule(*Make("Broken", {"M1/S2"}));
    Damage(QStringLiteral("Broken"), StoredRecordBytes::TDamage::BadBytes);
    const QByteArray broken = StoredRecordBytes::Read(QStringLiteral("Sched"), QStringLiteral("SchedId"), QStringLiteral("Broken"));
    const quint64 planBefore = SchedulePlanVersion();

    StoredUsers::Renamed(c.kind, QLatin1String(c.from), QLatin1String(c.to));
    EXPECT_EQ(Events("Daily"), c.daily);
    EXPECT_EQ(Events("Night"), c.night);
    EXPECT_EQ(StoredRecordBytes::Read(QStringLiteral("Sched"), QStringLiteral("SchedId"), QStringLiteral("Broken")), broken);
    EXPECT_NE(SchedulePlanVersion(), planBefore) << "the calendar loads the changed schedules again";
    EXPECT_EQ(LoadScheduleList(c.after), (QStringList{"Broken", "Daily", "Night"}));
    EXPECT_EQ(Events("Daily"), c.daily) << "the listing after the rename keeps every event";
    EXPECT_TRUE(TakeScheduleRepairs().isEmpty());
  }
}
} // namespace

namespace {
// A machine or script deleted: every stored event that named it goes in the same step, the
// others keeping their order; a schedule left without events is deleted; a damaged record
// stays as it was; and the next listing has nothing left to repair.
TEST_F(SchedListTest, ADeletedMachineOrScriptTakesItsEventsAndEmptiedSchedulesAtOnce) {
  struct Case {
    const char* name;
    StoredUsers::TKind kind;
    const char* gone;
    QStringList daily;
    TSchedLookups after;
  };
  const QList<Case> cases = {
      {"machine", StoredUsers::TKind::Machine, "M1", {"M2/S2"},
       {[] { return QStringList{"M2"}; }, [] { return QStringList{"S1", "S2"}; }}},
      {"script", StoredUsers::TKind::Script, "S1", {"M2/S2", "M1/S2"},
       {[] { return QStringList{"M1", "M2"}; }, [] { return QStringList{"S2"}; }}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const QString& id : StoredScheduleIds()) DeleteSchedule(id);
    InsertSchedule(*Make("Daily", {"M1/S1", "M2/S2", "M1/S2"}));
    InsertSchedule(*Make("Night", {"M1/S1"}));
    InsertSchedule(*Make("Broken", {"M1/S1"}));
    Damage(QStringLiteral("Broken"), StoredRecordBytes::TDamage::BadBytes);
    const QByteArray broken = StoredRecordBytes::Read(QStringLiteral("Sched"), QStringLiteral("SchedId"), QStringLiteral("Broken"));

    StoredUsers::Deleted(c.kind, QLatin1String(c.gone));
    EXPECT_EQ(StoredScheduleIds(), (QStringList{"Broken", "Daily"})) << "Night had no event left";
    EXPECT_EQ(Events(QStringLiteral("Daily")), c.daily);
    EXPECT_EQ(StoredRecordBytes::Read(QStringLiteral("Sched"), QStringLiteral("SchedId"), QStringLiteral("Broken")), broken);
    TakeScheduleRepairs();
    LoadScheduleList(c.after);
    EXPECT_TRUE(TakeScheduleRepairs().isEmpty()) << "nothing left to repair";
  }
}
} // namespace
