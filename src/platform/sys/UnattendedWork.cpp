#include "platform/sys/UnattendedWork.h"

#include <QDebug>

namespace {
UnattendedWork*& Innermost() {
  static UnattendedWork* work = nullptr;
  return work;
}
} // namespace

UnattendedWork::UnattendedWork() : previous_(Prompter::Exchange(&recorder_)), outer_(Innermost()) {
  Innermost() = this;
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
  if (kind == Kind::Error || kind == Kind::Warning)
    problems.append(line);
  else
    qWarning().noquote() << line;
  return defaultAnswer;
}

UserEvents::UserEvents() : interrupted_(Innermost()) {
  if (!interrupted_) return;
  Prompter::SetCurrent(interrupted_->previous_);
  Innermost() = nullptr;
}

UserEvents::~UserEvents() {
  if (!interrupted_) return;
  Innermost() = interrupted_;
  Prompter::SetCurrent(&interrupted_->recorder_);
}
