// "Machine List": choosing a machine, and adding, duplicating, editing, deleting and listing
// the stored machines through the real "Machine Maintenance".
#include "MachineFormsFixture.h"

#include "app/machines/MachineEdits.h"
#include "app/machines/forms/TfmMachSelct.h"
#include "model/tEcr.h"
#include "model/tEcrPrg.h"
#include "platform/sys/TDateTime.h"
#include "model/MachineList.h"
#include "model/StoredUsers.h"
#include "model/tMachineSelection.h"
#include "platform/sys/ScopeGuard.h"
#include "reports/engine/RptPreviewRequest.h"
#include "reports/engine/RptReport.h"
#include "reports/engine/RptTextRenderer.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {
// Zulu is stored before Alpha, so the Alpha-first order the tests expect cannot come from the
// order of storing.
class TfmMachSelctTest : public MachineFormsFixture {
protected:
  TfmMachSelctTest() {
    Store(*Machine(QStringLiteral("Zulu"), 9, 1));
    Store(*Machine(QStringLiteral("Alpha"), 4, 2));
  }
  // Finds the list widget by its object name. Every helper below goes through this lookup.
  static QListWidget* List(QWidget& form) { return form.findChild<QListWidget*>(QStringLiteral("MachineList")); }
  // The assertion requires exactly one exact match. If it fails, ASSERT_EQ returns from Pick only,
  // and the calling test goes on.
  static void Pick(QWidget& form, const QString& id) {
    const QList<QListWidgetItem*> items = List(form)->findItems(id, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << id.toStdString();
    List(form)->setCurrentItem(items.first());
  }
  // Selects the item, then sends a press and a double-click to the list's viewport at the centre
  // of that item's rectangle, because the viewport is the widget that receives the list's mouse
  // input.
  static void DoubleClick(QWidget& form, const QString& id) {
    Pick(form, id);
    QListWidget* list = List(form);
    const QRect rect = list->visualItemRect(list->currentItem());
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
  }
  // Reads the ids back from storage through ListMachines, so the tests can compare what was stored
  // with what the form lists.
  static QStringList StoredIds() {
    QStringList ids;
    ListMachines(ids);
    return ids;
  }
  // Returns an empty string when the list has no current item.
  QString Selected(TfmMachSelct& form) { return List(form)->currentItem() ? List(form)->currentItem()->text() : QString(); }

  tMachineSelection selection{false};
  MachineListRequest request{selection, false};
};
} // namespace

// Besides the checks, this saves a picture of the shown window into a temporary folder. Whether
// the save succeeds is not checked.
TEST_F(TfmMachSelctTest, ListsTheStoredMachinesWithTheFirstSelected) {
  TfmMachSelct form(request);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Machine List"));
  EXPECT_EQ(form.Entries(), (QStringList{"Alpha", "Zulu"}));
  EXPECT_EQ(Selected(form), QStringLiteral("Alpha"));
  EXPECT_TRUE(Find<QPushButton>(&form, "btnSelect")->isEnabled());
  EXPECT_EQ(Find<QPushButton>(&form, "btnDup")->toolTip(), QStringLiteral("Create a copy of the selected machine"));
  ShowActive(form);
  const QString dir = QDir::temp().filePath(QStringLiteral("tillbridge-shots"));
  QDir().mkpath(dir);
  form.grab().save(QDir(dir).filePath(QStringLiteral("MachineList.png")));
}

// WhenShown answers the next window that is shown. A double-click on the list returns a copy of
// the machine that still has its driver, since Ecr is non-null.
TEST_F(TfmMachSelctTest, ADoubleClickReturnsACopyOfTheMachine) {
  WhenShown([](QWidget* w) { DoubleClick(*w, QStringLiteral("Zulu")); });
  std::unique_ptr<tMachine> chosen = SelectMachine(false);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->MachineId, QStringLiteral("Zulu"));
  EXPECT_EQ(chosen->StoreNumber, 9);
  ASSERT_TRUE(chosen->Ecr());
}

// Select is pressed with nothing picked, so it returns Alpha, the entry selected on opening.
// Cancel returns null.
TEST_F(TfmMachSelctTest, SelectAndCancelGiveTheMachineOrNone) {
  WhenShown([](QWidget* w) { Click(w, "btnSelect"); });
  std::unique_ptr<tMachine> chosen = SelectMachine(false);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->MachineId, QStringLiteral("Alpha"));
  WhenShown([](QWidget* w) { Click(w, "btnCancel"); });
  EXPECT_EQ(SelectMachine(false), nullptr);
}

// The inner WhenShown is registered before the double-click, so it answers the Maintenance window
// that the double-click opens. maintOpened equal to 1 shows that the disabled Select opened
// nothing and did not close the list.
TEST_F(TfmMachSelctTest, InMaintenanceModeSelectIsOffAndADoubleClickEdits) {
  int maintOpened = 0;
  WhenShown([&](QWidget* list) {
    EXPECT_FALSE(Find<QPushButton>(list, "btnSelect")->isEnabled());
    WhenShown([&](QWidget* maint) {
      ++maintOpened;
      EXPECT_EQ(Edit(maint, "edMachineId")->text(), QStringLiteral("Zulu"));
      Click(maint, "btnCancel");
    });
    DoubleClick(*list, QStringLiteral("Zulu"));
    Click(list, "btnSelect"); // disabled: nothing
    EXPECT_TRUE(list->isVisible());
    Click(list, "btnCancel");
  });
  EXPECT_EQ(SelectMachine(true), nullptr);
  EXPECT_EQ(maintOpened, 1);
}

// Adding asks for the model once. The new machine takes its sorted place between Alpha and Zulu,
// becomes the selected entry, and is stored with the test driver and a baud rate of 9600.
TEST_F(TfmMachSelctTest, AddMachineStoresTheSavedMachineAndSelectsItsEntry) {
  TfmMachSelct form(request);
  ShowActive(form);
  QStringList used;
  WhenShown([&](QWidget* maint) {
    EXPECT_EQ(Edit(maint, "edMachineId")->text(), QString());
    FillRequired(maint, QStringLiteral("Middle"));
    Click(maint, "btnSave");
  });
  Click(&form, "btnAddMachine");
  EXPECT_EQ(modelChoices, 1);
  EXPECT_EQ(form.Entries(), (QStringList{"Alpha", "Middle", "Zulu"}));
  EXPECT_EQ(Selected(form), QStringLiteral("Middle"));
  std::unique_ptr<tMachine> stored = Stored(QStringLiteral("Middle"));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->BaudRate, 9600);
  EXPECT_EQ(stored->Ecr()->ClassName(), "tMachTestLeaf");
}

// The id check ignores letter case, so "ZULU" clashes with "Zulu". The Maintenance window stays
// open with focus on the id field until Cancel, and neither the list nor storage changes.
TEST_F(TfmMachSelctTest, AnIdDifferingOnlyInCaseIsRefusedAndNothingIsAdded) {
  TfmMachSelct form(request);
  ShowActive(form);
  WhenShown([&](QWidget* maint) {
    FillRequired(maint, QStringLiteral("ZULU"));
    Click(maint, "btnSave");
    EXPECT_TRUE(maint->isVisible());
    EXPECT_EQ(maint->focusWidget(), Edit(maint, "edMachineId"));
    Click(maint, "btnCancel");
  });
  Click(&form, "btnAddMachine");
  EXPECT_EQ(prompter.Texts(), QStringList{QStringLiteral("This Machine ID is already being used")});
  EXPECT_EQ(form.Entries(), (QStringList{"Alpha", "Zulu"}));
  EXPECT_EQ(StoredIds(), (QStringList{"Alpha", "Zulu"}));
}

// With cancelModelChoice set, the fixture's model chooser cancels. The add then ends with no
// message and nothing stored.
TEST_F(TfmMachSelctTest, CancellingTheModelChoiceAddsNothingSilently) {
  cancelModelChoice = true;
  TfmMachSelct form(request);
  ShowActive(form);
  Click(&form, "btnAddMachine");
  EXPECT_EQ(modelChoices, 1);
  EXPECT_TRUE(prompter.shown.isEmpty());
  EXPECT_EQ(StoredIds(), (QStringList{"Alpha", "Zulu"}));
}

// The copy opens with an empty id but keeps Zulu's store number 9. It is not asked for a model,
// and saving it under Yankee leaves Zulu stored unchanged.
TEST_F(TfmMachSelctTest, DuplicateOpensTheCopyWithAnEmptyIdAndStoresItUnderTheNewOne) {
  TfmMachSelct form(request);
  ShowActive(form);
  Pick(form, QStringLiteral("Zulu"));
  QString shownId = QStringLiteral("unset"), shownStore;
  WhenShown([&](QWidget* maint) {
    shownId = Edit(maint, "edMachineId")->text();
    shownStore = Edit(maint, "edStoreNumber")->text();
    Edit(maint, "edMachineId")->setText(QStringLiteral("Yankee"));
    Click(maint, "btnSave");
  });
  Click(&form, "btnDup");
  EXPECT_EQ(shownId, QString());
  EXPECT_EQ(shownStore, QStringLiteral("9"));
  EXPECT_EQ(modelChoices, 0); // the copy has its driver
  EXPECT_EQ(form.Entries(), (QStringList{"Alpha", "Yankee", "Zulu"}));
  ASSERT_TRUE(Stored(QStringLiteral("Yankee")));
  EXPECT_EQ(Stored(QStringLiteral("Yankee"))->StoreNumber, 9);
  EXPECT_EQ(Stored(QStringLiteral("Zulu"))->StoreNumber, 9);
}

// The stored copy's programs were never sent or saved: their stamps read "Never" while
// they keep the Program IDs.
TEST_F(TfmMachSelctTest, ADuplicatesProgramsKeepTheirIdsAndWereNeverSentOrSaved) {
  // Zulu's programs get ids and both stamps, and the record is rewritten. The duplicate therefore
  // starts from a stored machine whose stamps are non-zero.
  std::unique_ptr<tMachine> zulu = Stored(QStringLiteral("Zulu"));
  const TDateTime stamp = TDateTime::FromQDateTime(QDateTime(QDate(2026, 3, 2), QTime(22, 15)));
  // Programs are numbered from 1 up to PrgCount, both ends included.
  for (int i = 1; i <= zulu->Ecr()->PrgCount(); ++i) {
    zulu->Ecr()->Prg(i)->SetProgramID(QStringLiteral("Till%1").arg(i));
    zulu->Ecr()->Prg(i)->SetLastSnt(stamp);
    zulu->Ecr()->Prg(i)->SetLastSvd(stamp);
  }
  ASSERT_TRUE(MachineEdits::ReplaceMachine(QStringLiteral("Zulu"), *zulu));
  TfmMachSelct form(request);
  ShowActive(form);
  Pick(form, QStringLiteral("Zulu"));
  WhenShown([&](QWidget* maint) {
    Edit(maint, "edMachineId")->setText(QStringLiteral("Yankee"));
    Click(maint, "btnSave");
  });
  Click(&form, "btnDup");
  const std::unique_ptr<tMachine> yankee = Stored(QStringLiteral("Yankee"));
  const std::unique_ptr<tMachine> stillZulu = Stored(QStringLiteral("Zulu"));
  ASSERT_TRUE(yankee && stillZulu);
  // The test driver has two programs. The loop below depends on that count.
  ASSERT_EQ(yankee->Ecr()->PrgCount(), 2);
  for (int i = 1; i <= 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(yankee->Ecr()->Prg(i)->GetProgramID(), QStringLiteral("Till%1").arg(i));
    EXPECT_TRUE(yankee->Ecr()->Prg(i)->LastSnt().IsZero()); // shown as "Never"
    EXPECT_TRUE(yankee->Ecr()->Prg(i)->LastSvd().IsZero());
    EXPECT_EQ(stillZulu->Ecr()->Prg(i)->LastSnt(), stamp);
    EXPECT_EQ(stillZulu->Ecr()->Prg(i)->LastSvd(), stamp);
  }
}

// Renaming deletes the old record: Alpha is gone, and Able holds store number 40. FindMachine's
// lookup finds the new value as well.
TEST_F(TfmMachSelctTest, EditRenamesTheRecordAndItsEntry) {
  TfmMachSelct form(request);
  ShowActive(form);
  Pick(form, QStringLiteral("Alpha"));
  WhenShown([&](QWidget* maint) {
    Edit(maint, "edMachineId")->setText(QStringLiteral("Able"));
    Edit(maint, "edStoreNumber")->setText(QStringLiteral("40"));
    Click(maint, "btnSave");
  });
  Click(&form, "btnEdit");
  EXPECT_EQ(form.Entries(), (QStringList{"Able", "Zulu"}));
  EXPECT_EQ(Stored(QStringLiteral("Alpha")), nullptr);
  ASSERT_TRUE(Stored(QStringLiteral("Able")));
  EXPECT_EQ(Stored(QStringLiteral("Able"))->StoreNumber, 40);
  EXPECT_EQ(FindMachine(QStringLiteral("Able"))->StoreNumber, 40);
}

// The schedules' events on a renamed machine follow it; an edit under the same id, or
// of a machine deleted meanwhile, touches them not.
TEST_F(TfmMachSelctTest, AStoredRenameIsCarriedIntoTheMachinesUsers) {
  // The renamer hook records each rename as text. OnScopeExit removes the hook when the test ends,
  // even if an assertion ends it early.
  QStringList renamed;
  StoredUsers::InstallRenamer([&](StoredUsers::TKind kind, const QString& from, const QString& to) {
    renamed << QStringLiteral("%1 %2 -> %3").arg(kind == StoredUsers::TKind::Machine ? "machine" : "script", from, to);
  });
  const auto uninstall = OnScopeExit([] { StoredUsers::InstallRenamer(nullptr); });
  TfmMachSelct form(request);
  ShowActive(form);
  // Each round clears the record, picks the entry and edits it. It can also delete the machine
  // from storage while its Maintenance window is open, before Save is pressed.
  const auto edit = [&](const QString& id, const QString& newId, bool deletedMeanwhile) {
    renamed.clear();
    Pick(form, id);
    WhenShown([&](QWidget* maint) {
      if (deletedMeanwhile) {
        ASSERT_TRUE(DeleteMachine(id));
      }
      Edit(maint, "edMachineId")->setText(newId);
      Click(maint, "btnSave");
    });
    Click(&form, "btnEdit");
  };
  // There are three rounds. Saving under the same id calls no renamer. Alpha to Able gives exactly
  // one machine rename. Renaming Zulu after it was deleted calls none.
  edit(QStringLiteral("Alpha"), QStringLiteral("Alpha"), false);
  EXPECT_TRUE(renamed.isEmpty()) << "edited under its id";
  edit(QStringLiteral("Alpha"), QStringLiteral("Able"), false);
  EXPECT_EQ(renamed, QStringList{"machine Alpha -> Able"});
  edit(QStringLiteral("Zulu"), QStringLiteral("Zed"), true);
  EXPECT_TRUE(renamed.isEmpty()) << "deleted meanwhile: nothing was renamed";
}

// Alpha is deleted while its window is open, then Zulu is read so the file's current record is a
// different machine. Saving must leave Zulu's store number and id unchanged, and show exactly one
// message.
TEST_F(TfmMachSelctTest, EditOfAMachineDeletedMeanwhileRewritesNoOtherMachine) {
  TfmMachSelct form(request);
  ShowActive(form);
  Pick(form, QStringLiteral("Alpha"));
  WhenShown([&](QWidget* maint) {
    ASSERT_TRUE(DeleteMachine(QStringLiteral("Alpha"))); // another window deleted it
    Stored(QStringLiteral("Zulu"));                     // the file's cursor on another record
    Edit(maint, "edStoreNumber")->setText(QStringLiteral("40"));
    Click(maint, "btnSave");
  });
  Click(&form, "btnEdit");
  EXPECT_EQ(Stored(QStringLiteral("Zulu"))->StoreNumber, 9);
  EXPECT_EQ(Stored(QStringLiteral("Zulu"))->MachineId, QStringLiteral("Zulu"));
  EXPECT_EQ(StoredIds(), QStringList{QStringLiteral("Zulu")});
  EXPECT_EQ(form.Entries(), QStringList{QStringLiteral("Zulu")});
  EXPECT_EQ(prompter.shown.size(), 1);
}

// The prompter uses each answer in the list once. The first delete is answered Cancel and keeps
// both machines; the second is answered Ok and removes Zulu from storage, from the list and from
// FindMachine.
TEST_F(TfmMachSelctTest, DeleteAsksFirstAndDeletesOnlyOnOk) {
  TfmMachSelct form(request);
  ShowActive(form);
  Pick(form, QStringLiteral("Zulu"));
  prompter.answers = {Prompter::Cancel};
  Click(&form, "btnDeleteMachine");
  ASSERT_EQ(prompter.shown.size(), 1);
  EXPECT_EQ(prompter.shown[0].text, QStringLiteral("Deleting this machine will also delete schedules associated with it"));
  EXPECT_EQ(prompter.shown[0].kind, Prompter::Kind::Warning);
  EXPECT_EQ(prompter.shown[0].buttons, Prompter::Ok | Prompter::Cancel);
  EXPECT_EQ(StoredIds(), (QStringList{"Alpha", "Zulu"}));
  prompter.answers = {Prompter::Ok};
  Click(&form, "btnDeleteMachine");
  EXPECT_EQ(StoredIds(), QStringList{QStringLiteral("Alpha")});
  EXPECT_EQ(form.Entries(), QStringList{QStringLiteral("Alpha")});
  EXPECT_EQ(FindMachine(QStringLiteral("Zulu")), nullptr);

  // The question names the schedules that use the machine, whose events on it go with it.
  StoredUsers::Install([](StoredUsers::TKind kind, const QString& id) {
    // The hook names a schedule only for machine Alpha. Every other id gets an empty list, and the
    // question then has no schedule part.
    return kind == StoredUsers::TKind::Machine && id == QLatin1String("Alpha") ? QStringList{"Daily (2 of its 3 events)"}
                                                                               : QStringList();
  });
  const auto uninstall = OnScopeExit([] { StoredUsers::Install(nullptr); });
  Pick(form, QStringLiteral("Alpha"));
  prompter.answers = {Prompter::Cancel};
  Click(&form, "btnDeleteMachine");
  // prompter.shown is not cleared in this test, so the two earlier questions are still there. The
  // new question is at index 2.
  ASSERT_EQ(prompter.shown.size(), 3);
  EXPECT_EQ(prompter.shown[2].text, QStringLiteral("Deleting this machine will also delete schedules associated with it"
                                                   "\n\nMachine Alpha is used by these schedules:\nDaily (2 of its 3 events)"));
  EXPECT_EQ(StoredIds(), QStringList{QStringLiteral("Alpha")});
}

TEST_F(TfmMachSelctTest, PrintListingPreviewsTheListedMachines) {
  QString text;
  ScopedForm<RptPreviewRequest> preview([&](RptPreviewRequest& r) {
    const std::optional<RptPageModel> model = r.report.Generate();
    if (model) text = RptTextRenderer::Render(*model, 0.8);
    return 0;
  });
  TfmMachSelct form(request);
  Click(&form, "btnListing");
  const QStringList lines = text.split(QLatin1Char('\n'));
  ASSERT_GE(lines.size(), 4);
  EXPECT_TRUE(lines[0].contains(QStringLiteral("Machine Listing")));
  EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Alpha ")));
  EXPECT_TRUE(lines[3].startsWith(QStringLiteral("Zulu ")));
}

// Both machines are deleted before the form is built. Listing, Edit, Duplicate and Delete must
// then open no preview and no message.
TEST_F(TfmMachSelctTest, AnEmptyListPreviewsNothing) {
  ASSERT_TRUE(DeleteMachine(QStringLiteral("Alpha")));
  ASSERT_TRUE(DeleteMachine(QStringLiteral("Zulu")));
  int previews = 0;
  ScopedForm<RptPreviewRequest> preview([&](RptPreviewRequest&) { return ++previews, 0; });
  TfmMachSelct form(request);
  EXPECT_TRUE(form.Entries().isEmpty());
  Click(&form, "btnListing");
  Click(&form, "btnEdit");   // nothing selected: nothing happens
  Click(&form, "btnDup");
  Click(&form, "btnDeleteMachine");
  EXPECT_EQ(previews, 0);
  EXPECT_TRUE(prompter.shown.isEmpty());
}
