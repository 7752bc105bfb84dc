/*
 * Moves a program's table through files as the register link would. A send writes the program's
 * blocks to a file in the test's folder and reads them back as a list. A receive frames each data
 * block with its number into a work file and reads that into the program. SendAndReceive chains
 * the two, and the row helpers open the table, work over it and close it again.
 */
#include "TablesFixture.h"

#include "platform/engine/TTable.h"

#include <QFile>

QList<QByteArray> TablesFixture::Send(tEcrPrg& prg) {
  const QString path = dir.filePath(QStringLiteral("send.ecr"));
  {
    QFile file(path);
    prg.WriteBlockFile(file, true);
  }
  return Blocks(path);
}

void TablesFixture::Receive(tEcrPrg& prg, const QList<QByteArray>& data) {
  QList<QByteArray> blocks;
  // Block numbers count from 1, so the first data block is framed as block 1.
  for (qsizetype i = 0; i < data.size(); ++i) blocks.append(Framed(data[i], int(i + 1)));
  QFile file(WorkFile(QStringLiteral("receive.ecr"), blocks));
  prg.ReadBlockFile(file);
}

QList<QByteArray> TablesFixture::SendAndReceive(tEcrPrg& prg) {
  const QList<QByteArray> sent = Send(prg);
  QList<QByteArray> data;
  // mid(2) drops the first two bytes of each sent block, so Receive frames only what follows them;
  // the sent blocks are still returned whole.
  for (const QByteArray& block : sent) data << block.mid(2);
  Receive(prg, data);
  return sent;
}

QList<QVariantMap> TablesFixture::RowsOf(tEcrPrg& prg) {
  QList<QVariantMap> rows;
  TTable& table = prg.OpenTable();
  for (table.First(); !table.Eof(); table.Next()) {
    QVariantMap row;
    for (int i = 0; i < table.FieldCount(); ++i) row.insert(table.Fields(i).FieldName(), table.Fields(i).Value());
    rows.append(row);
  }
  prg.CloseTable();
  return rows;
}

void TablesFixture::Empty(tEcrPrg& prg) {
  TTable& table = prg.OpenTable();
  // Each pass deletes the first row again, so the loop ends only once the table is empty.
  while (!table.IsEmpty()) {
    table.First();
    table.Delete();
  }
  prg.CloseTable();
}

void TablesFixture::Store(tEcrPrg& prg, const QList<QVariantMap>& rows) {
  TTable& table = prg.OpenTable();
  for (const QVariantMap& row : rows) {
    table.Append();
    // Only the fields named in the map are set; any other field keeps what Append gave it.
    for (auto it = row.cbegin(); it != row.cend(); ++it) table.FieldByName(it.key()).SetValue(it.value());
    table.Post();
  }
  prg.CloseTable();
}
