#pragma once
// Register records written out by hand, received into a driver's program: the fields the
// receive read are checked, the transfer's tables go through the program's own export and
// import unchanged, and the send gives back the values received, each in its field's form.
#include "PluFixture.h"

#include <vector>

namespace ReceivedRecords {
struct Expect {
  const char* table; // the class of the chain's table
  int row;           // from 0, in the table's order
  const char* field;
  QVariant value;
};

struct Received {
  const char* rom;
  const char* head;
  QByteArray data;       // the block's records, as the register sends them
  QByteArray countByte;  // the block number and count byte the send writes
  QList<Expect> expects; // what the receive read where
  QList<QByteArray> further = {}; // whole blocks after the first, their number and count bytes included
  bool allocate = false;          // the driver's sizes as a logon leaves them (price schedules allocated)
  // The block's records as the send writes them, where the register's byte forms of the
  // values are not the program's (empty: the very bytes received), and so for the further
  // blocks (whole blocks; none: those received).
  QByteArray sent = {};
  QList<QByteArray> furtherSent = {};
};

// The bytes written as hex, blanks between them allowed.
QByteArray Bytes(const char* hex);
// The expectations of one row of one table.
QList<Expect> Row(const char* table, int row, const QList<std::pair<const char*, QVariant>>& fields);
// A number's decimal digits read as hex: its packed BCD, so many digits wide.
QByteArray BcdOf(qint64 number, int digits);
// A signed number's packed BCD: so many digits (an odd count), then the sign nibble C or D.
QByteArray SignedBcdOf(qint64 number, int digits);
// The unit's text (its number in so many digits after a letter) repeated to the width.
QString Filled(char letter, int number, int digits, int width);
QByteArray Latin1(const QString& text);
} // namespace ReceivedRecords

class ReceivedRecordsFixture : public PluFixture {
protected:
  // Every table of the head's transfer exported and imported again; the import's message
  // when it was refused, else "".
  QString ExportImport(tEcrPrg& head);
  static std::vector<QList<QVariantMap>> Rows(tEcrPrg& head);
  // Receives the case's block, checks what was read, exports and imports the tables and
  // sends them, expecting the blocks received.
  void Check(const ReceivedRecords::Received& c);
  // Sets the fields of the row of the "Number", as a window's edit does.
  static void SetFields(tEcrPrg& prg, int number, const QList<std::pair<const char*, QVariant>>& fields);
};
