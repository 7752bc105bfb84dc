#pragma once
// The modem's two lines served by one poll loop on the thread that calls Run(): the host's
// (a pseudo-terminal master or a device) and, while a call is up, the register's (one end
// of a socket pair). What the host sends goes to the register paced at the line rate, 10
// bits a character, each character arriving when its last bit would, as a modem's carrier
// carries it; what goes to the host leaves as fast as the host takes it (the register
// paces its own output).
#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>

class ModemLine {
public:
  struct Handler {
    std::function<void(const QByteArray& bytes, qint64 nowUs)> fromHost;
    std::function<void(const QByteArray& bytes, qint64 nowUs)> fromRegister;
    std::function<void(qint64 nowUs)> time;   // called on every turn of the loop
    std::function<qint64()> dueUs;            // when time() next has work; -1 none
    std::function<bool()> readsRegister;      // false: the register's bytes wait on its line
  };

  // The host's descriptor is made non-blocking and is not closed here. Times are counted
  // from epochNs (a SteadyNs() value). Throws ModemSimError when no wake-up pipe can be made.
  ModemLine(int hostFd, Handler handler, qint64 epochNs, int baud);
  ~ModemLine();
  ModemLine(const ModemLine&) = delete;
  ModemLine& operator=(const ModemLine&) = delete;

  // Serves until Stop() or until the host's line closes; returns why it ended by itself
  // (empty after Stop()).
  QString Run();
  // Any thread.
  void Stop();
  qint64 NowUs() const;
  static qint64 SteadyNs();

  // The line's thread only (the handler runs there).
  void ToHost(const QByteArray& bytes);
  void ToRegister(const QByteArray& bytes);
  // The register's end of its line, or -1; bytes still waiting for the old one are dropped.
  void SetRegister(int fd);

private:
  qint64 NowNs() const;
  bool WriteHost(QString& why);
  void WriteRegister(qint64 nowNs);
  qint64 WaitNs(qint64 nowNs) const;
  bool ReadHost(QString& why);
  void ReadRegister();

  int hostFd_;
  int registerFd_ = -1;
  int wake_[2] = {-1, -1};
  Handler handler_;
  std::atomic<bool> stop_{false};
  qint64 epochNs_;
  qint64 byteNs_;
  QByteArray toHost_;
  bool hostBlocked_ = false;
  QByteArray toRegister_;
  qint64 nextByteNs_ = 0;
  bool registerBlocked_ = false;
};
