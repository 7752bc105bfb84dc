// "Schedule List": the one writer of the stored schedules. Add, Edit (a rename replaces the
// record), Duplicate, Delete, the run choices of mode 0 and their times, mode 1 editing on
// Select, a schedule gone while the window was open, and the listing.
#include "PdfWordBoxes.h"
#include "ScheduleRunFixture.h"
#include "ShownDateTimes.h"
#include "StoredRecordBytes.h"

#include "comm/scripts/ScrptList.h"
#include "platform/sys/FormRegistry.h"
#include "reports/engine/RptPdfWriter.h"
#include "reports/engine/RptPreviewRequest.h"
#include "reports/engine/RptTextRenderer.h"
#include "schedule/SchedList.h"
#include "schedule/ScheduleForms.h"
#include "schedule/TQrSchedule.h"
#include "schedule/forms/TfmSchedSelct.h"
#include "schedule/tSchEvent.h"
#include "schedule/tSchedule.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

namespace {
// Each test starts with three stored schedules, Weekly, Daily and night, each built from the one
// event line "Front/Quick@06:00". Open makes a Schedule List window in the given mode over the
// shared request.
class TfmSchedSelctTest : public ScheduleRunFixture {
protected:
  TfmSchedSelctTest() {
    // The ids differ in letter case, so the ordering test can show that case is set aside.
    for (const char* id : {"Weekly", "Daily", "night"}) {
      std::unique_ptr<tSchedule> schedule = MakeSchedule(0, {"Front/Quick@06:00"});
      schedule->ScheduleId = QLatin1String(id);
      InsertSchedule(*schedule);
    }
  }
  // Each call builds a new window over the same request member. Tests therefore read
  // request.chosen there, even after the window is gone.
  std::unique_ptr<TfmSchedSelct> Open(int mode) {
    request.mode = mode;
    return std::make_unique<TfmSchedSelct>(request);
  }
  static QStringList Items(const QListWidget& list) {
    QStringList items;
    for (int i = 0; i < list.count(); ++i) items << list.item(i)->text();
    return items;
  }
  static void Highlight(TfmSchedSelct& dialog, const char* id) {
    // An exact, case-sensitive match. A failed ASSERT returns only from this helper; the test
    // itself goes on.
    const QList<QListWidgetItem*> found = dialog.SchedList->findItems(QLatin1String(id), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << id;
    dialog.SchedList->setCurrentItem(found[0]);
  }
  static void Click(TfmSchedSelct& dialog, const char* button) {
    // click() runs the button's handler without the window being shown.
    dialog.findChild<QPushButton*>(QLatin1String(button))->click();
  }
  // The editor renames to the id given, or cancels when it is null.
  std::unique_ptr<ScopedForm<ScheduleMaintRequest>> Editor(const char* id) {
    // Records the id each edit starts from and the ids reported in use. A null id returns 0 and
    // leaves the schedule as handed in. Otherwise the handler renames the schedule and sets
    // AutoReport, so the test can tell whether the accepted record was stored.
    return std::make_unique<ScopedForm<ScheduleMaintRequest>>([this, id](ScheduleMaintRequest& r) {
      edited << r.schedule.ScheduleId;
      inUse = r.idsInUse;
      if (!id) return 0;
      r.schedule.ScheduleId = QLatin1String(id);
      r.schedule.AutoReport = true;
      return ScheduleForms::FormOk;
    });
  }

  ScheduleListRequest request;
  QStringList edited;
  QStringList inUse;
};

TEST_F(TfmSchedSelctTest, TheListShowsTheStoredIdsInOrderLetterCaseAside) {
  const auto dialog = Open(0);
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Schedule List"));
  // Sorted without regard to case, so "night" stands between "Daily" and "Weekly".
  EXPECT_EQ(Items(*dialog->SchedList), (QStringList{"Daily", "night", "Weekly"}));
  // The first item is highlighted when the window opens.
  EXPECT_EQ(dialog->SelectedId(), QStringLiteral("Daily"));
}

TEST_F(TfmSchedSelctTest, AddStoresWhatTheEditorAccepted) {
  const auto dialog = Open(1);
  const auto editor = Editor("Monthly");
  Click(*dialog, "btnAdd");
  // The editor is handed the stored ids as those in use.
  EXPECT_EQ(inUse, (QStringList{"Daily", "night", "Weekly"}));
  EXPECT_EQ(Items(*dialog->SchedList), (QStringList{"Daily", "Monthly", "night", "Weekly"}));
  // Monthly reached the store, not only the list.
  ASSERT_TRUE(LoadSchedule(QStringLiteral("Monthly")));
}

TEST_F(TfmSchedSelctTest, EditingUnderANewIdReplacesTheRecordAndCancelLeavesIt) {
  const auto dialog = Open(1);
  {
    const auto editor = Editor(nullptr);
    Highlight(*dialog, "Weekly");
    Click(*dialog, "btnEdit");
    EXPECT_EQ(Items(*dialog->SchedList), (QStringList{"Daily", "night", "Weekly"}));
    // After a cancel the stored record is unchanged, with AutoReport still false.
    EXPECT_FALSE(LoadSchedule(QStringLiteral("Weekly"))->AutoReport);
  }
  const auto editor = Editor("Alpha");
  Highlight(*dialog, "Weekly");
  Click(*dialog, "btnEdit");
  EXPECT_EQ(Items(*dialog->SchedList), (QStringList{"Alpha", "Daily", "night"}));
  // A rename deletes the old record and stores the new one, and the list sorts Alpha first.
  EXPECT_FALSE(LoadSchedule(QStringLiteral("Weekly")));
  EXPECT_TRUE(LoadSchedule(QStringLiteral("Alpha"))->AutoReport);
  EXPECT_TRUE(dialog->SelectedId().isEmpty()) << "nothing stays highlighted";
}

TEST_F(TfmSchedSelctTest, AScheduleGoneWhileItWasEditedIsNeverWrittenOverAnother) {
  const auto dialog = Open(1);
  auto editor = std::make_unique<ScopedForm<ScheduleMaintRequest>>([](ScheduleMaintRequest& r) {
    // The record vanishes between the start of the edit and its acceptance.
    DeleteSchedule(QStringLiteral("Weekly")); // the calendar's daily listing, meanwhile
    r.schedule.AutoReport = true;
    return ScheduleForms::FormOk;
  });
  // Answering No to "store as new" drops the edit. The check on Daily below shows that no other
  // record was written over.
  prompter.answers = {Prompter::No};
  Highlight(*dialog, "Weekly");
  Click(*dialog, "btnEdit");
  EXPECT_EQ(prompter.Texts(), QStringList{"Schedule Weekly is no longer stored. Store the edited schedule as a new one?"});
  EXPECT_EQ(LoadScheduleList(), (QStringList{"Daily", "night"}));
  EXPECT_FALSE(LoadSchedule(QStringLiteral("Daily"))->AutoReport);
  EXPECT_EQ(Items(*dialog->SchedList), (QStringList{"Daily", "night"}));
}

TEST_F(TfmSchedSelctTest, AScheduleGoneWhileItWasEditedMayBeStoredAsNew) {
  const auto dialog = Open(1);
  auto editor = std::make_unique<ScopedForm<ScheduleMaintRequest>>([](ScheduleMaintRequest& r) {
    DeleteSchedule(QStringLiteral("Weekly"));
    r.schedule.AutoReport = true;
    return ScheduleForms::FormOk;
  });
  // Answering Yes stores the edit again under its old id.
  prompter.answers = {Prompter::Yes};
  Highlight(*dialog, "Weekly");
  Click(*dialog, "btnEdit");
  EXPECT_TRUE(LoadSchedule(QStringLiteral("Weekly"))->AutoReport);
  EXPECT_EQ(Items(*dialog->SchedList), (QStringList{"Daily", "night", "Weekly"}));
}

TEST_F(TfmSchedSelctTest, DuplicateStoresACopyUnderTheNewId) {
  const auto dialog = Open(1);
  const auto editor = Editor("Daily2");
  Highlight(*dialog, "Daily");
  Click(*dialog, "btnDup");
  // The copy reaches the editor with an empty id; the id the editor gives, Daily2, becomes the
  // stored one.
  EXPECT_EQ(edited, QStringList{QString()}) << "the copy starts without an id";
  EXPECT_TRUE(LoadSchedule(QStringLiteral("Daily2")));
  // The three schedules and the copy.
  EXPECT_EQ(LoadScheduleList().size(), 4);
}

TEST_F(TfmSchedSelctTest, DeleteRemovesTheRecordAndAGoneOneIsToldAndDropped) {
  const auto dialog = Open(1);
  Highlight(*dialog, "night");
  Click(*dialog, "btnDelete");
  EXPECT_EQ(LoadScheduleList(), (QStringList{"Daily", "Weekly"}));
  EXPECT_EQ(Items(*dialog->SchedList), (QStringList{"Daily", "Weekly"}));
  DeleteSchedule(QStringLiteral("Weekly"));
  Highlight(*dialog, "Weekly");
  Click(*dialog, "btnDelete");
  // Deleting a record already gone only says so, then drops the id from the list.
  EXPECT_EQ(prompter.Texts(), QStringList{"Schedule Weekly is no longer stored."});
  EXPECT_EQ(Items(*dialog->SchedList), QStringList{"Daily"});
}

// The list opens at half the main window's left and top (its frame's corner), whatever the
// mode.
TEST_F(TfmSchedSelctTest, TheListStandsAtHalfTheMainWindowsLeftAndTop) {
  QMainWindow main;
  main.resize(300, 200);
  // At (401, 250), integer halving gives (200, 125).
  main.move(401, 250);
  main.show();
  for (int mode : {0, 1}) {
    const auto dialog = Open(mode);
    dialog->show();
    EXPECT_EQ(dialog->pos(), QPoint(main.pos().x() / 2, main.pos().y() / 2)) << mode;
    EXPECT_EQ(dialog->pos(), QPoint(200, 125)) << mode;
  }
}

TEST_F(TfmSchedSelctTest, ModeOneHidesTheRunChoicesAndSelectEdits) {
  const auto dialog = Open(1);
  // isVisibleTo asks about the hidden state relative to the dialog, which this test never shows.
  EXPECT_FALSE(dialog->runChoices->isVisibleTo(dialog.get()));
  EXPECT_FALSE(dialog->findChild<QPushButton*>(QStringLiteral("btnSelect"))->isEnabled());
  const auto editor = Editor(nullptr);
  // Select is disabled in mode 1, but its handler, called directly, opens the editor on the
  // highlighted Daily instead of choosing.
  dialog->btnSelectClick();
  EXPECT_EQ(edited, QStringList{"Daily"});
  EXPECT_FALSE(request.chosen);
}

TEST_F(TfmSchedSelctTest, SelectHandsBackTheScheduleWithHowToRunIt) {
  // Each case gives a run-mode button id, the texts of the list and schedule time fields, and the
  // run offset expected, as a fraction of a day.
  const struct {
    int item;
    const char* listTime;
    const char* schedTime;
    double offset;
  } cases[] = {{0, "00:00", "00:00", 0}, {1, "05:00", "00:00", 0}, {2, "02:30", "00:00", 2.5 / 24},
               {3, "00:00", "1_:3_", 10.5 / 24}, {2, "07:05", "00:00", (7 + 5 / 60.0) / 24}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    const auto dialog = Open(0);
    dialog->rgMode->button(c.item)->setChecked(true);
    dialog->edtListTime->setText(QLatin1String(c.listTime));
    dialog->edtSchedTime->setText(QLatin1String(c.schedTime));
    dialog->btnSelectClick();
    // A failure prints every message shown, so a refused time is visible.
    ASSERT_TRUE(request.chosen) << prompter.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(request.chosen->ScheduleId, QStringLiteral("Daily"));
    EXPECT_EQ(request.chosen->RunMode, c.item);
    EXPECT_NEAR(request.chosen->RunOffset, c.offset, 1e-12) << c.item;
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
  }
}

TEST_F(TfmSchedSelctTest, AnInvalidTimeIsToldAndTheDialogStaysOpen) {
  const auto dialog = Open(0);
  dialog->rgMode->button(2)->setChecked(true);
  dialog->edtListTime->setText(QStringLiteral("25:00"));
  dialog->btnSelectClick();
  // An hour of 25 is refused with the text as typed, and nothing is chosen.
  EXPECT_EQ(prompter.Texts(), QStringList{"'25:00' is not a valid time"});
  EXPECT_FALSE(request.chosen);
  EXPECT_NE(dialog->result(), QDialog::Accepted);
}

// Where the platform gives no window the focus, the field is told it has it, as a focus
// change would tell it.
TEST_F(TfmSchedSelctTest, EnteringATimeFieldChoosesItsWayOfRunning) {
  const auto dialog = Open(0);
  dialog->show();
  // Entering the list time again checks that the choice switches back from 3 to 2.
  const std::pair<QLineEdit*, int> cases[] = {{dialog->edtListTime, 2}, {dialog->edtSchedTime, 3}, {dialog->edtListTime, 2}};
  for (const auto& [field, mode] : cases) {
    SCOPED_TRACE(field->objectName().toStdString());
    field->setFocus();
    QCoreApplication::processEvents();
    // Where no window takes the focus, the FocusIn is delivered directly, just as a real focus
    // change would deliver it.
    if (!field->hasFocus()) {
      QFocusEvent entered(QEvent::FocusIn, Qt::TabFocusReason);
      QCoreApplication::sendEvent(field, &entered);
    }
    EXPECT_EQ(dialog->rgMode->checkedId(), mode);
  }
}

TEST_F(TfmSchedSelctTest, TheListingListsTheSchedulesAndCutsLongOnes) {
  std::unique_ptr<tSchedule> big = MakeSchedule(0, {});
  big->ScheduleId = QStringLiteral("Big");
  // Sixty events, more than one row may list.
  for (int i = 0; i < 60; ++i) {
    auto event = std::make_unique<tSchEvent>();
    event->SetMachineId(QStringLiteral("M%1").arg(i));
    event->SetScriptId(QStringLiteral("Quick"));
    big->AddEvent(std::move(event));
  }
  InsertSchedule(*big);
  // "Gone" is not stored and yields no row, so three ids give two rows.
  const QList<TQrLinesListing::Row> rows = TQrSchedule::Rows({"Big", "Gone", "Daily"});
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0].cells, (QStringList{"Big", "True", "False"}));
  // 51 events plus the closing line make 52.
  EXPECT_EQ(rows[0].lines.size(), 52) << "51 events fit half-inch margins, then the line that says so";
  EXPECT_EQ(rows[0].lines.last(), QStringLiteral("More Events Not Listed."));
  EXPECT_EQ(rows[1].cells, (QStringList{"Daily", "True", "False"}));
  EXPECT_EQ(rows[1].lines, QStringList{"Front                Quick                6:00:00 AM"});

  TQrSchedule report(rows, QStringLiteral("09/27/2001 10:00"));
  const std::optional<RptPageModel> model = report.Generate();
  ASSERT_TRUE(model);
  // The first page alone carries both the title and the closing line.
  const QStringList first = RptTextRenderer::PageLines(model->pages.first(), model->setup);
  EXPECT_TRUE(first.join(QLatin1Char('\n')).contains(QStringLiteral("Schedule Listing")));
  EXPECT_TRUE(first.join(QLatin1Char('\n')).contains(QStringLiteral("More Events Not Listed.")));

  const auto dialog = Open(1);
  int previews = 0;
  // The comma returns 0 after counting the preview.
  ScopedForm<RptPreviewRequest> preview([&](RptPreviewRequest&) { return ++previews, 0; });
  Click(*dialog, "btnListing");
  EXPECT_EQ(previews, 1);
}
} // namespace

namespace {
// A schedule whose record cannot be read is listed as damaged among the others, refuses
// to be edited, duplicated or chosen with the reason, and can be deleted.
TEST_F(TfmSchedSelctTest, ADamagedScheduleIsListedAndCanOnlyBeDeleted) {
  StoredRecordBytes::Damage(QStringLiteral("Sched"), QStringLiteral("SchedId"), QStringLiteral("Daily"),
                            StoredRecordBytes::TDamage::CutShort);
  // Forces the next read to open the file anew.
  CloseSchedFile(); // opened anew over the damaged first record
  const auto dialog = Open(0);
  // The damaged record is still listed under its id, with a suffix, and painted red.
  EXPECT_EQ(Items(*dialog->SchedList), (QStringList{"Daily   (damaged)", "night", "Weekly"}));
  EXPECT_EQ(dialog->SchedList->item(0)->foreground().color(), QColor(Qt::red));
  const auto editor = Editor("Other");
  for (const char* button : {"btnEdit", "btnDup", "btnSelect"}) {
    SCOPED_TRACE(button);
    // Cleared so that each button's message is counted on its own.
    prompter.shown.clear();
    dialog->SchedList->setCurrentRow(0);
    Click(*dialog, button);
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_TRUE(prompter.shown[0].text.startsWith(QStringLiteral("Schedule Daily cannot be read (")));
    EXPECT_TRUE(prompter.shown[0].text.endsWith(QStringLiteral("). It can only be deleted.")));
    EXPECT_EQ(dialog->SchedList->count(), 3) << "kept";
  }
  // The editor never ran, and nothing was chosen.
  EXPECT_TRUE(edited.isEmpty());
  EXPECT_FALSE(request.chosen);
  dialog->SchedList->setCurrentRow(0);
  Click(*dialog, "btnDelete");
  EXPECT_EQ(Items(*dialog->SchedList), (QStringList{"night", "Weekly"}));
  // The store's own order here differs from the window's case-blind sort.
  EXPECT_EQ(StoredScheduleIds(), (QStringList{"Weekly", "night"}));
}

// What a listing's repair removed (here the calendar's, before the window opened) is told
// once the window is up, and only once.
TEST_F(TfmSchedSelctTest, TheWindowSaysWhatTheRepairRemoved) {
  // Mixed has two events, on scripts Quick and Gone.
  std::unique_ptr<tSchedule> mixed = MakeSchedule(0, {"Front/Quick@06:00", "Front/Gone@07:00"});
  mixed->ScheduleId = QStringLiteral("Mixed");
  InsertSchedule(*mixed);
  // With Quick deleted, every stored schedule is left with no event on a stored script.
  ASSERT_TRUE(DeleteScrpt(QStringLiteral("Quick")));
  // The load repairs the store, deleting each schedule it empties.
  LoadScheduleList(); // the day's load
  const auto dialog = Open(1);
  // The message waits for the event loop, so nothing is shown while the window is built.
  EXPECT_TRUE(prompter.shown.isEmpty()) << "not before the window is up";
  QCoreApplication::processEvents();
  EXPECT_EQ(prompter.Texts(),
            QStringList{"Schedules were repaired: their machines or scripts are no longer stored.\n"
                        "Schedule Daily was deleted: it had no event left (removed: Front / Quick at 6:00:00 AM (script "
                        "Quick is no longer stored))\n"
                        "Schedule Mixed was deleted: it had no event left (removed: Front / Quick at 6:00:00 AM (script Quick "
                        "is no longer stored); Front / Gone at 7:00:00 AM (script Gone is no longer stored))\n"
                        "Schedule Weekly was deleted: it had no event left (removed: Front / Quick at 6:00:00 AM (script "
                        "Quick is no longer stored))\n"
                        "Schedule night was deleted: it had no event left (removed: Front / Quick at 6:00:00 AM (script "
                        "Quick is no longer stored))"})
      << prompter.Texts().join(QLatin1Char('|')).toStdString();
  // Every schedule was deleted, so the list is empty.
  EXPECT_TRUE(Items(*dialog->SchedList).isEmpty());
  const auto again = Open(1);
  QCoreApplication::processEvents();
  // A second window does not repeat the message.
  EXPECT_EQ(prompter.shown.size(), 1) << "told once";
}
} // namespace

namespace {
// The listing the window previews keeps half an inch (36 pt) of margin on every side, its
// header included, and prints its date as the reports do (month/day/year).
TEST_F(TfmSchedSelctTest, TheListingKeepsItsMarginsAndPrintsTheDateAsTheReportsDo) {
  // QProcess::execute returns a negative value when the tool cannot be started.
  if (QProcess::execute(QStringLiteral("pdftotext"), {QStringLiteral("-v")}) < 0) GTEST_SKIP() << "pdftotext missing";
  const QString pdf = dir.filePath(QStringLiteral("listing.pdf"));
  // Writes the previewed report to a PDF instead of showing it.
  ScopedForm<RptPreviewRequest> preview([&](RptPreviewRequest& r) {
    const std::optional<RptPageModel> model = r.report.Generate();
    if (model) RptPdfWriter::Write(*model, pdf);
    return 0;
  });
  const auto dialog = Open(1);
  Click(*dialog, "btnListing");
  const QList<PdfWordBox> words = PdfWords(pdf);
  ASSERT_FALSE(words.isEmpty());
  QStringList texts;
  for (const PdfWordBox& w : words) {
    texts << w.text;
    EXPECT_GE(w.yMin, 36.0 - 0.5) << w.text.toStdString();
    EXPECT_GE(w.xMin, 36.0 - 0.5) << w.text.toStdString();
    // 612 pt is the width of a US Letter page, the size this bound assumes; the 0.5 pt allows for
    // rounding.
    EXPECT_LE(w.xMin, 612.0 - 36.0) << w.text.toStdString();
  }
  // The header's date and time are printed month/day/year with a 12-hour clock.
  EXPECT_TRUE(texts.join(QLatin1Char(' ')).contains(QStringLiteral("3/4/2026 10:30:00 AM"))) << texts.join(QLatin1Char(' ')).toStdString();
}
} // namespace

namespace {
// The events' lines are printed in letters of one width: their script and time columns
// line up whatever the length of the machine ids before them.
TEST_F(TfmSchedSelctTest, TheListingsEventColumnsLineUp) {
  if (QProcess::execute(QStringLiteral("pdftotext"), {QStringLiteral("-v")}) < 0) GTEST_SKIP() << "pdftotext missing";
  std::unique_ptr<tSchedule> wide = MakeSchedule(0, {"W/Nightly@07:00", "Warehouse-North/Nightly@08:00", "Back/Nightly@09:00"});
  wide->ScheduleId = QStringLiteral("Wide");
  InsertSchedule(*wide);
  std::unique_ptr<tSchedule> stores = MakeSchedule(
      0, {"Warehouse Dial-Up North Store 1/Nightly@10:00", "Warehouse Dial-Up North Store 2/Nightly@11:00"});
  stores->ScheduleId = QStringLiteral("Stores");
  InsertSchedule(*stores);
  const QString pdf = dir.filePath(QStringLiteral("columns.pdf"));
  TQrSchedule report(TQrSchedule::Rows({"Wide", "Stores"}), QStringLiteral("09/27/2001 10:00"));
  const std::optional<RptPageModel> model = report.Generate();
  ASSERT_TRUE(model);
  RptPdfWriter::Write(*model, pdf);
  QList<double> scripts, times;
  QStringList stored;
  const QList<PdfWordBox> words = PdfWords(pdf);
  for (qsizetype i = 0; i < words.size(); ++i) {
    const PdfWordBox& w = words[i];
    // Five events use the script Nightly: three in Wide and two in Stores.
    if (w.text == QStringLiteral("Nightly")) scripts << w.xMin;
    if (w.text.endsWith(QStringLiteral(":00:00"))) times << w.xMin;
    // The word after each "Store" shows that both long ids were printed whole.
    if (w.text == QStringLiteral("Store") && i + 1 < words.size()) stored << words[i + 1].text;
    EXPECT_LE(w.xMax, 612.0 - 36.0 + 0.5) << w.text.toStdString();
  }
  EXPECT_EQ(stored, (QStringList{"1", "2"})) << "both long ids whole";
  ASSERT_EQ(scripts.size(), 5);
  ASSERT_EQ(times.size(), 5);
  for (int i = 1; i < 5; ++i) {
    // Every script and time starts within 0.5 pt of the first, across both schedules.
    EXPECT_NEAR(scripts[i], scripts[0], 0.5) << i;
    EXPECT_NEAR(times[i], times[0], 0.5) << i;
  }
}

// A schedule whose record cannot be read is named in the listing, with why, in the place
// of its events; one no longer stored is left out.
TEST_F(TfmSchedSelctTest, TheListingNamesADamagedSchedule) {
  StoredRecordBytes::Damage(QStringLiteral("Sched"), QStringLiteral("SchedId"), QStringLiteral("Daily"),
                            StoredRecordBytes::TDamage::CutShort);
  CloseSchedFile();
  const QList<TQrLinesListing::Row> rows = TQrSchedule::Rows({"Daily", "Gone", "night"});
  ASSERT_EQ(rows.size(), 2);
  // A damaged row has empty cells after its id, and one line giving the reason.
  EXPECT_EQ(rows[0].cells, (QStringList{"Daily", "", ""}));
  ASSERT_EQ(rows[0].lines.size(), 1);
  EXPECT_TRUE(rows[0].lines[0].startsWith(QStringLiteral("Cannot be read ("))) << rows[0].lines[0].toStdString();
  EXPECT_TRUE(rows[0].lines[0].endsWith(QStringLiteral(")."))) << rows[0].lines[0].toStdString();
  EXPECT_EQ(rows[1].cells, (QStringList{"night", "True", "False"}));
}
} // namespace

namespace {
// The listing's events are their edit lines, no id cut: with an id longer than 20 letters
// every line of the listing pads its ids to the longest of their column, so that the
// columns stay in line from schedule to schedule.
TEST_F(TfmSchedSelctTest, TheListingShowsLongIdsWholeInColumnsAsLongAsTheLongest) {
  std::unique_ptr<tSchedule> wide = MakeSchedule(
      0, {"Warehouse Dial-Up North Store 1/Nightly@08:00", "Warehouse Dial-Up North Store 2/Nightly@09:00", "Back/Quick@10:00"});
  wide->ScheduleId = QStringLiteral("Wide");
  InsertSchedule(*wide);
  const QList<TQrLinesListing::Row> rows = TQrSchedule::Rows({"Daily", "Wide"});
  ASSERT_EQ(rows.size(), 2);
  // The longest machine id, "Warehouse Dial-Up North Store 1", has 31 letters. Daily's line widens
  // to it too, since the two schedules share one listing.
  EXPECT_EQ(rows[0].lines, QStringList{"Front                           Quick                6:00:00 AM"});
  EXPECT_EQ(rows[1].lines, (QStringList{"Warehouse Dial-Up North Store 1 Nightly              8:00:00 AM",
                                        "Warehouse Dial-Up North Store 2 Nightly              9:00:00 AM",
                                        "Back                            Quick                10:00:00 AM"}));
  // Listed alone, Daily keeps the narrower form.
  EXPECT_EQ(TQrSchedule::Rows({"Daily"})[0].lines, QStringList{"Front                Quick                6:00:00 AM"})
      << "ids of 20 letters or fewer: the edit lines as they are";
}

// Under the user's locale, as the program's start loads it, the listing prints the events'
// times and its date in the user's forms.
TEST_F(TfmSchedSelctTest, TheListingPrintsTimesAndItsDateInTheUsersForms) {
  const ScopedProgramRegion region(QLocale(QLocale::German, QLocale::Germany));
  // The event rows already carry a 24-hour time under this locale.
  EXPECT_EQ(TQrSchedule::Rows({"Daily"})[0].lines, QStringList{"Front                Quick                06:00:00"});
  QString printed;
  ScopedForm<RptPreviewRequest> preview([&](RptPreviewRequest& r) {
    const std::optional<RptPageModel> model = r.report.Generate();
    if (model) printed = RptTextRenderer::Render(*model);
    return 0;
  });
  const auto dialog = Open(1);
  Click(*dialog, "btnListing");
  // Under this locale the header date is day.month.year with a 24-hour time.
  EXPECT_TRUE(printed.contains(QStringLiteral("04.03.2026 10:30:00"))) << printed.toStdString();
  EXPECT_TRUE(printed.contains(QStringLiteral("06:00:00"))) << printed.toStdString();
  EXPECT_FALSE(printed.contains(QStringLiteral("AM"))) << printed.toStdString();
}

// A schedule's row is 31 high with its first event and 17 higher for each further one, up
// to the line that says the rest are left out; rows follow each other by their heights.
TEST_F(TfmSchedSelctTest, TheListingsRowIs31HighWithItsFirstEvent) {
  std::unique_ptr<tSchedule> three = MakeSchedule(0, {"Front/Quick@06:00", "Back/Quick@07:00", "Back/Nightly@08:00"});
  three->ScheduleId = QStringLiteral("Three");
  InsertSchedule(*three);
  std::unique_ptr<tSchedule> big = MakeSchedule(0, {});
  big->ScheduleId = QStringLiteral("Big");
  for (int i = 0; i < 60; ++i) {
    auto event = std::make_unique<tSchEvent>();
    event->SetMachineId(QStringLiteral("Front"));
    event->SetScriptId(QStringLiteral("Quick"));
    big->AddEvent(std::move(event));
  }
  InsertSchedule(*big);
  const QList<TQrLinesListing::Row> rows = TQrSchedule::Rows({"Daily", "Three", "Big", "night"});
  ASSERT_EQ(rows.size(), 4);
  EXPECT_EQ(rows[0].height, 31);
  // Three events give 31 + 2 × 17 = 65.
  EXPECT_EQ(rows[1].height, 65);
  // 51 events and the closing line give 31 + 51 × 17 = 898.
  EXPECT_EQ(rows[2].height, 898) << "51 events and the line that says so";
  EXPECT_EQ(rows[3].height, 31);

  // Big is left out so that the three remaining rows fall on the first page.
  TQrSchedule report(rows.mid(0, 2) + rows.mid(3), QStringLiteral("09/27/2001 10:00"));
  const std::optional<RptPageModel> model = report.Generate();
  ASSERT_TRUE(model);
  QList<double> tops; // of the rows' id cells, in mm
  for (const RptItem& item : model->pages.first().items)
    if (item.element == QStringLiteral("Cell1")) tops << item.rectMm.top();
  ASSERT_EQ(tops.size(), 3);
  // Heights are in pixels at 96 per inch, so 31 px is 31 × 25.4 / 96 ≈ 8.20 mm and 65 px is about
  // 17.20 mm.
  EXPECT_NEAR(tops[1] - tops[0], 31 * 25.4 / 96, 0.01);
  EXPECT_NEAR(tops[2] - tops[1], 65 * 25.4 / 96, 0.01);
}
} // namespace
