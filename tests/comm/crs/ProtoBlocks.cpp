/*
 * Builds the blocks the simulated register is expected to hold for the protocol tests, and counts
 * the rows a transfer left in the data alias's tables.
 */
#include "ProtoBlocks.h"

#include "model/tEcrRpt.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TQuery.h"

QByteArray ProtoBlocks::PrgBlock(int first, const QStringList& texts) {
  QByteArray body(1, '\0');
  body += char(texts.size());
  for (const QString& text : texts) {
    body += '\0';
    // Packs the record number as two BCD digits in one byte: first = 12 gives (1 << 4) | 2 = 0x12,
    // so only numbers 0 to 99 fit.
    body += char(((first / 10) << 4) | (first % 10));
    body += text.toLatin1().leftJustified(8, ' ');
    ++first;
  }
  return body;
}

QList<QByteArray> ProtoBlocks::PrgBlocks() {
  return {PrgBlock(1, kTexts.mid(0, 3)), PrgBlock(4, kTexts.mid(3, 3)), PrgBlock(7, kTexts.mid(6))};
}

QList<QByteArray> ProtoBlocks::Blocks(int count) {
  QList<QByteArray> blocks;
  // Block i holds 6 + i copies of the letter 'a' + i, so each block has a different length.
  for (int i = 0; i < count; ++i) blocks.append(QByteArray(1, '\0') + char(1) + QByteArray(6 + i, char('a' + i)));
  return blocks;
}

qint64 ProtoBlocks::Count(const QString& table) {
  tEcrRpt::OpenAllPolls();
  TQuery query(QString::fromLatin1(EngineConfig::kDataAlias));
  query.Exec(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table), {});
  // Returns -1 when the query yields no row.
  return query.Next() ? query.Value(0).toLongLong() : -1;
}
