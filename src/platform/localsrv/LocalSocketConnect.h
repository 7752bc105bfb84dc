#pragma once
// Reaching a local socket by its path, for the client and for the server's check that no
// other server listens where it is to listen; and who is at the other end.
#include <QString>
#include <sys/un.h>

// Fills the address for the path; false when the path cannot be a socket's (empty, too
// long, or holding a NUL).
bool LocalSocketAddressOf(const QString& path, sockaddr_un& address);

// A descriptor connected to the socket at the path (non-blocking, closed on exec), or -1
// with errno set: ENOENT or ECONNREFUSED when no server listens there, EAGAIN when the
// server's queue stayed full for waitMs (0: not waiting at all).
int LocalSocketConnect(const QString& path, int waitMs);

// The user id of the process at the other end of a connected descriptor (for a client: the
// process that made the server listen), or -1 when the system does not say.
long LocalPeerUid(int descriptor);
