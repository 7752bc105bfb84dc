#pragma once
// A stop asked of the program from outside: SIGTERM, or SIGINT from a terminal. While an
// object of this class lives, neither signal ends the process at once: the object's
// handler runs on the event loop of the thread that made it, as any other event, so that
// the program can end its work as the user's Cancel would and then quit; the stop is
// marked (RequestStop) as the signal comes, before the handler runs, so that no wait on
// another program holds it up, not even one that runs no events, and the log says where
// the stop came from. The signal itself starts the stop's deadline, when
// one was started (TStopDeadline), whether or not the loop ever runs the handler. One
// object at a time; the signals' earlier handling comes back when it goes.
#include "platform/sys/Exception.h"

#include <QObject>
#include <functional>

class QSocketNotifier;

// The signals cannot be watched (another object has them, or no pipe could be made).
TB_EXCEPTION(EStopSignals, Exception)

class TStopSignals : public QObject {
public:
  explicit TStopSignals(std::function<void()> onStop, QObject* parent = nullptr);
  ~TStopSignals() override;
  TStopSignals(const TStopSignals&) = delete;
  TStopSignals& operator=(const TStopSignals&) = delete;

private:
  void Read();

  std::function<void()> onStop_;
  int pipe_[2] = {-1, -1};
  QSocketNotifier* notifier_ = nullptr;
  struct Saved;
  Saved* saved_ = nullptr;
};
