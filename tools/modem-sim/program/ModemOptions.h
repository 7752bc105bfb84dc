#pragma once
// The modem-sim program's command line.
#include "modem-sim/ModemSimConfig.h"

#include <QStringList>

struct ModemOptions {
  QString device;   // serve this device, or
  bool pty = false; // make a pseudo-terminal and serve its master
  ModemSimConfig config;
  QList<int> status; // the register's answers to the coming status checks
  bool help = false;
  QString helpText;

  // Throws ModemSimError with a message for the user.
  static ModemOptions Parse(const QStringList& arguments);
  // The settings in one line, for standard error.
  QString Describe() const;
};
