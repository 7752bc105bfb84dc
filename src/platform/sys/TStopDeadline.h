#pragma once
// The last resort of a stop from outside (SIGTERM, SIGINT). Once the stop has come the
// program has the deadline's time to end in order (its sessions ended as Cancel ends them,
// its windows closed); a program still running then, held by a wait that cannot be broken
// off or an event loop that never returns, is ended at once by a thread of its own, which
// says so in the log (standard error, when it takes the line without waiting). Its files
// are then left as a crash leaves them, which everything the program writes withstands:
// the next start tidies up what it finds.
//
// The thread waits from Start on, apart from the GUI thread, and the stop reaches it from
// the signal handler itself: the deadline holds also when the GUI thread never looks at its
// events again.
class TStopDeadline {
public:
  // The exit status of a program ended by the deadline.
  static constexpr int kExitCode = 124;
  // The timing profile's name of the deadline (four and a half seconds by default).
  static constexpr const char* kIntervalName = "program.stopDeadlineMs";

  // Starts the thread, with the deadline the timing profile gives now; once a process
  // (later calls change nothing).
  static void Start();
  // The stop has come: the deadline runs from now (from the first call; later ones change
  // nothing). Safe inside a signal handler; nothing happens before Start.
  static void Arm() noexcept;
};
