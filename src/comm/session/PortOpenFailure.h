#pragma once
// What the communication window tells the user when the com port of a machine cannot be
// opened, or has gone while open: the port, the device it stands for, what happened and
// why, in words a shop owner can act on.
#include "platform/sys/Exception.h"

#include <QString>
#include <exception>

// A port that could not be opened, in the words of PortOpenFailureText.
TB_EXCEPTION(EPortOpenFailed, Exception)

QString PortOpenFailureText(int comNumber, const std::exception& error);
// What it tells when the open port's device has gone (its far end hung up).
QString PortGoneText(int comNumber);
