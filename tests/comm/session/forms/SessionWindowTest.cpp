// The communication window in a session against the simulated register.
#include "WindowFixture.h"

#include "comm/crs/TProgressLines.h"
#include "comm/crs/TdmCommBase.h"
#include "comm/jobs/HisStatus.h"
#include "comm/jobs/tHisEvFile.h"
#include "comm/jobs/tHistory.h"
#include "comm/jobs/tHistoryEvent.h"
#include "model/CommLogTable.h"
#include "comm/session/PortDiagnosticFiles.h"
#include "comm/session/TPollSession.h"
#include "comm/session/forms/TfrmCommunicate.h"
#include "crs-sim/SimFault.h"
#include "platform/serialdev/FakeSerialDevice.h"
#include "platform/serialdev/SerialLockFile.h"
#include "crs-synth/Synthesiser.h"
#include "model/MachineList.h"
#include "model/tEcrRpt.h"
#include "model/tMachine.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TTable.h"
#include "comm/link/SclFileQueue.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTime>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
using SessionWindow = WindowFixture;

// A time of day as a progress line shows it, to the second.
QTime ShownTime(const QDateTime& at) { return QTime(at.time().hour(), at.time().minute(), at.time().second()); }

QString LineEndingWith(const QStringList& lines, const QString& text) {
  for (const QString& line : lines)
    if (line.endsWith(text)) return line;
  return QString();
}

TEST_F(SessionWindow, APromptedFinancialPollRunsAsAJobAndEndsSuccessful) {
  SetFinancial();
  AddRegister(QStringLiteral("Front"));
  QueueFinancial(QStringLiteral("Front"));
  const QDateTime started = clock.Now();
  TheHistory().StartNext(Port);
  ASSERT_TRUE(WaitFor([&] { return Window() != nullptr; }));
  QPointer<TfrmCommunicate> window = Window();
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Communicating with: Front"));
  clock.Add(59600); // the session takes a minute, as the log sees it
  ASSERT_TRUE(RunUntilIdle());

  EXPECT_EQ(codes, QList<int>{2});
  const auto jobs = Ended();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0]->Status, HisStatus::Successful);
  EXPECT_EQ(jobs[0]->State, HisStatus::Polling);
  EXPECT_TRUE(TheHistory().GetPendingList().isEmpty());
  EXPECT_FALSE(TheHistory().IsPortBusy(Port));
  EXPECT_EQ(Polls(), 6) << "the financial report's six tables under their polls";
  const auto rows = LogRows();
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].result.toStdString(), "Successful") << rows[0].entry.toStdString();
  // The minute added, and the session's own real time, however long that took.
  const QTime duration = QTime::fromString(rows[0].duration, QStringLiteral("H:mm:ss"));
  ASSERT_TRUE(duration.isValid()) << rows[0].duration.toStdString();
  EXPECT_GE(QTime(0, 0).secsTo(duration), 60);
  EXPECT_LE(QTime(0, 0).secsTo(duration), started.secsTo(clock.Now()) + 1) << rows[0].duration.toStdString();
  EXPECT_EQ(rows[0].machine, QStringLiteral("Front"));
  EXPECT_EQ(rows[0].commType, QStringLiteral("Get Single Report")) << "a prompted poll";
  EXPECT_TRUE(rows[0].entry.contains(QStringLiteral("Using Direct to COM7")));
  EXPECT_TRUE(rows[0].entry.contains(QStringLiteral("Terminating Communications")));
  EXPECT_TRUE(window.isNull()) << "the window goes with its session";
  EXPECT_EQ(ctrl.HighSlot(), 0);
}

TEST_F(SessionWindow, TwoMachinesOnOneLineRunInOrderEachInItsOwnSession) {
  SetFinancial();
  AddRegister(QStringLiteral("Front"));
  AddRegister(QStringLiteral("Back"));
  QueueFinancial(QStringLiteral("Front"));
  QueueFinancial(QStringLiteral("Back"));
  TheHistory().StartNext(Port);
  ASSERT_TRUE(RunUntilIdle(40000));
  EXPECT_EQ(codes, (QList<int>{2, 2}));
  const auto rows = LogRows();
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0].machine, QStringLiteral("Front"));
  EXPECT_EQ(rows[1].machine, QStringLiteral("Back"));
  EXPECT_EQ(Polls(), 12);
}

// A port name that names no port fails the logon at once, with the reason as a line, and
// frees the port.
TEST_F(SessionWindow, AConnectThatFailsEndsTheSessionAtOnce) {
  AddRegister(QStringLiteral("Front"), QStringLiteral("Direct to COM"));
  QueueFinancial(QStringLiteral("Front"));
  TheHistory().StartNext(QStringLiteral("Direct to COM"));
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(codes, QList<int>{4});
  const auto rows = LogRows();
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].result, QStringLiteral("Failed"));
  EXPECT_TRUE(rows[0].entry.contains(QStringLiteral("is not a valid integer value"))) << rows[0].entry.toStdString();
  EXPECT_TRUE(rows[0].entry.contains(QStringLiteral("Logon Failed")));
  EXPECT_FALSE(TheHistory().IsPortBusy(QStringLiteral("Direct to COM")));
}

// The newest line of a session's window is in view however long the list has grown, a line
// grown long enough to wrap included; a user who scrolled up to read is left there.
TEST_F(SessionWindow, TheListFollowsItsNewestLineUnlessTheUserScrolledUp) {
  SimLineOnPort line(9);
  MapComPort(9, work.path() + QStringLiteral("/ttyUSB7"));  // no such device: the window stays
  AddRegister(QStringLiteral("Front"), line.port);
  QueueFinancial(QStringLiteral("Front"));
  TheHistory().StartNext(line.port);
  ASSERT_TRUE(RunUntilIdle());
  QPointer<TfrmCommunicate> window = KeptWindow();
  ASSERT_TRUE(window);
  auto* list = window->findChild<QPlainTextEdit*>(QStringLiteral("mmoProgress"));
  QScrollBar& bar = *list->verticalScrollBar();
  const auto newestShown = [list] {
    QTextCursor end(list->document());
    end.movePosition(QTextCursor::End);
    return list->viewport()->rect().contains(list->cursorRect(end));
  };
  for (int i = 1; i <= 40; ++i) {
    window->AddStatusLine(QStringLiteral("Line %1").arg(i), i % 10 == 0);
    if (i % 7 == 0) window->ShowStatusMsg(QStringLiteral(" CTS: ON   DSR: ON   DCD: OFF, and the rest of a long line"));
  }
  window->AddStatusLine(QStringLiteral("Failed"));
  EXPECT_TRUE(newestShown());
  EXPECT_EQ(bar.value(), bar.maximum());
  // Pictures for a person to look at, when TB_SHOT_DIR names a folder.
  const auto shot = [&window](const char* name) {
    if (const QString folder = qEnvironmentVariable("TB_SHOT_DIR"); !folder.isEmpty())
      window->grab().save(QDir(folder).filePath(QLatin1String(name)));
  };
  // Once the window has laid itself out again (the scroll bar come, the long lines wrapped
  // anew) the newest line is still the one in view.
  QCoreApplication::processEvents();
  EXPECT_TRUE(newestShown());
  shot("comm-follows.png");

  bar.triggerAction(QAbstractSlider::SliderPageStepSub);
  const int read = bar.value();
  window->AddStatusLine(QStringLiteral("Logon Failed"));
  QCoreApplication::processEvents();
  EXPECT_EQ(bar.value(), read);
  shot("comm-scrolled-up.png");
  bar.triggerAction(QAbstractSlider::SliderToMaximum);
  window->AddStatusLine(QStringLiteral("Terminating Communications"));
  EXPECT_TRUE(newestShown());
}

// The port of a machine cannot be opened: the job fails, and its window stays on the screen
// with the port, its device and why (which the communication log keeps too), then what the
// session does about it, until the user closes it with its Close button. A device that is
// not there is said to be missing, in the user's words only, whatever lock file of its name
// another program holds.
enum class Device { Missing, GoneLockedByName, Held };

struct OpenFailureCase {
  const char* name;
  Device device;
  const char* reason;
  const char* nextLine;
};

class PortOpenFailure : public SessionWindow, public ::testing::WithParamInterface<OpenFailureCase> {
protected:
  void TearDown() override { SerialLockFile::SetFolder(QString()); }
};

TEST_P(PortOpenFailure, TheWindowStaysWithTheReasonUntilTheUserClosesIt) {
  const OpenFailureCase& c = GetParam();
  SimLineOnPort line(9);
  QString device = line.pty.SlavePath();
  if (c.device == Device::Held) ASSERT_EQ(::flock(line.held, LOCK_EX | LOCK_NB), 0);
  else MapComPort(9, device = work.path() + QStringLiteral("/ttyUSB7"));
  if (c.device == Device::GoneLockedByName) {
    // Another program, still running, holds a device of the same name elsewhere.
    SerialLockFile::SetFolder(work.path());
    QFile lock(work.path() + QStringLiteral("/LCK..ttyUSB7"));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(QByteArray::number(qint64(::getppid())).rightJustified(10, ' ') + '\n');
  }
  AddRegister(QStringLiteral("Front"), line.port);
  QueueFinancial(QStringLiteral("Front"));
  TheHistory().StartNext(line.port);
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(codes, QList<int>{4});
  ASSERT_EQ(Ended().size(), 1u);
  EXPECT_EQ(Ended()[0]->Status, HisStatus::Failed);
  EXPECT_FALSE(TheHistory().IsPortBusy(line.port));

  QPointer<TfrmCommunicate> window = KeptWindow();
  ASSERT_TRUE(window) << "the window went with its session";
  EXPECT_TRUE(window->isVisible());
  const QString reason = QString::fromLatin1(c.reason).arg(device);
  const QStringList lines = window->Progress().Lines();
  // Each try: the reason, then what the session does.
  const qsizetype tries = lines.filter(reason).size();
  EXPECT_GE(tries, 1) << lines.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(lines.filter(QString::fromLatin1(c.nextLine)).size(), tries);
  const qsizetype last = lines.lastIndexOf(QRegularExpression(QStringLiteral(".* ") + QRegularExpression::escape(reason)));
  EXPECT_TRUE(lines.value(last + 1).endsWith(QString::fromLatin1(c.nextLine))) << lines.value(last + 1).toStdString();
  EXPECT_TRUE(lines.filter(QStringLiteral("ie_")).isEmpty()) << "no line in the library's own terms";
  EXPECT_TRUE(LogRows().value(0).entry.contains(reason));
  auto* close = window->findChild<QPushButton*>(QStringLiteral("btnCancel"));
  EXPECT_EQ(close->text(), QStringLiteral("Close"));
  EXPECT_TRUE(close->isEnabled());
  EXPECT_FALSE(window->testAttribute(Qt::WA_QuitOnClose)) << "the program still ends with its main window";
  close->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PortOpenFailure,
    ::testing::Values(
        OpenFailureCase{"NoSuchDevice", Device::Missing,
                        "COM9 could not be opened: there is no device %1. Check that the register's cable is "
                        "plugged in and that the machine is set to the right port.",
                        "Logon Failed"},
        OpenFailureCase{"GoneWithALockOfItsNameHeldElsewhere", Device::GoneLockedByName,
                        "COM9 could not be opened: there is no device %1. Check that the register's cable is "
                        "plugged in and that the machine is set to the right port.",
                        "Logon Failed"},
        OpenFailureCase{"HeldByAnotherProgram", Device::Held,
                        "COM9 could not be opened: %1 is in use by another program, or this user may not use it.",
                        "Device Busy"}),
    [](const auto& p) { return std::string(p.param.name); });

// The user closes the window of a session whose register is silent: the session ends as
// with Cancel All and frees the window, its slot and the port.
TEST_F(SessionWindow, ClosingTheWindowGoesThroughTheSession) {
  sim.AddFault(SimFault::Parse(QStringLiteral("silence:cmd=E0,forever")));
  AddRegister(QStringLiteral("Front"));
  QueueFinancial(QStringLiteral("Front"));
  TheHistory().StartNext(Port);
  ASSERT_TRUE(WaitFor([&] { return Window() != nullptr; }));
  QPointer<TfrmCommunicate> window = Window();
  EXPECT_FALSE(window->close()) << "the window stays until its session has ended";
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(codes, QList<int>{4});
  ASSERT_EQ(Ended().size(), 1u);
  EXPECT_EQ(Ended()[0]->Status, HisStatus::UserCancel);
  EXPECT_EQ(LogRows().value(0).result, QStringLiteral("User Cancel"));
  EXPECT_TRUE(window.isNull());
  EXPECT_FALSE(TheHistory().IsPortBusy(Port));
  EXPECT_EQ(ctrl.HighSlot(), 0);
}

// The watchdog (scaled) ends a session whose register went silent: the logon fails, the
// job fails and the session frees its port. The window stays with the reason.
TEST_F(SessionWindow, TheWatchdogEndsASilentSession) {
  profile.intervals.insert(QStringLiteral("session.noActivityMs"), 200);
  profile.intervals.insert(QStringLiteral("crs.prgReceiveCmdMs"), 60000); // the protocol waits on
  sim.AddFault(SimFault::Parse(QStringLiteral("silence:cmd=E0,forever")));
  AddRegister(QStringLiteral("Front"));
  QueueFinancial(QStringLiteral("Front"));
  TheHistory().StartNext(Port);
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(codes, QList<int>{4});
  const auto rows = LogRows();
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].result, QStringLiteral("Failed"));
  EXPECT_TRUE(rows[0].entry.contains(QStringLiteral("No Activity. Closing")));
  EXPECT_TRUE(rows[0].entry.contains(QStringLiteral("Logon Failed")));
  EXPECT_FALSE(TheHistory().IsPortBusy(Port));
  ASSERT_NE(KeptWindow(), nullptr);
  EXPECT_TRUE(KeptWindow()->Progress().Lines().filter(QStringLiteral("No Activity. Closing")).size() == 1);
}

// A session that ends Failed keeps its window open with the reason, as a line that cannot
// be opened does, until the user closes it: a read the register keeps refusing, a register
// that stays silent.
struct FailedEndCase {
  const char* name;
  const char* fault;
  const char* reason;
};

class FailedSession : public SessionWindow, public ::testing::WithParamInterface<FailedEndCase> {};

TEST_P(FailedSession, KeepsItsWindowWithTheReasonUntilTheUserClosesIt) {
  SetFinancial();
  sim.AddFault(SimFault::Parse(QString::fromLatin1(GetParam().fault)));
  AddRegister(QStringLiteral("Front"));
  QueueFinancial(QStringLiteral("Front"));
  TheHistory().StartNext(Port);
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(codes, QList<int>{4});
  EXPECT_EQ(LogRows().value(0).result, QStringLiteral("Failed"));
  EXPECT_FALSE(TheHistory().IsPortBusy(Port));
  QPointer<TfrmCommunicate> window = KeptWindow();
  ASSERT_TRUE(window) << "the window went with its session";
  EXPECT_TRUE(window->isVisible());
  const QStringList lines = window->Progress().Lines();
  EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral(" ") + QLatin1String(GetParam().reason) + QStringLiteral("$"))).size(), 1)
      << lines.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(lines.last().endsWith(QStringLiteral("Terminating Communications")));
  auto* close = window->findChild<QPushButton*>(QStringLiteral("btnCancel"));
  EXPECT_EQ(close->text(), QStringLiteral("Close"));
  close->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedSession,
                         ::testing::Values(FailedEndCase{"AReadTheRegisterRefuses", "error:cmd=D0,forever", "Failed"},
                                           FailedEndCase{"ASilentRegister", "silence:cmd=E0,forever", "Logon Failed"}),
                         [](const auto& p) { return std::string(p.param.name); });
} // namespace

namespace {
struct StallCase {
  const char* name;
  const char* fault;
};

class StalledProtocol : public SessionWindow, public ::testing::WithParamInterface<StallCase> {};

// Waits the protocol leaves to the watchdog: with every protocol timer a minute and a half
// away, the (scaled) watchdog still ends the session, in a few of its looks and pauses (how
// many is TNoActivityWatchdogTest's), long before any of those timers.
TEST_P(StalledProtocol, TheWatchdogEndsTheWaitWithinItsBounds) {
  for (const char* name : {"crs.prgReceiveCmdMs", "crs.prgReceiveBlockMs", "crs.nakWaitMs", "crs.badCrcWaitMs"})
    profile.intervals.insert(QString::fromLatin1(name), 90000);
  profile.intervals.insert(QStringLiteral("session.noActivityMs"), 200);
  profile.intervals.insert(QStringLiteral("session.noActivityPauseMs"), 20);
  sim.SetProgram(14, sim.Program(14) + sim.Program(14)); // a logon of several blocks
  sim.AddFault(SimFault::Parse(QString::fromLatin1(GetParam().fault)));
  AddRegister(QStringLiteral("Front"));
  QueueFinancial(QStringLiteral("Front"));
  const qint64 start = clock.MonotonicMs();
  TheHistory().StartNext(Port);
  ASSERT_TRUE(RunUntilIdle(60000));
  EXPECT_LT(clock.MonotonicMs() - start, 30000) << "a protocol timer ended it";
  EXPECT_EQ(codes, QList<int>{4});
  const auto rows = LogRows();
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].result.toStdString(), "Failed") << rows[0].entry.toStdString();
  EXPECT_TRUE(rows[0].entry.contains(QStringLiteral("Logon Failed")));
  EXPECT_FALSE(TheHistory().IsPortBusy(Port));
}

INSTANTIATE_TEST_SUITE_P(Cases, StalledProtocol,
                         ::testing::Values(StallCase{"AnUnexpectedAckAnsweringTheLogon", "ack:cmd=E0"},
                                           StallCase{"ANakBetweenProgramBlocks", "nak:cmd=E0,frame=2,forever"},
                                           StallCase{"AnErrorBlockAnsweringTheLogon", "error:cmd=E0"}),
                         [](const auto& p) { return std::string(p.param.name); });
} // namespace

namespace {
// Mid-poll the window shows the lines with their progress letters, the lamps under their
// labels, and Cancel and Cancel All ready. With TB_SCREENSHOT_DIR set, the window is saved
// there as "communicate.png".
TEST_F(SessionWindow, MidPollTheWindowShowsProgressLettersLampsAndItsButtons) {
  SetFinancial();
  AddRegister(QStringLiteral("Front"));
  QueueFinancial(QStringLiteral("Front"));
  TheHistory().StartNext(Port);
  auto reading = [&] {
    TfrmCommunicate* w = Window();
    return w && w->Progress().Lines().filter(QStringLiteral("Reading Report Financial")).size() == 1;
  };
  ASSERT_TRUE(WaitFor(reading, 10000));
  TfrmCommunicate* w = Window();
  const QString memo = w->findChild<QPlainTextEdit*>(QStringLiteral("mmoProgress"))->toPlainText();
  EXPECT_TRUE(memo.contains(QStringLiteral("P[1] E"))) << memo.toStdString();
  EXPECT_TRUE(memo.contains(QStringLiteral("Consolidating Financial")));
  for (const char* lamp : {"TXDLight", "RXDLight", "CTSLight", "DSRLight", "DCDLight", "ERRORLight"})
    EXPECT_TRUE(w->findChild<QWidget*>(QString::fromLatin1(lamp))) << lamp;
  EXPECT_TRUE(w->findChild<QPushButton*>(QStringLiteral("btnCancel"))->isEnabled());
  EXPECT_TRUE(w->findChild<QPushButton*>(QStringLiteral("btnCancelAll"))->isEnabled());
  const QByteArray dir = qgetenv("TB_SCREENSHOT_DIR");
  if (!dir.isEmpty()) w->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/communicate.png"));
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(codes, QList<int>{2});
}
} // namespace

namespace {
// The lamps of CTS, DSR and DCD show what the line beside them says: a signal that is ON
// lit in yellow, one that is OFF in no colour at all (not in green, which reads as on).
// Raised later, a signal lights its lamp.
TEST_F(SessionWindow, TheLampsShowTheSignalsAsTheTextLineGivesThem) {
  ScopedFakeDevices devices;
  profile.intervals.insert(QStringLiteral("crs.prgReceiveCmdMs"), 60000);
  sim.AddFault(SimFault::Parse(QStringLiteral("silence:cmd=E0,forever")));
  AddRegister(QStringLiteral("Front"));
  QueueFinancial(QStringLiteral("Front"));
  TheHistory().StartNext(Port);
  ASSERT_TRUE(WaitFor([&] { return Window() && sim.Transcript().size() >= 1; }));
  TfrmCommunicate* w = Window();
  const QStringList signalLines = w->Progress().Lines().filter(QRegularExpression(QStringLiteral("^CTS: ")));
  ASSERT_EQ(signalLines.size(), 1) << w->Progress().Lines().join(QLatin1Char('|')).toStdString();
  auto shown = [&](const char* lamp) {
    auto* light = w->findChild<QWidget*>(QString::fromLatin1(lamp) + QStringLiteral("Light"));
    return light ? light->grab().toImage().pixelColor(light->width() / 2, light->height() / 2) : QColor();
  };
  auto lookLikeTheLine = [&](const QString& line) {
    for (const char* signal : {"CTS", "DSR", "DCD"}) {
      const bool on = line.contains(QString::fromLatin1(signal) + QStringLiteral(": ON"));
      const QColor colour = shown(signal);
      if (on) EXPECT_EQ(colour, QColor(Qt::yellow)) << signal << " in " << line.toStdString();
      else EXPECT_EQ(colour.hsvSaturation(), 0) << signal << " shows " << colour.name().toStdString() << " for " << line.toStdString();
    }
  };
  lookLikeTheLine(signalLines.first());
  devices.Last()->SetModemLines(SerialDevice::LineCts | SerialDevice::LineDcd);
  ASSERT_TRUE(WaitFor([&] { return shown("CTS") == QColor(Qt::yellow); }));
  lookLikeTheLine(QStringLiteral("CTS: ON   DSR: OFF  DCD: ON "));
  w->CancelAllClick();
  ASSERT_TRUE(RunUntilIdle());
}

// A line error on the session's port is a progress line, a mark in the port's dispatch log
// and an event for the protocol step waiting for the register's answer.
TEST_F(SessionWindow, ALineErrorIsShownAndReachesTheProtocol) {
  ScopedFakeDevices devices;
  profile.intervals.insert(QStringLiteral("crs.prgReceiveCmdMs"), 60000);
  profile.intervals.insert(QStringLiteral("session.noActivityMs"), 60000); // the session waits for the error
  sim.AddFault(SimFault::Parse(QStringLiteral("silence:cmd=E0,forever")));
  AddRegister(QStringLiteral("Front"));
  QueueFinancial(QStringLiteral("Front"));
  TheHistory().StartNext(Port);
  ASSERT_TRUE(WaitFor([&] { return Window() && devices.Last(); }));
  ASSERT_TRUE(WaitFor([&] { return sim.Transcript().size() >= 1; }));
  const QTime before = ShownTime(clock.Now());
  devices.Last()->InjectErrors(SerialDevice::ErrParity);
  QString errorLine;
  ASSERT_TRUE(WaitFor([&] {
    if (Window()) errorLine = LineEndingWith(Window()->Progress().Lines(), QStringLiteral("  <Comm. Error 3 parity> "));
    return !errorLine.isEmpty();
  })) << (Window() ? Window()->Progress().Lines().join(QLatin1Char('|')).toStdString() : "the session has ended");
  // The line bears the time it was shown at, however long a loaded machine took to show it.
  const QTime shown = QTime::fromString(errorLine.section(QLatin1Char(' '), 0, 1), QStringLiteral("h:mm:ss AP"));
  EXPECT_TRUE(shown.isValid() && shown >= before && shown <= ShownTime(clock.Now())) << errorLine.toStdString();
  // The protocol takes the error after its short pause before each event.
  ASSERT_TRUE(WaitFor([&] { return Window() && Window()->Module() && Window()->Module()->Msg == CommErr; }));
  Window()->CancelAllClick();
  ASSERT_TRUE(RunUntilIdle());
  SclFileQueue::Drain();
  QFile log(DiagnosticFilesOf(Port).log);
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QByteArray text = log.readAll();
  EXPECT_TRUE(text.contains("Error_3"));
  EXPECT_TRUE(text.contains("GetPrg-PollSntCmnd-Msg_CommErr")) << text.toStdString();
}
} // namespace

namespace {
// Two lines at once: each port runs its machine's jobs in order in a session of its own,
// and the two sessions stand side by side in slots 1 and 2.
TEST_F(SessionWindow, TwoMachinesOnTwoLinesRunAtOnceEachInOrder) {
  SimLineOnPort line8(8);
  const QString port8 = line8.port;
  CrsSim& sim8 = line8.sim;
  SetFinancial();
  SetReport(sim8, 33, QStringLiteral("fncl303"));

  AddRegister(QStringLiteral("Front"));
  AddRegister(QStringLiteral("Back"), port8);
  for (int i = 0; i < 2; ++i) {
    QueueFinancial(QStringLiteral("Front"));
    QueueFinancial(QStringLiteral("Back"));
  }
  TheHistory().StartNext(Port);
  TheHistory().StartNext(port8);
  EXPECT_EQ(ctrl.HighSlot(), 2);
  ASSERT_TRUE(RunUntilIdle(40000));
  EXPECT_EQ(codes, (QList<int>{2, 2, 2, 2}));
  const auto rows = LogRows();
  ASSERT_EQ(rows.size(), 2) << "one session a line, each running both of its machine's jobs";
  EXPECT_EQ(Polls(), 24);
  auto reads = [](const CrsSim& s) {
    int n = 0;
    for (const SimTranscriptEntry& e : s.Transcript()) n += (!e.sent && e.kind == SimWireFrame::Data && e.body.startsWith(char(0xD0))) ? 1 : 0;
    return n;
  };
  EXPECT_EQ(reads(sim), 2);
  EXPECT_EQ(reads(sim8), 2);
}
} // namespace

namespace {
// A machine behind a line-sharing switch: the switch command goes out on the line before
// the logon, and the session polls as on a direct line.
TEST_F(SessionWindow, TheSwitchCommandGoesOutBeforeTheLogon) {
  struct Case {
    const char* type;
    int number;
    QByteArray bytes;
  };
  const Case cases[] = {{"Distributed", 26, QByteArray::fromHex("13121204" "13314101")},
                        {"4 Port", 2, QByteArray::fromHex("1B1404" "1B1442")},
                        {"4 Port", 5, QByteArray()}};
  SetFinancial();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const QString id = QStringLiteral("Till %1").arg(++n);
    AddRegister(id);
    {
      std::unique_ptr<tMachine> machine = FindMachine(id);
      machine->SwitchType = QString::fromLatin1(c.type);
      machine->SwitchNumber = c.number;
      machine->Update();
    }
    sim.ClearTranscript();
    codes.clear();
    QueueFinancial(id);
    TheHistory().StartNext(Port);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(codes, QList<int>{2});
    QByteArray before;
    for (const SimTranscriptEntry& e : sim.Transcript()) {
      if (e.sent) continue;
      if (e.kind == SimWireFrame::Data) break;
      before += e.wire;
    }
    EXPECT_EQ(before.toHex(' '), c.bytes.toHex(' '));
  }
}

// The user closes the window while the switch's pause runs between its two commands: the
// session ends as with Cancel All, the second command and the logon never go out, and the
// window, its slot and the port are freed.
TEST_F(SessionWindow, ClosingTheWindowDuringTheSwitchPauseCancelsIt) {
  profile.intervals.insert(QStringLiteral("session.switchSettleMs"), 400);
  SetFinancial();
  AddRegister(QStringLiteral("Front"));
  {
    std::unique_ptr<tMachine> machine = FindMachine(QStringLiteral("Front"));
    machine->SwitchType = QStringLiteral("Distributed");
    machine->SwitchNumber = 26;
    machine->Update();
  }
  const auto wire = [&] {
    QByteArray bytes;
    for (const SimTranscriptEntry& e : sim.Transcript())
      if (!e.sent) bytes += e.wire;
    return bytes;
  };
  QueueFinancial(QStringLiteral("Front"));
  TheHistory().StartNext(Port);
  ASSERT_TRUE(WaitFor([&] { return wire() == QByteArray::fromHex("13121204"); }));
  QPointer<TfrmCommunicate> window = Window();
  ASSERT_TRUE(window);
  window->close();
  ASSERT_TRUE(RunUntilIdle());
  WaitFor([] { return false; }, 600); // past the pause's end
  EXPECT_EQ(wire().toHex(' '), QByteArray("13 12 12 04")) << "the switch went on after the close";
  ASSERT_EQ(Ended().size(), 1u);
  EXPECT_EQ(Ended()[0]->Status, HisStatus::UserCancel);
  EXPECT_TRUE(window.isNull());
  EXPECT_FALSE(TheHistory().IsPortBusy(Port));
  EXPECT_EQ(ctrl.HighSlot(), 0);
}
} // namespace

namespace {
// After the poll the session offers the next report; nobody answers. The (scaled) watchdog
// cancels that chooser, which the session opened, and nothing else: the program's other
// window stays. The session then ends.
TEST_F(SessionWindow, TheWatchdogCancelsTheSessionsChooserAndNoOtherWindow) {
  // Long enough for the poll to run on a busy machine; the chooser then waits out the watchdog.
  profile.intervals.insert(QStringLiteral("session.noActivityMs"), 1500);
  SetFinancial();
  QWidget mainWindow;
  mainWindow.setWindowTitle(QStringLiteral("tillbridge"));
  mainWindow.show();
  int shown = 0, result = -1;
  ScopedForm<RptSelectRequest> chooser([&](RptSelectRequest&) {
    ++shown;
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Select Report"));
    result = dialog.exec();
    return result == QDialog::Accepted ? 1 : 0;
  });
  AddRegister(QStringLiteral("Front"));
  QueueFinancial(QStringLiteral("Front"));
  TheHistory().StartNext(Port);
  ASSERT_TRUE(RunUntilIdle(15000));
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(result, int(QDialog::Rejected));
  EXPECT_EQ(codes, QList<int>{2});
  const auto rows = LogRows();
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].result.toStdString(), "Successful");
  EXPECT_TRUE(rows[0].entry.contains(QStringLiteral("No Activity. Closing"))) << rows[0].entry.toStdString();
  EXPECT_TRUE(mainWindow.isVisible());
}
} // namespace

namespace {
// The register answers the first report read with an error block: the action fails, is
// retried on the same line, and the poll is stored once; the job ends Success With Retry.
TEST_F(SessionWindow, AFailedReadIsRetriedOnTheSameLineAndStoredOnce) {
  TheHistory().SetInitRetry(2);
  SetFinancial();
  sim.AddFault(SimFault::Parse(QStringLiteral("error:cmd=D0")));
  AddRegister(QStringLiteral("Front"));
  QueueFinancial(QStringLiteral("Front"));
  TheHistory().StartNext(Port);
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(codes, QList<int>{2});
  const auto jobs = Ended();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0]->Status, HisStatus::SuccessWithRetry);
  EXPECT_EQ(Polls(), 6);
  const auto rows = LogRows();
  ASSERT_EQ(rows.size(), 1) << "one session, one line";
  EXPECT_TRUE(rows[0].entry.contains(QStringLiteral("Retry Number 1"))) << rows[0].entry.toStdString();
}
} // namespace

namespace {
// A register that never hears our acknowledgement sends its first block again and again:
// with always something on the line, only the block's retries end the read. The job fails,
// nothing is stored, the report is not cleared, and the session ends.
TEST_F(SessionWindow, ABlockRepeatedWithoutEndFailsThePoll) {
  SetFinancial();
  sim.AddFault(SimFault::Parse(QStringLiteral("lostack:cmd=D0,forever")));
  AddRegister(QStringLiteral("Front"));
  QueueFinancial(QStringLiteral("Front"));
  TheHistory().StartNext(Port);
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(codes, QList<int>{4});
  const auto jobs = Ended();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0]->Status, HisStatus::Failed);
  EXPECT_EQ(Polls(), 0);
  int reads = 0, clears = 0;
  for (const SimTranscriptEntry& e : sim.Transcript()) {
    if (e.sent || e.kind != SimWireFrame::Data) continue;
    reads += e.body.startsWith(char(0xD0));
    clears += e.body.startsWith(char(0xB0));
  }
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(clears, 0);
}
} // namespace

namespace {
// The register's line goes in the middle of a poll (its far end is closed): the poll fails
// at once, not after its waits for the next block, and so do the machine's later jobs,
// none of them tried again on the dead line: the reason once, a line naming each job, and
// the summary line before the session ends.
TEST_F(SessionWindow, OnceTheLineHasGoneEveryJobOfTheMachineEndsAtOnceEachNamed) {
  TheHistory().SetInitRetry(1);
  TheHistory().SetDefRetry(0);
  profile.intervals.insert(QStringLiteral("crs.readRptMs"), 60000); // a wait for the block would outlast the test
  SetFinancial();
  sim.AddFault(SimFault::Parse(QStringLiteral("silence:cmd=D0,frame=2,times=forever")));
  AddRegister(QStringLiteral("Front"));
  for (int i = 0; i < 3; ++i) QueueFinancial(QStringLiteral("Front"));
  TheHistory().StartNext(Port);
  ASSERT_TRUE(WaitFor([&] {
    const TdmCommBase* module = Window() ? Window()->Module() : nullptr;
    return module && module->State == PollNextBlk &&
           !Window()->Progress().Lines().filter(QStringLiteral("Reading Report Financial")).isEmpty();
  }));
  sim.Stop();
  pty.CloseMaster();
  ASSERT_TRUE(RunUntilIdle(10000));
  EXPECT_EQ(codes, (QList<int>{4, 4, 4}));
  const auto rows = LogRows();
  ASSERT_EQ(rows.size(), 1) << "one session";
  const QString& entry = rows[0].entry;
  const QString reason = QStringLiteral("COM7 is gone: ") + pty.SlavePath() + QStringLiteral(" was closed at its far end.");
  EXPECT_EQ(entry.count(reason), 1) << entry.toStdString();
  EXPECT_EQ(entry.count(QStringLiteral("Failed: REPORT POLL - Financial")), 3) << entry.toStdString();
  EXPECT_EQ(entry.count(QStringLiteral("Retry Number")), 0) << "nothing is tried again on a dead line";
  EXPECT_EQ(entry.count(QStringLiteral("Unexpected")), 0) << entry.toStdString();
  const QStringList lines = entry.split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
  ASSERT_GE(lines.size(), 2);
  EXPECT_TRUE(lines[lines.size() - 2].endsWith(QStringLiteral("Failed in this session: REPORT POLL - Financial")))
      << entry.toStdString();
  EXPECT_TRUE(lines.last().endsWith(QStringLiteral("Terminating Communications"))) << entry.toStdString();
}
} // namespace
