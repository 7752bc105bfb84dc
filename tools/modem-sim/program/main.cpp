// modem-sim: a simulated AT modem on a pseudo-terminal or a device, whose calls reach a
// simulated register. With --pty, the slave's path comes alone on the first line of
// output; then one line per event (command, result, dial, connect, data in summary,
// escape, hang-up) until SIGINT or SIGTERM, or until the line closes.
#include "ModemOptions.h"

#include "modem-sim/ModemSim.h"
#include "platform/sys/Exception.h"

#include <QCoreApplication>
#include <QStringList>

#include <csignal>
#include <cstdio>
#include <ctime>

namespace {
void Print(FILE* to, const QString& line) {
  std::fputs(line.toLocal8Bit().constData(), to);
  std::fputc('\n', to);
  std::fflush(to);
}

// Waits for SIGINT or SIGTERM (blocked in every thread) or for the line to close.
void Wait(const sigset_t& signals, const ModemSim& modem) {
  const timespec tick{0, 200 * 1000 * 1000};
  while (modem.IsRunning())
    if (sigtimedwait(&signals, nullptr, &tick) > 0) return;
}
} // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("modem-sim"));
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr); // before any serving thread starts
  try {
    const ModemOptions options = ModemOptions::Parse(QCoreApplication::arguments());
    if (options.help) {
      Print(stdout, options.helpText);
      return 0;
    }
    ModemSim modem(options.config);
    modem.Register().ScriptStatus(options.status);
    modem.SetObserver([](const ModemEvent& event) { Print(stdout, event.Format()); });
    QString line = options.device;
    if (options.pty) {
      line = modem.OpenPty();
      Print(stdout, line);
    } else {
      modem.Open(line);
    }
    Print(stderr, QStringLiteral("modem-sim: serving %1; %2").arg(line, options.Describe()));
    Wait(signals, modem);
    const QString closed = modem.ClosedReason();
    modem.Stop();
    if (!closed.isEmpty()) Print(stderr, QStringLiteral("modem-sim: ") + closed);
    return 0;
  } catch (const Exception& e) {
    Print(stderr, QStringLiteral("modem-sim: ") + e.Message());
    return 1;
  }
}
