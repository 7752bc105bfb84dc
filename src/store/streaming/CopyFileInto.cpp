/*
 * Copies one file in blocks of 8192 bytes. A destination that is a folder becomes a file of the
 * source's name inside it. Opening fails for a source that is locked, a folder or unreadable.
 * Creation fails for a destination that is the source itself or locked. A copy that breaks off
 * removes the partial destination.
 */
#include "store/streaming/CopyFileInto.h"

#include "platform/sys/LockedFiles.h"
#include "platform/sys/ScopeGuard.h"
#include "store/streaming/FileErrors.h"
#include "store/streaming/StreamErrors.h"

#include <QFile>
#include <QFileInfo>

namespace {
constexpr qint64 kBlockSize = 8192;

QString fullDestination(const QString& source, const QString& destination) {
  const QFileInfo info(destination);
  QString path = info.absoluteFilePath();
  // For example, source "/a/x.dat" with the folder "/b" gives "/b/x.dat".
  if (info.isDir()) path += QLatin1Char('/') + QFileInfo(source).fileName();
  return path;
}

bool sameFile(const QString& a, const QString& b) {
  const QString ca = QFileInfo(a).canonicalFilePath();
  // The canonical path is empty for a file that does not exist, so a new destination never counts
  // as the same file.
  return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

void copyBlocks(QFile& from, QFile& to) {
  char block[kBlockSize];
  for (;;) {
    const qint64 got = from.read(block, kBlockSize);
    if (got < 0) ReadErrors::StreamReadError();
    if (got > 0 && to.write(block, got) != got) throw EWriteError();
    // A short read means the end of the file. A file of exactly 16384 bytes needs a third read
    // that returns 0, writes nothing and stops the loop.
    if (got < kBlockSize) break;
  }
  if (!to.flush()) throw EWriteError();
}
} // namespace

void CopyFileInto(const QString& source, const QString& destination) {
  const QString target = fullDestination(source, destination);
  QFile from(source);
  if (LockedFiles::Names(source) || QFileInfo(source).isDir() || !from.open(QIODevice::ReadOnly))
    throw EFOpenError(QStringLiteral("Cannot open file %1").arg(source));
  // Creating the destination over the source itself would empty it before the copy.
  QFile to(target);
  if (sameFile(source, target) || LockedFiles::Names(target) || !to.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw EFCreateError(QStringLiteral("Cannot create file %1").arg(target));
  {
    // The removal runs only when the copy throws; a completed copy is kept.
    const auto restore = OnScopeFailure([&] { to.remove(); });
    copyBlocks(from, to);
  }
}

