#include "ScriptedModem.h"

#include <QSocketNotifier>
#include <QTimer>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>
#include <utility>

ScriptedModem::ScriptedModem() {
  int slave = -1;
  char name[128];
  if (openpty(&master_, &slave, name, nullptr, nullptr) != 0) throw std::runtime_error("openpty failed");
  termios t{};
  tcgetattr(slave, &t);
  cfmakeraw(&t);
  tcsetattr(slave, TCSANOW, &t);
  path_ = QString::fromLocal8Bit(name);
  held_ = slave;
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  notifier_ = new QSocketNotifier(master_, QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &ScriptedModem::Readable);
  clock_.start();
}

ScriptedModem::~ScriptedModem() {
  delete notifier_;
  if (held_ >= 0) ::close(held_);
  if (master_ >= 0) ::close(master_);
}

void ScriptedModem::Answer(const QByteArray& prefix, const QByteArray& reply, int delayMs) {
  rules_.append({prefix, reply, delayMs});
}

void ScriptedModem::Write(const QByteArray& bytes) {
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(master_, bytes.constData() + done, size_t(bytes.size() - done));
    if (n > 0) done += n;
    else {
      pollfd p{master_, POLLOUT, 0};
      poll(&p, 1, 50);
    }
  }
}

void ScriptedModem::DropCarrier() {
  dataMode_ = false;
  Write("\r\nNO CARRIER\r\n");
}

void ScriptedModem::Readable() {
  char buffer[512];
  const ssize_t n = ::read(master_, buffer, sizeof buffer);
  if (n <= 0) return;
  for (ssize_t i = 0; i < n; ++i) {
    const char c = buffer[i];
    if (dataMode_) {
      data_ += c;
      plusses_ = c == '+' ? plusses_ + c : QByteArray();
      if (plusses_ == "+++" && ignoreEscape_) plusses_.clear();
      if (plusses_ == "+++") {
        commands_ << plusses_;
        times_ << clock_.elapsed();
        data_.chop(3);
        plusses_.clear();
        dataMode_ = false;
        Reply("\r\nOK\r\n", escapeDelayMs_);
      }
      continue;
    }
    if (c == '\n') continue;
    if (c != '\r') {
      line_ += c;
      if (line_ == "+++") { // an escape while in command mode: recorded, not answered
        commands_ << line_;
        times_ << clock_.elapsed();
        line_.clear();
      }
      continue;
    }
    Command(line_);
    line_.clear();
  }
}

void ScriptedModem::Command(const QByteArray& line) {
  commands_ << line;
  times_ << clock_.elapsed();
  if (mute_) return;
  if (echo_) Write(line + "\r");
  const Rule* best = nullptr;
  for (const Rule& rule : rules_)
    if (line.toUpper().startsWith(rule.prefix.toUpper()) && (!best || rule.prefix.size() >= best->prefix.size()))
      best = &rule;
  // A dial left without an answer is cut off by whatever comes next, as a modem's is.
  if (std::exchange(dialUnanswered_, false) && line.isEmpty()) return Reply("\r\nNO CARRIER\r\n", 0);
  if (best) Reply(best->reply, best->delayMs);
  else if (line.toUpper().startsWith("AT")) Reply("\r\nOK\r\n", 0);
  dialUnanswered_ = line.toUpper().startsWith("ATD") && best && best->reply.isEmpty();
  if (!stallAfter_.isEmpty() && line.toUpper().startsWith(stallAfter_.toUpper())) Stall();
}

// Nothing is read any more, and the line's own buffer is filled from its far end's side.
void ScriptedModem::Stall() {
  notifier_->setEnabled(false);
  fcntl(held_, F_SETFL, fcntl(held_, F_GETFL) | O_NONBLOCK);
  // The terminal moves bytes on to its other side a while after taking them, and may take
  // a few bytes when a block no longer fits: it is full once it has taken nothing for a while.
  const char filler[4096] = {};
  for (int idle = 0; idle < 4;) {
    bool took = false;
    for (size_t size = sizeof filler; size > 0; size /= 16)
      while (::write(held_, filler, size) > 0) took = true;
    idle = took ? 0 : idle + 1;
    ::usleep(30000);
  }
}

void ScriptedModem::Reply(const QByteArray& reply, int delayMs) {
  if (reply.isEmpty()) return;
  auto send = [this, reply] {
    Write(reply);
    if (reply.contains("CONNECT")) dataMode_ = true;
  };
  if (delayMs <= 0) send();
  else QTimer::singleShot(delayMs, this, send);
}
