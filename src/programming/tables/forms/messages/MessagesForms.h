#pragma once
// The windows of the messages' one-row tables: the logo messages, the tax descriptors, the
// month names and the agreement message as layouts of edits bound to their fields (each
// edit takes no more characters than its field holds), and the system descriptors' window.
#include "programming/framework/PrgFormLayout.h"

namespace MessagesForms {
PrgFormLayout LogoMsgs();
PrgFormLayout TaxDesc();
PrgFormLayout MnthDesc();
PrgFormLayout AgrmntMsg();
} // namespace MessagesForms

// Registers each window under the class name its program gives.
void RegisterMessagesForms();
