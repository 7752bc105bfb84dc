#pragma once
// Work done for another program rather than for the user at the screen, such as the answer
// to a query, or work nobody waits at the screen for, such as a calendar run, a script's
// jobs or the print that follows a scheduled read. While an UnattendedWork lives (on the GUI
// thread) no message box opens and no wait window shows: a question takes its default
// answer, errors and warnings are kept for the work to report, and the other messages are
// logged; or, for work with a log of its own (a session's lines), each message of every
// kind goes there as it comes. The user's own events that run inside the work's waits (see
// UserEvents) show their boxes as ever.
#include "platform/sys/Prompter.h"

#include <QStringList>
#include <functional>

class UnattendedWork {
public:
  UnattendedWork();
  // Each message goes to report as it comes (and is kept as well).
  explicit UnattendedWork(std::function<void(const QString&)> report);
  ~UnattendedWork();
  UnattendedWork(const UnattendedWork&) = delete;
  UnattendedWork& operator=(const UnattendedWork&) = delete;

  // The errors and warnings shown during the work, in order.
  const QStringList& Problems() const { return recorder_.problems; }
  // Every message shown during the work, of every kind, in order.
  const QStringList& Messages() const { return recorder_.messages; }
  // Unattended work is running, and no user's events run inside it just now.
  static bool Active();

private:
  friend class UserEvents;
  class Recorder final : public Prompter {
  public:
    Answer Ask(Kind kind, const QString& caption, const QString& text, int buttons, Answer defaultAnswer) override;
    QStringList problems;
    QStringList messages;
    std::function<void(const QString&)> report;
  };

  Recorder recorder_;
  Prompter* previous_;
  UnattendedWork* outer_;
};

// While it lives, the events it lets run belong to the user again, also inside unattended
// work: the waits that keep events flowing make one around each spell of events.
class UserEvents {
public:
  UserEvents();
  ~UserEvents();
  UserEvents(const UserEvents&) = delete;
  UserEvents& operator=(const UserEvents&) = delete;

private:
  UnattendedWork* interrupted_;
};
