#pragma once
// Reaching a local socket by its path, for the client and for the server's check that no
// other server listens where it is to listen.
#include <QString>
#include <sys/un.h>

// Fills the address for the path; false when the path cannot be a socket's (empty, too
// long, or holding a NUL).
bool LocalSocketAddressOf(const QString& path, sockaddr_un& address);

// A descriptor connected to the socket at the path (non-blocking, closed on exec), or -1
// with errno set: ENOENT or ECONNREFUSED when no server listens there, EAGAIN when the
// server's queue stayed full for waitMs (0: not waiting at all).
int LocalSocketConnect(const QString& path, int waitMs);
