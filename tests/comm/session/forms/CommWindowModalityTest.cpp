// A communication window answers while another window of the program is modal: the
// Communications Menu (a dialog over the main window), a box opened from no window, or one
// opened over the communication window itself. The main window stays blocked by them.
#include "WindowFixture.h"

#include "comm/crs/TProgressLines.h"
#include "comm/crs/TdmCommBase.h"
#include "comm/jobs/HisStatus.h"
#include "comm/jobs/tHistory.h"
#include "comm/jobs/tHistoryEvent.h"
#include "comm/session/forms/CommWindowModality.h"
#include "comm/session/forms/TfrmCommunicate.h"
#include "crs-sim/SimFault.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>

namespace {
// A click as the window system delivers it: a window blocked by a modal one never gets it.
void ClickOnScreen(QPushButton& button) {
  QWidget* window = button.window();
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, button.mapTo(window, button.rect().center()));
}

enum class Owner { MainWindow, None, CommWindow };

struct ModalCase {
  const char* name;
  Owner owner;
};

void PrintTo(const ModalCase& c, std::ostream* os) { *os << c.name; }

class CommWindowModality : public WindowFixture, public ::testing::WithParamInterface<ModalCase> {
protected:
  CommWindowModality() {
    mainWindow.setWindowTitle(QStringLiteral("tillbridge"));
    mainButton = new QPushButton(QStringLiteral("Communicate"), &mainWindow);
    QObject::connect(mainButton, &QPushButton::clicked, [this] { ++mainClicks; });
    mainWindow.show();
    KeepCommWindowsAnswering(mainWindow);
  }

  // Runs inside a modal dialog owned as the case says, then closes it. A dialog over the
  // communication window goes with that window.
  void WhileModal(QWidget* commWindow, const std::function<void()>& inside) {
    QWidget* parent = GetParam().owner == Owner::MainWindow   ? &mainWindow
                      : GetParam().owner == Owner::CommWindow ? commWindow
                                                              : nullptr;
    QPointer<QDialog> dialog = new QDialog(parent);
    dialog->setWindowTitle(QStringLiteral("Communications Menu"));
    QTimer::singleShot(0, dialog, [&] {
      EXPECT_EQ(QApplication::activeModalWidget(), dialog.data());
      inside();
      if (dialog) dialog->reject();
    });
    dialog->exec();
    delete dialog.data();
  }

  QWidget mainWindow;
  QPushButton* mainButton = nullptr;
  int mainClicks = 0;
};

TEST_P(CommWindowModality, CancelAnswersWhileADialogIsOpenAndTheMainWindowWaits) {
  SetFinancial();
  profile.intervals.insert(QStringLiteral("crs.readRptMs"), 60000);
  sim.AddFault(SimFault::Parse(QStringLiteral("silence:cmd=D0,frame=2,times=forever")));
  AddRegister(QStringLiteral("Front"));
  QueueFinancial(QStringLiteral("Front"));
  TheHistory().StartNext(Port);
  ASSERT_TRUE(WaitFor([&] {
    const TfrmCommunicate* window = Window();
    return window && window->Module() && window->Module()->State == PollNextBlk &&
           window->findChild<QPushButton*>(QStringLiteral("btnCancel"))->isEnabled();
  }));
  QPointer<TfrmCommunicate> window = Window();
  bool ended = false;
  WhileModal(window, [&] {
    ClickOnScreen(*mainButton);
    ClickOnScreen(*window->findChild<QPushButton*>(QStringLiteral("btnCancel")));
    ended = WaitFor([&] { return ctrl.SessionCount() == 0; });
  });
  EXPECT_TRUE(ended) << "Cancel was not heard while the dialog was open";
  EXPECT_EQ(mainClicks, 0) << "the main window waits for the dialog";
  ClickOnScreen(*mainButton);
  EXPECT_EQ(mainClicks, 1) << "and answers once it has closed";
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(codes, QList<int>{4});
  ASSERT_EQ(Ended().size(), 1u);
  EXPECT_EQ(Ended()[0]->Status, HisStatus::UserCancel);
}

// A failed session's window stays with its reason; its Close button answers as well.
TEST_P(CommWindowModality, CloseAnswersWhileADialogIsOpen) {
  sim.AddFault(SimFault::Parse(QStringLiteral("silence:cmd=E0,forever")));
  profile.intervals.insert(QStringLiteral("session.noActivityMs"), 200);
  AddRegister(QStringLiteral("Front"));
  QueueFinancial(QStringLiteral("Front"));
  TheHistory().StartNext(Port);
  ASSERT_TRUE(RunUntilIdle());
  QPointer<TfrmCommunicate> kept = KeptWindow();
  ASSERT_TRUE(kept);
  WhileModal(kept, [&] {
    ClickOnScreen(*kept->findChild<QPushButton*>(QStringLiteral("btnCancel")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  });
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(kept.isNull()) << "Close was not heard while the dialog was open";
}

INSTANTIATE_TEST_SUITE_P(Cases, CommWindowModality,
                         ::testing::Values(ModalCase{"OverTheMainWindow", Owner::MainWindow},
                                           ModalCase{"OverNoWindow", Owner::None},
                                           ModalCase{"OverTheCommunicationWindow", Owner::CommWindow}),
                         [](const auto& p) { return std::string(p.param.name); });
} // namespace
