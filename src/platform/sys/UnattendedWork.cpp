/*
 * Keeps a stack of live UnattendedWork objects through one static innermost pointer and each
 * object's outer link, swapping the current Prompter for the object's recorder; UserEvents lifts
 * the innermost work off for a spell and puts it back.
 */
#include "platform/sys/UnattendedWork.h"

#include <QDebug>

namespace {
// The innermost live work, or null; objects must be made and destroyed in nested order for the
// outer_ chain to stay right.
UnattendedWork*& Innermost() {
  static UnattendedWork* work = nullptr;
  return work;
}
} // namespace

UnattendedWork::UnattendedWork() : previous_(Prompter::Exchange(&recorder_)), outer_(Innermost()) {
  Innermost() = this;
}

UnattendedWork::UnattendedWork(std::function<void(const QString&)> report) : UnattendedWork() {
  recorder_.report = std::move(report);
}

UnattendedWork::~UnattendedWork() {
  Innermost() = outer_;
  Prompter::SetCurrent(previous_);
}

bool UnattendedWork::Active() { return Innermost() != nullptr; }

Prompter::Answer UnattendedWork::Recorder::Ask(Kind kind, const QString& caption, const QString& text, int,
                                               Answer defaultAnswer) {
  const QString line = caption.isEmpty() ? text : caption + QStringLiteral(": ") + text;
  messages.append(line);
  const bool problem = kind == Kind::Error || kind == Kind::Warning;
  if (problem) problems.append(line);
  // With a report function every message goes there; without one problems are only kept for the
  // caller and the rest are logged.
  if (report) report(line);
  else if (!problem) qWarning().noquote() << line;
  return defaultAnswer;
}

UserEvents::UserEvents() : interrupted_(Innermost()) {
  if (!interrupted_) return;
  // Puts back the prompter that was current before the work, so boxes open again and Active reads
  // false.
  Prompter::SetCurrent(interrupted_->previous_);
  Innermost() = nullptr;
}

UserEvents::~UserEvents() {
  if (!interrupted_) return;
  Innermost() = interrupted_;
  Prompter::SetCurrent(&interrupted_->recorder_);
}
