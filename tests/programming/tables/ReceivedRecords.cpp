/*
 * Helpers build expected bytes and texts for the received-record tests. The fixture's Check runs
 * one received image through a whole cycle on a fresh machine: Receive into the head, check named
 * fields of given rows, export and import every table of the head's chain with all rows compared
 * before and after, then Send and compare the count bytes and every block. ExportImport returns
 * the first prompter text of a failed import, or an empty string when every import succeeds.
 */
#include "ReceivedRecords.h"

#include "RegisterMaxima.h"

#include "model/tEcr.h"
#include "platform/engine/TTable.h"
#include "programming/framework/PrgTextTransfer.h"

QByteArray ReceivedRecords::Bytes(const char* hex) { return QByteArray::fromHex(hex); }

QList<ReceivedRecords::Expect> ReceivedRecords::Row(const char* table, int row,
                                                    const QList<std::pair<const char*, QVariant>>& fields) {
  QList<Expect> expects;
  for (const auto& field : fields) expects.append({table, row, field.first, field.second});
  return expects;
}

// The number is written as decimal digits, which are then read as hex: BcdOf(125, 4) gives "0125",
// so the bytes are 01 25.
QByteArray ReceivedRecords::BcdOf(qint64 number, int digits) {
  return Bytes(QString::number(number).rightJustified(digits, u'0').toLatin1());
}

// The sign goes in the last nibble: SignedBcdOf(-305, 5) gives "00305D", so the bytes are 00 30
// 5D.
QByteArray ReceivedRecords::SignedBcdOf(qint64 number, int digits) {
  const QString hex = QString::number(qAbs(number)).rightJustified(digits, u'0') + (number < 0 ? u'D' : u'C');
  return Bytes(hex.toLatin1());
}

// The letter-and-number unit is repeated and cut to the width: Filled('G', 7, 2, 7) repeats "G07"
// 7/3+1 = 3 times, and the first 7 characters give "G07G07G".
QString ReceivedRecords::Filled(char letter, int number, int digits, int width) {
  const QString unit = QLatin1Char(letter) + QString::number(number).rightJustified(digits, u'0');
  return unit.repeated(width / int(unit.size()) + 1).left(width);
}

QByteArray ReceivedRecords::Latin1(const QString& text) { return text.toLatin1(); }

namespace {
std::string HexOf(const QByteArray& bytes) { return bytes.toHex(' ').toStdString(); }
} // namespace

QString ReceivedRecordsFixture::ExportImport(tEcrPrg& head) {
  for (tEcrPrg* table : RegisterMaxima::Chain(head)) {
    if (RowsOf(*table).isEmpty()) continue; // a chain's head that keeps no rows of its own
    PrgExportTable(*table);
    // Cleared before each import, so any text read on failure comes from this import only.
    prompter.shown.clear();
    if (!PrgImportTable(*table)) return prompter.Texts().value(0);
  }
  return QString();
}

std::vector<QList<QVariantMap>> ReceivedRecordsFixture::Rows(tEcrPrg& head) {
  std::vector<QList<QVariantMap>> rows;
  for (tEcrPrg* table : RegisterMaxima::Chain(head)) rows.push_back(RowsOf(*table));
  return rows;
}

void ReceivedRecordsFixture::Check(const ReceivedRecords::Received& c) {
  SCOPED_TRACE(c.head);
  const std::unique_ptr<tMachine> m = NewMachine(NextMachineId(), c.rom);
  if (c.allocate) RegisterMaxima::Allocate(*m->Ecr());
  ASSERT_NE(m->Ecr()->FindPrgByClass(QLatin1String(c.head)), nullptr);
  tEcrPrg& head = *m->Ecr()->FindPrgByClass(QLatin1String(c.head));
  QList<QByteArray> data{c.data};
  // Further blocks come with their number and count bytes; these are stripped for Receive, but the
  // sent blocks are compared with them whole.
  for (const QByteArray& block : c.further) data << block.mid(2);
  Receive(head, data);
  for (const ReceivedRecords::Expect& e : c.expects) {
    tEcrPrg* table = m->Ecr()->FindPrgByClass(QLatin1String(e.table));
    ASSERT_NE(table, nullptr) << e.table;
    const QList<QVariantMap> rows = RowsOf(*table);
    ASSERT_GT(rows.size(), e.row) << e.table;
    EXPECT_EQ(rows[e.row].value(QLatin1String(e.field)).toString().toStdString(), e.value.toString().toStdString()) << e.table << " " << e.field;
  }
  const std::vector<QList<QVariantMap>> received = Rows(head);
  EXPECT_EQ(ExportImport(head).toStdString(), "");
  EXPECT_EQ(Rows(head), received);
  const QList<QByteArray> sent = Send(head);
  ASSERT_EQ(sent.size(), 1 + c.further.size());
  EXPECT_EQ(HexOf(sent[0].left(2)), HexOf(c.countByte));
  // With no sent bytes given, the received data is the expected send.
  EXPECT_EQ(HexOf(sent[0].mid(2)), HexOf(c.sent.isEmpty() ? c.data : c.sent));
  const QList<QByteArray>& further = c.furtherSent.isEmpty() ? c.further : c.furtherSent;
  for (qsizetype b = 0; b < further.size(); ++b) EXPECT_EQ(HexOf(sent[b + 1]), HexOf(further[b])) << "block " << b + 2;
}

void ReceivedRecordsFixture::SetFields(tEcrPrg& prg, int number, const QList<std::pair<const char*, QVariant>>& fields) {
  TTable& table = prg.OpenTable();
  bool found = false;
  // Setting found ends the loop, so only the first row with the number is edited.
  for (table.First(); !table.Eof() && !found; table.Next())
    if (table.FieldByName(QStringLiteral("Number")).AsInteger() == number) {
      found = true;
      table.Edit();
      for (const auto& field : fields) table.FieldByName(QLatin1String(field.first)).SetValue(field.second);
      table.Post();
    }
  prg.CloseTable();
  ASSERT_TRUE(found) << number;
}
