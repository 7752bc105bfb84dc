// A register that sends more blocks than the last table of a transfer keeps: the receive
// is refused ("Block Count Mismatch") and every table of the chain stays as it was, where
// the extra block used to be dropped without a word. A block that a later table of the
// chain takes is no extra block; a table the chain names but the driver does not hold
// takes none.
#include "PluFixture.h"

#include "model/ERecMismatch.h"

namespace {
struct Case {
  const char* rom;
  const char* head;
  const char* last; // the table that ends the transfer, whose rows are compared
  int blocks;       // of a whole transfer
};

class ExtraBlock : public PluFixture {
protected:
  // The data of each block of a send of the head's tables as they stand.
  QList<QByteArray> SentData(tEcrPrg& head) {
    QList<QByteArray> data;
    for (const QByteArray& block : Send(head)) data << block.mid(2);
    return data;
  }
};
} // namespace

TEST_F(ExtraBlock, ABlockPastTheLastTableOfATransferIsRefusedAndNothingChanges) {
  const Case cases[] = {
      {"tEcrCrs3000V0302", "tEcrPrgCrs3000Polling", "tEcrPrgCrs3000Polling", 1},
      {"tEcrCrs3000V0302", "tEcrPrgCrs3000TaxTable", "tEcrPrgCrs3000TaxTable", 1},
      {"tEcrCrs3000V0302", "tEcrPrgCrs3000TaFls", "tEcrPrgCrs3000AuthLvls", 1},
      {"tEcrCrs3000V0305", "tEcrPrgCrs3000TaFls304", "tEcrPrgCrs3000AuthLvls304", 1},
      {"tEcrCrs3000V0303", "tEcrPrgCrs3000RS232Config303", "tEcrPrgCrs3000PrntrTbl303", 1},
      {"tEcrCrs3000V0302", "tEcrPrgCrs3000Groups", "tEcrPrgCrs3000MajGrp", 2},
      {"tEcrCrs3000V0302", "tEcrPrgCrs3000Messages", "tEcrPrgCrs3000AgrmntMsg", 7},
      // The chain names a next table that this ROM's driver does not hold: the transfer
      // ends with the head.
      {"tEcrCrs3000V0101", "tEcrPrgCrs3000Groups", "tEcrPrgCrs3000Groups", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.head);
    machine = NewMachine(NextMachineId(), c.rom);
    tEcrPrg& head = Prg(c.head);
    tEcrPrg& last = Prg(c.last);
    const QList<QByteArray> whole = SentData(head);
    ASSERT_EQ(whole.size(), c.blocks);
    ASSERT_NO_THROW(Receive(head, whole)); // a whole transfer is taken
    const QList<QVariantMap> before = RowsOf(last);
    try {
      Receive(head, whole + QList<QByteArray>{whole.last()});
      ADD_FAILURE() << "received";
    } catch (const ERecMismatch& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Block Count Mismatch, got: %1  expecting: %2").arg(c.blocks + 1).arg(c.blocks));
    }
    EXPECT_EQ(RowsOf(last), before);
  }
}

// The polling program's six entries: a second block would bring six more, which the
// register does not keep; the receive is refused and the entries keep what they held.
TEST_F(ExtraBlock, APollingReceiveOfTwoBlocksKeepsTheEntries) {
  tEcrPrg& polling = Prg("tEcrPrgCrs3000Polling");
  TTable& table = polling.OpenTable();
  table.First();
  table.Edit();
  table.FieldByName(QStringLiteral("Descriptor")).SetAsString(QStringLiteral("NIGHTLY"));
  table.Post();
  polling.CloseTable();
  QList<QByteArray> data = SentData(polling);
  data << data.first();
  EXPECT_THROW(Receive(polling, data), ERecMismatch);
  EXPECT_EQ(RowsOf(polling).value(0).value(QStringLiteral("Descriptor")).toString().trimmed(), QStringLiteral("NIGHTLY"));
  EXPECT_EQ(RowsOf(polling).size(), 6);
}
