/*
 * Builds the bytes of coupon work files for the crs-decode tests. Record and Records make 11-byte
 * records from two packed signed BCD fields. Poll splits them into a header and blocks of at most
 * 180 records, and Blocks frames each through SynthFrame::Stored, numbered down to 0. File then
 * writes a little-endian block count followed by length-prefixed blocks. StoredRows reads back
 * what a run stored.
 */
#include "CouponWork.h"

#include "TestSupport.h"
#include "crs-synth/SynthFrame.h"
#include "platform/engine/SqlText.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TSession.h"

#include <QtEndian>

namespace {
// Packed BCD of 2 * width - 1 digits plus a sign nibble, C or D; SignedBcd(-1234, 6) gives 00 00
// 00 01 23 4D.
QByteArray SignedBcd(qint64 value, int width) {
  const QString digits = QString::number(qAbs(value)).rightJustified(2 * width - 1, QLatin1Char('0'));
  return QByteArray::fromHex((digits + QLatin1Char(value < 0 ? 'D' : 'C')).toLatin1());
}

QByteArray Le32(qint32 value) {
  QByteArray bytes(4, '\0');
  qToLittleEndian(value, bytes.data());
  return bytes;
}
} // namespace

QByteArray CouponWork::Header() { return TestSupport::Hex("00 58 01 03 04 26 00 0C 12 34 07 42") + QByteArray(24, '\0'); }

QByteArray CouponWork::Record(qint64 cents, qint64 count) { return SignedBcd(cents, 6) + SignedBcd(count, 5); }

QByteArray CouponWork::Records(int first, int count) {
  QByteArray records;
  for (int i = first; i < first + count; ++i) records += Record(qint64(i) * 100 + 5, i);
  return records;
}

QByteArray CouponWork::File(const QList<QByteArray>& blocks, qint32 count) {
  // A negative count writes the real number of blocks; any other count, 0 included, is written as
  // given.
  QByteArray bytes = Le32(count < 0 ? qint32(blocks.size()) : count);
  for (const QByteArray& block : blocks) bytes += Le32(qint32(block.size())) + block;
  return bytes;
}

QList<QByteArray> CouponWork::Blocks(const QList<QByteArray>& data) {
  QList<QByteArray> blocks;
  // Three data blocks are numbered 2, 1, 0; a 13-byte block counts 13 / 11 = 1 record.
  for (qsizetype i = 0; i < data.size(); ++i)
    blocks << SynthFrame::Stored(quint8(data.size() - 1 - i), quint8(i == 0 ? 0 : data[i].size() / 11), data[i]);
  return blocks;
}

QList<QByteArray> CouponWork::Poll(int coupons) {
  QList<QByteArray> data{Header()};
  // 200 coupons give blocks of 180 and 20 records.
  for (int first = 1; first <= coupons; first += 180) data << Records(first, qMin(180, coupons - first + 1));
  return Blocks(data);
}

QList<QVariantList> StoredRows(const QString& dataFolder, const QString& table, const QString& columns, const QString& where) {
  TDatabase& db = TSession::Default().DatabaseForFolder(dataFolder);
  QList<QVariantList> rows;
  // A missing table gives no rows instead of an error.
  if (db.TableExists(table)) {
    TQuery query(db);
    query.Exec(QStringLiteral("SELECT %1 FROM %2%3").arg(columns, SqlText::Quote(table),
                                                          where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
               {});
    while (query.Next()) {
      QVariantList row;
      for (int i = 0; i < query.ColumnCount(); ++i) row << query.Value(i);
      rows << row;
    }
  }
  TSession::Default().CloseAll(); // the program run next works the folder alone
  return rows;
}
