#pragma once
// Finds the modem's word that the carrier has gone ("NO CARRIER" on a line of its own) in
// the data of a call, as the data's reader reads it, on the reader's thread. When it
// comes, the target object is told once, on its own thread. Words split across reads are
// found; the target may go away at any time (Detach).
#include <QByteArray>
#include <QObject>
#include <functional>
#include <mutex>

class ModemDataWatch {
public:
  ModemDataWatch(QObject* target, std::function<void()> seen);
  // Feeds bytes read; any thread, one at a time.
  void Feed(const char* bytes, int n);
  // The target is going: nothing more is told.
  void Detach();
  bool Seen() const;

private:
  mutable std::mutex mutex_;
  QObject* target_;
  std::function<void()> seen_;
  QByteArray tail_;
  bool found_ = false;
};
