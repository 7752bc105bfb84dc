/*
 * Sets up the model tests' environment and builds or reads their data: block files (a
 * little-endian count, then length-prefixed blocks), row counts and poll ids from the databases,
 * framed blocks and packed BCD. The scoped profile, prompter and clock are created after the
 * members they wrap, and they are destroyed before those members.
 */
#include "ModelFixture.h"

#include "TestSupport.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TSession.h"
#include "platform/sys/Folders.h"
#include "model/TBlockFileReader.h"
#include "model/tEcrRpt.h"

#include <QDir>
#include <QFile>

#include <QtEndian>

ModelFixture::ModelFixture() {
  // Settings go to the common folder of the test's own home, never beside the program.
  QDir().mkpath(Folders::CommonFolder());
  scopedProfile_ = std::make_unique<ScopedTimingProfile>(profile);
  scopedPrompter_ = std::make_unique<ScopedPrompter>(prompter);
  scopedClock_ = std::make_unique<ScopedClock>(clock);
}

ModelFixture::~ModelFixture() = default;

QString ModelFixture::WorkFile(const QString& name, const QList<QByteArray>& blocks, qint32 count) {
  QByteArray bytes(4, '\0');
  // A negative count writes the real number of blocks. A given count lets a test write a header
  // that disagrees with the blocks, for example 5 with two blocks.
  qToLittleEndian<qint32>(count < 0 ? qint32(blocks.size()) : count, bytes.data());
  for (const QByteArray& block : blocks) {
    QByteArray length(4, '\0');
    qToLittleEndian<qint32>(qint32(block.size()), length.data());
    bytes += length + block;
  }
  const QString path = dir.filePath(name);
  TestSupport::WriteFile(path, bytes);
  return path;
}

qint64 ModelFixture::Rows(const QString& database, const QString& table, const QString& where, const QVariantList& values) {
  TQuery query(database);
  query.Exec(QStringLiteral("SELECT COUNT(*) FROM \"%1\"%2").arg(table, where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
             values);
  // -1 stands for a query that returned no row.
  return query.Next() ? query.Value(0).toLongLong() : -1;
}

QList<qint64> ModelFixture::PollIds(const QString& where, const QVariantList& values) {
  tEcrRpt::OpenAllPolls();
  TQuery query(QString::fromLatin1(EngineConfig::kDataAlias));
  query.Exec(QStringLiteral("SELECT \"Poll Id\" FROM \"AllPolls\"%1 ORDER BY \"Poll Id\"")
                 .arg(where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
             values);
  QList<qint64> ids;
  while (query.Next()) ids.append(query.Value(0).toLongLong());
  return ids;
}

QList<QByteArray> Blocks(const QString& path, qint32* count) {
  QFile file(path);
  TBlockFileReader reader(file);
  // The file's count is taken from the reader before any block is read.
  if (count) *count = reader.Count();
  QList<QByteArray> blocks;
  TEcrBlock buffer{};
  qint32 length = 0;
  while (reader.Next(buffer, length)) blocks.append(QByteArray(reinterpret_cast<const char*>(buffer.data()), length));
  return blocks;
}

QByteArray Framed(const QByteArray& data, int blockNumber) {
  // The two trailing bytes are always AB CD.
  return QByteArray("\x10\x02", 2) + char(blockNumber) + char(0) + data + QByteArray("\x10\x03\xAB\xCD", 4);
}

QByteArray Bcd(qint64 value, int width) {
  // Digits come from the decimal text left-padded to 2*width; for example, 1234 with width 3 gives
  // "001234", which becomes bytes 00 12 34. A value must fit in 2*width digits.
  QByteArray digits = QByteArray::number(value).rightJustified(2 * width, '0');
  QByteArray bytes;
  for (int i = 0; i < width; ++i) bytes += char(((digits[2 * i] - '0') << 4) | (digits[2 * i + 1] - '0'));
  return bytes;
}

QByteArray MemAllocRecord(const char* rom, qint64 plus, int size) {
  QByteArray record;
  // Digit characters become codes 0 to 9 and other characters are kept, so "03.02" gives 00 03 '.'
  // 00 02. Then 2500 PLUs adds 25 00.
  for (const char* c = rom; *c; ++c) record += *c >= '0' && *c <= '9' ? char(*c - '0') : *c;
  record += Bcd(plus, 2);
  // Zeros pad the record to size, so size must be at least the ROM text plus two bytes.
  return record + QByteArray(size - record.size(), '\0');
}
