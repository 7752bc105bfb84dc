#pragma once
// A simulated AT modem on a serial line: a pseudo-terminal, a device, or any file
// descriptor. It serves the line on a thread of its own, so it never blocks the caller's
// thread. Numbers it dials meet the outcomes of its configuration; a call that connects
// joins the line to a simulated register (CrsSim) in the same process until the call ends.
// It keeps a transcript of what happened and the list of calls made.
//
//   ModemSimConfig config;
//   config.dialMs = 50;
//   config.SetOutcome("5551234", ModemOutcome::Parse("busy*2"));
//   ModemSim modem(config);
//   QString path = modem.OpenPty();     // or modem.Start(masterFd), modem.Open("/dev/ttyS1")
//   ... the system talks to the modem at path ...
//   modem.Calls();                      // number, outcome, result, times
//   modem.Register().Transcript();      // the register's frames
#include "modem-sim/ModemDialogue.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class ModemLine;

class ModemSim : private ModemDialogue::Port {
public:
  using Events = QList<ModemEvent>;
  using Calls = QList<ModemCall>;
  using Observer = std::function<void(const ModemEvent&)>;

  // Throws ModemSimError for a bad configuration, SimFixtureError for bad register fixtures.
  explicit ModemSim(const ModemSimConfig& config = {});
  ~ModemSim() override;
  ModemSim(const ModemSim&) = delete;
  ModemSim& operator=(const ModemSim&) = delete;

  // Serves a descriptor that stays the caller's (it is made non-blocking).
  void Start(int fd);
  // Opens a device (raw mode, the line rate when it is a standard one) and serves it.
  void Open(const QString& devicePath);
  // Makes a pseudo-terminal pair, serves its master and returns the slave's path.
  QString OpenPty();
  // Ends the serving thread (a call still up ends); closes what Open and OpenPty opened.
  // Safe to call twice.
  void Stop();
  bool IsRunning() const;
  // Why serving ended by itself (the line closed or failed); empty otherwise.
  QString ClosedReason() const;

  // The register joined to the line while a call is up; its control calls are safe from
  // any thread. Its stored programs and its transcript last over all calls.
  CrsSim& Register() { return register_; }
  const CrsSim& Register() const { return register_; }

  Events Transcript() const;
  Calls CallList() const;
  // Waits (without holding up the serving thread) until done(transcript, calls) holds, at
  // most timeoutMs; returns whether it held.
  bool WaitFor(const std::function<bool(const Events&, const Calls&)>& done, int timeoutMs) const;
  // Called on the serving thread for each event, after the transcript shows it. The
  // observer may call anything here but SetObserver.
  void SetObserver(Observer observer);

private:
  void MakeIdle();
  void Serve(int fd);
  // ModemDialogue::Port, on the serving thread.
  void ToHost(const QByteArray& bytes) override;
  void ToRegister(const QByteArray& bytes) override;
  void JoinRegister() override;
  void LeaveRegister() override;
  void Record(const ModemEvent& event) override;
  void CallChanged(const ModemCall& call, bool started) override;

  ModemSimConfig config_;
  qint64 epochNs_;
  CrsSim register_;
  ModemNumbers numbers_;
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  Events transcript_;
  Calls calls_;
  std::mutex observerMutex_;
  Observer observer_;
  QString closedReason_;
  bool running_ = false;
  std::unique_ptr<ModemLine> line_;
  std::unique_ptr<ModemDialogue> dialogue_;
  std::thread thread_;
  QList<int> ownedFds_;
  int registerEnds_[2] = {-1, -1}; // the modem's end, the register's end
};
