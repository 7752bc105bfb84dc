// crs-poll: runs one action against a CRS 3000 register (logon, program receive or send,
// report read) through the system's own protocol module and serial line, and prints the
// progress lines as they come. See --help.
#include "PollOptions.h"
#include "PollRun.h"
#include "ToolFolderHold.h"

#include "model/ProgramRegion.h"
#include "model/TStagingArea.h"
#include "platform/engine/DataFolderHold.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("crs-poll"));
  PollOptions options;
  try {
    options = PollOptions::Parse(QCoreApplication::arguments());
  } catch (const EPollUsage& e) {
    std::fprintf(stderr, "crs-poll: %s\nTry \"crs-poll --help\".\n", e.Message().toLocal8Bit().constData());
    return 2;
  }
  if (options.help) {
    std::fputs(options.helpText.toLocal8Bit().constData(), stdout);
    return 0;
  }
  // Before anything is read or sent: a folder another program works is not touched.
  std::unique_ptr<TDataFolderHold> hold;
  if (!options.dataDir.isEmpty()) {
    bool refused = false;
    hold = HoldToolDataFolder(options.dataDir, QStringLiteral("crs-poll"),
                              QStringLiteral("Read through the program that works the folder, or end that program first; "
                                             "or read without --data and decode the work file into the folder later with "
                                             "crs-decode --data."),
                              stderr, refused);
    if (refused) return kFolderInUseStatus;
  }
  LoadProgramRegion(); // its progress lines are stamped as the program's
  TStagingArea::ClearStale(); // what runs that were killed left behind
  PollRun run(options);
  return run.Exec();
}
