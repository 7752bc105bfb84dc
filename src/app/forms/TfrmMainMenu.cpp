/*
 * The main window: it opens the data folder, builds the big buttons, the menu bar and the key
 * shortcuts, and starts the main timer, whose dropped-run and calendar notices go to the
 * activation's Tell. Every button and menu entry runs under RunGuarded. An activation step runs
 * each time the window becomes active, and once after its first show. The first step that returns
 * with the first activation done ends the start-up and emits StartedUp. Closing asks before
 * stopping schedules still waiting, then stops the runs and quits the program.
 */
#include "app/forms/TfrmMainMenu.h"

#include "app/AppError.h"
#include "app/AppForms.h"
#include "app/DataFolder.h"
#include "app/IScheduleService.h"
#include "app/TMainActivation.h"
#include "app/TMainTimer.h"
#include "app/TdmEffector.h"
#include "app/forms/GlyphButtons.h"
#include "platform/sys/FormRegistry.h"
#include "platform/sys/Prompter.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QGridLayout>
#include <QMenuBar>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

namespace {
struct MenuEntry {
  const char* caption;
  const char* name;
  std::function<void()> command;
};

// Each entry becomes a named action whose trigger runs a copy of its command under RunGuarded; the
// action is the connection's context, so the two go together.
void AddEntries(QMenu& menu, const QList<MenuEntry>& entries) {
  for (const MenuEntry& entry : entries) {
    QAction* action = menu.addAction(QString::fromUtf8(entry.caption));
    action->setObjectName(QLatin1String(entry.name));
    QObject::connect(action, &QAction::triggered, action, [command = entry.command] { RunGuarded(command); });
  }
}

// Returns the menu so that submenus can be hung under it, as Communicate's two program submenus
// are.
QMenu& AddMenu(QMenuBar& bar, const char* caption, const QList<MenuEntry>& entries) {
  QMenu& menu = *bar.addMenu(QString::fromUtf8(caption));
  AddEntries(menu, entries);
  return menu;
}
} // namespace

TfrmMainMenu::TfrmMainMenu(TdmEffector& effector, TMainActivation& activation, QWidget* parent)
    : QMainWindow(parent), effector_(effector), activation_(activation) {
  setObjectName(QStringLiteral("TfrmMainMenu"));
  setWindowTitle(QApplication::applicationName());
  // The folder is opened before the timer is built at the constructor's end, and the timer is
  // given dataFolder_ as it then stands.
  RunGuarded([this] { dataFolder_ = OpenDataFolder(); });
  BuildButtons();
  BuildMenus();
  // Built after the buttons, because each shortcut finds its button by object name and findChild
  // would find none before the buttons exist.
  BuildShortcuts();
  timer_ = new TMainTimer(dataFolder_, this);
  connect(timer_, &TMainTimer::RunDropped, this, [this](const QString& line) { activation_.Tell({line}); });
  connect(timer_, &TMainTimer::CalendarNotice, this, [this](const QString& line) { activation_.Tell({line}); });
  timer_->Start();
}

TfrmMainMenu::~TfrmMainMenu() = default;

void TfrmMainMenu::BuildButtons() {
  auto* central = new QWidget(this);
  auto* layout = new QGridLayout(central);
  TdmEffector* e = &effector_;
  // Six entries over six columns: index / 6 is 0 for each of them, so all the buttons sit in one
  // row.
  AddGlyphButtons(*central, *layout,
                  {{"bbtnComm", "Co&mmunicate", QStyle::SP_BrowserReload, [this](QToolButton&) { OpenCommMenu(); },
                    "Send and Save Information "},
                   {"bbtnData", "&Data", QStyle::SP_FileDialogContentsView, [e](QToolButton&) { e->DoReports(); },
                    "Display and Print Polled Reports"},
                   {"bbtnMaint", "Maintai&n", QStyle::SP_FileDialogDetailedView, [e](QToolButton&) { e->TestFm(); },
                    "Maintain ECR Programs"},
                   {"bbtnSetup", "&Setup", QStyle::SP_FileDialogListView, [this](QToolButton&) { OpenSetupMenu(); }},
                   {"bbtnHelp", "&Help", QStyle::SP_DialogHelpButton, [e](QToolButton&) { e->ShowHelp(); }},
                   {"BBtnClose", "E&xit", QStyle::SP_DialogCloseButton, [this](QToolButton&) { close(); }}},
                  6);
  setCentralWidget(central);
}

void TfrmMainMenu::BuildMenus() {
  TdmEffector* e = &effector_;
  QMenuBar& bar = *menuBar();
  QMenu& communicate = AddMenu(bar, "Co&mmunicate",
                               {{"Prompted", "mnuPrompted", [e] { e->PromptedPoll(); }},
                                {"Scripted", "mnuScripted", [e] { e->PollAScript(); }},
                                {"Scheduled", "mnuScheduled", [e] { e->PollASchedule(); }}});
  AddEntries(*communicate.addMenu(QStringLiteral("Save Programs")),
             {{"A Program", "mnuSaveAPrg", [e] { e->SaveAPrg(); }},
              {"Programs", "mnuSavePrgs", [e] { e->SaveSelectedPrgs(); }},
              {"All Programs", "mnuSaveAll", [e] { e->SaveAllPrg(); }}});
  AddEntries(*communicate.addMenu(QStringLiteral("Send Programs")),
             {{"A Program", "mnuSendAPrg", [e] { e->SendAPrg(); }},
              {"Programs", "mnuSendPrgs", [e] { e->SendSelectedPrgs(); }},
              {"All Programs", "mnuSendAll", [e] { e->SendAllPrg(); }}});
  AddMenu(bar, "&Data",
          {{"Polled Data", "mnuPolledData", [e] { e->DoReports(); }},
           {"Polling Logs", "mnuPollingLogs", [e] { e->ShowLog(); }},
           {"Open Data Directory", "mnuOpenDataDir", [this] { OpenDataDirectory(); }},
           {"History", "mnuHistory", [e] { e->ShowHistory(); }}});
  AddMenu(bar, "Maintai&n", {{"Maintain Programs", "mnuMaintainPrograms", [e] { e->TestFm(); }}});
  AddMenu(bar, "&Setup",
          {{"Schedules", "mnuSchedules", [e] { e->DoSchedMaint(); }},
           {"Scripts", "mnuScripts", [e] { e->ScriptMaint(); }},
           {"Machines", "mnuMachines", [e] { e->DoMachineMaint(); }}});
  AddMenu(bar, "E&xit", {{"Exit Ulvane", "mnuExit", [this] { close(); }}});
  AddMenu(bar, "&Help",
          {{"Contents", "mnuContents", [e] { e->ShowHelp(); }}, {"About", "mnuAbout", [e] { e->ShowAbout(); }}});
}

// The invisible "ShortCuts" menu: its entries only carry keys, each pressing its button.
void TfrmMainMenu::BuildShortcuts() {
  struct Shortcut {
    const char* name;
    const char* key;
    const char* button;
  };
  for (const Shortcut& s : {Shortcut{"scCommunicate", "Ctrl+M", "bbtnComm"}, Shortcut{"scData", "Ctrl+D", "bbtnData"},
                            Shortcut{"scMaintain", "Ctrl+N", "bbtnMaint"}, Shortcut{"scSetup", "Ctrl+S", "bbtnSetup"},
                            Shortcut{"scHelp", "Ctrl+H", "bbtnHelp"}, Shortcut{"scExit", "Ctrl+X", "BBtnClose"}}) {
    auto* action = new QAction(this);
    action->setObjectName(QLatin1String(s.name));
    action->setShortcut(QKeySequence(QLatin1String(s.key)));
    // The names must match the button table's exactly, capital letters included ("BBtnClose"); a
    // name not found gives a null receiver, so the connection is not made and the key does
    // nothing.
    auto* button = findChild<QToolButton*>(QLatin1String(s.button));
    connect(action, &QAction::triggered, button, &QToolButton::click);
    addAction(action);
  }
}

void TfrmMainMenu::OpenCommMenu() {
  CommMenuRequest request{effector_};
  FormRegistry::Show(request);
}

void TfrmMainMenu::OpenSetupMenu() {
  SetupMenuRequest request{effector_};
  // Show returns only once the setup menu's dialog has closed, since its registered form is run
  // with exec; the activation step runs after that.
  FormRegistry::Show(request);
  ActivationStep();
}

// Without a file manager to show it, the user is at least told where the folder is.
void TfrmMainMenu::OpenDataDirectory() {
  if (QDesktopServices::openUrl(QUrl::fromLocalFile(dataFolder_))) return;
  Prompter::ShowMessage(QStringLiteral("No file manager could be started to show the data folder. The data "
                                       "folder is:\n") +
                        QDir::toNativeSeparators(dataFolder_));
}

void TfrmMainMenu::ActivationStep() {
  // For example, the first step's Activate waits at a box, the window becomes active again, and a
  // nested step runs with activating_ at 2. That step drops back to 1 and returns early; only the
  // outer step, back at 0, may end the start-up.
  ++activating_;
  RunGuarded([this] { activation_.Activate(); });
  --activating_;
  // A step that runs while the first waits at a box (the window became active again) does
  // not end the start-up; the first one does, once it returns.
  if (activating_ > 0 || startUpEnded_ || !activation_.FirstActivationDone()) return;
  // startUpEnded_ lets StartedUp go out once; later steps still call Activate but return before
  // this point.
  startUpEnded_ = true;
  Q_EMIT StartedUp();
}

void TfrmMainMenu::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Only the first show queues the step; a window hidden and shown again does not queue another.
  if (shown_) return;
  shown_ = true;
  // Without a window manager the window may never become active: the first activation
  // runs once the window is up either way.
  QTimer::singleShot(0, this, [this] {
    // Skipped when a change of activation has already completed the first activation.
    if (!activation_.FirstActivationDone()) ActivationStep();
  });
}

void TfrmMainMenu::closeEvent(QCloseEvent* event) {
  IScheduleService* schedules = ScheduleService();
  // Without a schedule service there is nothing to ask about or stop, and the window closes at
  // once.
  const QStringList waiting = schedules ? schedules->WaitingRuns() : QStringList();
  if (!waiting.isEmpty()) {
    const QString text = QStringLiteral("These schedules are still waiting to run:\n%1\n\nStop them and exit? The "
                                        "calendar's events that have not started are offered again at the next start.")
                             .arg(waiting.join(QLatin1Char('\n')));
    // Any answer but Yes keeps the window open and the waiting runs in place.
    if (Prompter::Current().Ask(Prompter::Kind::Confirmation, QString(), text, Prompter::Yes | Prompter::No,
                                Prompter::No) != Prompter::Yes) {
      event->ignore();
      return;
    }
  }
  // Runs are stopped even when none were waiting, before the window closes.
  if (schedules) schedules->StopRuns();
  QMainWindow::closeEvent(event);
  QCoreApplication::quit(); // a window still open does not keep the program running
}

void TfrmMainMenu::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // A step runs every time the window gains activation, not only the first time.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) ActivationStep();
}
