// crs-decode: decodes a report's work file with a report class of a CRS 3000 driver and
// saves the poll into a data folder, or prints its rows (a dry run). See --help.
#include "DecodeOptions.h"
#include "DecodeRun.h"
#include "ToolFolderHold.h"

#include "model/TStagingArea.h"
#include "platform/engine/DataFolderHold.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("crs-decode"));
  DecodeOptions options;
  try {
    options = DecodeOptions::Parse(QCoreApplication::arguments());
  } catch (const EDecodeUsage& e) {
    std::fprintf(stderr, "crs-decode: %s\nTry \"crs-decode --help\".\n", e.Message().toLocal8Bit().constData());
    return 2;
  }
  if (options.help) {
    std::fputs(options.helpText.toLocal8Bit().constData(), stdout);
    return 0;
  }
  // Before anything is read: a folder another program works is not touched.
  std::unique_ptr<TDataFolderHold> hold;
  if (!options.dryRun) {
    bool refused = false;
    hold = HoldToolDataFolder(options.dataDir, QStringLiteral("crs-decode"),
                              QStringLiteral("End the program that works the folder first, then decode the work file "
                                             "again: it is left as it is."),
                              stderr, refused);
    if (refused) return kFolderInUseStatus;
  }
  TStagingArea::ClearStale(); // what runs that were killed left behind
  return DecodeRun(options, stdout, stderr).Exec();
}
