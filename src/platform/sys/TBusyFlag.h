#pragma once
// The busy flag of something shared on the GUI thread (an object file, the queue of jobs):
// a second user that comes in while events run inside the first one's work waits for it,
// sleeping a random 0 to 9 ms and letting events run between looks. While any flag is held
// nothing may let events run for a window of its own (a wait window): a user that came in
// through those events would wait for a holder that is below it on the stack.
class TBusyFlag {
public:
  TBusyFlag() = default;
  TBusyFlag(const TBusyFlag&) = delete;
  TBusyFlag& operator=(const TBusyFlag&) = delete;

  bool IsSet() const { return set_; }
  // True while any busy flag of the program is held.
  static bool AnyHeld();

private:
  friend class TBusyFlagLock;
  bool set_ = false;
};

// Waits for the flag as above, holds it, and clears it when it goes away.
class TBusyFlagLock {
public:
  explicit TBusyFlagLock(TBusyFlag& flag);
  ~TBusyFlagLock();
  TBusyFlagLock(const TBusyFlagLock&) = delete;
  TBusyFlagLock& operator=(const TBusyFlagLock&) = delete;

private:
  TBusyFlag& flag_;
};
