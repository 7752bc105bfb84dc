#pragma once
// A program table's traffic as the tests see it: the blocks its send writes, a receive of
// data blocks (framed as the link stores them), and its rows as maps of field values.
#include "model/ModelFixture.h"
#include "platform/engine/TTable.h"

#include <QVariantMap>

class TablesFixture : public ModelFixture {
protected:
  // The blocks a send of the program writes (each as built: number, count, records).
  QList<QByteArray> Send(tEcrPrg& prg);
  // Receives the data blocks, each framed with its number.
  void Receive(tEcrPrg& prg, const QList<QByteArray>& data);
  // The blocks a send of the program writes, then received back as the register sends
  // them, so that its tables hold what a receive of them leaves.
  QList<QByteArray> SendAndReceive(tEcrPrg& prg);
  // The rows of the program's table, in the order of its primary index.
  static QList<QVariantMap> RowsOf(tEcrPrg& prg);
  // Adds the rows to the program's table.
  static void Store(tEcrPrg& prg, const QList<QVariantMap>& rows);
  // Deletes every row of the program's table.
  static void Empty(tEcrPrg& prg);
  // The bytes of a hex text; blanks are skipped.
  static QByteArray Hex(const char* text) { return QByteArray::fromHex(text); }
};
