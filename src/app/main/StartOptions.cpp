#include "StartOptions.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMainWindow>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <cstdio>

namespace {
struct StartOptionParser {
  StartOptionParser() {
    parser.setApplicationDescription(QStringLiteral("Back office for CRS 3000 cash registers."));
    parser.addHelpOption();
    parser.addOption(screenshot);
    parser.addOption(quit);
  }
  QCommandLineParser parser;
  const QCommandLineOption screenshot{QStringLiteral("screenshot"),
                                      QStringLiteral("Writes a picture of the screen to <file> once started."),
                                      QStringLiteral("file")};
  const QCommandLineOption quit{QStringLiteral("quit-after-start"), QStringLiteral("Ends once the main window is up.")};
};
} // namespace

bool PrintHelpIfAsked(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  StartOptionParser options;
  options.parser.parse(arguments); // an unknown option is refused later, with the rest
  if (!options.parser.isSet(QStringLiteral("help")) && !options.parser.isSet(QStringLiteral("help-all")))
    return false;
  // The help names the program as it was started; a plain application object needs no display.
  QCoreApplication program(argc, argv);
  std::fputs(options.parser.helpText().toLocal8Bit().constData(), stdout);
  return true;
}

StartOptions ParseStartOptions() {
  StartOptionParser options;
  options.parser.process(*QCoreApplication::instance());
  return {options.parser.value(options.screenshot), options.parser.isSet(options.quit)};
}

void ApplyStartOptions(const StartOptions& options, QMainWindow& window) {
  const bool quit = options.quitAfterStart;
  if (!options.screenshot.isEmpty()) {
    // Late enough for the window manager (if any) to have placed and painted the window;
    // with --quit-after-start the program ends once the picture is written.
    QTimer::singleShot(1500, &window, [file = options.screenshot, &window, quit] {
      QScreen* screen = window.screen();
      if (!screen || !screen->grabWindow(0).save(file)) qWarning("Could not write the screenshot");
      if (quit) QApplication::quit();
    });
    return;
  }
  // Queued behind the first activation, which the window's first showing queues.
  if (quit) QTimer::singleShot(0, &window, [] { QTimer::singleShot(0, qApp, &QApplication::quit); });
}

TimingProfile TimingFromEnvironment() {
  TimingProfile profile;
  const QString text = qEnvironmentVariable("TILLBRIDGE_TIMING");
  for (const QString& item : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    const QString name = item.section(QLatin1Char('='), 0, 0).trimmed();
    bool number = false;
    const int ms = item.section(QLatin1Char('='), 1).trimmed().toInt(&number);
    if (name.isEmpty() || !number || ms < 0 || !item.contains(QLatin1Char('=')))
      qWarning("TILLBRIDGE_TIMING: \"%s\" passed over: not a name and a number of milliseconds", qUtf8Printable(item));
    else profile.intervals.insert(name, ms);
  }
  return profile;
}
