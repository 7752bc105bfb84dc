// The stored scripts: listing by model, loading, storing, renaming, deleting, and the
// machine a read script's actions attach to.
#include "ScrptFixture.h"

#include "comm/actions/tActn.h"
#include "comm/scripts/ScrptList.h"
#include "model/EcrForms.h"
#include "model/MachineList.h"
#include "model/tMachine.h"
#include "platform/sys/EUserAbort.h"
#include "platform/sys/FormRegistry.h"
#include "platform/sys/TWaitMessage.h"
#include "comm/scripts/tScrptFile.h"
#include "platform/engine/EDBEngineError.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TSession.h"
#include "store/settings/SettingsFile.h"

#include <QCoreApplication>


#include <gtest/gtest.h>

namespace {
using ScrptFileTest = ScrptFixture;

// In these tests "PSRL" maps to report poll Financial, program send Alpha, program receive Alpha
// and report poll PLU. Loading must keep that order and the test driver's model class.
TEST_F(ScrptFileTest, AStoredScriptLoadsWithItsIdActionsInOrderAndModel) {
  InsertScrpt(*MakeScrpt(QStringLiteral("Nightly"), QStringLiteral("PSRL")));
  std::unique_ptr<tScrpt> loaded = LoadScrpt(QStringLiteral("Nightly"));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->ScrptID(), QStringLiteral("Nightly"));
  EXPECT_EQ(&loaded->GetEcrClass(), &tActnTestEcr::StaticClass());
  EXPECT_EQ(Titles(*loaded), (QStringList{"REPORT POLL - Financial", "PROGRAM SEND - Alpha",
                                          "PROGRAM RECEIVE - Alpha", "REPORT POLL - PLU"}));
}

// LoadScrpt gives null both on an empty file and for an id that is not stored, and leaves the file
// flag released either way.
TEST_F(ScrptFileTest, LoadingAnIdNotStoredGivesNone) {
  EXPECT_FALSE(LoadScrpt(QStringLiteral("Nightly"))); // empty file
  InsertScrpt(*MakeScrpt(QStringLiteral("Nightly"), QStringLiteral("P")));
  EXPECT_FALSE(LoadScrpt(QStringLiteral("Weekly")));
  EXPECT_FALSE(ScrptFileBusy());
}

// A driver matches only scripts whose model class is exactly its own, so a tScrptTestEcrNext
// script is not listed for the test driver. A null driver lists every script.
TEST_F(ScrptFileTest, ListingTakesScriptsOfExactlyTheDriversModel) {
  InsertScrpt(*MakeScrpt(QStringLiteral("Base model"), QStringLiteral("P")));
  InsertScrpt(*MakeScrpt(QStringLiteral("Next model"), QStringLiteral("P"), &tScrptTestEcrNext::StaticClass()));
  std::unique_ptr<tEcr> next = tEcr::New(tScrptTestEcrNext::StaticClass());
  struct Case {
    const char* name;
    const tEcr* driver;
    QStringList expected;
  };
  const QList<Case> cases = {
      {"the test driver: not its later model", driver.get(), {"Base model"}},
      {"the other model", next.get(), {"Next model"}},
      {"no driver: every script", nullptr, {"Base model", "Next model"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The list starts with an entry of its own, which shows that ListScrpts appends instead of
    // replacing.
    QStringList list{QStringLiteral("kept")};
    ListScrpts(list, c.driver);
    EXPECT_EQ(list, QStringList{"kept"} + c.expected) << "the list is appended to";
  }
}

// The wait window stands over the listing; it is shown before the file is taken, since
// painting it lets events run, and one of them could be waiting for the file.
TEST_F(ScrptFileTest, ListingShowsItsWaitWindowBeforeItTakesTheFile) {
  InsertScrpt(*MakeScrpt(QStringLiteral("Nightly"), QStringLiteral("P")));
  QStringList events;
  // The wait form records its text together with whether the file flag is held at the moment it is
  // shown. It also registers a close that records "closed".
  const ScopedForm<WaitMessageRequest> wait{[&](WaitMessageRequest& request) {
    events << request.text + (ScrptFileBusy() ? QStringLiteral(" (file busy)") : QString());
    request.close = [&] { events << QStringLiteral("closed"); };
    return 0;
  }};
  QStringList list;
  ListScrpts(list, nullptr);
  EXPECT_EQ(list, QStringList{"Nightly"});
  // The text carries no " (file busy)" suffix, so the file was not yet taken when the window was
  // shown.
  EXPECT_EQ(events, (QStringList{"Loading Scripts...", "closed"}));
}

TEST_F(ScrptFileTest, AScriptOfAModelNoLongerBuiltIsDeletedByTheNextListing) {
  // The script is stored for tScrptTestEcrGone and reads back with the base tEcr class.
  InsertScrpt(*MakeScrpt(QStringLiteral("Gone"), QStringLiteral("P"), &tScrptTestEcrGone::StaticClass()));
  std::unique_ptr<tScrpt> loaded = LoadScrpt(QStringLiteral("Gone"));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(&loaded->GetEcrClass(), &tEcr::StaticClass());

  // The listing behind StoredIds finds the orphan and deletes it, so a later load finds nothing.
  EXPECT_EQ(StoredIds(), QStringList());
  EXPECT_FALSE(LoadScrpt(QStringLiteral("Gone")));
}

TEST_F(ScrptFileTest, OrphansAmongOthersAreDeletedAndTheOthersListedOnce) {
  // Orphans A, C and E sit on both sides of the kept scripts B and D.
  InsertScrpt(*MakeScrpt(QStringLiteral("A"), QStringLiteral("P"), &tScrptTestEcrGone::StaticClass()));
  InsertScrpt(*MakeScrpt(QStringLiteral("B"), QStringLiteral("P")));
  InsertScrpt(*MakeScrpt(QStringLiteral("C"), QStringLiteral("P"), &tScrptTestEcrGone::StaticClass()));
  InsertScrpt(*MakeScrpt(QStringLiteral("D"), QStringLiteral("S")));
  InsertScrpt(*MakeScrpt(QStringLiteral("E"), QStringLiteral("P"), &tScrptTestEcrGone::StaticClass()));
  EXPECT_EQ(StoredIds(), (QStringList{"B", "D"}));
  // A second listing gives the same two ids: the orphans are already gone and nothing is listed
  // twice.
  EXPECT_EQ(StoredIds(), (QStringList{"B", "D"}));
}

// Events run while the listing reads the scripts (from the first script on, after the
// records were taken): a script stored meanwhile under the id of an orphan the listing
// found is read again before the deletion, and kept; an orphan left as it was goes.
TEST_F(ScrptFileTest, AScriptStoredMeanwhileUnderAnOrphansIdIsKept) {
  InsertScrpt(*MakeScrpt(QStringLiteral("Old"), QStringLiteral("P"), &tScrptTestEcrGone::StaticClass()));
  InsertScrpt(*MakeScrpt(QStringLiteral("Stale"), QStringLiteral("P"), &tScrptTestEcrGone::StaticClass()));
  // Showing the wait window posts an update that stores "Old" again under the driver's model with
  // "SL". That update runs during the listing's reads, after the records were taken.
  const ScopedForm<WaitMessageRequest> wait{[&](WaitMessageRequest&) {
    QMetaObject::invokeMethod(
        qApp, [this] { ASSERT_TRUE(UpdateScrpt(QStringLiteral("Old"), *MakeScrpt(QStringLiteral("Old"), QStringLiteral("SL")))); },
        Qt::QueuedConnection);
    return 0;
  }};
  QStringList list;
  ListScrpts(list, driver.get());
  // The reread "Old" has the driver's class and the two new actions, while "Stale", left
  // untouched, was deleted.
  const std::unique_ptr<tScrpt> kept = LoadScrpt(QStringLiteral("Old"));
  ASSERT_TRUE(kept) << "the script stored meanwhile";
  EXPECT_EQ(&kept->GetEcrClass(), &driver->ClassType());
  EXPECT_EQ(Titles(*kept), (QStringList{"PROGRAM SEND - Alpha", "REPORT POLL - PLU"}));
  EXPECT_FALSE(LoadScrpt(QStringLiteral("Stale")));
}

TEST_F(ScrptFileTest, AnIdInUseCannotBeStoredTwice) {
  InsertScrpt(*MakeScrpt(QStringLiteral("Nightly"), QStringLiteral("P")));
  // The second insert under "Nightly" throws EDBEngineError.
  EXPECT_THROW(InsertScrpt(*MakeScrpt(QStringLiteral("Nightly"), QStringLiteral("S"))), EDBEngineError);
  EXPECT_FALSE(ScrptFileBusy()) << "the flag is released after a failed store";
  // The first record, with its single 'P' action, is unchanged.
  EXPECT_EQ(Titles(*LoadScrpt(QStringLiteral("Nightly"))), QStringList{"REPORT POLL - Financial"});
}

// UpdateScrpt gets the old id and a script carrying the new id "New" plus an extra action. The
// record under "Old" goes, one under "New" takes its place, and "Other" is untouched.
TEST_F(ScrptFileTest, RenamingThroughUpdateReplacesTheOldRecord) {
  InsertScrpt(*MakeScrpt(QStringLiteral("Old"), QStringLiteral("P")));
  InsertScrpt(*MakeScrpt(QStringLiteral("Other"), QStringLiteral("L")));
  std::unique_ptr<tScrpt> script = LoadScrpt(QStringLiteral("Old"));
  script->SetScrptID(QStringLiteral("New"));
  script->AddActn(MakeActn('S'));
  EXPECT_TRUE(UpdateScrpt(QStringLiteral("Old"), *script));

  EXPECT_EQ(StoredIds(), (QStringList{"New", "Other"}));
  EXPECT_FALSE(LoadScrpt(QStringLiteral("Old")));
  EXPECT_EQ(Titles(*LoadScrpt(QStringLiteral("New"))), (QStringList{"REPORT POLL - Financial", "PROGRAM SEND - Alpha"}));
  EXPECT_EQ(Titles(*LoadScrpt(QStringLiteral("Other"))), QStringList{"REPORT POLL - PLU"});
}

TEST_F(ScrptFileTest, UpdateAndDeleteOfAnIdNotStoredChangeNothing) {
  InsertScrpt(*MakeScrpt(QStringLiteral("Kept"), QStringLiteral("P")));
  // An update naming a missing id returns false and must not overwrite "Kept", even though the
  // script passed in has that id.
  EXPECT_FALSE(UpdateScrpt(QStringLiteral("Missing"), *MakeScrpt(QStringLiteral("Kept"), QStringLiteral("S"))));
  EXPECT_FALSE(DeleteScrpt(QStringLiteral("Missing")));
  EXPECT_EQ(Titles(*LoadScrpt(QStringLiteral("Kept"))), QStringList{"REPORT POLL - Financial"});
  // Deleting an existing id returns true and leaves the file empty.
  EXPECT_TRUE(DeleteScrpt(QStringLiteral("Kept")));
  EXPECT_EQ(StoredIds(), QStringList());
}

TEST_F(ScrptFileTest, ADuplicateUnderANewIdLeavesTheOriginal) {
  InsertScrpt(*MakeScrpt(QStringLiteral("Nightly"), QStringLiteral("PS")));
  std::unique_ptr<tScrpt> copy = LoadScrpt(QStringLiteral("Nightly"));
  // Giving a loaded copy a new id and inserting it stores a second record with the same actions.
  copy->SetScrptID(QStringLiteral("Nightly 2"));
  InsertScrpt(*copy);
  EXPECT_EQ(StoredIds(), (QStringList{"Nightly", "Nightly 2"}));
  EXPECT_EQ(Titles(*LoadScrpt(QStringLiteral("Nightly 2"))), Titles(*LoadScrpt(QStringLiteral("Nightly"))));
}

// The read happens while the script windows' machine is "Back" and the published action machine is
// "Elsewhere". Every read action must get "Back" as its machine and be attached to its target.
TEST_F(ScrptFileTest, ReadActionsAttachToTheScriptWindowsMachineOnly) {
  InsertScrpt(*MakeScrpt(QStringLiteral("Nightly"), QStringLiteral("PS")));
  SetScrptMachineId(QStringLiteral("Back"));
  const TActnMachineScope elsewhere(QStringLiteral("Elsewhere"));
  std::unique_ptr<tScrpt> loaded = LoadScrpt(QStringLiteral("Nightly"));
  ASSERT_EQ(loaded->ActnCount(), 2);
  for (int i = 1; i <= 2; ++i) {
    ASSERT_TRUE(loaded->Actn(i)->Machine());
    EXPECT_EQ(loaded->Actn(i)->Machine()->MachineId, QStringLiteral("Back"));
    EXPECT_TRUE(loaded->Actn(i)->TargetAttached());
  }
  EXPECT_EQ(LastActnMachineId(), QStringLiteral("Elsewhere")) << "the published id comes back after the read";
}

TEST_F(ScrptFileTest, ScriptsOfOtherMachinesKeepTheirIdsAcrossReads) {
  InsertScrpt(*MakeScrpt(QStringLiteral("Nightly"), QStringLiteral("P")));
  // Each read follows the current script machine id, so the same record's action reads as "Front",
  // then as "Back".
  SetScrptMachineId(QStringLiteral("Front"));
  EXPECT_EQ(LoadScrpt(QStringLiteral("Nightly"))->Actn(1)->Machine()->MachineId, QStringLiteral("Front"));
  SetScrptMachineId(QStringLiteral("Back"));
  EXPECT_EQ(LoadScrpt(QStringLiteral("Nightly"))->Actn(1)->Machine()->MachineId, QStringLiteral("Back"));
  CloseScrptFile();
  EXPECT_EQ(ScrptMachineId(), QString()) << "cleared at program end";
}

TEST_F(ScrptFileTest, AScriptWhoseActionsCannotBeReadLoadsWithoutThem) {
  std::unique_ptr<tScrpt> script = MakeScrpt(QStringLiteral("Broken"), QStringLiteral("P"));
  script->Actn(1)->EcrClass = &tScrptTestEcrGone::StaticClass(); // no stream knows it
  InsertScrpt(*script);
  // Loading still succeeds, with the id and no actions.
  std::unique_ptr<tScrpt> loaded = LoadScrpt(QStringLiteral("Broken"));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->ActnCount(), 0);
  EXPECT_EQ(loaded->ScrptID(), QStringLiteral("Broken"));
}

TEST_F(ScrptFileTest, ANewScriptWithoutDriverAsksForTheModelAndACancelAborts) {
  // The model choice form answers 0, a cancel.
  ScopedForm<ModelChoiceRequest> cancel([](ModelChoiceRequest&) { return 0; });
  // A null driver makes the constructor ask for a model, and the cancel surfaces as EUserAbort.
  EXPECT_THROW(tScrpt script(nullptr), EUserAbort);
  // With a driver no question is asked: the script takes the driver's model and starts empty.
  const tScrpt script(driver.get());
  EXPECT_EQ(&script.GetEcrClass(), &tActnTestEcr::StaticClass());
  EXPECT_EQ(script.ActnCount(), 0);
}
TEST_F(ScrptFileTest, ARecordThatCannotBeReadIsLeftOutAndKept) {
  for (const char* id : {"A", "B", "C"}) InsertScrpt(*MakeScrpt(QString::fromLatin1(id), QStringLiteral("P")));
  // B's stored object is overwritten through SQL with bytes that are not a script.
  TQuery(TSession::Default().Database(GetDataAlias()))
      .Exec(QStringLiteral("UPDATE \"Scripts\" SET \"Object\" = ? WHERE \"ScrptId\" = ?"),
            {QByteArray("not a script"), QStringLiteral("B")});
  // The listing leaves B out and still goes on to C.
  EXPECT_EQ(StoredIds(), (QStringList{"A", "C"}));
  EXPECT_FALSE(LoadScrpt(QStringLiteral("B")));
  EXPECT_TRUE(LoadScrpt(QStringLiteral("C")));
  // OpenScrptFile()->Ids() reads the record ids directly and shows B still stored, unlike an
  // orphan of a model that is gone.
  EXPECT_EQ(OpenScrptFile()->Ids(), (QStringList{"A", "B", "C"})) << "the damaged record is not deleted";
  EXPECT_FALSE(ScrptFileBusy());
}

TEST_F(ScrptFileTest, AnOperationFindingTheFlagHeldIsRefusedAtOnce) {
  InsertScrpt(*MakeScrpt(QStringLiteral("Nightly"), QStringLiteral("P")));
  {
    // While a TScrptFileLock is held in this scope, both loading and listing throw EFileBusy at
    // once instead of waiting.
    const TScrptFileLock holder;
    EXPECT_THROW(LoadScrpt(QStringLiteral("Nightly")), EFileBusy);
    QStringList list;
    EXPECT_THROW(ListScrpts(list, nullptr), EFileBusy);
    EXPECT_TRUE(ScrptFileBusy()) << "the holder keeps it";
  }
  // Leaving the scope releases the flag, and loading works again.
  EXPECT_FALSE(ScrptFileBusy());
  EXPECT_TRUE(LoadScrpt(QStringLiteral("Nightly")));
}

// The actions of a script read for a machine read that machine: with the machine file held
// further down, the read is refused as a whole, neither taken for a damaged script nor for
// one whose model is gone (which the listing would delete).
TEST_F(ScrptFileTest, AReadFindingTheMachineFileHeldIsRefusedAtOnce) {
  InsertScrpt(*MakeScrpt(QStringLiteral("Nightly"), QStringLiteral("PS")));
  // With the script machine id set, reading the actions looks up "Front" in the machine file.
  SetScrptMachineId(QStringLiteral("Front"));
  {
    const TMachineFileLock holder;
    QString readError;
    // The EFileBusy comes through as it is, and no read error is written.
    EXPECT_THROW(LoadScrpt(QStringLiteral("Nightly"), &readError), EFileBusy);
    EXPECT_TRUE(readError.isEmpty());
    QStringList list;
    EXPECT_THROW(ListScrpts(list, nullptr), EFileBusy);
    // The script file flag is released even though the read failed.
    EXPECT_FALSE(ScrptFileBusy());
  }
  EXPECT_EQ(OpenScrptFile()->Ids(), QStringList{"Nightly"}) << "not deleted as an orphan";
  std::unique_ptr<tScrpt> loaded = LoadScrpt(QStringLiteral("Nightly"));
  ASSERT_TRUE(loaded);
  // Once the machine file is free, the script loads with both actions.
  EXPECT_EQ(loaded->ActnCount(), 2);
}
} // namespace
