#include "platform/sys/Termination.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <atomic>

namespace {
struct State {
  bool requested = false;
  std::function<void()> hook;
};

// Marked from a signal handler as well: a flag that needs no lock and no start-up.
constinit std::atomic<bool> stopAsked{false};
static_assert(std::atomic<bool>::is_always_lock_free);

State& Current() {
  static State state;
  return state;
}

// Queued, so that a request made before the event loop runs ends it as soon as it starts.
void ExitWhenLoopRuns() {
  if (QCoreApplication* app = QCoreApplication::instance())
    QMetaObject::invokeMethod(app, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}
} // namespace

void RequestTermination() {
  State& state = Current();
  state.requested = true;
  if (state.hook) state.hook();
  else ExitWhenLoopRuns();
}

bool TerminationRequested() { return Current().requested; }

void SetTerminationHook(std::function<void()> hook) { Current().hook = std::move(hook); }

void RequestStop() { stopAsked.store(true, std::memory_order_relaxed); }

bool StopRequested() { return stopAsked.load(std::memory_order_relaxed) || Current().requested; }

void ResetTermination() {
  Current().requested = false;
  stopAsked.store(false, std::memory_order_relaxed);
}
