/*
 * Starts a child process with fork and exec, or a child that holds a lock, and collects what it
 * writes on two pipes. Fork makes the pipes, plumbs them into the child and runs a callback that
 * may use only the calls allowed after fork in a threaded process, so Start and StartHolder build
 * every byte string beforehand. The owner then calls Pump again and again: Read drains each
 * nonblocking pipe, Keep cuts the bytes into timed lines, and a nonblocking waitpid notes the end
 * once. The child's own early failures show as exit statuses 123 to 127.
 */
#include "WorldChild.h"

#include "SharedFolder.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
// An end when the test ends, also once the account is taken on (which forgets the wish).
void EndWithTest(pid_t test) {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  // The death signal is armed only here; if the test already died between fork and this line, the
  // parent is another process, and the child leaves with 125 rather than live on unwatched.
  if (::getppid() != test) ::_exit(125);
}

// What a child does between fork and exec: only calls a child of a threaded process may
// make. The account: a member of the shop's group alone, as SharedFolder's accounts are.
void BecomeAccount(uid_t account, pid_t test) {
  // Account 0, or a test not running as root, keeps the test's own credentials.
  if (account != 0 && ::geteuid() == 0) {
    const gid_t groups[] = {kShopGroup};
    // The groups and the group id go first, because once setuid drops root they can no longer be
    // changed; the group id is the account's number itself. Any failure leaves with 126.
    if (::setgroups(1, groups) != 0 || ::setgid(gid_t(account)) != 0 || ::setuid(account) != 0) ::_exit(126);
  }
  // Called after the switch because the change of credentials clears the death signal.
  EndWithTest(test);
}

// Signals as a fresh process has them: none blocked or ignored (the test's own may be).
void PlainSignals() {
  struct sigaction plain {};
  plain.sa_handler = SIG_DFL;
  // Every catchable signal goes back to its default action; SIGKILL and SIGSTOP cannot be changed
  // and are skipped.
  for (int signal = 1; signal < NSIG; ++signal)
    if (signal != SIGKILL && signal != SIGSTOP) ::sigaction(signal, &plain, nullptr);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

// The output pipes on 1 and 2, nothing on 0, and no other file of the test's kept open (a
// lock the test lets go of must go then).
void Plumb(int out, int err) {
  const int nothing = ::open("/dev/null", O_RDONLY);
  // dup2 gives 1 and 2 copies without close-on-exec, so the pipes survive execve while the
  // originals made with O_CLOEXEC do not. Any failure leaves with 124.
  if (nothing < 0 || ::dup2(nothing, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(124);
  // close_range closes every descriptor from 3 up, including the /dev/null one; where that call
  // fails, a loop closes them one by one up to 65535.
  if (::syscall(SYS_close_range, 3u, ~0u, 0u) != 0)
    for (int fd = 3; fd < 65536; ++fd) ::close(fd);
  ::umask(022);
}

// Pointers into each array's bytes, ending in the null entry execve needs; they hold only while
// the arrays live unchanged.
std::vector<char*> Pointers(std::vector<QByteArray>& texts) {
  std::vector<char*> pointers;
  for (QByteArray& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

void WriteWord(const char* word) {
  // Goes to descriptor 1, which is the out pipe after Plumb; a short or failed write is not
  // retried.
  const ssize_t written = ::write(1, word, std::strlen(word));
  (void)written;
}
} // namespace

WorldChild::WorldChild(QString name) : name_(std::move(name)) {}

WorldChild::~WorldChild() {
  // A child still running is killed and reaped so it leaves no zombie; waitpid is retried while a
  // signal interrupts it.
  if (Running()) {
    ::kill(pid_, SIGKILL);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
  }
  if (out_ >= 0) ::close(out_);
  if (err_ >= 0) ::close(err_);
}

bool WorldChild::Fork(const std::function<void()>& inChild, qint64 now) {
  int out[2] = {-1, -1};
  int err[2] = {-1, -1};
  // Both pipes are close-on-exec, so a program the test execs elsewhere does not inherit them.
  if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) {
    startError_ = QStringLiteral("no pipe: ") + QString::fromLocal8Bit(std::strerror(errno));
    for (int fd : {out[0], out[1], err[0], err[1]})
      if (fd >= 0) ::close(fd);
    return false;
  }
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Plumb runs first, so the callback's own failures already go to the pipes.
    Plumb(out[1], err[1]);
    // If the callback returns, as it does when execve fails, the child leaves with 127 without
    // running the test's exit handlers.
    inChild();
    ::_exit(127);
  }
  ::close(out[1]);
  ::close(err[1]);
  // The write ends are closed on both paths first, so end of file comes only once the child and
  // whatever it started close theirs.
  if (pid < 0) {
    startError_ = QStringLiteral("no fork: ") + QString::fromLocal8Bit(std::strerror(errno));
    ::close(out[0]);
    ::close(err[0]);
    return false;
  }
  // The read ends are made nonblocking just after, so Read stops at an empty pipe instead of
  // waiting.
  pid_ = pid;
  out_ = out[0];
  err_ = err[0];
  ::fcntl(out_, F_SETFL, O_NONBLOCK);
  ::fcntl(err_, F_SETFL, O_NONBLOCK);
  startedAt_ = now;
  return true;
}

bool WorldChild::Start(const Command& command, qint64 now) {
  // Everything the child needs is made before the fork.
  std::vector<QByteArray> arguments{QFile::encodeName(command.program)};
  // argv[0] is the program path, and execve runs it by that path with no search of PATH.
  for (const QString& argument : command.arguments) arguments.push_back(argument.toLocal8Bit());
  std::vector<QByteArray> environment;
  // The environment is exactly this list; an empty list gives the program no variables.
  for (const QString& variable : command.environment) environment.push_back(variable.toLocal8Bit());
  std::vector<char*> argv = Pointers(arguments);
  std::vector<char*> envp = Pointers(environment);
  const QByteArray folder = QFile::encodeName(command.folder);
  const uid_t account = command.account;
  // Taken in the parent, so the child can compare it with getppid.
  const pid_t test = ::getpid();
  return Fork(
      [&] {
        BecomeAccount(account, test);
        PlainSignals();
        // Leaves with 123 when the start folder cannot be entered.
        if (!folder.isEmpty() && ::chdir(folder.constData()) != 0) ::_exit(123);
        ::execve(argv[0], argv.data(), envp.data());
      },
      now);
}

bool WorldChild::StartHolder(const QString& path, bool folder, uid_t account, qint64 now) {
  const QByteArray name = QFile::encodeName(path);
  const pid_t test = ::getpid();
  return Fork(
      [&] {
        BecomeAccount(account, test);
        PlainSignals();
        // A folder is opened to read only; a file is made where missing, and O_NOFOLLOW refuses a
        // symbolic link in its place.
        int fd = folder ? ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                        : ::open(name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0664);
        // A file that exists but the account may not write is opened to read instead; flock needs
        // no write access.
        if (fd < 0 && !folder) fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        // Leaves with 2 when neither open succeeded.
        if (fd < 0) ::_exit(2);
        // One try without waiting: "busy" when another process holds the lock.
        WriteWord(::flock(fd, LOCK_EX | LOCK_NB) == 0 ? "held\n" : "busy\n");
        // The lock lasts as long as the process, which only a signal ends.
        for (;;) ::pause();
      },
      now);
}

void WorldChild::Keep(QByteArray& pending, bool error, qint64 now, bool all) {
  for (;;) {
    // Example: pending "ab\ncd" yields the line "ab" and keeps "cd" for the next read.
    const qsizetype end = pending.indexOf('\n');
    if (end < 0) break;
    lines_.append({now, error, QString::fromLocal8Bit(pending.left(end))});
    pending.remove(0, end + 1);
  }
  // At end of file the unfinished tail becomes a last line too.
  if (all && !pending.isEmpty()) {
    lines_.append({now, error, QString::fromLocal8Bit(pending)});
    pending.clear();
  }
}

void WorldChild::Read(int& fd, QByteArray& pending, bool error, qint64 now) {
  if (fd < 0) return;
  char buffer[8192];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      pending.append(buffer, n);
      continue;
    }
    // EINTR retries; any other failure, the would-block of an empty pipe among them, stops reading
    // for now.
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) { // the process and all it started have closed it
      ::close(fd);
      // -1 makes later calls return at once and drops the pipe from OpenPipes.
      fd = -1;
      Keep(pending, error, now, true);
      return;
    }
    break;
  }
  // Complete lines are kept; a partial one waits in pending.
  Keep(pending, error, now, false);
}

void WorldChild::Pump(qint64 now) {
  if (pid_ <= 0) return;
  Read(out_, outPending_, false, now);
  Read(err_, errPending_, true, now);
  // waitpid is called only until it reaps once; after that only the pipes are read.
  if (ended_) return;
  int status = 0;
  const pid_t done = ::waitpid(pid_, &status, WNOHANG);
  if (done != pid_) return;
  ended_ = true;
  endedAt_ = now;
  // For a reaped process one of these two is set.
  if (WIFEXITED(status)) exitCode_ = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) endSignal_ = WTERMSIG(status);
  // What it wrote last is in the pipes still (unless a child of its own keeps them open).
  Read(out_, outPending_, false, now);
  Read(err_, errPending_, true, now);
}

QList<int> WorldChild::OpenPipes() const {
  QList<int> fds;
  for (int fd : {out_, err_})
    if (fd >= 0) fds << fd;
  return fds;
}

void WorldChild::Send(int signal, qint64 now) {
  if (!Running()) return;
  // Only the first sending of each signal is recorded; a repeat is still delivered.
  if (!signals_.contains(signal)) {
    signals_ << signal;
    signalsAt_ << now;
  }
  ::kill(pid_, signal);
}

std::optional<qint64> WorldChild::SentAt(int signal) const {
  // signals_ and signalsAt_ grow together, so the same index gives the time.
  const qsizetype at = signals_.indexOf(signal);
  if (at < 0) return std::nullopt;
  return signalsAt_[at];
}

QString WorldChild::EndText() const {
  if (!Started()) return QStringLiteral("not started (%1)").arg(startError_);
  if (!ended_) return QStringLiteral("running");
  if (endSignal_) return QStringLiteral("ended by signal %1 at %2 ms").arg(*endSignal_).arg(endedAt_);
  // -1 shows only if no exit status was recorded.
  return QStringLiteral("exited %1 at %2 ms").arg(exitCode_.value_or(-1)).arg(endedAt_);
}

QString WorldChild::Transcript() const {
  QStringList text;
  for (const Line& line : lines_)
    text << QStringLiteral("  %1 %2 %3")
                .arg(line.at, 7)
                .arg(line.error ? QStringLiteral("err") : QStringLiteral("out"), line.text);
  // Each line reads as two spaces, the time right-aligned in 7, then out or err and the text, e.g.
  // "     1500 out held".
  return text.join(QLatin1Char('\n'));
}
