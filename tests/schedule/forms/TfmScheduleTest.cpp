// The "Schedule" window: lines in their status colours with the next start highlighted,
// the countdown, failures in the status bar, the printout of the visible lines, and the
// window closed while its jobs are still queued.
#include "PdfWordBoxes.h"
#include "ScheduleRunFixture.h"
#include "ShownDateTimes.h"

#include "comm/jobs/HisStatus.h"
#include "platform/sys/FormRegistry.h"
#include "schedule/ScheduleForms.h"
#include "schedule/WaitingRuns.h"
#include "schedule/forms/ScheduleWindows.h"
#include "schedule/forms/TfmSchedule.h"
#include "schedule/forms/WindowCascade.h"
#include "schedule/tSchEvent.h"
#include "schedule/tSchedule.h"
#include "widgets/ColorValue.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QRegularExpression>
#include <QListWidget>
#include <QPdfWriter>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {
class TfmScheduleTest : public ScheduleRunFixture {
protected:
  TfmSchedule* Window(int mode, const QStringList& events) {
    clock.SetNow(At(10, 0).ToQDateTime());
    Start(mode, events, At(10, 0));
    window = std::make_unique<TfmSchedule>(std::move(run));
    return window.get();
  }
  void TickAt(TDateTime now) {
    clock.SetNow(now.ToQDateTime());
    window->PollTimerTimer();
  }
  // The window printed into the PDF, and the PDF's text as laid out.
  QString PrintedText(const QString& pdf) {
    {
      QPdfWriter writer(pdf);
      window->PrintTo(writer);
    }
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    text.waitForFinished();
    return QString::fromUtf8(text.readAllStandardOutput());
  }
  QColor Text(int row) const { return window->lbSchedule->item(row)->foreground().color(); }
  QColor Back(int row) const { return window->lbSchedule->item(row)->background().color(); }

  std::unique_ptr<TfmSchedule> window;
};

TEST_F(TfmScheduleTest, StatusColoursAreTheStoredColourValues) {
  const qint64 values[] = {0, 16711680, 32768, 128, 255};
  const QColor colors[] = {Qt::black, Qt::blue, QColor(0, 128, 0), QColor(128, 0, 0), Qt::red};
  for (int status = 0; status < 5; ++status) {
    EXPECT_EQ(TfmSchedule::StatusColor(status), colors[status]) << status;
    EXPECT_EQ(ColorValue::OfColor(colors[status]), values[status]) << status;
  }
  EXPECT_EQ(ColorValue::ToColor(65535), QColor(Qt::yellow));
}

TEST_F(TfmScheduleTest, TheWindowShowsTheCountdownStartsEventsAndColoursTheirLines) {
  TfmSchedule* w = Window(0, {"Front/Nightly@11:05", "Back/Quick@10:30"});
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Schedule"));
  ASSERT_EQ(w->lbSchedule->count(), 2);
  EXPECT_EQ(w->lbSchedule->item(0)->text(), QStringLiteral("2001/09/27  10:30:00   Back   Quick    Pending"));
  EXPECT_EQ(Back(0), QColor(Qt::yellow)) << "the next start is highlighted";
  EXPECT_TRUE(w->PollTimer->isActive());
  EXPECT_EQ(w->PollTimer->interval(), 100);

  TickAt(At(10, 0, 40));
  EXPECT_EQ(w->lbNextPollTime->text(), QStringLiteral("29 minutes."));
  EXPECT_EQ(w->PollTimer->interval(), 20000);
  TickAt(At(10, 29, 30));
  EXPECT_EQ(w->lbNextPollTime->text(), QStringLiteral("30 seconds."));
  EXPECT_EQ(w->PollTimer->interval(), 1000);
  TickAt(At(10, 30));
  EXPECT_EQ(Text(0), QColor(Qt::blue));
  EXPECT_EQ(Back(1), QColor(Qt::yellow));
  End(*Jobs()[0], JobCallback::Success);
  EXPECT_EQ(Text(0), QColor(0, 128, 0)) << "a job's end repaints at once";
  EXPECT_EQ(w->lbSchedule->item(0)->text(), QStringLiteral("2001/09/27  10:30:00   Back   Quick    Successfull"));
}

TEST_F(TfmScheduleTest, AnEventThatCannotStartFailsInRedAndSaysWhyWithoutABox) {
  TfmSchedule* w = Window(1, {"Gone/Quick", "Front/Quick"});
  TickAt(At(10, 0, 0, 100));
  TickAt(At(10, 0, 0, 200));
  EXPECT_EQ(Text(1), QColor(Qt::red));
  EXPECT_EQ(w->lbStatusText->text(), QStringLiteral("Machine Gone does not exist"));
  EXPECT_TRUE(prompter.shown.isEmpty());
  EXPECT_EQ(Text(0), QColor(Qt::blue));
}

TEST_F(TfmScheduleTest, ThePrintoutHoldsTheVisibleLines) {
  if (QProcess::execute(QStringLiteral("pdftotext"), {QStringLiteral("-v")}) < 0) GTEST_SKIP() << "pdftotext missing";
  Window(1, {"Gone/Quick", "Front/Quick"});
  TickAt(At(10, 0, 0, 100));
  TickAt(At(10, 0, 0, 200));
  const QString printed = PrintedText(dir.filePath(QStringLiteral("run.pdf")));
  EXPECT_TRUE(printed.contains(QRegularExpression(QStringLiteral("2001/09/27\\s+10:00:00\\s+Front\\s+Quick\\s+In Process")))) << printed.toStdString();
  EXPECT_TRUE(printed.contains(QRegularExpression(QStringLiteral("2001/09/27\\s+10:00:00\\s+Gone\\s+Quick\\s+Failed")))) << printed.toStdString();
  EXPECT_FALSE(printed.contains(QLatin1Char('\t')));
  // Under a heading that names the schedule and when it was printed.
  EXPECT_TRUE(printed.contains(QRegularExpression(QStringLiteral("^\\s*Schedule Daily\\s*$"), QRegularExpression::MultilineOption)))
      << printed.toStdString();
  EXPECT_TRUE(printed.contains(QStringLiteral("Printed 9/27/2001 10:00:00 AM"))) << printed.toStdString();
  EXPECT_LT(printed.indexOf(QStringLiteral("Schedule Daily")), printed.indexOf(QStringLiteral("Front")));
}

// Whatever the user's locale, as the program's start loads it, the lines and their printout
// give each start as "yyyy/mm/dd  hh:nn:ss" with hours 00 to 23, so that the lines sorted as
// text are in the order of their starts; only the printout's heading is in the user's forms.
TEST_F(TfmScheduleTest, TheLinesAndThePrintoutKeepTheirOneFormUnderEveryLocale) {
  const bool canRead = QProcess::execute(QStringLiteral("pdftotext"), {QStringLiteral("-v")}) >= 0;
  const struct {
    QLocale locale;
    const char* printed;
  } cases[] = {{QLocale(QLocale::German, QLocale::Germany), "Printed 14.12.2026 09:00:00"},
               {QLocale(QLocale::English, QLocale::UnitedStates), "Printed 12/14/2026 9:00:00 AM"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale.name().toStdString());
    const ScopedProgramRegion region(c.locale);
    const TDateTime start = TDateTime::FromQDateTime(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
    clock.SetNow(start.ToQDateTime());
    window = std::make_unique<TfmSchedule>(
        std::make_unique<TScheduleRun>(MakeSchedule(0, {"Front/Nightly@09:42", "Back/Quick@08:15", "Back/Nightly@21:05"}), 0, start));
    const QStringList expected{QStringLiteral("2026/12/14  09:42:00   Front  Nightly  Pending"),
                               QStringLiteral("2026/12/14  21:05:00   Back   Nightly  Pending"),
                               QStringLiteral("2026/12/15  08:15:00   Back   Quick    Pending")};
    ASSERT_EQ(window->lbSchedule->count(), 3);
    for (int row = 0; row < 3; ++row) EXPECT_EQ(window->lbSchedule->item(row)->text(), expected[row]);
    EXPECT_EQ(window->Run().Line(2), QStringLiteral("2026/12/15  08:15:00   Back  Quick  Pending"));

    if (!canRead) continue;
    const QString printed = PrintedText(dir.filePath(c.locale.name() + QStringLiteral(".pdf")));
    for (const QString& line : expected) {
      QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
      for (QString& word : words) word = QRegularExpression::escape(word);
      const QString pattern = words.join(QStringLiteral("\\s+"));
      EXPECT_TRUE(printed.contains(QRegularExpression(pattern))) << line.toStdString() << "\n" << printed.toStdString();
    }
    EXPECT_TRUE(printed.contains(QLatin1String(c.printed))) << printed.toStdString();
  }
}

TEST_F(TfmScheduleTest, ClosingTheWindowWhileJobsAreQueuedLeavesThemReachingNoOne) {
  Window(1, {"Front/Nightly"});
  TickAt(At(10, 0, 0, 100));
  window.reset();
  for (const auto& job : Jobs()) End(*job, JobCallback::Success);
  EXPECT_EQ(Jobs().size(), 3u);
}

TEST_F(TfmScheduleTest, StartingARunOpensTheWindowWhichFreesItselfOnClose) {
  RegisterScheduleForms();
  clock.SetNow(At(10, 0).ToQDateTime());
  TScheduleRun::Start(MakeSchedule(1, {"Front/Quick"}), 1);
  TfmSchedule* shown = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* w = qobject_cast<TfmSchedule*>(top); w && w->isVisible()) shown = w;
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->Run().ScheduleId(), QStringLiteral("Daily"));
  QPointer<TfmSchedule> watched(shown);
  shown->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(watched.isNull());
}
} // namespace

namespace {
// Closing the window ends the run as the user's choice: the calendar is told.
// The program's Exit stops a waiting run without that, so that it is offered again.
TEST_F(TfmScheduleTest, ClosingTheWindowTellsTheCalendarAndAnExitStopDoesNot) {
  int told = 0;
  const auto opened = [&] {
    clock.SetNow(At(10, 0).ToQDateTime());
    std::unique_ptr<tSchedule> schedule = MakeSchedule(0, {"Front/Quick@11:00"});
    schedule->Ended = [&] { ++told; };
    auto* shown = new TfmSchedule(std::make_unique<TScheduleRun>(std::move(schedule), 1, At(10, 0)));
    shown->show();
    return QPointer<TfmSchedule>(shown);
  };
  const QPointer<TfmSchedule> cancelled = opened();
  EXPECT_EQ(WaitingRuns::Waiting(), QStringList{"Daily"});
  cancelled->btnCancel->click();
  EXPECT_EQ(told, 1);
  delete cancelled.data();
  const QPointer<TfmSchedule> stopped = opened();
  EXPECT_EQ(WaitingRuns::Waiting(), QStringList{"Daily"});
  WaitingRuns::StopAll();
  EXPECT_TRUE(stopped.isNull());
  EXPECT_EQ(told, 1);
  EXPECT_TRUE(WaitingRuns::Waiting().isEmpty());
}
} // namespace

namespace {
// Escape closes the window as Cancel does: the run has ended and the calendar is told, so
// that it is not offered again at the next start.
TEST_F(TfmScheduleTest, EscapeEndsTheRunAsCancelDoes) {
  RegisterScheduleForms();
  clock.SetNow(At(10, 0).ToQDateTime());
  int told = 0;
  std::unique_ptr<tSchedule> schedule = MakeSchedule(0, {"Front/Quick@11:00"});
  schedule->Ended = [&] { ++told; };
  TScheduleRun::Start(std::move(schedule), 1);
  TfmSchedule* shown = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* w = qobject_cast<TfmSchedule*>(top); w && w->isVisible()) shown = w;
  ASSERT_NE(shown, nullptr);
  QPointer<TfmSchedule> watched(shown);
  QTest::keyClick(shown, Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(told, 1);
  EXPECT_TRUE(watched.isNull()) << "freed as on Cancel";
  EXPECT_TRUE(WaitingRuns::Waiting().isEmpty());
}

// When an event's jobs have ended its line is redrawn and the list takes the focus; the
// start of an event leaves the focus where it was.
TEST_F(TfmScheduleTest, AnEventsResultGivesTheListTheFocus) {
  TfmSchedule* w = Window(1, {"Front/Quick"});
  w->show();
  w->btnPrint->setFocus();
  TickAt(At(10, 0, 0, 100));
  EXPECT_EQ(w->focusWidget(), w->btnPrint);
  End(*Jobs()[0], JobCallback::Success);
  EXPECT_EQ(w->focusWidget(), w->lbSchedule);
  EXPECT_EQ(Text(0), QColor(0, 128, 0));
}
} // namespace

namespace {
// The calendar opens a run's window for each schedule due: they are cascaded, not put
// exactly on top of each other.
TEST_F(TfmScheduleTest, SeveralRunWindowsAreCascaded) {
  std::vector<std::unique_ptr<TfmSchedule>> windows;
  for (int i = 0; i < 3; ++i) {
    windows.push_back(std::make_unique<TfmSchedule>(
        std::make_unique<TScheduleRun>(MakeSchedule(0, {"Front/Quick@11:00"}), 1, At(10, 0))));
    windows.back()->show();
  }
  const QPoint step(TWindowCascade::kStep, TWindowCascade::kStep);
  EXPECT_EQ(windows[1]->frameGeometry().topLeft(), windows[0]->frameGeometry().topLeft() + step);
  EXPECT_EQ(windows[2]->frameGeometry().topLeft(), windows[1]->frameGeometry().topLeft() + step);
}
} // namespace

namespace {
// The window closed or the program stopped while an event's script is being queued (its
// loop lets events run between the actions): the window is never freed under the tick
// that starts the event. A close lets the event's start complete and then ends the run as
// Cancel does; a stop queues nothing more, starts no port and counts the run as not
// started. Every point of a script of three actions is tried, the window made as the
// program makes it (freed on close).
class TfmScheduleStopTest : public TfmScheduleTest {
protected:
  enum class TEnd { Cancel, Escape, CloseBox, Stop };

  // Does the end at the first run of events inside the tick at which at least `queued`
  // jobs are queued (the first one before the first action, the last one after the last).
  void EndAt(int queued, TEnd end, const QPointer<TfmSchedule>& w) {
    QMetaObject::invokeMethod(
        qApp,
        [=, this] {
          if (int(history().GetPendingList().size()) < queued) return EndAt(queued, end, w);
          ended = true;
          if (!w) return;
          switch (end) {
          case TEnd::Cancel: w->btnCancel->click(); break;
          case TEnd::Escape: QTest::keyClick(w.data(), Qt::Key_Escape); break;
          case TEnd::CloseBox: w->close(); break;
          case TEnd::Stop: WaitingRuns::StopAll(); break;
          }
        },
        Qt::QueuedConnection);
  }

  bool ended = false;
};

TEST_F(TfmScheduleStopTest, ClosingOrStoppingWhileAScriptIsQueuedFreesTheWindowOnlyAfterTheTick) {
  const std::pair<TEnd, const char*> ends[] = {
      {TEnd::Cancel, "Cancel"}, {TEnd::Escape, "Escape"}, {TEnd::CloseBox, "close box"}, {TEnd::Stop, "Exit or SIGTERM"}};
  for (const auto& [end, name] : ends)
    for (int queued = 0; queued <= 3; ++queued) {
      SCOPED_TRACE(std::string(name) + " with " + std::to_string(queued) + " jobs queued");
      for (const QString& id : history().GetPendingList()) history().RemovePending(*Pending(id));
      starter.started.clear();
      history().SetPortBusy(QStringLiteral("Direct to COM2"), false);
      ended = false;
      int told = 0;
      QStringList started;
      clock.SetNow(At(10, 0).ToQDateTime());
      std::unique_ptr<tSchedule> schedule = MakeSchedule(1, {"Front/Quick", "Back/Nightly"});
      schedule->Ended = [&] { ++told; };
      schedule->EventStarted = [&](const tSchEvent& event) { started << event.MachineId(); };
      auto* shown = new TfmSchedule(std::make_unique<TScheduleRun>(std::move(schedule), 1, At(10, 0)));
      shown->setAttribute(Qt::WA_DeleteOnClose);
      shown->show();
      const QPointer<TfmSchedule> watched(shown);
      EndAt(queued, end, watched);
      clock.SetNow(At(10, 0, 0, 100).ToQDateTime());
      shown->PollTimerTimer(); // starts Back/Nightly, the first in the list: three jobs
      ASSERT_TRUE(ended);
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      EXPECT_TRUE(watched.isNull()) << "freed once the tick had returned";
      EXPECT_TRUE(WaitingRuns::Waiting().isEmpty());
      if (end == TEnd::Stop) {
        EXPECT_EQ(int(history().GetPendingList().size()), queued) << "nothing queued after the stop";
        EXPECT_TRUE(starter.started.isEmpty()) << "no port started";
        EXPECT_EQ(told, 0) << "offered again at the next start";
        EXPECT_TRUE(started.isEmpty()) << "the event stopped while starting counts as not started";
      } else {
        EXPECT_EQ(history().GetPendingList().size(), 3) << "the event's start completes";
        EXPECT_EQ(starter.started.size(), 1);
        EXPECT_EQ(told, 1) << "ended by the user";
        EXPECT_EQ(started, QStringList{"Back"});
      }
      for (const auto& job : Jobs()) End(*job, JobCallback::Success); // reaching no one
    }
}
} // namespace

namespace {
// No id is ever cut: the lines of one run pad each id to the longest of its column, so that
// the columns stay in line, and two ids alike in their first letters show as two lines, on
// the screen and on the printout (every word on the page).
TEST_F(TfmScheduleTest, LongIdsAreShownWholeInColumnsAsLongAsTheLongest) {
  TfmSchedule* w = Window(1, {"Warehouse Dial-Up North Store 1/Quick", "Warehouse Dial-Up North Store 2/Nightly",
                              "Back/Quick"});
  ASSERT_EQ(w->lbSchedule->count(), 3);
  EXPECT_EQ(w->lbSchedule->item(0)->text(),
            QStringLiteral("2001/09/27  10:00:00   Back                             Quick    Pending"));
  EXPECT_EQ(w->lbSchedule->item(1)->text(),
            QStringLiteral("2001/09/27  10:00:00   Warehouse Dial-Up North Store 1  Quick    Pending"));
  EXPECT_EQ(w->lbSchedule->item(2)->text(),
            QStringLiteral("2001/09/27  10:00:00   Warehouse Dial-Up North Store 2  Nightly  Pending"));
  EXPECT_EQ(w->Run().Line(1), QStringLiteral("2001/09/27  10:00:00   Warehouse Dial-Up North Store 1  Quick  Pending"))
      << "the event's own line";
  const QFontMetrics metrics(w->lbSchedule->font());
  EXPECT_GE(w->width(), metrics.horizontalAdvance(w->lbSchedule->item(2)->text()))
      << "the window is as wide as its longest line";

  if (QProcess::execute(QStringLiteral("pdftotext"), {QStringLiteral("-v")}) < 0) GTEST_SKIP() << "pdftotext missing";
  const QString pdf = dir.filePath(QStringLiteral("long.pdf"));
  const QString printed = PrintedText(pdf);
  for (const char* line : {"Warehouse Dial-Up North Store 1\\s+Quick\\s+Pending", "Warehouse Dial-Up North Store 2\\s+Nightly\\s+Pending"})
    EXPECT_TRUE(printed.contains(QRegularExpression(QLatin1String(line)))) << line << "\n" << printed.toStdString();
  const double pageWidth = PdfPageWidth(pdf);
  ASSERT_GT(pageWidth, 0);
  for (const PdfWordBox& word : PdfWords(pdf)) {
    EXPECT_GE(word.xMin, 0) << word.text.toStdString();
    EXPECT_LE(word.xMax, pageWidth) << word.text.toStdString();
  }
}
} // namespace
