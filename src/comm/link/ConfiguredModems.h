#pragma once
// The modems the user has configured, kept in the settings file: the section "Modems" has
// one key a modem, its name, whose value is its device path; the section "Modem " + name
// holds "Init" (the init string), "Dialing" ("Tone" or "Pulse") and "Prefix" (the dial
// prefix). A machine whose port text is not "Direct to COM" and a number names one of
// these modems. Names are compared without regard to case, as the settings file compares
// its keys.
//
//   [Modems]
//   Shop modem=/dev/ttyUSB0
//   [Modem Shop modem]
//   Init=ATE0V1&C1&D2
//   Dialing=Tone
//   Prefix=9,
#include "platform/modem/ModemConfig.h"
#include "platform/sys/Exception.h"

#include <QList>
#include <optional>

// A modem that cannot be stored as given; the message says why.
TB_EXCEPTION(EModemConfig, Exception)

// In the settings file's order. An unreadable settings file has none.
QList<ModemConfig> ConfiguredModems();
QStringList ConfiguredModemNames();
std::optional<ModemConfig> FindConfiguredModem(const QString& name);
// Why a modem cannot be stored as given; empty when it can. A modem needs a name that the
// settings file can hold as a key (no "=", "]" or line break, not starting with "[" or
// ";") and that is no direct port's ("Direct to COM"), a full device path, and a dial
// prefix of characters a modem dials.
QString ModemConfigProblem(const ModemConfig& modem);
// ModemConfigProblem, or that the name is taken: by any modem for a new one (replacing
// empty), by another modem than the one named replacing otherwise. Empty when it can be
// stored.
QString ModemSaveProblem(const ModemConfig& modem, const QString& replacing);
// Stores the modem, replacing the one named oldName (its own name when empty); a rename
// onto another modem's name is refused. Raises EModemConfig, or the settings file's error
// when it cannot be written.
void SaveConfiguredModem(const ModemConfig& modem, const QString& oldName = QString());
// Nothing when there is no such modem.
void RemoveConfiguredModem(const QString& name);
