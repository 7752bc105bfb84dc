#pragma once
// The host's end of the modem's line, written by hand for these tests: it opens the
// pseudo-terminal the modem serves, raw, writes what a host would write and reads back
// what comes, with time-outs.
#include <QByteArray>
#include <QString>

class HostLine {
public:
  explicit HostLine(const QString& path); // throws std::runtime_error
  ~HostLine();
  HostLine(const HostLine&) = delete;
  HostLine& operator=(const HostLine&) = delete;

  void Send(const QByteArray& bytes);
  // Reads until what has come ends with `end` (or timeoutMs passes); returns all read.
  QByteArray ReadUntil(const QByteArray& end, int timeoutMs = 20000);
  // Reads exactly `count` bytes, or what comes within timeoutMs.
  QByteArray Read(qsizetype count, int timeoutMs = 20000);
  // True when no byte at all arrives within ms.
  bool Quiet(int ms);
  static qint64 NowUs();

private:
  int fd_ = -1;
};
