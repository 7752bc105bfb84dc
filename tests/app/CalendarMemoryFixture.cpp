/*
 * Gives each calendar memory test a settings file written afresh in the common folder, with the
 * calendar switched on and one run kept, and deletes that file when the test ends.
 */
#include "CalendarMemoryFixture.h"

#include "platform/sys/Folders.h"
#include "store/settings/SettingsFile.h"

#include <QDir>
#include <QFile>

const QString CalendarMemoryFixture::kFiles = QStringLiteral("CalendarFiles");
const QString CalendarMemoryFixture::kRuns = QStringLiteral("CalendarRuns");

CalendarMemoryFixture::CalendarMemoryFixture() {
  QDir().mkpath(Folders::CommonFolder());
  QFile::remove(SettingsFilePath());
  File().Write(kFiles, QStringLiteral("Active"), QStringLiteral("TRUE"));
  // The value is written with its quotes, and the memory tests read it back as kept, without them.
  File().Write(kRuns, QStringLiteral("Run1"), QStringLiteral("\"kept\""));
}

CalendarMemoryFixture::~CalendarMemoryFixture() { QFile::remove(SettingsFilePath()); }

ProfileFile CalendarMemoryFixture::File() { return ProfileFile(SettingsFilePath()); }
