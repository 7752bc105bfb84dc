// Start to a shown main window: the program (over a data folder made by its first start)
// against a bare Qt main window, each started as a process in the same way, offscreen, and
// left as soon as its window is up, the two in turn. Prints the median of each and their ratio
// (target: at most 2).
#include "BenchMedian.h"

#include <QDir>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

constexpr int kWarmUp = 3;
constexpr int kRounds = 60;

namespace {
// Starts the program and waits for it to end; false when it failed.
bool RunOnce(const char* program) {
  char quit[] = "--quit-after-start";
  char* argv[] = {const_cast<char*>(program), quit, nullptr};
  // The platform's notices on stderr would bury the figures.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Milliseconds from spawning the program to its end; negative when it failed.
double TimeOnce(const char* program) {
  const auto begin = std::chrono::steady_clock::now();
  if (!RunOnce(program)) return -1;
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

} // namespace

int main() {
  QTemporaryDir home;
  const QByteArray path = home.path().toLocal8Bit();
  setenv("HOME", path.constData(), 1);
  setenv("XDG_CONFIG_HOME", (path + "/.config").constData(), 1);
  setenv("XDG_DATA_HOME", (path + "/.local/share").constData(), 1);
  setenv("XDG_RUNTIME_DIR", path.constData(), 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QDir().mkpath(home.path() + QStringLiteral("/.config/tillbridge"));
  // The first start makes the data folder, its database and the settings.
  if (!RunOnce(TB_PROGRAM)) {
    std::fprintf(stderr, "%s did not start\n", TB_PROGRAM);
    return 1;
  }

  // The two start in turn, so that a machine whose speed drifts over the minutes slows
  // both alike; a few rounds first fill the file cache.
  std::vector<double> program, bare;
  const auto begin = std::chrono::steady_clock::now();
  for (int round = 0; round < kRounds + kWarmUp; ++round) {
    const double p = TimeOnce(TB_PROGRAM);
    const double b = TimeOnce(TB_BARE_WINDOW);
    if (p < 0 || b < 0) {
      std::fprintf(stderr, "%s did not start and end cleanly\n", p < 0 ? TB_PROGRAM : TB_BARE_WINDOW);
      return 1;
    }
    if (round < kWarmUp) continue;
    program.push_back(p);
    bare.push_back(b);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  const double p = Median(program), b = Median(bare);
  std::printf("%d starts of each, in turn, in %.1f s\n", kRounds, seconds);
  std::printf("start to shown main window: %.1f ms against %.1f ms bare (medians), ratio %.2f (target at most 2)\n",
              p, b, p / b);
  return 0;
}
