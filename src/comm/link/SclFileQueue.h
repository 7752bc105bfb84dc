#pragma once
// Diagnostic files written in the background, one after another in the order they were
// asked for. A port that closes hands its dispatch log over instead of formatting and writing
// it on the thread that closes it (the GUI thread, where every line's session runs).
#include <QByteArray>
#include <QString>
#include <functional>

namespace SclFileQueue {
// Queues the file: `make` builds its text on the writer's thread, then it is written as
// WriteSclFile writes (the name resolved now). A failed write is shown as the serial
// library shows its errors.
void Write(const QString& name, bool append, std::function<QByteArray()> make);
// Returns once every file queued before the call has been written (or has failed).
void Drain();
} // namespace SclFileQueue
