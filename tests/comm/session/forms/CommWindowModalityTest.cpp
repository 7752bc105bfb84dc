// A communication window answers while another window of the program is modal: the
// Communications Menu (a dialog over the main window), a box opened from no window, or one
// opened over the communication window itself. The main window stays blocked by them. A
// prompted poll's next "Report Selection" comes above the communication window.
#include "WindowFixture.h"

#include "comm/crs/TProgressLines.h"
#include "comm/crs/TdmCommBase.h"
#include "comm/jobs/HisStatus.h"
#include "comm/jobs/tHistory.h"
#include "comm/jobs/tHistoryEvent.h"
#include "comm/session/forms/CommWindowModality.h"
#include "comm/session/forms/TfrmCommunicate.h"
#include "crs-sim/SimFault.h"
#include "model/forms/TfmEcrRptSlct.h"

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

// Counts the times the window is raised once it has been shown.
class RaisedAfterShow : public QObject {
public:
  explicit RaisedAfterShow(QWidget& window) { window.installEventFilter(this); }
  int raised = 0;

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) shown_ = true;
    if (event->type() == QEvent::ZOrderChange && shown_) ++raised;
    return false;
  }

private:
  bool shown_ = false;
};

class NextReportSelection : public WindowFixture {};

// After a prompted poll the session asks for the next report while its communication window
// is up and active. The selection is raised and made the active window once shown, so that a
// window manager that put it under the communication window has it above again; it stays
// modal to the main window alone, so that the communication window answers.
TEST_F(NextReportSelection, ComesAboveTheCommunicationWindow) {
  QWidget mainWindow;
  mainWindow.setWindowTitle(QStringLiteral("tillbridge"));
  mainWindow.show();
  KeepCommWindowsAnswering(mainWindow);
  SetFinancial();
  AddRegister(QStringLiteral("Front"));
  QueueFinancial(QStringLiteral("Front"));
  struct {
    int asked = 0;
    bool commWindowShown = false;
    bool raised = false;
    bool active = false;
    QWindow* transientParent = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
  } seen;
  ScopedForm<RptSelectRequest> select([&](RptSelectRequest& request) {
    ++seen.asked;
    TfmEcrRptSlct form(request.selection);
    RaisedAfterShow watch(form);
    QTimer::singleShot(0, &form, [&] {
      seen.commWindowShown = Window() && Window()->isVisible();
      seen.raised = WaitFor([&] { return watch.raised > 0 && QApplication::activeWindow() == &form; }, 2000);
      seen.active = QApplication::activeWindow() == &form;
      seen.transientParent = form.windowHandle()->transientParent();
      seen.modality = form.windowHandle()->modality();
      form.reject();
    });
    return form.exec() == QDialog::Accepted ? EcrForms::FormOk : 0;
  });
  TheHistory().StartNext(Port);
  ASSERT_TRUE(RunUntilIdle());
  ASSERT_EQ(seen.asked, 1);
  EXPECT_TRUE(seen.commWindowShown);
  EXPECT_TRUE(seen.raised) << "the selection was not raised once shown";
  EXPECT_TRUE(seen.active);
  EXPECT_EQ(seen.transientParent, mainWindow.windowHandle());
  EXPECT_EQ(seen.modality, Qt::WindowModal);
  EXPECT_EQ(codes, QList<int>{JobCallback::Success});
}
} // namespace
