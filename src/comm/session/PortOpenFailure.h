#pragma once
// What the communication window tells the user when the com port of a machine cannot be
// opened: the port, the device it stands for, that it could not be opened and why, in
// words a shop owner can act on. The serial library's own message is shown beside it.
#include <QString>
#include <exception>

QString PortOpenFailureText(int comNumber, const std::exception& error);
