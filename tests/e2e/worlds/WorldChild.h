#pragma once
// A process of a folder world: a program file started with its arguments and environment,
// as an account of the shop where the test runs as root, or a holder of a lock taken by
// hand. What it writes is kept line by line with the moment each line was read, and how
// and when it ended. Nothing here waits: Pump reads what is there and notes an end.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <sys/types.h>

class WorldChild {
public:
  struct Line {
    qint64 at = 0; // world milliseconds when it was read
    bool error = false;
    QString text;
  };
  struct Command {
    QString program;
    QStringList arguments;
    QStringList environment; // NAME=VALUE, the whole of it
    uid_t account = 0;       // 0: the test's own
    QString folder;          // where it starts; empty: the test's
  };

  explicit WorldChild(QString name);
  ~WorldChild(); // kills a process still running and waits for it
  WorldChild(const WorldChild&) = delete;
  WorldChild& operator=(const WorldChild&) = delete;

  // False with the reason in StartError() when no process could be made.
  bool Start(const Command& command, qint64 now);
  // A process that takes an exclusive flock on the path (a folder, or a file it makes where
  // missing) and keeps it until it is sent a signal; it writes "held" or "busy" first.
  bool StartHolder(const QString& path, bool folder, uid_t account, qint64 now);

  // Reads what the process wrote and notes its end; waits for nothing.
  void Pump(qint64 now);
  // The pipes to wait on while any is open.
  QList<int> OpenPipes() const;
  void Send(int signal, qint64 now);

  const QString& Name() const { return name_; }
  pid_t Pid() const { return pid_; }
  bool Started() const { return pid_ > 0; }
  bool Running() const { return pid_ > 0 && !ended_; }
  bool Ended() const { return ended_; }
  qint64 StartedAt() const { return startedAt_; }
  qint64 EndedAt() const { return endedAt_; }
  // How it ended: an exit status, or the signal that ended it.
  std::optional<int> ExitCode() const { return exitCode_; }
  std::optional<int> EndSignal() const { return endSignal_; }
  // The signals sent to it, in order, with when the first of each went.
  QList<int> SignalsSent() const { return signals_; }
  std::optional<qint64> SentAt(int signal) const;
  const QString& StartError() const { return startError_; }
  const QList<Line>& Lines() const { return lines_; }
  // Every line of both outputs as it came, for a report.
  QString Transcript() const;
  QString EndText() const;

private:
  void Read(int& fd, QByteArray& pending, bool error, qint64 now);
  void Keep(QByteArray& pending, bool error, qint64 now, bool all);
  bool Fork(const std::function<void()>& inChild, qint64 now);

  QString name_;
  pid_t pid_ = -1;
  int out_ = -1;
  int err_ = -1;
  QByteArray outPending_;
  QByteArray errPending_;
  QList<Line> lines_;
  bool ended_ = false;
  qint64 startedAt_ = -1;
  qint64 endedAt_ = -1;
  std::optional<int> exitCode_;
  std::optional<int> endSignal_;
  QList<int> signals_;
  QList<qint64> signalsAt_;
  QString startError_;
};
