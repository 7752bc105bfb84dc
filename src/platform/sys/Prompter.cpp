/*
 * Routes every prompt through one atomic pointer to the installed prompter, falling back to a
 * logging prompter made on first use. The shorthands ask whichever prompter is current, and the
 * two prompters here answer at once without waiting for anyone.
 */
#include "platform/sys/Prompter.h"

#include <QDebug>
#include <atomic>

namespace {
LogPrompter& logPrompter() {
  static LogPrompter prompter;
  return prompter;
}
std::atomic<Prompter*> current{nullptr};
} // namespace

Prompter& Prompter::Current() {
  Prompter* p = current.load(std::memory_order_acquire);
  // A null pointer means none is installed, so the function-local logging prompter answers.
  return p ? *p : logPrompter();
}

void Prompter::SetCurrent(Prompter* prompter) { current.store(prompter, std::memory_order_release); }

Prompter* Prompter::Exchange(Prompter* prompter) { return current.exchange(prompter, std::memory_order_acq_rel); }

void Prompter::ShowMessage(const QString& text, Kind kind) {
  Current().Ask(kind, QString(), text, Ok, Ok);
}

bool Prompter::Confirm(const QString& caption, const QString& text) {
  // Offers Yes and No with No as the default, so under the logging prompter this returns false.
  return Current().Ask(Kind::Confirmation, caption, text, Yes | No, No) == Yes;
}

Prompter::Answer LogPrompter::Ask(Kind, const QString& caption, const QString& text, int,
                                  Answer defaultAnswer) {
  qWarning().noquote() << (caption.isEmpty() ? text : caption + QStringLiteral(": ") + text);
  return defaultAnswer;
}

Prompter::Answer ScriptedPrompter::Ask(Kind kind, const QString& caption, const QString& text,
                                       int buttons, Answer defaultAnswer) {
  shown.append({kind, caption, text, buttons});
  // An empty queue gives the default answer, so unscripted prompts take their default.
  return answers.isEmpty() ? defaultAnswer : answers.takeFirst();
}

QStringList ScriptedPrompter::Texts() const {
  QStringList texts;
  for (const Shown& s : shown) texts.append(s.text);
  return texts;
}
