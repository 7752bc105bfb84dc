/*
 * Builds the user's message for a com port that could not be opened, or whose device has gone,
 * from the port's name and its device path. The wording of a failed open depends on the
 * exception's dynamic type.
 */
#include "comm/session/PortOpenFailure.h"

#include "comm/link/ComPortPaths.h"
#include "comm/link/ESclException.h"
#include "platform/sys/Exception.h"

QString PortOpenFailureText(int comNumber, const std::exception& error) {
  const QString port = ComPortName(comNumber);
  const QString device = ComPortDevicePath(comNumber);
  const QString failed = port + QStringLiteral(" could not be opened: ");
  // EBadId means there is no such device. EAlreadyOpen covers both another program holding the
  // port and a user who may not use it. Any other exception has its own message appended after the
  // device path.
  if (dynamic_cast<const EBadId*>(&error))
    return failed + QStringLiteral("there is no device ") + device +
           QStringLiteral(". Check that the register's cable is plugged in and that the machine is set to the "
                          "right port.");
  if (dynamic_cast<const EAlreadyOpen*>(&error))
    return failed + device + QStringLiteral(" is in use by another program, or this user may not use it.");
  return failed + device + QStringLiteral(": ") + ExceptionMessage(error);
}

QString PortGoneText(int comNumber) {
  return ComPortName(comNumber) + QStringLiteral(" is gone: ") + ComPortDevicePath(comNumber) +
         QStringLiteral(" was closed at its far end. Check that the register's cable is plugged in and that the "
                        "register is switched on.");
}
