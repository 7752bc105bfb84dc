/*
 * Checks the main window's buttons, menu entries, Ctrl shortcuts, ways to exit, data folder entry,
 * first activation, main timer and error box, and the exit question asked while schedule runs
 * wait. MainMenuTest builds a TfrmMainMenu on a RecordingEffector and a TMainActivation.
 * Operations handled by the effector land in effector.called. The Setup and Communications menus,
 * replaced by ScopedForm hooks, write their names to events, and so do the activation's notices.
 * Most tests clear both lists, act once, then compare the effector's list plus the "Menu" entries
 * of events against the one name expected for that control.
 */
#include "JobsFixture.h"
#include "RecordingEffector.h"
#include "Screenshots.h"

#include "app/AppForms.h"
#include "app/TMainActivation.h"
#include "app/TScheduleService.h"
#include "app/TMainTimer.h"
#include "app/forms/TBoxPrompter.h"
#include "app/forms/TfrmMainMenu.h"
#include "platform/sys/FormRegistry.h"
#include "platform/sys/ScopeGuard.h"
#include "schedule/TScheduleRun.h"
#include "schedule/forms/ScheduleWindows.h"
#include "schedule/tSchEvent.h"
#include "schedule/tSchedule.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

namespace {
class MainMenuTest : public JobsFixture {
protected:
  MainMenuTest() {
    // Set before the window is built, so notices raised by its first showing are caught.
    activation.SetNoticeSink([this](const QString& notice) { events << notice; });
    window = std::make_unique<TfrmMainMenu>(effector, activation);
  }
  // The window is freed first, while the effector, the activation and the form hooks it may call
  // still exist.
  ~MainMenuTest() override { window.reset(); }

  // Two turns of events, so work that the window posts on its first showing has run before a test
  // looks.
  void ShowAndSettle() {
    window->show();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
  }
  QToolButton* Button(const char* name) { return window->findChild<QToolButton*>(QLatin1String(name)); }
  QAction* Action(const char* name) { return window->findChild<QAction*>(QLatin1String(name)); }

  QStringList events;
  RecordingEffector effector;
  TMainActivation activation;
  // For the fixture's life, opening the Setup Menu records its name and returns 0 in place of a
  // window.
  ScopedForm<SetupMenuRequest> setup{[this](SetupMenuRequest&) {
    events << QStringLiteral("Setup Menu");
    return 0;
  }};
  ScopedForm<CommMenuRequest> comm{[this](CommMenuRequest&) {
    events << QStringLiteral("Communications Menu");
    return 0;
  }};
  std::unique_ptr<TfrmMainMenu> window;
};

struct Opens {
  const char* control;
  const char* caption;
  const char* operation; // the dispatcher operation called, or the window opened
};

TEST_F(MainMenuTest, ButtonsOpenWhatTheyName) {
  ShowAndSettle();
  SaveShot(*window, QStringLiteral("main-window"));
  for (const Opens& o : {Opens{"bbtnComm", "Co&mmunicate", "Communications Menu"}, Opens{"bbtnData", "&Data", "DoReports"},
                         Opens{"bbtnMaint", "Maintai&n", "TestFm"}, Opens{"bbtnSetup", "&Setup", "Setup Menu"},
                         Opens{"bbtnHelp", "&Help", "ShowHelp"}}) {
    SCOPED_TRACE(o.control);
    events.clear();
    effector.called.clear();
    QToolButton* button = Button(o.control);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), o.caption);
    QTest::mouseClick(button, Qt::LeftButton);
    // The filter keeps the menu hooks' names and drops activation notices such as
    // "VoderodAzuOpen", which the Setup button also raises; together with the effector's list, a
    // click must give exactly one name.
    EXPECT_EQ(effector.called + events.filter(QStringLiteral("Menu")), QStringList{o.operation});
  }
  // The exact match includes the trailing space in the Communicate tip.
  EXPECT_EQ(Button("bbtnComm")->toolTip(), "Send and Save Information ");
  EXPECT_EQ(Button("bbtnData")->toolTip(), "Display and Print Polled Reports");
  EXPECT_EQ(Button("bbtnMaint")->toolTip(), "Maintain ECR Programs");
}

TEST_F(MainMenuTest, MenuEntriesOpenWhatTheyName) {
  const Opens table[] = {
      {"mnuPrompted", "Prompted", "PromptedPoll"},        {"mnuScripted", "Scripted", "PollAScript"},
      {"mnuScheduled", "Scheduled", "PollASchedule"},     {"mnuSaveAPrg", "A Program", "SaveAPrg"},
      {"mnuSavePrgs", "Programs", "SaveSelectedPrgs"},    {"mnuSaveAll", "All Programs", "SaveAllPrg"},
      {"mnuSendAPrg", "A Program", "SendAPrg"},           {"mnuSendPrgs", "Programs", "SendSelectedPrgs"},
      {"mnuSendAll", "All Programs", "SendAllPrg"},       {"mnuPolledData", "Polled Data", "DoReports"},
      {"mnuPollingLogs", "Polling Logs", "ShowLog"},      {"mnuHistory", "History", "ShowHistory"},
      {"mnuMaintainPrograms", "Maintain Programs", "TestFm"}, {"mnuSchedules", "Schedules", "DoSchedMaint"},
      {"mnuScripts", "Scripts", "ScriptMaint"},           {"mnuMachines", "Machines", "DoMachineMaint"},
      {"mnuContents", "Contents", "ShowHelp"},            {"mnuAbout", "About", "ShowAbout"}};
  // Entries are triggered with the window never shown; each must call exactly one effector
  // operation.
  for (const Opens& o : table) {
    SCOPED_TRACE(o.control);
    effector.called.clear();
    QAction* action = Action(o.control);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), o.caption);
    action->trigger();
    EXPECT_EQ(effector.called, QStringList{o.operation});
  }
  QStringList titles;
  for (QAction* menu : window->menuBar()->actions()) titles << menu->text();
  // Exit sits in the menu bar as an entry of its own, between Setup and Help.
  EXPECT_EQ(titles, (QStringList{"Co&mmunicate", "&Data", "Maintai&n", "&Setup", "E&xit", "&Help"}));
  // The programs' sub-menus sit under Communicate.
  QMenu* communicate = window->menuBar()->actions().first()->menu();
  QStringList entries;
  for (QAction* entry : communicate->actions()) entries << entry->text();
  EXPECT_EQ(entries, (QStringList{"Prompted", "Scripted", "Scheduled", "Save Programs", "Send Programs"}));
}

TEST_F(MainMenuTest, InvisibleShortcutsPressTheirButtons) {
  ShowAndSettle();
  window->activateWindow();
  // Key presses reach the shortcuts only once the window is active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  struct Key {
    Qt::Key key;
    const char* opens;
  };
  for (const Key k : {Key{Qt::Key_M, "Communications Menu"}, Key{Qt::Key_D, "DoReports"}, Key{Qt::Key_N, "TestFm"},
                      Key{Qt::Key_S, "Setup Menu"}, Key{Qt::Key_H, "ShowHelp"}}) {
    SCOPED_TRACE(k.opens);
    events.clear();
    effector.called.clear();
    QTest::keyClick(window.get(), k.key, Qt::ControlModifier);
    EXPECT_EQ(effector.called + events.filter(QStringLiteral("Menu")), QStringList{k.opens});
  }
  // Ctrl+X exits like the Exit button, so the window is hidden.
  QTest::keyClick(window.get(), Qt::Key_X, Qt::ControlModifier);
  EXPECT_FALSE(window->isVisible());
}

TEST_F(MainMenuTest, ExitButtonAndExitEntryCloseTheWindow) {
  ShowAndSettle();
  QTest::mouseClick(Button("BBtnClose"), Qt::LeftButton);
  EXPECT_FALSE(window->isVisible());
  ShowAndSettle();
  // The Exit entry carries the program's name, and triggering it hides the window again after the
  // second showing.
  ASSERT_EQ(Action("mnuExit")->text(), "Exit Ulvane");
  Action("mnuExit")->trigger();
  EXPECT_FALSE(window->isVisible());
}

// Receives the URL that "Open Data Directory" hands to the desktop.
class UrlCatcher : public QObject {
  Q_OBJECT
public:
  QList<QUrl> urls;
public Q_SLOTS:
  // A slot, because QDesktopServices calls the handler by its method name, "Open".
  void Open(const QUrl& url) { urls << url; }
};

TEST_F(MainMenuTest, OpenDataDirectoryShowsTheDataFolder) {
  UrlCatcher catcher;
  // The handler is registered only around the trigger, so the other tests keep the platform's own
  // behaviour.
  QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "Open");
  Action("mnuOpenDataDir")->trigger();
  QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
  ASSERT_EQ(catcher.urls.size(), 1);
  EXPECT_EQ(catcher.urls[0].toLocalFile(), window->DataFolder());
  // The folder is the fixture's directory plus "/data/", with the trailing slash.
  EXPECT_EQ(window->DataFolder(), dir.path() + QStringLiteral("/data/"));
  EXPECT_TRUE(prompter.shown.isEmpty()) << "the folder is shown: nothing more to say";
}

// Where nothing can show the folder (no file manager; the offscreen platform opens
// nothing), the user is told where it is.
TEST_F(MainMenuTest, OpenDataDirectoryWithoutAFileManagerSaysWhereTheFolderIs) {
  // With no handler, the offscreen platform opens nothing, and the window falls back to an
  // information box.
  Action("mnuOpenDataDir")->trigger();
  ASSERT_EQ(prompter.shown.size(), 1);
  EXPECT_EQ(prompter.shown[0].kind, Prompter::Kind::Information);
  EXPECT_EQ(prompter.shown[0].text, "No file manager could be started to show the data folder. The data folder is:\n" +
                                        dir.path() + "/data/");
}

TEST_F(MainMenuTest, FirstShowingRunsTheFirstActivationAndTheSetupMenuRunsTheStepAgain) {
  // Building the window alone does not run the first activation; showing it does.
  EXPECT_FALSE(HistoryExists());
  ShowAndSettle();
  EXPECT_TRUE(activation.FirstActivationDone());
  EXPECT_TRUE(HistoryExists());
  ASSERT_FALSE(events.isEmpty());
  // The first activation ends with this notice.
  EXPECT_EQ(events.last(), "VoderodAzuOpen");
  events.clear();
  QTest::mouseClick(Button("bbtnSetup"), Qt::LeftButton);
  // The Setup button opens its menu, then runs the activation step again, in that order.
  EXPECT_EQ(events, (QStringList{"Setup Menu", "VoderodAzuOpen"}));
  events.clear();
  QTest::mouseClick(Button("bbtnComm"), Qt::LeftButton);
  // The Communications menu does not repeat the step.
  EXPECT_EQ(events, QStringList{"Communications Menu"});
}

TEST_F(MainMenuTest, MainTimerStartsWithTheWindow) {
  ASSERT_NE(window->MainTimer(), nullptr);
  EXPECT_TRUE(window->MainTimer()->IsActive());
  // 1000 ms: the main timer ticks once a second.
  EXPECT_EQ(window->MainTimer()->Interval(), 1000);
}

// An error of a command shows the error handler's box, and the program goes on.
TEST_F(MainMenuTest, AnErrorOfACommandShowsTheErrorBox) {
  TBoxPrompter boxes;
  // Real message boxes here: the error box is modal and has to be answered.
  const ScopedPrompter real(boxes);
  ShowAndSettle();
  effector.failing = QStringLiteral("DoReports");
  QString text;
  QString title;
  // Fires inside the box's modal loop, reads it and presses OK, so the click below returns; if no
  // box is up, text stays empty and the check after the click fails.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    text = box->text();
    title = box->windowTitle();
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    SaveShot(*box, QStringLiteral("error-box"));
    box->button(QMessageBox::Ok)->click();
  });
  QTest::mouseClick(Button("bbtnData"), Qt::LeftButton);
  EXPECT_EQ(text, "This program has generated an error - Table AllPolls is damaged");
  EXPECT_FALSE(title.isEmpty());
  effector.called.clear();
  // The next command still works after the error.
  QTest::mouseClick(Button("bbtnMaint"), Qt::LeftButton);
  EXPECT_EQ(effector.called, QStringList{"TestFm"});
}
} // namespace

#include "TfrmMainMenuTest.moc"

namespace {
// Exit with a Schedule window open: the user is asked whether to stop the waiting runs;
// No keeps the program as it is, Yes stops them and ends the program.
TEST_F(MainMenuTest, ExitAsksWhetherToStopTheWaitingRunsThenEndsTheProgram) {
  RegisterScheduleForms();
  TScheduleService schedules;
  SetScheduleService(&schedules);
  // Clears the global service even when an ASSERT ends the test early.
  const auto uninstall = OnScopeExit([] { SetScheduleService(nullptr); });
  auto schedule = std::make_unique<tSchedule>();
  schedule->ScheduleId = QStringLiteral("Daily");
  auto event = std::make_unique<tSchEvent>();
  // (23*60+59)/1440 = 1439/1440 ≈ 0.9993 of a day, i.e. 23:59.
  event->SetTime(TDateTime((23 * 60 + 59) / 1440.0)); // late: still waiting
  schedule->AddEvent(std::move(event));
  TScheduleRun::Start(std::move(schedule), 0);
  // A QPointer, so the checks below can see that the run window was freed.
  QPointer<QWidget> runWindow;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->objectName() == QLatin1String("TfmSchedule") && top->isVisible()) runWindow = top;
  ASSERT_TRUE(runWindow);
  ShowAndSettle();

  prompter.answers = {Prompter::No};
  window->close();
  ASSERT_EQ(prompter.shown.size(), 1);
  EXPECT_EQ(prompter.shown[0].text, QStringLiteral("These schedules are still waiting to run:\nDaily\n\nStop them and "
                                                   "exit? The calendar's events that have not started are offered again at the next start."));
  // No cancels the close, and the run window stays.
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(runWindow);

  prompter.answers = {Prompter::Yes};
  window->close();
  EXPECT_FALSE(window->isVisible());
  // Yes stopped the waiting run and freed its window.
  EXPECT_FALSE(runWindow) << "stopped with the program";
  ShowAndSettle();
  window->close();
  // Still two questions: with nothing waiting, the third close asks none.
  EXPECT_EQ(prompter.shown.size(), 2) << "nothing waits: no question";
  EXPECT_FALSE(window->isVisible());
}
} // namespace
