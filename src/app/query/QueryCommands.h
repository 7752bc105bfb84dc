#pragma once
// The commands of the query server, by their exact (case-sensitive) names, and the answer
// lines each gives. Nothing here changes stored data or talks to a register.
#include "app/query/QueryRequest.h"

#include <QStringList>

namespace QueryCommands {
// The answer to the request. EQueryRequest for an unknown command, a machine that is not
// stored, a parameter that is no number, or a poll asked for as a kind it is not or none
// (a kind outside 0 to 3 names no report class: "Available" answers an empty line,
// "PollList" no polls); errors of the stored data reach the caller as they are.
QStringList Answer(const QueryRequest& request);
// The command is one of the names (letter case counts).
bool Known(const QString& command);
// The names, in the order they are looked up.
QStringList Names();
} // namespace QueryCommands
