#pragma once
// The modems' own configuration, offered by "Preferences" and "Communications Setup"
// ("Properties", "Modem Setup"): the window that lists the configured modems, adds one,
// edits one's settings and removes one. The setup forms register it.
#include <QString>
#include <QStringList>

struct ModemSetupRequest {
  static constexpr const char* kForm = "TfmModemSetup";
};

// Opens the modem configuration; EFormNotRegistered without a desktop.
void RunModemSetup();

// The ids of the stored machines whose port is that modem (its name, letter case ignored).
QStringList MachinesUsingModem(const QString& modemName);
