#pragma once
// Handles one request line: the request is checked and answered first, then the answer
// written into the file it names. The reply is "OK" once the answer is written, else "ERR "
// and the reason, which is also logged; a refused request leaves an empty answer file
// (unless the file's name itself was refused or may have been cut short: that file is left
// as it was), and nothing is ever shown on the user's screen. A file the request reads that
// is held further down the stack (EFileBusy) passes on: the request is to be tried again.
#include <QByteArray>

namespace QueryHandler {
// The line as the client sent it (UTF-8); an over-long line holds its first part only.
QByteArray Handle(const QByteArray& line, bool overlong = false);
} // namespace QueryHandler
