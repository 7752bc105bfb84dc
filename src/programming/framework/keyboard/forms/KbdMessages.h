#pragma once
// The keyboard editor's refusal: one message box for every button that found no room.
#include "platform/sys/Prompter.h"

namespace KbdMessages {
inline void NoRoom(int times = 1) {
  for (int n = 0; n < times; ++n)
    Prompter::Current().Ask(Prompter::Kind::Error, QStringLiteral("ERROR!"), QStringLiteral("No room for this button here"),
                            Prompter::Ok, Prompter::Ok);
}
} // namespace KbdMessages
