/*
 * Checks the Setup and Communications menus, the wait window and the guarded error handler as a
 * user meets them. ExpectMenu builds a menu on a RecordingEffector, shows it, checks its title and
 * saves its picture, then ExpectButtonsCall clicks each button in a Press table and expects
 * exactly that row's operation to be recorded. The wait-window tests keep a shown program window
 * up, because a TWaitMessage shows nothing without one. Tests that can raise an error install a
 * ScriptedPrompter, which records each error box's text and kind rather than showing it.
 */
#include "RecordingEffector.h"
#include "Screenshots.h"

#include "app/AppError.h"
#include "platform/sys/TWaitMessage.h"
#include "app/forms/AppForms.h"
#include "app/forms/TfmSetup.h"
#include "app/forms/TfrmCommMenu.h"
#include "app/forms/TfrmWaitMessage.h"
#include "platform/sys/Exception.h"
#include "platform/sys/Prompter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QExposeEvent>
#include <QLabel>
#include <QTimer>
#include <QWindow>
#include <QTest>
#include <QToolButton>

namespace {
// One row of a menu's table: the tool button's object name, its expected caption, and the one
// effector operation a click on it must record.
struct Press {
  const char* button;
  const char* caption;
  const char* operation;
};

void ExpectButtonsCall(QWidget& menu, RecordingEffector& effector, const QList<Press>& table) {
  // The table must cover every tool button of the menu, so a button added to the form without a
  // row fails here.
  EXPECT_EQ(menu.findChildren<QToolButton*>().size(), table.size());
  for (const Press& p : table) {
    SCOPED_TRACE(p.button);
    // Cleared for each row so a click is judged alone; after "btnCal" the record is
    // {"EditCalendar"}, not {"DoSchedMaint", "EditCalendar"}.
    effector.called.clear();
    // An ASSERT failure returns from this helper only, so a missing button also skips the rows
    // after it.
    auto* button = menu.findChild<QToolButton*>(QLatin1String(p.button));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), p.caption);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(effector.called, QStringList{p.operation});
    EXPECT_TRUE(menu.isVisible()); // the menu stays open
  }
}

// Shows the menu, checks its title, saves its picture and presses every button.
template <class Menu> void ExpectMenu(const char* title, const QString& shot, const QList<Press>& table) {
  RecordingEffector effector;
  // The effector is declared first, so it outlives the menu that calls it.
  Menu menu(effector);
  menu.show();
  EXPECT_EQ(menu.windowTitle(), title);
  SaveShot(menu, shot);
  ExpectButtonsCall(menu, effector, table);
}

TEST(SetupMenuTest, ButtonsCallTheirOperations) {
  ExpectMenu<TfmSetup>("Setup Menu", QStringLiteral("setup-menu"),
                       {{"btnSched", "Schedules", "DoSchedMaint"}, {"btnCal", "Calendar", "EditCalendar"},
                        {"btnMachMaint", "Machines", "DoMachineMaint"}, {"btnFlNames", "Preferences", "DoFileNames"},
                        {"BtnScrpt", "Scripts", "ScriptMaint"}, {"btnExprts", "Exports", "DoExports"}});
}

// Schedules and Calendar let events run: their buttons stay disabled while they run and
// come back also after an error.
TEST(SetupMenuTest, SchedulesAndCalendarDisableThemselvesWhileTheyRun) {
  ScriptedPrompter prompter;
  // For this scope, error boxes go to the scripted prompter and are recorded, not shown.
  const ScopedPrompter quiet(prompter);
  RecordingEffector effector;
  TfmSetup menu(effector);
  menu.show();
  for (const char* name : {"btnSched", "btnCal"}) {
    SCOPED_TRACE(name);
    auto* button = menu.findChild<QToolButton*>(QLatin1String(name));
    bool enabledDuring = true;
    // The hook runs inside the operation, so it sees the button's state while the work is under
    // way.
    effector.during = [&](const QString&) { enabledDuring = button->isEnabled(); };
    // The record is never cleared, so on the first pass (btnSched) it is empty and nothing fails;
    // on the second (btnCal) it holds "DoSchedMaint", so "EditCalendar" fails, and the button must
    // come back after that error.
    effector.failing = effector.called.isEmpty() ? QString() : QStringLiteral("EditCalendar");
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(enabledDuring);
    EXPECT_TRUE(button->isEnabled());
  }
  // Exactly one box: the Calendar pass's failure, with the handler's prefix before the message.
  EXPECT_EQ(prompter.Texts(), QStringList{"This program has generated an error - Table AllPolls is damaged"});
  // Machines does not guard itself.
  auto* machines = menu.findChild<QToolButton*>(QStringLiteral("btnMachMaint"));
  // Starting at false means the check fails as well if the hook never ran.
  bool enabledDuring = false;
  effector.during = [&](const QString&) { enabledDuring = machines->isEnabled(); };
  QTest::mouseClick(machines, Qt::LeftButton);
  EXPECT_TRUE(enabledDuring);
}

TEST(CommMenuTest, ButtonsCallTheirOperations) {
  ExpectMenu<TfrmCommMenu>("Communications Menu", QStringLiteral("comm-menu"),
                           {{"btnPrompted", "Prompted", "PromptedPoll"}, {"btnScript", "Script", "PollAScript"},
                            {"btnSchedule", "Schedule", "PollASchedule"}, {"btnSaveAPrg", "Save a Program", "SaveAPrg"},
                            {"BitBtnSavePrgs", "Save Programs", "SaveSelectedPrgs"},
                            {"BitBtnSaveAll", "Save All Programs", "SaveAllPrg"},
                            {"btnSndAPrg", "Send a Program", "SendAPrg"},
                            {"BitBtnSendPrgs", "Send Programs", "SendSelectedPrgs"},
                            {"BitBtnSendAll", "Send All Programs", "SendAllPrg"}});
}

// Every top-level wait form counts, shown or hidden, so a hidden form that was not freed still
// leaves the list non-empty.
QList<TfrmWaitMessage*> WaitWindows() {
  QList<TfrmWaitMessage*> found;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* wait = qobject_cast<TfrmWaitMessage*>(widget)) found << wait;
  return found;
}

TEST(WaitWindowTest, ShowsTheTextOverTheProgramsWindowWhileTheWorkRunsAndGoesAwayAfterAFailure) {
  RegisterAppForms();
  QWidget program;
  program.resize(400, 300);
  // A program window must be on the screen, or the wait window is never shown.
  program.show();
  // The throw unwinds the TWaitMessage, and the check after the block requires its wait window to
  // be gone even though the work failed.
  EXPECT_THROW(
      {
        const TWaitMessage wait{QStringLiteral("Loading Schedules...")};
        const QList<TfrmWaitMessage*> shown = WaitWindows();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0]->isVisible());
        EXPECT_EQ(shown[0]->windowTitle(), "Database Message");
        EXPECT_EQ(shown[0]->size(), QSize(266, 81));
        auto* label = shown[0]->findChild<QLabel*>(QStringLiteral("OpenMessage"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), "Loading Schedules...");
        EXPECT_TRUE(label->wordWrap());
        SaveShot(*shown[0], QStringLiteral("wait-window"));
        throw Exception(QStringLiteral("Sched file damaged"));
      },
      Exception);
  EXPECT_TRUE(WaitWindows().isEmpty());
}

// The window system answers a window's showing late (its exposure comes after the first
// turn of events), and the work behind the wait window lets no events run for a while:
// the window has painted its text all the same before the work begins.
TEST(WaitWindowTest, TheTextIsPaintedBeforeTheWorkBeginsWhenTheWindowSystemAnswersLate) {
  RegisterAppForms();
  QWidget program;
  program.resize(400, 300);
  program.show();
  // The program window's own showing is settled before the filter goes in, so only the wait
  // window's exposure is held back.
  QCoreApplication::processEvents();
  // Holds the wait window's exposure back until 50 ms after it was shown, then lets it in.
  struct LateExposure : QObject {
    int labelPaints = 0;
    bool held = false;
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::Paint && watched->objectName() == QLatin1String("OpenMessage")) ++labelPaints;
      auto* window = qobject_cast<QWindow*>(watched);
      // Only the first exposure of the "Database Message" window is swallowed; once held is set,
      // later exposures pass, including the one the timer sends 50 ms later.
      if (event->type() != QEvent::Expose || !window || window->title() != QLatin1String("Database Message") || held)
        return false;
      held = true;
      // Parented to the window, so the timer does not fire once the window is gone.
      QTimer::singleShot(50, window, [window] {
        QExposeEvent late(QRegion(QRect(QPoint(), window->size())));
        QCoreApplication::sendEvent(window, &late);
      });
      return true;
    }
  } late;
  // Installed on the application, so it sees events for both the QWindow and the label.
  qApp->installEventFilter(&late);
  {
    const TWaitMessage wait{QStringLiteral("Loading Scripts...")};
    // Checked while the wait message still lives: its constructor has returned, and the work would
    // begin now.
    EXPECT_TRUE(late.held) << "the window system's answer was held back";
    EXPECT_GE(late.labelPaints, 1) << "painted before the work";
  }
  qApp->removeEventFilter(&late);
}

// Without a window of the program on the screen (still starting, or minimised) a wait
// window would be a stray box of its own.
TEST(WaitWindowTest, NothingIsShownWithoutAWindowOnTheScreen) {
  RegisterAppForms();
  const TWaitMessage wait{QStringLiteral("Loading Scripts...")};
  // Shown() reports false, and no wait form exists at all, not even a hidden one.
  EXPECT_FALSE(wait.Shown());
  EXPECT_TRUE(WaitWindows().isEmpty());
}

TEST(ErrorHandlerTest, RunGuardedHandsEveryErrorToTheHandler) {
  ScriptedPrompter prompter;
  const ScopedPrompter quiet(prompter);
  RunGuarded([] { throw Exception(QStringLiteral("Disk full")); });
  // The text passed to std::runtime_error reaches the box unchanged: "bad_alloc" here is only the
  // text given to the runtime_error.
  RunGuarded([] { throw std::runtime_error("bad_alloc"); });
  // A thrown value that is no exception at all gets the text "Unknown error".
  RunGuarded([] { throw 42; });
  ASSERT_EQ(prompter.shown.size(), 3);
  EXPECT_EQ(prompter.Texts(), (QStringList{"This program has generated an error - Disk full",
                                           "This program has generated an error - bad_alloc",
                                           "This program has generated an error - Unknown error"}));
  // Only the first box's kind is checked; the three texts are checked above.
  EXPECT_EQ(prompter.shown[0].kind, Prompter::Kind::Error);
}
} // namespace
