#pragma once
// The wait window for the span of a slow piece of work on the GUI thread (opening a table
// for the first time, loading the scripts or the schedules): shown with the text when made,
// closed when it goes away, also when the work failed. It shows nothing without a wait
// window registered (no desktop), when the window decides it has nothing to stand over,
// during unattended work (an answer to another program), and while a busy flag is held
// (TBusyFlag): painting it lets events run.
#include <QString>
#include <functional>

// The wait window, shown (not modal) with the text and painted once. The form fills in how
// to close it, or leaves that empty when it showed nothing.
struct WaitMessageRequest {
  static constexpr const char* kForm = "TfrmWaitMessage";
  QString text;
  std::function<void()> close;
};

class TWaitMessage {
public:
  explicit TWaitMessage(const QString& text);
  ~TWaitMessage();
  TWaitMessage(const TWaitMessage&) = delete;
  TWaitMessage& operator=(const TWaitMessage&) = delete;

  bool Shown() const { return static_cast<bool>(close_); }

private:
  std::function<void()> close_;
};
