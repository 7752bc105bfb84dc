#pragma once
// The register's answers to the coming status checks as a command line gives them: hex
// digits separated by commas ("1,1,6"), as the --status option of the simulators takes.
#include <QList>
#include <QString>

namespace SimStatusScript {
// Throws SimError naming the item that is no hex digit.
QList<int> Parse(const QString& text);
} // namespace SimStatusScript
