// "Script List": selecting, and adding, duplicating, editing and deleting stored scripts
// through "Script Maintenance" (a double here), and the listing it previews.
#include "ScrptFixture.h"

#include "comm/scripts/ScrptForms.h"
#include "comm/scripts/ScrptList.h"
#include "comm/actions/tActn.h"
#include "comm/scripts/forms/ScriptsForms.h"
#include "comm/scripts/forms/TfmScrptSelct.h"
#include "model/EcrForms.h"
#include "model/StoredUsers.h"
#include "model/tMachine.h"
#include "platform/sys/FormRegistry.h"
#include "platform/sys/ScopeGuard.h"
#include "reports/engine/RptPreviewRequest.h"
#include "reports/engine/RptReport.h"
#include "reports/engine/RptTextRenderer.h"
#include "reports/engine/forms/TRptPreviewForm.h"

#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {
class TfmScrptSelctTest : public ScrptFixture {
protected:
  // Every test starts with two scripts of the test driver's model and one of tScrptTestEcrNext,
  // which a window for the test driver must not list.
  TfmScrptSelctTest() {
    RegisterScriptsForms();
    InsertScrpt(*MakeScrpt(QStringLiteral("Nightly"), QStringLiteral("PS")));
    InsertScrpt(*MakeScrpt(QStringLiteral("Morning"), QStringLiteral("L")));
    InsertScrpt(*MakeScrpt(QStringLiteral("Other model"), QStringLiteral("P"), &tScrptTestEcrNext::StaticClass()));
  }

  // "Script Maintenance" answers with edit(script): its answer is the window's.
  void MaintDoes(std::function<bool(tScrpt&)> edit) {
    // The maintenance form is answered by a handler that counts calls, records the id the script
    // has when the window opens, and lets edit() change the script. True answers FormOk; false
    // answers 0, a cancel.
    maint_ = std::make_unique<ScopedForm<ScrptMaintRequest>>([this, edit](ScrptMaintRequest& r) {
      ++maintCalls;
      seenIds << r.script.ScrptID();
      return edit(r.script) ? ScrptForms::FormOk : 0;
    });
  }
  // The request is for the front machine and the test driver, and chosen starts null.
  ScrptListRequest Request(bool maintenanceOnly) { return ScrptListRequest{front.get(), driver.get(), maintenanceOnly, nullptr}; }
  static QListWidget* List(QWidget& form) { return form.findChild<QListWidget*>(QStringLiteral("ScrptList")); }
  static QStringList Entries(QWidget& form) {
    QStringList entries;
    for (int i = 0; i < List(form)->count(); ++i) entries << List(form)->item(i)->text();
    return entries;
  }
  // Exactly one entry must match id; zero or several matches fail the test.
  static void Pick(QWidget& form, const QString& id) {
    const QList<QListWidgetItem*> items = List(form)->findItems(id, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << id.toStdString();
    List(form)->setCurrentItem(items.first());
  }
  static void Click(QWidget& form, const char* name) {
    auto* button = form.findChild<QPushButton*>(QString::fromLatin1(name));
    ASSERT_TRUE(button) << name;
    QTest::mouseClick(button, Qt::LeftButton);
  }
  static void DoubleClick(QWidget& form, const QString& id) {
    // The form is shown so the list lays out its items and visualItemRect gives a real point to
    // click.
    form.show();
    Pick(form, id);
    QListWidget* list = List(form);
    const QRect rect = list->visualItemRect(list->currentItem());
    // A double click follows a press on the same entry.
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
  }

  int maintCalls = 0;
  QStringList seenIds;

private:
  std::unique_ptr<ScopedForm<ScrptMaintRequest>> maint_;
};

// "Other model" is left out and the rest are sorted, so "Morning" comes first and is selected.
TEST_F(TfmScrptSelctTest, ListsTheModelsScriptsSortedWithTheFirstSelected) {
  ScrptListRequest request = Request(false);
  TfmScrptSelct form(request);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Script List"));
  EXPECT_EQ(Entries(form), (QStringList{"Morning", "Nightly"}));
  EXPECT_EQ(List(form)->currentRow(), 0);
  EXPECT_TRUE(form.findChild<QPushButton*>(QStringLiteral("btnSelect"))->isEnabled());
}

TEST_F(TfmScrptSelctTest, SelectReturnsACopyOfTheScriptAndADoubleClickDoesTheSame) {
  for (bool doubleClick : {false, true}) {
    SCOPED_TRACE(doubleClick);
    ScrptListRequest request = Request(false);
    TfmScrptSelct form(request);
    if (doubleClick) DoubleClick(form, QStringLiteral("Nightly"));
    else {
      Pick(form, QStringLiteral("Nightly"));
      Click(form, "btnSelect");
    }
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // chosen holds a script loaded from the file, with Nightly's two actions.
    ASSERT_TRUE(request.chosen);
    EXPECT_EQ(request.chosen->ScrptID(), QStringLiteral("Nightly"));
    EXPECT_EQ(Titles(*request.chosen), (QStringList{"REPORT POLL - Financial", "PROGRAM SEND - Alpha"}));
  }
}

TEST_F(TfmScrptSelctTest, InMaintenanceOnlyADoubleClickEditsInsteadOfSelecting) {
  // The maintenance handler cancels, so nothing is stored.
  MaintDoes([](tScrpt&) { return false; });
  ScrptListRequest request = Request(true);
  TfmScrptSelct form(request);
  // In maintenance-only mode Select is disabled, and a double click opens "Script Maintenance" on
  // the entry instead.
  EXPECT_FALSE(form.findChild<QPushButton*>(QStringLiteral("btnSelect"))->isEnabled());
  DoubleClick(form, QStringLiteral("Nightly"));
  EXPECT_EQ(maintCalls, 1);
  EXPECT_EQ(seenIds, QStringList{"Nightly"});
  EXPECT_NE(form.result(), QDialog::Accepted);
  EXPECT_FALSE(request.chosen);
}

TEST_F(TfmScrptSelctTest, RenamingThroughEditReplacesTheRecord) {
  MaintDoes([](tScrpt& s) {
    s.SetScrptID(QStringLiteral("Evening"));
    return true;
  });
  ScrptListRequest request = Request(false);
  TfmScrptSelct form(request);
  Pick(form, QStringLiteral("Nightly"));
  // The handler renames Nightly to "Evening" and accepts. The record is replaced, the list
  // refreshed and sorted, and no entry is left selected.
  Click(form, "btnEdit");
  EXPECT_EQ(Entries(form), (QStringList{"Evening", "Morning"}));
  EXPECT_TRUE(List(form)->selectedItems().isEmpty());
  EXPECT_EQ(StoredIds(), (QStringList{"Evening", "Morning", "Other model"}));
  EXPECT_EQ(Titles(*LoadScrpt(QStringLiteral("Evening"))), (QStringList{"REPORT POLL - Financial", "PROGRAM SEND - Alpha"}));
}

// The schedules' events on a renamed script follow it; an edit that stores no new id
// touches them not.
TEST_F(TfmScrptSelctTest, AStoredRenameIsCarriedIntoTheScriptsUsers) {
  QStringList renamed;
  // The renamer records each rename passed on to stored users as text such as "script Nightly ->
  // Evening".
  StoredUsers::InstallRenamer([&](StoredUsers::TKind kind, const QString& from, const QString& to) {
    renamed << QStringLiteral("%1 %2 -> %3").arg(kind == StoredUsers::TKind::Script ? "script" : "machine", from, to);
  });
  // The guard removes the renamer however the test ends.
  const auto uninstall = OnScopeExit([] { StoredUsers::InstallRenamer(nullptr); });
  struct Case {
    const char* name;
    const char* newId;
    bool accepted;
    QStringList expected;
  };
  // Only a stored change of id is passed on. Keeping the id, cancelling, or choosing an id already
  // stored ("Morning") passes nothing.
  const QList<Case> cases = {
      {"renamed", "Evening", true, {"script Nightly -> Evening"}},
      {"edited under its id", "Nightly", true, {}},
      {"cancelled", "Evening", false, {}},
      {"to an id stored meanwhile", "Morning", true, {}},
  };
  const Case* current = nullptr;
  // The handler reads the case in progress through a pointer set before each run.
  MaintDoes([&current](tScrpt& s) {
    s.SetScrptID(QLatin1String(current->newId));
    return current->accepted;
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    renamed.clear();
    current = &c;
    ScrptListRequest request = Request(false);
    // A new window for each case reads the ids again after the previous case's revert.
    TfmScrptSelct form(request);
    Pick(form, QStringLiteral("Nightly"));
    Click(form, "btnEdit");
    EXPECT_EQ(renamed, c.expected);
    if (StoredIds().contains(QStringLiteral("Evening"))) { // back to its id for the next case
      ASSERT_TRUE(UpdateScrpt(QStringLiteral("Evening"), *MakeScrpt(QStringLiteral("Nightly"), QStringLiteral("PS"))));
    }
  }
}

// Editing Nightly to "Morning" is refused. The user is told the id is in use, both records keep
// their actions, the list is unchanged and the file flag is released.
TEST_F(TfmScrptSelctTest, AnEditToAnIdStoredMeanwhileKeepsTheRecordAndSaysSo) {
  MaintDoes([](tScrpt& s) {
    s.SetScrptID(QStringLiteral("Morning")); // stored after the maintenance window read the ids
    return true;
  });
  ScrptListRequest request = Request(false);
  TfmScrptSelct form(request);
  Pick(form, QStringLiteral("Nightly"));
  Click(form, "btnEdit");
  EXPECT_EQ(prompter.Texts(), QStringList{"Script ID Already In Use, Please Use A Different ID"});
  EXPECT_EQ(Entries(form), (QStringList{"Morning", "Nightly"}));
  EXPECT_EQ(Titles(*LoadScrpt(QStringLiteral("Morning"))), QStringList{"REPORT POLL - PLU"});
  EXPECT_EQ(Titles(*LoadScrpt(QStringLiteral("Nightly"))), (QStringList{"REPORT POLL - Financial", "PROGRAM SEND - Alpha"}));
  EXPECT_FALSE(ScrptFileBusy());
}

TEST_F(TfmScrptSelctTest, AnEditThatIsCancelledStoresNothing) {
  MaintDoes([](tScrpt& s) {
    s.SetScrptID(QStringLiteral("Evening"));
    return false;
  });
  ScrptListRequest request = Request(false);
  TfmScrptSelct form(request);
  Pick(form, QStringLiteral("Nightly"));
  Click(form, "btnEdit");
  EXPECT_EQ(StoredIds(), (QStringList{"Morning", "Nightly", "Other model"}));
}

TEST_F(TfmScrptSelctTest, ADuplicateStartsWithoutAnIdAndAnIdInUseReopensTheWindow) {
  int round = 0;
  // The first round picks "Morning", which is in use, so maintenance reopens with that id; the
  // second round's "Nightly copy" is stored.
  MaintDoes([&](tScrpt& s) {
    s.SetScrptID(++round == 1 ? QStringLiteral("Morning") : QStringLiteral("Nightly copy"));
    return true;
  });
  ScrptListRequest request = Request(false);
  TfmScrptSelct form(request);
  Pick(form, QStringLiteral("Nightly"));
  Click(form, "btnDup");
  EXPECT_EQ(seenIds, (QStringList{"", "Morning"})) << "the window opens again with the user's edits";
  EXPECT_EQ(prompter.Texts(), QStringList{"Script ID Already In Use, Please Use A Different ID"});
  EXPECT_EQ(Entries(form), (QStringList{"Morning", "Nightly", "Nightly copy"}));
  // The copy carries Nightly's actions.
  EXPECT_EQ(Titles(*LoadScrpt(QStringLiteral("Nightly copy"))), Titles(*LoadScrpt(QStringLiteral("Nightly"))));
  EXPECT_EQ(Titles(*LoadScrpt(QStringLiteral("Morning"))), QStringList{"REPORT POLL - PLU"}) << "not overwritten";
  EXPECT_FALSE(ScrptFileBusy());
}

TEST_F(TfmScrptSelctTest, AddScriptStoresANewScriptOfTheDriversModel) {
  // The new script opens with no id; the handler gives it "Added" and one 'L' action, and it is
  // stored with the test driver's model.
  MaintDoes([&](tScrpt& s) {
    s.SetScrptID(QStringLiteral("Added"));
    s.AddActn(MakeActn('L'));
    return true;
  });
  ScrptListRequest request = Request(false);
  TfmScrptSelct form(request);
  Click(form, "btnAddScrpt");
  EXPECT_EQ(seenIds, QStringList{""});
  EXPECT_EQ(Entries(form), (QStringList{"Added", "Morning", "Nightly"}));
  std::unique_ptr<tScrpt> added = LoadScrpt(QStringLiteral("Added"));
  ASSERT_TRUE(added);
  EXPECT_EQ(&added->GetEcrClass(), &tActnTestEcr::StaticClass());
}

TEST_F(TfmScrptSelctTest, AddScriptWithoutADriverStopsQuietlyWhenTheModelChoiceIsCancelled) {
  // With no driver, adding a script first asks for a model, and here that choice is cancelled.
  ScopedForm<ModelChoiceRequest> cancel([](ModelChoiceRequest&) { return 0; });
  MaintDoes([](tScrpt&) { return true; });
  ScrptListRequest request{front.get(), nullptr, true, nullptr};
  TfmScrptSelct form(request);
  // A null driver lists the scripts of every model.
  EXPECT_EQ(Entries(form), (QStringList{"Morning", "Nightly", "Other model"}));
  Click(form, "btnAddScrpt");
  // The cancel stops before maintenance opens and leaves the list as it was.
  EXPECT_EQ(maintCalls, 0);
  EXPECT_EQ(List(form)->count(), 3);
}

TEST_F(TfmScrptSelctTest, DeleteRemovesTheRecordAndTheEntryWithoutAsking) {
  ScrptListRequest request = Request(false);
  TfmScrptSelct form(request);
  Pick(form, QStringLiteral("Nightly"));
  // Nightly is removed from the file and the list without a prompt.
  Click(form, "btnDeleteScrpt");
  EXPECT_EQ(Entries(form), QStringList{"Morning"});
  EXPECT_TRUE(List(form)->selectedItems().isEmpty());
  EXPECT_FALSE(LoadScrpt(QStringLiteral("Nightly")));
  EXPECT_TRUE(prompter.Texts().isEmpty());
  Click(form, "btnDeleteScrpt"); // nothing selected
  EXPECT_EQ(Entries(form), QStringList{"Morning"});
}

// A script the schedules use takes their events with it: the user is told which schedules
// and asked first; a script nothing uses goes without a question.
TEST_F(TfmScrptSelctTest, DeletingAScriptThatSchedulesUseNamesThemAndAsks) {
  // The users lookup reports two schedules for "Nightly" and none for any other id.
  StoredUsers::Install([](StoredUsers::TKind kind, const QString& id) {
    return kind == StoredUsers::TKind::Script && id == QLatin1String("Nightly")
               ? QStringList{"Daily (1 of its 3 events)", "Night (its only event: the schedule will be deleted)"}
               : QStringList();
  });
  const auto uninstall = OnScopeExit([] { StoredUsers::Install(nullptr); });
  ScrptListRequest request = Request(false);
  TfmScrptSelct form(request);
  Pick(form, QStringLiteral("Nightly"));
  // The prompter answers No to the first question.
  prompter.answers = {Prompter::No};
  Click(form, "btnDeleteScrpt");
  ASSERT_EQ(prompter.shown.size(), 1);
  EXPECT_EQ(prompter.shown[0].text,
            QStringLiteral("Script Nightly is used by these schedules:\nDaily (1 of its 3 events)\nNight (its only event: "
                           "the schedule will be deleted)\n\nDeleting it removes its events from them, and a schedule left "
                           "without events is deleted. Delete the script?"));
  // The question offers Yes and No, and on No both the record and the entry stay.
  EXPECT_EQ(prompter.shown[0].buttons, Prompter::Yes | Prompter::No);
  EXPECT_TRUE(LoadScrpt(QStringLiteral("Nightly"))) << "kept on No";
  EXPECT_EQ(Entries(form), (QStringList{"Morning", "Nightly"}));

  Pick(form, QStringLiteral("Nightly"));
  // Asked again and answered Yes, the script and its entry go.
  prompter.answers = {Prompter::Yes};
  Click(form, "btnDeleteScrpt");
  EXPECT_FALSE(LoadScrpt(QStringLiteral("Nightly")));
  EXPECT_EQ(Entries(form), QStringList{"Morning"});

  Pick(form, QStringLiteral("Morning"));
  Click(form, "btnDeleteScrpt");
  EXPECT_EQ(prompter.shown.size(), 2) << "nothing uses Morning: no question";
  EXPECT_TRUE(Entries(form).isEmpty());
}

TEST_F(TfmScrptSelctTest, AnEntryWhoseScriptIsGoneIsLeftAlone) {
  MaintDoes([](tScrpt&) { return true; });
  ScrptListRequest request = Request(false);
  TfmScrptSelct form(request);
  // The record is deleted directly while the window still lists it.
  DeleteScrpt(QStringLiteral("Nightly")); // behind the window's back
  // Each button used on the stale entry does nothing: no selection, no acceptance, no maintenance
  // window, and the entry stays.
  for (const char* button : {"btnSelect", "btnEdit", "btnDup", "btnDeleteScrpt"}) {
    SCOPED_TRACE(button);
    Pick(form, QStringLiteral("Nightly"));
    Click(form, button);
    EXPECT_FALSE(request.chosen);
    EXPECT_NE(form.result(), QDialog::Accepted);
  }
  EXPECT_EQ(maintCalls, 0);
  EXPECT_EQ(Entries(form), (QStringList{"Morning", "Nightly"}));
}

TEST_F(TfmScrptSelctTest, CancelClosesWithoutAScript) {
  ScrptListRequest request = Request(false);
  TfmScrptSelct form(request);
  // "Button1" is the object name the cancel click goes to.
  Click(form, "Button1");
  EXPECT_EQ(form.result(), QDialog::Rejected);
  EXPECT_FALSE(request.chosen);
}

TEST_F(TfmScrptSelctTest, SelectScrptShowsTheListForTheMachine) {
  // The list form is answered by a handler that checks the request and sets chosen to a freshly
  // loaded "Morning".
  ScopedForm<ScrptListRequest> list([](ScrptListRequest& r) {
    EXPECT_EQ(r.machine->MachineId, QStringLiteral("Front"));
    EXPECT_TRUE(r.maintenanceOnly);
    r.chosen = LoadScrpt(QStringLiteral("Morning"));
    return ScrptForms::FormOk;
  });
  // SelectScrpt returns the chosen script and leaves the script windows' machine id set to the
  // machine's id.
  std::unique_ptr<tScrpt> chosen = SelectScrpt(front.get(), driver.get(), true);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->ScrptID(), QStringLiteral("Morning"));
  EXPECT_EQ(ScrptMachineId(), QStringLiteral("Front"));
}

// Listing previews the listed scripts through the report engine's preview. With
// TB_SCREENSHOT_DIR set, the preview's first page is saved there as "script-listing.png".
TEST_F(TfmScrptSelctTest, ListingPreviewsTheListedScriptsOnTheEnginesPages) {
  // Sixty 'P' actions make "Big" a capped record of 58 lines, which fills a page.
  InsertScrpt(*MakeScrpt(QStringLiteral("Big"), QString(60, QLatin1Char('P'))));
  ScrptListRequest request = Request(false);
  TfmScrptSelct form(request);
  QList<QStringList> pages;
  int shown = 0;
  ScopedForm<RptPreviewRequest> preview([&](RptPreviewRequest& r) {
    ++shown;
    // The handler uses the request's model when there is one and otherwise generates it. Without
    // any model it answers 0.
    std::optional<RptPageModel> model = r.model ? r.model : r.report.Generate();
    if (!model) return 0;
    for (const RptPage& page : model->pages) pages << RptTextRenderer::PageLines(page, model->setup);
    const QByteArray dir = qgetenv("TB_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
      TRptPreviewForm window(r.report, *model);
      window.resize(700, 800);
      window.show();
      window.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/script-listing.png"));
    }
    return 1;
  });
  Click(form, "btnListing");
  EXPECT_EQ(shown, 1);
  // Sorted, "Big" comes first and fills page 1 with two header lines and its 58 lines, so
  // "Morning" starts page 2.
  ASSERT_EQ(pages.size(), 2) << "the capped record of 58 lines fills the first page";
  EXPECT_TRUE(pages[0][0].startsWith(QStringLiteral("     3/4/2026 10:30:00 AM"))) << pages[0][0].toStdString();
  ASSERT_EQ(pages[0].size(), 2 + 58);
  EXPECT_TRUE(pages[0][2].startsWith(QStringLiteral("     Big                   REPORT POLL - Financial")));
  EXPECT_EQ(pages[0].last().trimmed(), QStringLiteral("More Events Not Listed."));
  EXPECT_TRUE(pages[1][0].endsWith(QStringLiteral("Page 2")));
  EXPECT_TRUE(pages[1][2].startsWith(QStringLiteral("     Morning"))) << pages[1][2].toStdString();
}

TEST_F(TfmScrptSelctTest, Screenshot) {
  // The maintenance-only window is drawn to a PNG in the temp directory, and only a failed save
  // fails the test.
  ScrptListRequest request = Request(true);
  TfmScrptSelct form(request);
  form.show();
  ASSERT_TRUE(form.grab().save(QDir::temp().filePath(QStringLiteral("TfmScrptSelct.png"))));
}
} // namespace
