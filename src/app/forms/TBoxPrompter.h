#pragma once
// The prompter of the desktop program: every message and question of the system as a
// message box over the active window. Once the program is stopping or ending
// (StopRequested), a box that was up closes within moments and is answered as declined
// (Cancel, else No, else its default), and no other is put up: each is answered so at once.
#include "platform/sys/Prompter.h"

class TBoxPrompter final : public Prompter {
public:
  Answer Ask(Kind kind, const QString& caption, const QString& text, int buttons, Answer defaultAnswer) override;
};
