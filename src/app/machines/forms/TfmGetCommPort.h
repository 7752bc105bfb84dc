#pragma once
// The choice of a machine's port: the serial library's device chooser with the configured
// modems and the direct ports, its answer given as the text a machine stores - the modem's
// name, or "Direct to COM" and the port number. The chooser opens on the machine's port
// (the first entry when that is gone).
#include <QString>

namespace TfmGetCommPort {
// port: the machine's port text now. True and the chosen text in port when the user
// confirms; false and port unchanged when not.
bool PickPort(QString& port);
} // namespace TfmGetCommPort
