/*
 * Turns the machine's port text into a preset for the serial library's device chooser and, when
 * the user confirms, hands back the chosen device name as the new port text.
 */
#include "app/machines/forms/TfmGetCommPort.h"

#include "comm/link/SclTapiForms.h"
#include "platform/sys/Exception.h"

bool TfmGetCommPort::PickPort(QString& port) {
  DeviceSelectionRequest request;
  request.showTapiDevices = true;
  request.showPorts = true;
  try {
    DeviceSelectionChoice(port, request);
  } catch (const Exception&) {
    // A port text whose number is unreadable presets nothing.
    request.mode = tmAuto;
    request.portNumber = 0;
  }
  if (!ChooseTapiDevice(request)) return false;
  port = request.deviceName;
  return true;
}
