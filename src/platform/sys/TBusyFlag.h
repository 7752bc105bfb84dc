#pragma once
// The busy flag of something shared on the GUI thread (an object file, the queue of jobs):
// it keeps one user's steps on the shared thing (a cursor moved, a record read) from being
// mixed with another's.
//
// On the one GUI thread a user that finds the flag set can only have come in through events
// run inside the holder's own work, so the holder is below it on the stack and cannot go on
// until it returns: waiting would never end. So nothing lets events run while it holds a
// flag (a long walk takes the flag for each step and lets events run between steps), and a
// user that still finds the flag set (an event run inside a modal box opened further down)
// gets EFileBusy at once and tries again later. A wait window is not shown while any flag
// is held: painting it lets events run.
#include "platform/sys/Exception.h"

#include <QString>

// The flag was found set; the message says what is busy ("The script file is busy").
TB_EXCEPTION(EFileBusy, Exception)

class TBusyFlag {
public:
  // busyText: the message of the EFileBusy a user that finds the flag set gets.
  explicit TBusyFlag(QString busyText) : busyText_(std::move(busyText)) {}
  TBusyFlag(const TBusyFlag&) = delete;
  TBusyFlag& operator=(const TBusyFlag&) = delete;

  bool IsSet() const { return set_; }
  // True while any busy flag of the program is held.
  static bool AnyHeld();

private:
  friend class TBusyFlagLock;
  QString busyText_;
  bool set_ = false;
};

// Takes the flag, or raises EFileBusy when it is set, and clears it when it goes away.
class TBusyFlagLock {
public:
  explicit TBusyFlagLock(TBusyFlag& flag);
  ~TBusyFlagLock();
  TBusyFlagLock(const TBusyFlagLock&) = delete;
  TBusyFlagLock& operator=(const TBusyFlagLock&) = delete;

private:
  TBusyFlag& flag_;
};
