#include "comm/crs/TCommWorkFile.h"

#include "model/EInOutError.h"
#include "model/EcrErrors.h"
#include "platform/engine/TSession.h"
#include "platform/sys/Clock.h"
#include "platform/sys/KeptFolder.h"
#include "store/settings/SettingsFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>

namespace {
QString& TheFolder() {
  static QString folder;
  return folder;
}
} // namespace

void TCommWorkFile::SetFolder(const QString& folder) { TheFolder() = folder; }

namespace {
const QString kWorkFolder = QStringLiteral("Work");

// Never the folder the program was started from, which may be one it cannot write to.
QString WorkDataFolder() { return TSession::Default().AliasPath(GetDataAlias()); }
} // namespace

QString TCommWorkFile::Folder() {
  if (!TheFolder().isEmpty()) return TheFolder();
  return QDir(WorkDataFolder()).filePath(kWorkFolder);
}

// The folder set is the caller's own; the data folder's is made when missing, and another
// account's link at its name leads the blocks nowhere else.
void TCommWorkFile::ReadyFolder(const QString& file) {
  QString why;
  if (TheFolder().isEmpty() && !KeptFolder::Ready(WorkDataFolder(), kWorkFolder, KeptFolder::Missing::Make, &why))
    throw EInOutError(QStringLiteral("Cannot create the work file %1: %2").arg(file, why));
}

namespace {
const QString kExtension = QStringLiteral(".ECR");

// How many names a slot tries for its work file: its own, then "-2" on, while the ones
// before are held by other programs (or stand so that they cannot be taken).
constexpr int kWorkFileNames = 9;

QString Stem(int slot) { return QCoreApplication::applicationName() + QStringLiteral("WORKFILE") + QString::number(slot); }

QString WorkFileName(int slot, int n) {
  return n == 1 ? Stem(slot) + kExtension : Stem(slot) + QLatin1Char('-') + QString::number(n) + kExtension;
}

// What another name may get past: a file another program holds, or one the name cannot be
// taken from. A folder or a disk that refuses refuses every name.
bool NameTaken(int error) { return error == EBUSY || error == EACCES || error == EPERM; }
} // namespace

QString TCommWorkFile::FileName(int slot) { return Stem(slot) + kExtension; }

void TCommWorkFile::Bind(int slot) {
  Close();
  hold_.reset();
  slot_ = slot;
  file_.SetPath(QDir(Folder()).filePath(FileName(slot)));
}

void TCommWorkFile::Rebind() {
  Bind(slot_);
  ReadyFolder(file_.fileName());
  const QString folder = Folder();
  QString why;
  for (int n = 1; n <= kWorkFileNames; ++n) {
    auto made = std::make_unique<TOwnFile>(folder, WorkFileName(slot_, n), TOwnFile::Mode::Fresh);
    if (made->IsOpen()) {
      if (n > 1)
        qWarning("%s: this transfer's blocks go to %s", qUtf8Printable(why), qUtf8Printable(made->Path()));
      file_.SetPath(made->Path());
      hold_ = std::move(made);
      return;
    }
    if (why.isEmpty()) why = made->Problem();
    if (!NameTaken(made->Error())) break;
  }
  throw EInOutError(QStringLiteral("Cannot create the work file %1: %2").arg(file_.fileName(), why));
}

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

void TCommWorkFile::Discard() {
  Close();
  const QFileInfo path(file_.fileName());
  if (hold_) hold_->Remove();
  else if (!TheFolder().isEmpty() || KeptFolder::Ready(WorkDataFolder(), kWorkFolder, KeptFolder::Missing::Leave))
    TOwnFile::RemoveName(path.absolutePath(), path.fileName());
  hold_.reset();
}

QString TCommWorkFile::Keep() {
  Close();
  hold_.reset();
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
