#include "app/forms/TBoxPrompter.h"

#include "platform/sys/Termination.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace {
// How often an open box looks whether the program is stopping.
constexpr int kStopLookMs = 50;

struct ButtonMap {
  Prompter::Answer answer;
  QMessageBox::StandardButton button;
};
constexpr ButtonMap kButtons[] = {
    {Prompter::Ok, QMessageBox::Ok},       {Prompter::Cancel, QMessageBox::Cancel},
    {Prompter::Yes, QMessageBox::Yes},     {Prompter::No, QMessageBox::No},
    {Prompter::Abort, QMessageBox::Abort}, {Prompter::Retry, QMessageBox::Retry},
    {Prompter::Ignore, QMessageBox::Ignore}};

// The answer of a box closed without a choice while the program ends: the one that declines.
Prompter::Answer Declined(int buttons, Prompter::Answer defaultAnswer) {
  if (buttons & Prompter::Cancel) return Prompter::Cancel;
  if (buttons & Prompter::No) return Prompter::No;
  return defaultAnswer;
}

QMessageBox::Icon IconOf(Prompter::Kind kind) {
  switch (kind) {
  case Prompter::Kind::Warning: return QMessageBox::Warning;
  case Prompter::Kind::Error: return QMessageBox::Critical;
  case Prompter::Kind::Confirmation: return QMessageBox::Question;
  case Prompter::Kind::Information: break;
  }
  return QMessageBox::Information;
}
} // namespace

Prompter::Answer TBoxPrompter::Ask(Kind kind, const QString& caption, const QString& text, int buttons,
                                   Answer defaultAnswer) {
  // Once the program is stopping or ending, no box is put up or waited for.
  if (StopRequested()) return Declined(buttons, defaultAnswer);
  QMessageBox box(QApplication::activeWindow());
  box.setObjectName(QStringLiteral("PromptBox"));
  box.setIcon(IconOf(kind));
  box.setWindowTitle(caption.isEmpty() ? QApplication::applicationName() : caption);
  box.setText(text);
  QMessageBox::StandardButtons offered;
  for (const ButtonMap& map : kButtons)
    if (buttons & map.answer) offered |= map.button;
  box.setStandardButtons(offered ? offered : QMessageBox::Ok);
  for (const ButtonMap& map : kButtons)
    if (map.answer == defaultAnswer) box.setDefaultButton(map.button);
  // A stop closes the box at once, whoever handles the stop: the work that waits for the
  // answer (a session's save, say) must end before the program can.
  QTimer stopLook;
  stopLook.setInterval(kStopLookMs);
  QObject::connect(&stopLook, &QTimer::timeout, &box, [&box] {
    if (StopRequested()) box.done(0);
  });
  stopLook.start();
  const int clicked = box.exec();
  // The stop that closed the box chose nothing.
  if (StopRequested()) return Declined(buttons, defaultAnswer);
  for (const ButtonMap& map : kButtons)
    if (map.button == clicked) return map.answer;
  return buttons & Cancel ? Cancel : defaultAnswer;
}
