#pragma once
// A client of a local line server on a plain descriptor, for tests that run the server on
// their own thread: it connects at once, and everything it reads is taken without waiting,
// so the test pumps the server's events between looks.
#include <QByteArray>
#include <QString>
#include <functional>

class QSocketNotifier;

class LocalTestClient {
public:
  explicit LocalTestClient(const QString& path);
  ~LocalTestClient();
  LocalTestClient(const LocalTestClient&) = delete;
  LocalTestClient& operator=(const LocalTestClient&) = delete;

  bool Connected() const { return fd_ >= 0; }
  // Sends all of the bytes (waiting up to a few seconds for room); false when it cannot.
  bool Send(const QByteArray& bytes);
  // Sends what the system takes of the bytes now, without waiting: how many it took.
  qsizetype SendSome(const QByteArray& bytes);
  // What the server sent until now and no ReadLine took, without waiting.
  QByteArray Received();
  bool CanReadLine() { return Received().contains('\n'); }
  // The first line received, with its LF; empty when no whole line is there.
  QByteArray ReadLine();
  // The server has closed its end (or reset the connection).
  bool Closed();
  // Closes the sending end only: the server reads the end of the requests, the client
  // can still read.
  void ShutdownSending();
  // Called from the event loop each time bytes or the end arrive.
  void OnReadyRead(std::function<void()> call);

private:
  void Take();

  int fd_;
  bool closed_ = false;
  QByteArray received_;
  QSocketNotifier* notifier_ = nullptr;
  std::function<void()> onReadyRead_;
};
