#pragma once
// A modem as the user configures it: the device it is on, what initialises it, how it dials.
// Machines name a modem by its Name in their port text; the settings file keeps the list.
#include <QByteArray>
#include <QString>
#include <optional>

enum class ModemDialing { Tone, Pulse };

struct ModemConfig {
  QString Name;
  QString DevicePath;
  QString InitString; // sent after "ATZ" (with or without its "AT"); empty: nothing more
  ModemDialing Dialing = ModemDialing::Tone;
  QString DialPrefix; // dialled before every number, such as "9," for an outside line
  bool operator==(const ModemConfig&) const = default;
};

// The longest number the dial text is made from.
inline constexpr int kModemNumberMax = 100;

// What the modem dials for a number: the prefix, then the number without the characters
// that only lay it out (blanks, "-", "(", ")", "." and "/"), in capitals. nullopt when
// nothing is left to dial, the number is longer than kModemNumberMax, or a character is
// one a modem does not dial (digits, "*", "#", "A" to "D", "," pause, "W" wait for a dial
// tone, "@" wait for quiet, "!" flash, "T" and "P" are dialled).
std::optional<QString> ModemDialText(const ModemConfig& modem, const QString& number);
// True when every character of text is one a modem dials (an empty text is).
bool IsModemDialable(const QString& text);
// The dial command: "ATDT" (or "ATDP" for pulse) and the dial text, ending in CR.
QByteArray ModemDialCommand(const ModemConfig& modem, const QString& dialText);
// The init string as a command: "AT" put in front when missing, ending in CR; empty when
// there is no init string.
QByteArray ModemInitCommand(const ModemConfig& modem);
// The modem's escape guard time in fiftieths of a second (its S12): the last value the init
// string gives it ("S12=100"), else the modems' factory value, 50.
int ModemGuardTime(const ModemConfig& modem);
