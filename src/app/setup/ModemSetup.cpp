/*
 * Opens the modem configuration form through the form registry, and finds which stored machines
 * have a given modem as their port.
 */
#include "app/setup/ModemSetup.h"

#include "model/MachineList.h"
#include "model/tMachine.h"
#include "platform/sys/FormRegistry.h"

void RunModemSetup() {
  ModemSetupRequest request;
  FormRegistry::Show(request);
}

QStringList MachinesUsingModem(const QString& modemName) {
  QStringList ids, users;
  ListMachines(ids);
  for (const QString& id : ids) {
    // A machine ReadMachine gives no object for is skipped; both names compare trimmed.
    const std::shared_ptr<const tMachine> machine = ReadMachine(id);
    if (machine && machine->CommPort.trimmed().compare(modemName.trimmed(), Qt::CaseInsensitive) == 0) users << id;
  }
  return users;
}
