#pragma once
// The listening end of a local socket, made readable and writable by its user alone from
// the moment it is bound. It never closes by itself: a connection it cannot take (the
// process is out of descriptors, say) stays in the kernel's queue for a later Accept.
#include <QString>
#include <sys/types.h>

class LocalListenSocket {
public:
  // Binds and listens at the path, replacing a socket file found there (a file of any
  // other kind is left alone, and the bind fails). ELocalServer when it cannot.
  LocalListenSocket(const QString& path, int backlog);
  // Closes and removes the socket file, unless another socket has taken its place.
  ~LocalListenSocket();
  LocalListenSocket(const LocalListenSocket&) = delete;
  LocalListenSocket& operator=(const LocalListenSocket&) = delete;

  int Descriptor() const { return fd_; }
  // A waiting connection's descriptor (non-blocking, closed on exec), or -1 with errno set:
  // EAGAIN when none waits.
  int Accept() const;
  QString Path() const { return path_; }

private:
  QString path_;
  int fd_ = -1;
  dev_t device_ = 0;
  ino_t inode_ = 0;
};
