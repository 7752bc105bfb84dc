#pragma once
// The simulator's end of the line: one file descriptor served by a poll loop on the thread
// that calls Run(). Frames queued for sending go out in order, paced at 10 bits a
// character when a baud rate is set (each byte at its own deadline, sleeping in between,
// never spinning); one timer serves the register. Bytes read go to the handler as they
// come, or with a baud rate as the register would hear them on such a line: one character
// time after the one before, so a frame written at once to a pseudo-terminal is heard
// only when a real line would have carried it.
#include <QByteArray>

#include <atomic>
#include <deque>
#include <functional>

class SimLine {
public:
  struct Handler {
    std::function<void(const QByteArray& bytes, qint64 nowUs)> received;
    std::function<void(qint64 nowUs)> timer;
    std::function<void(int id, qint64 firstUs, qint64 lastUs)> written;
    std::function<void(const QString& why)> closed;
  };

  // The descriptor is switched to non-blocking and is not closed here. Times are counted
  // from epochNs (a SteadyNs() value). Throws SimLineError when no wake-up pipe can be made.
  SimLine(int fd, Handler handler, qint64 epochNs);
  ~SimLine();
  SimLine(const SimLine&) = delete;
  SimLine& operator=(const SimLine&) = delete;

  // Serves until Stop() or until the line closes.
  void Run();
  // Any thread.
  void Stop();
  void SetBaud(int baud) { baud_.store(baud); }
  qint64 NowUs() const;
  static qint64 SteadyNs();

  // The line's thread only (the handler's callbacks run there).
  void Queue(int id, const QByteArray& bytes);
  void ArmTimer(int ms);
  void CancelTimer() { timerDueNs_ = -1; }

  // One turn of the line at the time given (nanoseconds on the line's count): reads what
  // came, hands on what is heard by then and writes what is due, with the steps Run() takes
  // each time it wakes; false once the line has closed or failed. A test calls it with times
  // of its own instead of the clock's.
  bool Turn(qint64 nowNs);
  // When Run() wakes next, after a turn at nowNs (max() for nothing due).
  qint64 NextWakeNs(qint64 nowNs) const;

private:
  struct Pending {
    int id = 0;
    QByteArray bytes;
    qsizetype done = 0;
    qint64 firstNs = -1;
  };
  qint64 NowNs() const;
  qint64 ByteNs() const;
  bool WriteDue(qint64 nowNs);
  // Hands the bytes read whose time on the line has come to the handler.
  void HearDue(qint64 nowNs);
  bool ReadAll(qint64 nowNs);

  int fd_;
  int wake_[2] = {-1, -1};
  Handler handler_;
  std::atomic<bool> stop_{false};
  std::atomic<int> baud_{0};
  qint64 startNs_;
  std::deque<Pending> out_;
  qint64 nextByteNs_ = 0;
  bool blocked_ = false; // the last write would have blocked: wait until the line takes more
  qint64 timerDueNs_ = -1;
  QByteArray unheard_;     // read from the descriptor, still on their way on the line
  qint64 nextHeardNs_ = 0; // when the first of them is heard
};
