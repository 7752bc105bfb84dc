#pragma once
// The program's command-line options:
//   --screenshot FILE    once started, writes a picture of the screen to FILE (PNG);
//                        with --quit-after-start the program ends after it
//   --quit-after-start   ends the program once the main window is up and its first
//                        activation has run (for start-up checks and timing)
//   -h, --help           prints the options and ends (no display needed)
// and, from the environment, TILLBRIDGE_TIMING: intervals of the timing profile set by name
// ("program.stopDeadlineMs=500,session.endPauseMs=100"), for tests and for a start that must
// wait differently.
#include "platform/sys/TimingProfile.h"

#include <QString>

class QMainWindow;

struct StartOptions {
  QString screenshot;
  bool quitAfterStart = false;
};

// When the command line asks for help, prints the options to standard output and answers
// true; the program then ends. Runs before the application object, so that it works
// where there is no display.
bool PrintHelpIfAsked(int argc, char** argv);
StartOptions ParseStartOptions();
// Arranges what the options ask for once the main window is shown.
void ApplyStartOptions(const StartOptions& options, QMainWindow& window);
// The timing profile TILLBRIDGE_TIMING sets (the defaults where it is unset); an item that is
// no name and number of milliseconds is passed over with a line in the log.
TimingProfile TimingFromEnvironment();
