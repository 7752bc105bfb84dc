/*
 * Stops the data database from growing by capping max_page_count at its current page_count, and
 * installs a DiskSpace probe that answers 0 for any path; the destructor clears the probe and
 * lifts the cap.
 */
#include "ScopedFullDisk.h"

#include "platform/engine/DiskSpace.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TSession.h"
#include "platform/sys/Exception.h"

#include <QSqlQuery>

namespace {
TDatabase& FullDiskData() { return TSession::Default().Database(QString::fromLatin1(EngineConfig::kDataAlias)); }

void LimitPages(const QString& limit) { FullDiskData().Exec(QStringLiteral("PRAGMA max_page_count = ") + limit, {}, QString()); }
} // namespace

ScopedFullDisk::ScopedFullDisk() {
  DiskSpace::SetRoomProbe([](const QString&) { return qint64(0); });
  QSqlQuery pages = FullDiskData().Exec(QStringLiteral("PRAGMA page_count"), {}, QString());
  // Moves onto the single result row, since value(0) reads nothing before it.
  pages.next();
  LimitPages(QString::number(pages.value(0).toLongLong()));
}

ScopedFullDisk::~ScopedFullDisk() {
  DiskSpace::SetRoomProbe({});
  try {
    LimitPages(QStringLiteral("4294967294"));
  } catch (const Exception&) {
    // The data folder's databases were closed already: the limit went with them.
  }
}
