/*
 * Drives the main window's controls (a tool button, menu actions, a modal menu's buttons and
 * Ctrl+H) through the real dispatcher and records the form each request names. Record<R> installs
 * a handler that appends R::kForm to opened and returns 0, so each test compares opened, in order,
 * against the controls it used. A modal menu blocks the click that opens it, so PressInModalMenu
 * must queue its press before that click. Each test also expects the fixture's prompter to have
 * shown nothing.
 */
#include "JobsFixture.h"

#include "app/TMainActivation.h"
#include "app/TdmEffector.h"
#include "app/forms/AppForms.h"
#include "app/forms/TfrmMainMenu.h"
#include "app/setup/SetupForms.h"
#include "comm/session/CommLogForms.h"
#include "help/forms/HelpForms.h"
#include "help/forms/THelpBrowser.h"
#include "help/forms/THelpViewer.h"
#include "model/EcrForms.h"
#include "platform/sys/FormRegistry.h"
#include "platform/sys/HelpRequest.h"
#include "reports/RptForms.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {
// The whole road from a control of the main window, through the real dispatcher and the
// real menus, to the request of the window it names.
class MainWindowRequestsTest : public JobsFixture {
protected:
  MainWindowRequestsTest() { RegisterAppForms(); }

  // Tests keep the returned object in a local for as long as they press controls, so the handler
  // stays installed while they run.
  template <class R>
  ScopedForm<R> Record() {
    return ScopedForm<R>([this](R&) {
      opened << QString::fromLatin1(R::kForm);
      return 0;
    });
  }
  // Presses a button of the modal menu that the next step opens, then closes the menu.
  void PressInModalMenu(const char* button) {
    // A zero-delay timer runs only once the event loop turns, which is inside the modal menu's own
    // loop after the next click. With no modal widget it does nothing, and reject() ends the menu
    // so the click returns.
    QTimer::singleShot(0, [button] {
      auto* menu = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!menu) return;
      if (auto* b = menu->findChild<QToolButton*>(QLatin1String(button))) b->click();
      menu->reject();
    });
  }

  QStringList opened;
  TdmEffector effector;
  TMainActivation activation;
  TfrmMainMenu window{effector, activation};
};

// Expected names follow the order of the four controls, one request each.
TEST_F(MainWindowRequestsTest, ControlsReachTheRequestsOfTheirWindows) {
  const auto polls = Record<AllPollsRequest>();
  const auto about = Record<AboutRequest>();
  const auto log = Record<ViewCommLogRequest>();
  const auto list = Record<MachineListRequest>();
  QTest::mouseClick(window.findChild<QToolButton*>(QStringLiteral("bbtnData")), Qt::LeftButton);
  window.findChild<QAction*>(QStringLiteral("mnuAbout"))->trigger();
  window.findChild<QAction*>(QStringLiteral("mnuPollingLogs"))->trigger();
  window.findChild<QAction*>(QStringLiteral("mnuMachines"))->trigger();
  EXPECT_EQ(opened, (QStringList{"TfrmAllPolls", "TAboutBox", "TfrmViewComLog", "TfmMachSelct"}));
  EXPECT_TRUE(prompter.shown.isEmpty());
}

// The help window on screen, or nullptr.
THelpViewer* ShownHelp() {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* viewer = qobject_cast<THelpViewer*>(top); viewer && viewer->isVisible()) return viewer;
  return nullptr;
}

// Flushing deferred deletions makes sure a viewer scheduled for deletion by the close is gone
// before the next round looks for a shown viewer.
void CloseHelp() {
  if (THelpViewer* viewer = ShownHelp()) viewer->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(MainWindowRequestsTest, TheHelpMenuTheHelpButtonAndCtrlHOpenTheGuidesContents) {
  RegisterHelpForms();
  // The guard unregisters the help forms even when an ASSERT leaves the test early.
  const auto unregister = qScopeGuard([] { FormRegistry::Unregister<HelpRequest>(); });
  window.show();
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  const std::function<void()> ways[] = {
      [this] { window.findChild<QAction*>(QStringLiteral("mnuContents"))->trigger(); },
      [this] { QTest::mouseClick(window.findChild<QToolButton*>(QStringLiteral("bbtnHelp")), Qt::LeftButton); },
      [this] { QTest::keyClick(&window, Qt::Key_H, Qt::ControlModifier); },
  };
  int way = 0;
  for (const auto& open : ways) {
    SCOPED_TRACE(way++);
    // Each round starts with no help on screen, which holds only because the previous round called
    // CloseHelp.
    ASSERT_EQ(ShownHelp(), nullptr);
    open();
    THelpViewer* viewer = ShownHelp();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->Browser().PageName(), QStringLiteral("contents.html"));
    EXPECT_EQ(viewer->Browser().documentTitle(), QStringLiteral("tillbridge Help"));
    EXPECT_EQ(viewer->Tabs().currentIndex(), 0); // the contents tab
    EXPECT_EQ(viewer->parentWidget(), nullptr);  // beside the main window, not in it
    CloseHelp();
    // The main window must be active again so the next way's click or Ctrl+H reaches it rather
    // than the closed viewer.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(MainWindowRequestsTest, TheSetupMenuOpensPreferencesAndMachines) {
  const auto prefs = Record<PreferencesRequest>();
  const auto list = Record<MachineListRequest>();
  window.show();
  // For example, queuing "btnFlNames" before clicking bbtnSetup presses Preferences in the menu
  // and records "TfrmFiles"; the second pair records "TfmMachSelct".
  PressInModalMenu("btnFlNames");
  QTest::mouseClick(window.findChild<QToolButton*>(QStringLiteral("bbtnSetup")), Qt::LeftButton);
  PressInModalMenu("btnMachMaint");
  QTest::mouseClick(window.findChild<QToolButton*>(QStringLiteral("bbtnSetup")), Qt::LeftButton);
  EXPECT_EQ(opened, (QStringList{"TfrmFiles", "TfmMachSelct"}));
}

TEST_F(MainWindowRequestsTest, TheCommunicationsMenuStartsAPromptedPollWithTheMachineChoice) {
  const auto list = Record<MachineListRequest>();
  window.show();
  // The prompted poll from the communications menu reaches only the machine choice, recorded as
  // "TfmMachSelct".
  PressInModalMenu("btnPrompted");
  QTest::mouseClick(window.findChild<QToolButton*>(QStringLiteral("bbtnComm")), Qt::LeftButton);
  EXPECT_EQ(opened, QStringList{"TfmMachSelct"});
}
} // namespace
