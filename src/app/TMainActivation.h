#pragma once
// What the main window does each time it becomes active: the first time, with the wait
// window showing, it opens the machine file, makes the job queue (with its session
// starter and who shows its messages), fails the jobs left by the last run and ends their
// sessions' log rows the same way, and tidies up what a stopped run left (telling the user
// of a read whose polls it removed, or whose clear the register may not have taken); every
// time it then sends the activation notice ("VoderodAzuOpen") to whoever listens. Nothing
// happens once the program is ending. What else the start finds left (a calendar run whose
// day is over) is told the user beside it. What the start tidies up is a stopped run's: one
// program works a data folder at a time (platform/engine/DataFolderHold.h).
#include <QString>
#include <QStringList>
#include <functional>

class tSessionStarter;

class TMainActivation {
public:
  static constexpr const char* kNotice = "VoderodAzuOpen";
  static constexpr const char* kWaitText = "Initializing Variables... Please Wait";

  TMainActivation() = default;
  // The job queue outlives the start-up objects: it forgets the starter it was given.
  ~TMainActivation();
  TMainActivation(const TMainActivation&) = delete;
  TMainActivation& operator=(const TMainActivation&) = delete;

  // The job queue's session starter (not owned), set on the queue when it is made.
  void SetSessionStarter(tSessionStarter* starter) { starter_ = starter; }
  // Who hears the activation notice (the local query server's clients); by default no one.
  void SetNoticeSink(std::function<void(const QString&)> sink) { notice_ = std::move(sink); }
  // Who shows the job queue's messages, given to the queue when it is made; by default
  // the queue writes them to the log.
  void SetQueueMessageSink(std::function<void(const QString&)> sink) { queueMessages_ = std::move(sink); }
  // Who shows the user what the start found left by a stopped run, in one message that
  // must not hold the start up and that takes in what is found later; by default it is
  // only in the log.
  void SetStartMessageSink(std::function<void(const QString&)> sink) { startMessages_ = std::move(sink); }
  // Tells the user of what the start found left (each line already in the logs).
  void Tell(const QStringList& lines);

  void Activate();
  bool FirstActivationDone() const { return !firstActivation_; }

private:
  void FirstActivation();

  bool firstActivation_ = true;
  tSessionStarter* starter_ = nullptr;
  std::function<void(const QString&)> notice_;
  std::function<void(const QString&)> queueMessages_;
  std::function<void(const QString&)> startMessages_;
};
