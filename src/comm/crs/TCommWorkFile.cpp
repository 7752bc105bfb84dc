#include "comm/crs/TCommWorkFile.h"

#include "model/EInOutError.h"
#include "model/EcrErrors.h"
#include "platform/engine/TSession.h"
#include "platform/sys/Clock.h"
#include "store/settings/SettingsFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {
QString& TheFolder() {
  static QString folder;
  return folder;
}
} // namespace

void TCommWorkFile::SetFolder(const QString& folder) { TheFolder() = folder; }

QString TCommWorkFile::Folder() {
  if (!TheFolder().isEmpty()) return TheFolder();
  // Never the folder the program was started from, which may be one it cannot write to.
  const QString work = QDir(TSession::Default().AliasPath(GetDataAlias())).filePath(QStringLiteral("Work"));
  QDir().mkpath(work);
  return work;
}

namespace {
const QString kExtension = QStringLiteral(".ECR");

QString Stem(int slot) { return QCoreApplication::applicationName() + QStringLiteral("WORKFILE") + QString::number(slot); }
} // namespace

QString TCommWorkFile::FileName(int slot) { return Stem(slot) + kExtension; }

void TCommWorkFile::Bind(int slot) {
  Close();
  slot_ = slot;
  file_.SetPath(QDir(Folder()).filePath(FileName(slot)));
}

void TCommWorkFile::Rebind() { Bind(slot_); }

void TCommWorkFile::Create(const QByteArray& block) {
  Rebind();
  try {
    writer_.emplace(TBlockFileWriter::Rewrite(file_));
  } catch (const EInOutError&) {
    throw EInOutError(QStringLiteral("Cannot create the work file %1: %2").arg(file_.fileName(), file_.errorString()));
  }
  blkCount_ = 0;
  Append(block);
}

void TCommWorkFile::Append(const QByteArray& block) {
  if (!writer_ || !file_.isOpen()) throw EInOutError(QStringLiteral("The work file is not open"));
  if (block.size() > kEcrBlockSize) throw ERangeError();
  TEcrBlock buffer{};
  std::copy(block.begin(), block.end(), reinterpret_cast<char*>(buffer.data()));
  writer_->Write(buffer, qint32(block.size()));
  ++blkCount_;
}

void TCommWorkFile::WriteBlockCount() {
  if (!writer_ || !file_.isOpen()) throw EInOutError(QStringLiteral("The work file is not open"));
  writer_->Finish(blkCount_);
}

void TCommWorkFile::Close() {
  writer_.reset();
  if (file_.isOpen()) file_.close();
}

QString TCommWorkFile::Keep() {
  Close();
  const QString from = file_.fileName();
  const QString time = Clock::Current().Now().toString(QStringLiteral("-yyyyMMdd-HHmmss"));
  const QString stem = QFileInfo(from).dir().filePath(Stem(slot_) + time);
  QString to = stem + kExtension;
  for (int n = 2; QFile::exists(to); ++n) to = stem + QLatin1Char('-') + QString::number(n) + kExtension;
  if (!file_.rename(to))
    throw EInOutError(QStringLiteral("Cannot keep the work file %1 as %2: %3").arg(from, to, file_.errorString()));
  file_.SetPath(to);
  return to;
}
