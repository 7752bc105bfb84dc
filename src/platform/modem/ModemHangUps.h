#pragma once
// The modems whose last call this program could not see hung up: the modem ignored the
// escape or "ATH0", and dropping DTR could not be seen to end the call. Such a modem may
// still be on the line, in data mode, where "ATZ" would be data; it is reset (DTR dropped,
// the escape) before its next call. Kept by device path for the life of the program.
#include <QString>

namespace ModemHangUps {
void MarkNotHungUp(const QString& devicePath);
void Clear(const QString& devicePath);
bool NotHungUp(const QString& devicePath);
} // namespace ModemHangUps
