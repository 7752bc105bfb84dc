#include "model/ReceivedBytesNote.h"

#include "model/tEcrPrg.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TSession.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {
constexpr quint32 kMagic = 0x54425242; // "TBRB"
constexpr quint32 kVersion = 1;

QString PathOf(const tEcrPrg& program) {
  const QString folder = TSession::Default().Database(program.GetDataBaseName()).Folder();
  if (folder.isEmpty()) return QString();
  return QDir(folder).filePath(program.LocalTableName() + QStringLiteral(".received"));
}
} // namespace

ReceivedBytesNote ReceivedBytesNote::Read(const tEcrPrg& program) {
  ReceivedBytesNote note;
  const QString path = PathOf(program);
  QFile file(path);
  if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) return note;
  QDataStream in(&file);
  quint32 magic = 0, version = 0;
  in >> magic >> version;
  if (magic != kMagic || version != kVersion) return note;
  QHash<qint64, QByteArray> records;
  in >> records;
  // A note that cannot be read whole is no note: the send then writes the program's forms.
  if (in.status() == QDataStream::Ok) note.records_ = std::move(records);
  return note;
}

void ReceivedBytesNote::Write(const tEcrPrg& program) const {
  const QString path = PathOf(program);
  if (path.isEmpty()) return;
  if (records_.isEmpty()) {
    QFile::remove(path);
    return;
  }
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return;
  QDataStream out(&file);
  out << kMagic << kVersion << records_;
  // A note that is not written leaves the older one, whose records the send still checks
  // value by value against the rows.
  if (out.status() == QDataStream::Ok) file.commit();
}

void ReceivedBytesNote::Drop(const tEcrPrg& program) {
  if (const QString path = PathOf(program); !path.isEmpty()) QFile::remove(path);
}

const QByteArray* ReceivedBytesNote::Find(qint64 place) const {
  const auto it = records_.constFind(place);
  return it == records_.cend() ? nullptr : &it.value();
}
