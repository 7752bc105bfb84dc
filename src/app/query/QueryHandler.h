#pragma once
// Handles one request line: the request is checked and answered first, then the answer
// written into the file it names. The reply is "OK" once the answer is written, else "ERR "
// and the reason, which is also logged. A request refused before it is carried out (an
// over-long line, one that is not UTF-8, an unknown command, an answer file whose name is
// refused) leaves every file as it was; one refused on the way leaves an empty answer file.
// An answer that cannot be written (a full disk) leaves the file as it was, and so does one
// that nobody waits for any more once it is made (its client has gone).
//
// An answer never opens a box on the user's screen and never ends the program: what would
// be shown on the way (a failed table check, a database that cannot be opened) refuses the
// request with that text. A file the request reads that is held further down the stack
// (EFileBusy) passes on before anything is written: the request is to be tried again.
#include <QByteArray>
#include <QString>
#include <functional>

namespace QueryHandler {
struct Outcome {
  QByteArray reply;
  QString refusal; // the log line of a refused request; empty when it was answered
};

// Whether the answer is still wanted (its client is there); asked before a file is written.
using Wanted = std::function<bool()>;

// The line as the client sent it (UTF-8); an over-long line holds its first part only.
Outcome Answer(const QByteArray& line, bool overlong = false, const Wanted& wanted = {});
// The request refused for the reason before it is looked at: nothing is read or written.
Outcome Refusal(const QByteArray& line, const QString& reason);
// Answer, with a refusal logged.
QByteArray Handle(const QByteArray& line, bool overlong = false);
} // namespace QueryHandler
