/*
 * Drives a single-shot timer through the stages Watching, PauseBeforeFocus, PauseBeforeFail,
 * Closing and Off. Each stage stores an absolute due time on the monotonic clock. Poll runs a
 * stage only once that time has come, and Arm restarts the timer for the time that is left. A tick
 * that comes early therefore just waits again.
 */
#include "comm/session/TNoActivityWatchdog.h"

#include "comm/crs/TProgressLines.h"
#include "comm/session/SessionTiming.h"
#include "comm/session/TSessionWindows.h"
#include "platform/sys/Clock.h"

#include <QPointer>

#include <algorithm>
#include <limits>

namespace {
const QString kClosing = QStringLiteral("No Activity. Closing");
qint64 Now() { return Clock::Current().MonotonicMs(); }
} // namespace

TNoActivityWatchdog::TNoActivityWatchdog(const TProgressLines& progress, TSessionWindows& windows,
                                         IWatchdogHost& host, QObject* parent)
    : QObject(parent), progress_(progress), windows_(windows), host_(host),
      intervalMs_(SessionTiming::Ms(SessionTiming::NoActivity)) {
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &TNoActivityWatchdog::Poll);
}

void TNoActivityWatchdog::Start() {
  intervalMs_ = SessionTiming::Ms(SessionTiming::NoActivity);
  Schedule(Watching, intervalMs_);
}

void TNoActivityWatchdog::SetInterval(int ms) {
  intervalMs_ = ms;
  // A stalled session on its way to being failed and closed stays on that way.
  if (stage_ == Watching) Schedule(Watching, intervalMs_);
}

void TNoActivityWatchdog::Stop() {
  stage_ = Off;
  timer_.stop();
}

std::optional<qint64> TNoActivityWatchdog::DueMs() const {
  if (stage_ == Off) return std::nullopt;
  return dueMs_;
}

void TNoActivityWatchdog::Poll() {
  if (stage_ == Off) return;
  // An early Poll, from a test or an early tick, re-arms the timer for the time that is left and
  // runs nothing.
  if (Now() < dueMs_) {
    Arm();
    return;
  }
  // The host may end the session from inside a call, and with it this watchdog.
  QPointer<TNoActivityWatchdog> alive(this);
  switch (stage_) {
  case Watching:
    Look();
    break;
  case PauseBeforeFocus:
    // The next stage is set before the host is called, because that call may end the session.
    Schedule(PauseBeforeFail, SessionTiming::Ms(SessionTiming::NoActivityPause));
    host_.FocusWindow();
    break;
  case PauseBeforeFail:
    Fail();
    break;
  case Closing:
    CloseSession();
    break;
  case Off:
    break;
  }
  if (alive) Arm();
}

void TNoActivityWatchdog::Look() {
  const int count = int(progress_.Lines().size());
  const QString last = progress_.Last();
  // The first look never counts as stalled, because watchedLine_ starts empty. For example, two
  // looks that both see 5 lines ending in the same text are a stall, while 2 lines are never one.
  const bool stalled = count > 2 && watchedLine_ == last && watchedCount_ == count;
  if (!stalled) {
    watchedLine_ = last;
    watchedCount_ = count;
    Schedule(Watching, intervalMs_);
    return;
  }
  // Watching is scheduled again first, so a look that stops below (a chooser was dismissed, or a
  // progress window is open) is followed by another after the interval.
  Schedule(Watching, intervalMs_);
  const QStringList dismissed = windows_.Dismiss({TSessionWindows::Chooser, TSessionWindows::ActionChooser});
  for (int i = 0; i < dismissed.size(); ++i) host_.AddStatusLine(kClosing, true);
  if (!dismissed.isEmpty() || windows_.Has(TSessionWindows::Progress)) return;

  Schedule(PauseBeforeFocus, SessionTiming::Ms(SessionTiming::NoActivityPause));
  host_.AddStatusLine(kClosing, true);
  windows_.Dismiss({TSessionWindows::Notice});
}

void TNoActivityWatchdog::Fail() {
  // Closing is set before PostFailed, so the window is still closed NoActivityClose later if
  // failing the session leaves it open.
  Schedule(Closing, SessionTiming::Ms(SessionTiming::NoActivityClose));
  host_.PostFailed();
}

void TNoActivityWatchdog::CloseSession() {
  // The stage is set to Off before the close, since the close ends the session. If the close
  // throws, another try is scheduled.
  stage_ = Off;
  windows_.Dismiss({TSessionWindows::Chooser, TSessionWindows::ActionChooser, TSessionWindows::Notice});
  host_.FocusWindow();
  try {
    host_.CloseWindow();
  } catch (const std::exception&) {
    Schedule(Closing, SessionTiming::Ms(SessionTiming::NoActivityClose));
  }
}

void TNoActivityWatchdog::Schedule(Stage stage, int inMs) {
  stage_ = stage;
  dueMs_ = Now() + inMs;
  Arm();
}

void TNoActivityWatchdog::Arm() {
  if (stage_ == Off) {
    timer_.stop();
    return;
  }
  // The remaining time is clamped to the range 0 to INT_MAX for QTimer's int argument. A due time
  // that has already passed fires at once.
  timer_.start(int(std::clamp<qint64>(dueMs_ - Now(), 0, std::numeric_limits<int>::max())));
}
