/*
 * Joins a line, a dialogue and a register. Serve builds a ModemLine whose handler forwards each
 * event to a ModemDialogue, then runs the line's loop on a new thread. From that thread the
 * dialogue calls back through the Port methods to write to either line, to join or leave the
 * register, and to record events and calls. Records are kept under mutex_ and wake WaitFor; the
 * observer is called outside mutex_. Stop joins the thread before it frees the dialogue and the
 * line that the thread uses.
 */
#include "modem-sim/ModemSim.h"

#include "crs-sim/SimTty.h"
#include "modem-sim/ModemLine.h"
#include "modem-sim/ModemSimErrors.h"

#include <chrono>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// Lets the constructor check the config in its initialiser list, before anything is built from it.
const ModemSimConfig& Checked(const ModemSimConfig& config) {
  config.Check();
  return config;
}

// The register is paced at the modem's line rate, so the baud in its own config is replaced.
CrsSimConfig RegisterConfig(const ModemSimConfig& config) {
  CrsSimConfig crs = config.crs;
  crs.baud = config.baud;
  return crs;
}
} // namespace

// numbers_ keeps a reference to config_, which is declared earlier and so is built first. epochNs_
// is taken once, so NowUs keeps counting from the same point for every line served.
ModemSim::ModemSim(const ModemSimConfig& config)
    : config_(Checked(config)), epochNs_(ModemLine::SteadyNs()), register_(RegisterConfig(config)),
      numbers_(config_) {}

ModemSim::~ModemSim() { Stop(); }

void ModemSim::Start(int fd) { Serve(fd); }

// MakeIdle runs first, so a refusal throws before the device is opened. Its Stop also closes the
// previous line's descriptors before this one is added.
void ModemSim::Open(const QString& devicePath) {
  MakeIdle();
  const int fd = SimTty::OpenDevice(devicePath, config_.baud);
  ownedFds_.append(fd);
  Serve(fd);
}

QString ModemSim::OpenPty() {
  MakeIdle();
  const SimTty::Pty pty = SimTty::OpenPty();
  ownedFds_ << pty.master << pty.slave;
  Serve(pty.master);
  return pty.slavePath;
}

// Ends a serving thread that stopped by itself; refuses while one is still serving.
void ModemSim::MakeIdle() {
  // A thread that has finished stays joinable until it is joined. Stop joins it and frees the old
  // line and dialogue.
  if (!thread_.joinable()) return;
  if (IsRunning()) throw ModemSimError(QStringLiteral("The modem already serves a line"));
  Stop();
}

void ModemSim::Serve(int fd) {
  MakeIdle();
  // The lambdas read dialogue_ only when called, so the dialogue may be made after the line. Both
  // exist before the thread starts.
  ModemLine::Handler handler{
      [this](const QByteArray& bytes, qint64 nowUs) { dialogue_->OnHost(bytes, nowUs); },
      [this](const QByteArray& bytes, qint64 nowUs) { dialogue_->OnRegister(bytes, nowUs); },
      [this](qint64 nowUs) { dialogue_->OnTime(nowUs); },
      [this] { return dialogue_->DueUs(); },
      [this] { return dialogue_->ReadsRegister(); },
  };
  line_ = std::make_unique<ModemLine>(fd, std::move(handler), epochNs_, config_.baud);
  dialogue_ = std::make_unique<ModemDialogue>(config_, numbers_, static_cast<ModemDialogue::Port&>(*this));
  {
    std::lock_guard lock(mutex_);
    closedReason_.clear();
    // running_ is set before the thread starts, so IsRunning is already true when Serve returns.
    running_ = true;
  }
  thread_ = std::thread([this] {
    const QString why = line_->Run();
    // Runs on the serving thread while line_ still exists, and before running_ is cleared.
    dialogue_->Shutdown(line_->NowUs());
    std::lock_guard done(mutex_);
    closedReason_ = why;
    running_ = false;
    changed_.notify_all();
  });
}

void ModemSim::Stop() {
  // Signals the loop, joins the thread, and only then frees the dialogue and the line that the
  // loop and lambdas use. A second call finds nothing left to do.
  if (line_) line_->Stop();
  if (thread_.joinable()) thread_.join();
  dialogue_.reset();
  line_.reset();
  for (int fd : ownedFds_) close(fd);
  ownedFds_.clear();
}

bool ModemSim::IsRunning() const {
  std::lock_guard lock(mutex_);
  return running_;
}

QString ModemSim::ClosedReason() const {
  std::lock_guard lock(mutex_);
  return closedReason_;
}

ModemSim::Events ModemSim::Transcript() const {
  std::lock_guard lock(mutex_);
  return Events(transcript_.cbegin(), transcript_.cend()); // a list of its own, not shared
}

ModemSim::Calls ModemSim::CallList() const {
  std::lock_guard lock(mutex_);
  return Calls(calls_.cbegin(), calls_.cend());
}

bool ModemSim::WaitFor(const std::function<bool(const Events&, const Calls&)>& done, int timeoutMs) const {
  std::unique_lock lock(mutex_);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  // With a predicate, wait_until checks done at once and again after each notify, so a condition
  // that already holds returns without waiting. done always runs with mutex_ held.
  return changed_.wait_until(lock, deadline, [&] { return done(transcript_, calls_); });
}

void ModemSim::SetObserver(Observer observer) {
  std::lock_guard lock(observerMutex_); // waits for a call in progress to end
  observer_ = std::move(observer);
}

void ModemSim::ToHost(const QByteArray& bytes) { line_->ToHost(bytes); }

void ModemSim::ToRegister(const QByteArray& bytes) { line_->ToRegister(bytes); }

// The register gets a line of its own for each call, so that nothing of one call's
// exchange reaches the next.
void ModemSim::JoinRegister() {
  // Leaving first closes any earlier call's pair, so at most one register line exists at a time.
  LeaveRegister();
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, registerEnds_) != 0) {
    // A failure is recorded, not thrown, because this runs on the serving thread; the call goes on
    // with no register line.
    Record({ModemEvent::Connect, line_->NowUs(), QStringLiteral("no line for the register: the call carries nothing")});
    registerEnds_[0] = registerEnds_[1] = -1;
    return;
  }
  try {
    // The register serves end 1. End 0 reaches the line only after the register has started.
    register_.Start(registerEnds_[1]);
  } catch (const Exception& e) {
    Record({ModemEvent::Connect, line_->NowUs(), QStringLiteral("the register cannot serve the call: ") + e.Message()});
    close(registerEnds_[0]);
    close(registerEnds_[1]);
    registerEnds_[0] = registerEnds_[1] = -1;
    return;
  }
  line_->SetRegister(registerEnds_[0]);
}

void ModemSim::LeaveRegister() {
  // When no pair is open, as after a failed join or a second leave, there is nothing to do.
  if (registerEnds_[0] < 0) return;
  register_.Stop();
  // The line drops the descriptor before it is closed, so the loop never waits on a closed one.
  line_->SetRegister(-1);
  close(registerEnds_[0]);
  close(registerEnds_[1]);
  registerEnds_[0] = registerEnds_[1] = -1;
}

void ModemSim::Record(const ModemEvent& event) {
  {
    std::lock_guard lock(mutex_);
    transcript_.append(event);
    changed_.notify_all();
  }
  // The observer runs after mutex_ is released, so it can call Transcript or CallList.
  std::lock_guard lock(observerMutex_);
  if (observer_) observer_(event);
}

void ModemSim::CallChanged(const ModemCall& call, bool started) {
  std::lock_guard lock(mutex_);
  // A start appends a new call. Any later change replaces the last entry, or is appended when the
  // list is empty.
  if (started || calls_.isEmpty()) calls_.append(call);
  else calls_.last() = call;
  changed_.notify_all();
}
