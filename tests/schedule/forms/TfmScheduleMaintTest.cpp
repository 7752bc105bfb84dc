// "Schedule Maintenance" and "Scheduled Event": the accept checks and their order, the
// export file name, adding events from the previous one, deleting, and the event editor's
// machines and scripts, deleted or unreadable ones told once.
#include "FileDialogProbe.h"
#include "PickerTyping.h"
#include "ScheduleRunFixture.h"
#include "ShownDateTimes.h"
#include "StoredRecordBytes.h"

#include "help/HelpGuide.h"
#include "model/MachineList.h"
#include "model/StoredUsers.h"
#include "platform/sys/FormRegistry.h"
#include "schedule/ScheduleForms.h"
#include "schedule/forms/TfmSchedEventMaint.h"
#include "schedule/forms/TfmScheduleMaint.h"
#include "schedule/tSchEvent.h"
#include "schedule/tSchedule.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QCheckBox>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>
#include <QWindow>

#include <functional>

#include <gtest/gtest.h>

namespace {
class TfmScheduleMaintTest : public ScheduleRunFixture {
protected:
  QStringList Shown() {
    QStringList texts = prompter.Texts();
    prompter.shown.clear();
    return texts;
  }
  static QStringList Items(const QListWidget& list) {
    QStringList items;
    for (int i = 0; i < list.count(); ++i) items << list.item(i)->text().simplified();
    return items;
  }
};

TEST_F(TfmScheduleMaintTest, AcceptChecksInOrderAndWritesOnlyWhenAllPass) {
  std::unique_ptr<tSchedule> schedule = MakeSchedule(0, {});
  TfmScheduleMaint dialog(*schedule, {"Daily", "Weekly"});
  const auto accept = [&] {
    dialog.btnAcpt->click();
    return Shown();
  };
  dialog.edSchId->clear();
  dialog.edtFileName->clear();
  EXPECT_EQ(accept(), QStringList{"This schedule contains no events.  You can not save a schedule with no events.  If you "
                                  "wish to delete this schedule, please click Cancel and delete the schedule from the "
                                  "schedule list window."});
  int calls = 0; // the registry keeps a copy of the form: its count lives here
  ScopedForm<SchEventMaintRequest> edit([&calls](SchEventMaintRequest& r) {
    if (calls++ > 0) return 0;
    r.event.SetMachineId(QStringLiteral("Front"));
    r.event.SetScriptId(QStringLiteral("Quick"));
    return ScheduleForms::FormOk;
  });
  dialog.btnAdd->click();
  EXPECT_EQ(accept(), QStringList{"You must have a filename selected if you plan on using Auto Export."});
  dialog.cbxAutoExport->click();
  EXPECT_EQ(accept(), QStringList{"Schedule ID required"});
  for (const char* taken : {"weekly", "WEEKLY"}) {
    dialog.edSchId->setText(QLatin1String(taken));
    EXPECT_EQ(accept(), QStringList{"This Schedule Id is already in use."});
  }
  dialog.edSchId->setText(QStringLiteral("DAILY"));
  EXPECT_EQ(accept(), QStringList{"This Schedule Id is already in use."}) << "its own id in another case";
  EXPECT_EQ(schedule->ScheduleId, QStringLiteral("Daily"));
  EXPECT_EQ(schedule->EventCount(), 0) << "nothing written before all checks pass";
  dialog.edSchId->setText(QStringLiteral("Night"));
  dialog.cbxAutoReport->click();
  EXPECT_TRUE(accept().isEmpty());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(schedule->ScheduleId, QStringLiteral("Night"));
  EXPECT_FALSE(schedule->AutoExport);
  EXPECT_TRUE(schedule->AutoReport);
  ASSERT_EQ(schedule->EventCount(), 1);
  EXPECT_EQ(schedule->Event(1)->MachineId(), QStringLiteral("Front"));
}

TEST_F(TfmScheduleMaintTest, TheExportFileGetsTxtUnlessItEndsInTxtOrCsvAndStaysEmptyWhenEmpty) {
  std::unique_ptr<tSchedule> schedule = MakeSchedule(0, {"Front/Quick@06:00"});
  TfmScheduleMaint dialog(*schedule, {});
  const struct {
    const char* typed;
    const char* left;
  } cases[] = {{"/exp/daily", "/exp/daily.txt"}, {"/exp/DAILY.CSV", "/exp/DAILY.CSV"},
               {"/exp/d.Txt", "/exp/d.Txt"}, {"", ""}, {"/exp/d.xls", "/exp/d.xls.txt"}};
  for (const auto& c : cases) {
    dialog.edtFileName->setText(QLatin1String(c.typed));
    dialog.edtFileNameExit();
    EXPECT_EQ(dialog.edtFileName->text(), QLatin1String(c.left)) << c.typed;
  }
  dialog.edtFileName->clear();
  dialog.btnAcpt->click();
  EXPECT_EQ(Shown(), QStringList{"You must have a filename selected if you plan on using Auto Export."});
}

TEST_F(TfmScheduleMaintTest, AutoExportEnablesTheFileControls) {
  std::unique_ptr<tSchedule> schedule = MakeSchedule(0, {"Front/Quick@06:00"});
  schedule->AutoExport = false;
  TfmScheduleMaint dialog(*schedule, {});
  EXPECT_FALSE(dialog.edtFileName->isEnabled());
  EXPECT_FALSE(dialog.btnBrowse->isEnabled());
  dialog.cbxAutoExport->click();
  EXPECT_TRUE(dialog.edtFileName->isEnabled());
  EXPECT_TRUE(dialog.rgpExportFile->button(2)->isEnabled());
  EXPECT_TRUE(dialog.rgpExportFile->button(1)->isChecked());
}

// A window closed with the cursor in the export file's name: the name loses the cursor as
// the window's parts go, which is no leaving for the window to act on.
TEST_F(TfmScheduleMaintTest, AWindowDeletedWithTheCursorInTheFileNameActsOnNothingAsItGoes) {
  std::unique_ptr<tSchedule> schedule = MakeSchedule(0, {"Front/Quick@06:00"});
  schedule->AutoExport = true;
  auto dialog = std::make_unique<TfmScheduleMaint>(*schedule, QStringList{});
  dialog->show();
  QApplication::setActiveWindow(dialog.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
  QLineEdit* name = dialog->edtFileName;
  name->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([name] { return name->hasFocus(); }));
  QTest::keyClicks(name, QStringLiteral("nightly"));
  dialog.reset();
  EXPECT_EQ(Shown(), QStringList{});
}

// Browse's export file takes the chosen kind's extension when the name is typed without one.
TEST_F(TfmScheduleMaintTest, BrowseGivesTheExportFileTheChosenKindsExtension) {
  std::unique_ptr<tSchedule> schedule = MakeSchedule(0, {"Front/Quick@06:00"});
  schedule->AutoExport = true;
  TfmScheduleMaint dialog(*schedule, {});
  FileDialogProbe probe;
  const QDir folder(probe.Elsewhere());
  probe.AnswerNext(folder.filePath(QStringLiteral("nightly")), {QStringLiteral("Excel CSV File (*.csv)")});
  dialog.btnBrowse->click();
  EXPECT_EQ(dialog.edtFileName->text().toStdString(), folder.filePath(QStringLiteral("nightly.csv")).toStdString());
}

// Browse only names the file each run writes as "Export File" says: choosing one that is
// there asks nothing about replacing it.
TEST_F(TfmScheduleMaintTest, BrowseDoesNotOfferToReplaceAFileThatIsThere) {
  std::unique_ptr<tSchedule> schedule = MakeSchedule(0, {"Front/Quick@06:00"});
  schedule->AutoExport = true;
  TfmScheduleMaint dialog(*schedule, {});
  FileDialogProbe probe;
  const QString there = QDir(probe.Elsewhere()).filePath(QStringLiteral("nightly.txt"));
  QFile existing(there);
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  existing.close();
  probe.AnswerNext(there);
  dialog.btnBrowse->click();
  EXPECT_EQ(dialog.edtFileName->text().toStdString(), there.toStdString());
  EXPECT_EQ(probe.Questions(), QStringList());
}

TEST_F(TfmScheduleMaintTest, AddEventRepeatsFromThePreviousEventUntilCancelled) {
  std::unique_ptr<tSchedule> schedule = MakeSchedule(0, {});
  TfmScheduleMaint dialog(*schedule, {});
  QStringList offered;
  ScopedForm<SchEventMaintRequest> edit([&](SchEventMaintRequest& r) {
    offered << r.event.MachineId() + QLatin1Char('/') + r.event.ScriptId();
    if (offered.size() > 3) return 0;
    r.event.SetMachineId(QStringLiteral("M%1").arg(offered.size()));
    r.event.SetScriptId(r.event.ScriptId() + QLatin1Char('S'));
    return ScheduleForms::FormOk;
  });
  dialog.btnAdd->click();
  EXPECT_EQ(offered, (QStringList{"/", "M1/S", "M2/SS", "M3/SSS"}));
  EXPECT_EQ(Items(*dialog.lbSchEvents),
            (QStringList{"M1 S 12:00:00 AM", "M2 SS 12:00:00 AM", "M3 SSS 12:00:00 AM"}));
  EXPECT_EQ(dialog.lbSchEvents->currentRow(), 2);
}

TEST_F(TfmScheduleMaintTest, DeletingKeepsTheHighlightInPlaceOrOnTheLast) {
  std::unique_ptr<tSchedule> schedule = MakeSchedule(0, {"A/S@06:00", "B/S@06:00", "C/S@06:00"});
  TfmScheduleMaint dialog(*schedule, {});
  dialog.lbSchEvents->setCurrentRow(1);
  dialog.btnDelete->click();
  EXPECT_EQ(Items(*dialog.lbSchEvents), (QStringList{"A S 6:00:00 AM", "C S 6:00:00 AM"}));
  EXPECT_EQ(dialog.lbSchEvents->currentRow(), 1);
  dialog.btnDelete->click();
  EXPECT_EQ(dialog.lbSchEvents->currentRow(), 0);
  dialog.btnDelete->click();
  EXPECT_EQ(dialog.lbSchEvents->count(), 0);
  EXPECT_EQ(dialog.lbSchEvents->currentRow(), -1);
  dialog.btnAcpt->click();
  EXPECT_TRUE(Shown().first().startsWith(QStringLiteral("This schedule contains no events.")));
  EXPECT_EQ(schedule->EventCount(), 3) << "Cancel leaves the schedule as it was";
}

TEST_F(TfmScheduleMaintTest, TheEventEditorOffersTheMachinesAndTheScriptsOfTheChosenMachinesModel) {
  std::unique_ptr<tSchedule> schedule = MakeSchedule(0, {"Front/Nightly@06:30"});
  TfmSchedEventMaint dialog(*schedule->Event(1));
  EXPECT_TRUE(Shown().isEmpty());
  EXPECT_EQ(dialog.cbMachId->currentText(), QStringLiteral("Front"));
  EXPECT_EQ(dialog.cbScrptId->currentText(), QStringLiteral("Nightly"));
  EXPECT_EQ(dialog.cbScrptId->count(), 3);
  EXPECT_EQ(dialog.DateTimePicker1->time(), QTime(6, 30));
  dialog.cbMachId->setCurrentIndex(dialog.cbMachId->findText(QStringLiteral("Back")));
  EXPECT_EQ(dialog.cbScrptId->currentIndex(), -1);
  dialog.btnAccept->click();
  EXPECT_EQ(Shown(), QStringList{"Script must be specified"});
  dialog.cbScrptId->setCurrentIndex(dialog.cbScrptId->findText(QStringLiteral("Quick")));
  dialog.DateTimePicker1->setTime(QTime(18, 0));
  dialog.btnAccept->click();
  EXPECT_EQ(schedule->Event(1)->MachineId(), QStringLiteral("Back"));
  EXPECT_EQ(schedule->Event(1)->ScriptId(), QStringLiteral("Quick"));
  EXPECT_EQ(schedule->Event(1)->GetTime().Days(), 0.75);
}

// Under the user's locale, as the program's start loads it, "Time to Poll" shows the event's
// time in the user's long time and takes a time typed in it; the schedule editor lists it so.
TEST_F(TfmScheduleMaintTest, TheTimeToPollIsShownAndTypedInTheUsersLongTime) {
  const struct {
    QLocale locale;
    const char* shown; // 6:30
    const char* typed;
    QTime taken;
    const char* listed;
  } cases[] = {{QLocale(QLocale::German, QLocale::Germany), "06:30:00", "09:34:00", QTime(9, 34), "Front Nightly 09:34:00"},
               {QLocale(QLocale::English, QLocale::UnitedStates), "6:30:00 AM", "9:34:00 PM", QTime(21, 34),
                "Front Nightly 9:34:00 PM"},
               {QLocale::c(), "6:30:00 AM", "11:01:44 AM", QTime(11, 1, 44), "Front Nightly 11:01:44 AM"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale.name().toStdString());
    const ScopedProgramRegion region(c.locale);
    std::unique_ptr<tSchedule> schedule = MakeSchedule(0, {"Front/Nightly@06:30"});
    {
      TfmSchedEventMaint editor(*schedule->Event(1));
      EXPECT_EQ(editor.DateTimePicker1->text().toStdString(), c.shown);
      ASSERT_TRUE(TypeIntoPicker(*editor.DateTimePicker1, QString::fromLatin1(c.typed)));
      editor.btnAccept->click();
      EXPECT_EQ(editor.result(), QDialog::Accepted);
    }
    EXPECT_EQ(schedule->Event(1)->GetTime().Time(), c.taken);
    TfmScheduleMaint dialog(*schedule, {"Daily"});
    EXPECT_EQ(Items(*dialog.lbSchEvents), QStringList{QString::fromLatin1(c.listed)});
  }
}

// A time refused in "Time to Poll" goes with the event editor at the first click on Cancel,
// or at the first close from its title bar, without a word; Accept clicked on it goes no
// further: the refusal is said and the editor stays open. The event keeps its time.
TEST_F(TfmScheduleMaintTest, ARefusedTimeGoesWithTheEditorAtTheFirstCancelButNotOnAccept) {
  const ScopedProgramRegion region(QLocale(QLocale::English, QLocale::UnitedStates));
  const struct {
    const char* name;
    std::function<void(TfmSchedEventMaint&)> act;
    bool open;
    const char* said;
  } cases[] = {{"Cancel clicked",
                [](TfmSchedEventMaint& editor) {
                  QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("btnCancel")), Qt::LeftButton);
                },
                false, ""},
               {"closed from the title bar", [](TfmSchedEventMaint& editor) { editor.windowHandle()->close(); }, false,
                ""},
               {"Accept clicked",
                [](TfmSchedEventMaint& editor) { QTest::mouseClick(editor.btnAccept, Qt::LeftButton); }, true,
                "'25:10' is not a valid time"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<tSchedule> schedule = MakeSchedule(0, {"Front/Nightly@06:30"});
    TfmSchedEventMaint editor(*schedule->Event(1));
    ASSERT_TRUE(TypeIntoPicker(*editor.DateTimePicker1, QStringLiteral("25:10"), PickerStart::SelectAll));
    c.act(editor);
    EXPECT_EQ(editor.isVisible(), c.open);
    EXPECT_EQ(editor.result(), QDialog::Rejected); // never accepted
    EXPECT_EQ(Shown(), *c.said ? QStringList{QString::fromLatin1(c.said)} : QStringList());
    EXPECT_EQ(schedule->Event(1)->GetTime().Time(), QTime(6, 30));
  }
}

// The event editor's Cancel is captioned "Cancel", with no key of its own, and the guide
// says so: Escape is its key. Alt+A, the program windows' key for Cancel, is none here:
// pressed on a time being refused it ends the typing as any other key does, with the
// refusal, and the editor stays. Escape then closes it at once, and so it does on a time
// being refused; the event keeps its time.
TEST_F(TfmScheduleMaintTest, CancelsKeyIsEscapeAsTheGuideSays) {
  const ScopedProgramRegion region(QLocale(QLocale::English, QLocale::UnitedStates));
  const HelpPage* page = HelpGuide::Shipped().Page(QStringLiteral("schedules.html"));
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->text.simplified().contains(QStringLiteral("Cancel (whose key is Escape: it has no other)")));
  EXPECT_FALSE(page->text.contains(QStringLiteral("Alt+A")));
  for (const bool altAFirst : {true, false}) {
    SCOPED_TRACE(altAFirst ? "Alt+A, then Escape" : "Escape");
    std::unique_ptr<tSchedule> schedule = MakeSchedule(0, {"Front/Nightly@06:30"});
    TfmSchedEventMaint editor(*schedule->Event(1));
    Shown();
    auto* cancel = editor.findChild<QPushButton*>(QStringLiteral("btnCancel"));
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
    EXPECT_TRUE(QKeySequence::mnemonic(cancel->text()).isEmpty());
    ASSERT_TRUE(TypeIntoPicker(*editor.DateTimePicker1, QStringLiteral("25:10"), PickerStart::SelectAll));
    if (altAFirst) {
      QTest::keyClick(editor.DateTimePicker1, Qt::Key_A, Qt::AltModifier);
      EXPECT_EQ(Shown(), QStringList{QStringLiteral("'25:10' is not a valid time")});
      EXPECT_TRUE(editor.isVisible());
      ASSERT_TRUE(TypeIntoPicker(*editor.DateTimePicker1, QStringLiteral("25:10"), PickerStart::SelectAll));
    }
    QTest::keyClick(editor.DateTimePicker1, Qt::Key_Escape);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(editor.result(), QDialog::Rejected);
    EXPECT_EQ(Shown(), QStringList());
    EXPECT_EQ(schedule->Event(1)->GetTime().Time(), QTime(6, 30));
  }
}

TEST_F(TfmScheduleMaintTest, ADeletedMachineOrScriptIsToldOnceAndTheMachineCleared) {
  std::unique_ptr<tSchedule> schedule = MakeSchedule(0, {"Gone/Quick@06:30", "Front/Lost@07:00"});
  {
    TfmSchedEventMaint dialog(*schedule->Event(1));
    EXPECT_EQ(Shown(), QStringList{"Gone was deleted, select a new machine."});
    EXPECT_EQ(dialog.cbMachId->currentIndex(), -1);
    dialog.btnAccept->click();
    EXPECT_EQ(Shown(), QStringList{"Machine must be specified"});
  }
  EXPECT_TRUE(schedule->Event(1)->MachineId().isEmpty()) << "cleared even though the editor was left";
  TfmSchedEventMaint dialog(*schedule->Event(2));
  EXPECT_EQ(Shown(), QStringList{"Lost was deleted, select a new Script."});
  EXPECT_EQ(dialog.cbMachId->currentText(), QStringLiteral("Front"));
}

// A stored machine whose record cannot be read is passed over and named once, whether or
// not the event is on it; the other machines and their scripts are offered as ever.
TEST_F(TfmScheduleMaintTest, AMachineThatCannotBeReadIsNamedAndNotOffered) {
  // Cut inside its first fields (damage further on, in its driver, is read as a bare driver).
  const QByteArray stored = StoredRecordBytes::Read(QStringLiteral("Machine"), QStringLiteral("MachineId"), QStringLiteral("Back"));
  StoredRecordBytes::Write(QStringLiteral("Machine"), QStringLiteral("MachineId"), QStringLiteral("Back"), stored.left(24));
  CloseMachineFile(); // read from the file again, not from what was kept of it
  const QString told = QStringLiteral("These machines cannot be read and are not offered:\nBack");
  std::unique_ptr<tSchedule> schedule = MakeSchedule(0, {"Front/Nightly@06:30", "Back/Quick@07:00"});
  {
    TfmSchedEventMaint dialog(*schedule->Event(1));
    EXPECT_EQ(Shown(), QStringList{told});
    EXPECT_EQ(dialog.cbMachId->count(), 1);
    EXPECT_EQ(dialog.cbMachId->currentText(), QStringLiteral("Front"));
    EXPECT_EQ(dialog.cbScrptId->currentText(), QStringLiteral("Nightly"));
  }
  TfmSchedEventMaint dialog(*schedule->Event(2));
  EXPECT_EQ(Shown(), QStringList{told}) << "named as unreadable, not as deleted";
  EXPECT_EQ(dialog.cbMachId->currentIndex(), -1);
  dialog.btnAccept->click();
  EXPECT_EQ(Shown(), QStringList{"Machine must be specified"});
  dialog.reject();
  EXPECT_EQ(schedule->Event(2)->MachineId(), QStringLiteral("Back")) << "kept on Cancel: its record is only damaged";
  EXPECT_EQ(schedule->Event(2)->ScriptId(), QStringLiteral("Quick"));
}

// A machine or script renamed while the schedule is edited (through the event editor's
// "Edit Machines" or "Edit Scripts") is renamed in the events being edited as well: Accept
// stores the new id, not the old one again. A window gone hears of no rename.
TEST_F(TfmScheduleMaintTest, ARenameWhileTheScheduleIsEditedIsTakenIntoItsEvents) {
  std::unique_ptr<tSchedule> schedule = MakeSchedule(0, {"Front/Nightly@06:30", "Back/Quick@07:00", "Front/Quick@08:00"});
  {
    TfmScheduleMaint dialog(*schedule, {"Daily"});
    dialog.lbSchEvents->setCurrentRow(0); // Back/Quick
    StoredUsers::Renamed(StoredUsers::TKind::Machine, QStringLiteral("Front"), QStringLiteral("Aft"));
    StoredUsers::Renamed(StoredUsers::TKind::Script, QStringLiteral("Quick"), QStringLiteral("Brief"));
    EXPECT_EQ(Items(*dialog.lbSchEvents),
              (QStringList{"Aft Brief 8:00:00 AM", "Aft Nightly 6:30:00 AM", "Back Brief 7:00:00 AM"}));
    EXPECT_EQ(dialog.lbSchEvents->currentRow(), 2) << "the same event stays highlighted";
    dialog.btnAcpt->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
  StoredUsers::Renamed(StoredUsers::TKind::Machine, QStringLiteral("Aft"), QStringLiteral("Front"));
  QStringList events;
  for (int i = 1; i <= schedule->EventCount(); ++i)
    events << schedule->Event(i)->MachineId() + QLatin1Char('/') + schedule->Event(i)->ScriptId();
  EXPECT_EQ(events, (QStringList{"Aft/Brief", "Aft/Nightly", "Back/Brief"}));
}
} // namespace

namespace {
// A rename made inside the event editor (its Edit Machines) moves the lines of the events
// it renames; the edited event's line then shows what the editor stored, wherever it now
// stands, and the other lines keep theirs.
TEST_F(TfmScheduleMaintTest, AfterARenameInsideTheEventEditorTheEditedLineShowsWhatIsStored) {
  std::unique_ptr<tSchedule> schedule = MakeSchedule(0, {"Back/Quick@07:00", "Front/Quick@06:30"});
  TfmScheduleMaint dialog(*schedule, {"Daily"});
  ASSERT_EQ(Items(*dialog.lbSchEvents), (QStringList{"Back Quick 7:00:00 AM", "Front Quick 6:30:00 AM"}));
  ScopedForm<SchEventMaintRequest> edit([](SchEventMaintRequest& r) {
    StoredUsers::Renamed(StoredUsers::TKind::Machine, QStringLiteral("Front"), QStringLiteral("Aft"));
    r.event.SetTime(TDateTime::FromTime(QTime(9, 0)));
    return ScheduleForms::FormOk;
  });
  dialog.lbSchEvents->setCurrentRow(0); // Back
  dialog.btnEdit->click();
  EXPECT_EQ(Items(*dialog.lbSchEvents), (QStringList{"Aft Quick 6:30:00 AM", "Back Quick 9:00:00 AM"}));
  EXPECT_EQ(dialog.lbSchEvents->currentRow(), 1) << "the edited event stays highlighted";
}
} // namespace

namespace {
// No id is ever cut: each line is the event's edit line, its ids padded to 20 letters or,
// in a list with a longer id, to the longest of its column, so that the columns stay in
// line; the lines still sort by the edit lines. Two ids alike in their first letters show
// as two lines, also once a rename made an id longer.
TEST_F(TfmScheduleMaintTest, LongIdsAreShownWholeInColumnsAsLongAsTheLongest) {
  std::unique_ptr<tSchedule> schedule =
      MakeSchedule(0, {"Warehouse Dial-Up North Store 2/Quick@07:00", "Back/Nightly@06:30",
                       "Warehouse Dial-Up North Store 1/Quick@08:00"});
  TfmScheduleMaint dialog(*schedule, {"Daily"});
  const auto lines = [&dialog] {
    QStringList texts;
    for (int row = 0; row < dialog.lbSchEvents->count(); ++row) texts << dialog.lbSchEvents->item(row)->text();
    return texts;
  };
  EXPECT_EQ(lines(), (QStringList{"Back                            Nightly              6:30:00 AM",
                                  "Warehouse Dial-Up North Store 1 Quick                8:00:00 AM",
                                  "Warehouse Dial-Up North Store 2 Quick                7:00:00 AM"}));

  std::unique_ptr<tSchedule> short_ = MakeSchedule(0, {"Front/Quick@07:00", "Back/Nightly@06:30"});
  TfmScheduleMaint plain(*short_, {"Daily"});
  ASSERT_EQ(plain.lbSchEvents->count(), 2);
  EXPECT_EQ(plain.lbSchEvents->item(0)->text(), short_->Event(2)->GetEditLine()) << "ids of 20 letters or fewer";
  EXPECT_EQ(plain.lbSchEvents->item(0)->text(), QStringLiteral("Back                 Nightly              6:30:00 AM"));
  StoredUsers::Renamed(StoredUsers::TKind::Script, QStringLiteral("Nightly"),
                       QStringLiteral("Nightly Financial And PLU Poll"));
  EXPECT_EQ(plain.lbSchEvents->item(0)->text(),
            QStringLiteral("Back                 Nightly Financial And PLU Poll 6:30:00 AM"));
  EXPECT_EQ(plain.lbSchEvents->item(1)->text(),
            QStringLiteral("Front                Quick                          7:00:00 AM"))
      << "every line takes the longer column";
}
} // namespace

namespace {
// A machine or script deleted while the schedule is edited (through the event editor's
// "Edit Machines" or "Edit Scripts") takes its events out of the events being edited, as
// it does out of the stored schedules: Accept stores none of them. The event open in the
// event editor goes too unless the editor gave it a machine and script still stored.
TEST_F(TfmScheduleMaintTest, ADeletionWhileTheScheduleIsEditedTakesItsEventsOut) {
  struct Case {
    const char* name;
    int edited; // the row opened in the event editor
    StoredUsers::TKind kind;
    const char* deleted;
    const char* chosen; // the machine the editor then accepts, or null for Cancel
    QStringList left;
  };
  const QList<Case> cases = {
      {"another event's machine", 0, StoredUsers::TKind::Machine, "Front", nullptr, {"Back/Quick"}},
      {"the edited event's machine, cancelled", 1, StoredUsers::TKind::Machine, "Front", nullptr, {"Back/Quick"}},
      {"the edited event's machine, another chosen", 1, StoredUsers::TKind::Machine, "Front", "Back",
       {"Back/Nightly", "Back/Quick"}},
      {"a script", 0, StoredUsers::TKind::Script, "Nightly", nullptr, {"Back/Quick", "Front/Quick"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<tSchedule> schedule = MakeSchedule(0, {"Front/Nightly@06:30", "Back/Quick@07:00", "Front/Quick@08:00"});
    TfmScheduleMaint dialog(*schedule, {"Daily"});
    ASSERT_EQ(Items(*dialog.lbSchEvents),
              (QStringList{"Back Quick 7:00:00 AM", "Front Nightly 6:30:00 AM", "Front Quick 8:00:00 AM"}));
    ScopedForm<SchEventMaintRequest> edit([&c](SchEventMaintRequest& r) {
      StoredUsers::Deleted(c.kind, QLatin1String(c.deleted));
      if (!c.chosen) return 0;
      r.event.SetMachineId(QLatin1String(c.chosen));
      return ScheduleForms::FormOk;
    });
    dialog.lbSchEvents->setCurrentRow(c.edited);
    dialog.btnEdit->click();
    QStringList shown;
    for (const QString& line : Items(*dialog.lbSchEvents)) shown << line.section(QLatin1Char(' '), 0, 0) + QLatin1Char('/') + line.section(QLatin1Char(' '), 1, 1);
    EXPECT_EQ(shown, c.left);
    dialog.btnAcpt->click();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    QStringList stored;
    for (int i = 1; i <= schedule->EventCount(); ++i)
      stored << schedule->Event(i)->MachineId() + QLatin1Char('/') + schedule->Event(i)->ScriptId();
    EXPECT_EQ(stored, c.left);
  }
  std::unique_ptr<tSchedule> schedule = MakeSchedule(0, {"Front/Quick@08:00"});
  { TfmScheduleMaint gone(*schedule, {"Daily"}); }
  StoredUsers::Deleted(StoredUsers::TKind::Machine, QStringLiteral("Front")); // reaches no window gone
  EXPECT_EQ(schedule->EventCount(), 1);
}
} // namespace
