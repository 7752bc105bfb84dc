#pragma once
// Where a local service's socket lives: in the user's runtime folder, which only the user
// may write to, named after the service. Never in a folder others can write to: another
// user could put a socket of theirs there, or take ours away.
#include <QString>

namespace LocalSocketPath {
// $XDG_RUNTIME_DIR when it is set, else "runtime-" and the user's name in the temporary
// folder (the usual place when no session made one). Never the temporary folder itself.
QString RuntimeFolder();
// The path given by the environment variable when it is set and not empty, else the
// service's name in the runtime folder.
QString ForService(const QString& service, const char* overrideVariable = nullptr);
// Why the folder cannot keep a socket for the user alone; empty when it is a folder of
// the user's own that no one else may write to, named by the folder itself or by a link of
// the user's own (a link of another user's is refused, wherever it leads).
QString WhyNotPrivate(const QString& folder);
} // namespace LocalSocketPath
