// The system options chain at the block file, on the register drivers that hold it: the
// head's send is the one block the parts fill in at their offsets, a part without a row adds
// nothing and leaves the others in place, and a driver that holds the head without its
// parts sends and receives the head alone.
#include "TablesFixture.h"

#include "SystemOptionsBlocks.h"

#include "model/ERecMismatch.h"
#include "model/EcrErrors.h"
#include "model/tEcr.h"
#include "store/streaming/StreamRegistry.h"

namespace {
using SystemOptionsBlocks::Family;
using SystemOptionsBlocks::Hex;

class SystemOptionsChain : public TablesFixture {
protected:
  void Use(const char* driverClass) { driver_ = tEcr::New(ClassByName(QString::fromLatin1(driverClass))); }
  tEcrPrg& Prg(const char* cls) const {
    tEcrPrg* prg = driver_->FindPrgByClass(QString::fromLatin1(cls));
    if (!prg) throw EAssertionFailed(QString::fromLatin1(cls) + QStringLiteral(" is not in the driver"));
    return *prg;
  }
  // The block file holds one block; its bytes in hex.
  QString SendsOneBlock(const char* head) {
    const QList<QByteArray> blocks = Send(Prg(head));
    EXPECT_EQ(blocks.size(), 1);
    return QString::fromLatin1(blocks.value(0).toHex(' '));
  }
  static QString HexOf(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex(' ')); }

private:
  std::unique_ptr<tEcr> driver_;
};
} // namespace

// New tables, each with the decoding of a zero record: "Currency Mark" "000" goes as the
// text encoder writes it, the two signed amounts as zero with the positive sign nibble,
// every other byte zero. The 2.21 record ends after tax control, with the count 1.
TEST_F(SystemOptionsChain, TablesHoldingTheirInitialRowsSendTheZeroRecord) {
  const QByteArray head = Hex("00 00 00 00 00 00 00 30 30 30") + QByteArray(7, '\0');
  const QByteArray trns = Hex("00 00 00 00 0C") + QByteArray(11, '\0');
  const QByteArray upToTax = head + trns + QByteArray(15 + 15, '\0');
  const QByteArray misc = Hex("00 00 00 00 00 00 00 0C") + QByteArray(142, '\0');
  Use("tEcrCrs3000V0302");
  EXPECT_EQ(SendsOneBlock("tEcrPrgCrs3000SystemOptions"), HexOf(Hex("01 05") + upToTax + misc));
  Use("tEcrCrs3000V0221");
  EXPECT_EQ(SendsOneBlock("tEcrPrgCrs3000SystemOptions221"), HexOf(Hex("01 01") + upToTax));
}

// Each table of the chain in turn without a row: its bytes stay zero, the parts after it sit
// at their own offsets, and only a miscellaneous part that wrote its row makes the count 5.
TEST_F(SystemOptionsChain, APartWithoutARowAddsNothingAndTheOthersKeepTheirPlaces) {
  struct Case {
    const char* cls;
    int offset;
    int size;
  };
  const Case cases[] = {{"tEcrPrgCrs3000SystemOptions", 0, 17},
                        {"tEcrPrgCrs3000TrnsCtrl", 17, 16},
                        {"tEcrPrgCrs3000PrntCtrl", 33, 15},
                        {"tEcrPrgCrs3000TaxCtrl", 48, 15},
                        {"tEcrPrgCrs3000MiscCtrl", 63, 150}};
  Use("tEcrCrs3000V0302");
  tEcrPrg& head = Prg("tEcrPrgCrs3000SystemOptions");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls);
    Receive(head, {SystemOptionsBlocks::Held(Family::Base).mid(2)});
    Empty(Prg(c.cls));
    QByteArray expected = SystemOptionsBlocks::Sent(Family::Base, 0x07);
    expected[0] = 1; // as the send numbers it; on the line it is block 0
    expected.replace(2 + c.offset, c.size, QByteArray(c.size, '\0'));
    if (c.offset == 63) expected = Hex("01 01") + expected.mid(2, 63);
    EXPECT_EQ(SendsOneBlock("tEcrPrgCrs3000SystemOptions"), HexOf(expected));
  }
}

// The ROMs marked "Not Supported" hold the base head alone, and the 2.22 driver the 2.21
// head with base parts that its chain does not lead to: the head is sent as a 19-byte
// block and received alone, from the record size it expects.
TEST_F(SystemOptionsChain, AHeadWithoutItsPartsIsSentAndReceivedAlone) {
  struct Case {
    const char* driver;
    const char* head;
    Family held;
  };
  const Case cases[] = {{"tEcrCrs3000V0220", "tEcrPrgCrs3000SystemOptions", Family::Base},
                        {"tEcrCrs3000V0061", "tEcrPrgCrs3000SystemOptions", Family::Base},
                        {"tEcrCrs3000V0222", "tEcrPrgCrs3000SystemOptions221", Family::F221}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.driver);
    Use(c.driver);
    tEcrPrg& head = Prg(c.head);
    Receive(head, {SystemOptionsBlocks::Held(c.held).mid(2)});
    EXPECT_EQ(SendsOneBlock(c.head), HexOf(Hex("01 01") + SystemOptionsBlocks::HeadSent(Family::Base)));
    // The record of the other size does not fit the head.
    const Family other = c.held == Family::Base ? Family::F221 : Family::Base;
    EXPECT_THROW(Receive(head, {SystemOptionsBlocks::Held(other).mid(2)}), ERecMismatch);
    EXPECT_EQ(RowsOf(head).size(), 1);
  }
}

// The 2.22 driver holds base parts, but its 2.21 head's chain names the 2.21 classes: a
// receive of its record leaves them as they were.
TEST_F(SystemOptionsChain, TheBasePartsOfThe222DriverAreNotPartOfItsChain) {
  Use("tEcrCrs3000V0222");
  const QList<QVariantMap> before = RowsOf(Prg("tEcrPrgCrs3000TrnsCtrl"));
  Receive(Prg("tEcrPrgCrs3000SystemOptions221"), {SystemOptionsBlocks::Held(Family::F221).mid(2)});
  EXPECT_EQ(RowsOf(Prg("tEcrPrgCrs3000TrnsCtrl")), before);
  EXPECT_EQ(RowsOf(Prg("tEcrPrgCrs3000SystemOptions221")).value(0).value("Currency Mark"), "USD");
}

// Each part is stamped by the transfer of the whole record only: a send that the last part
// refuses leaves no block and stamps none of them, a receive that does not fit stamps none.
TEST_F(SystemOptionsChain, EveryPartIsStampedOnlyByAWholeTransfer) {
  const char* const chain[] = {"tEcrPrgCrs3000SystemOptions", "tEcrPrgCrs3000TrnsCtrl", "tEcrPrgCrs3000PrntCtrl",
                               "tEcrPrgCrs3000TaxCtrl", "tEcrPrgCrs3000MiscCtrl"};
  Use("tEcrCrs3000V0302");
  tEcrPrg& head = Prg(chain[0]);
  EXPECT_THROW(Receive(head, {SystemOptionsBlocks::Held(Family::F221).mid(2)}), ERecMismatch);
  TTable& misc = Prg("tEcrPrgCrs3000MiscCtrl").OpenTable();
  misc.Edit();
  misc.FieldByName(QStringLiteral("Training Cashier")).SetAsInteger(10000); // four digits hold 9999
  misc.Post();
  Prg("tEcrPrgCrs3000MiscCtrl").CloseTable();
  EXPECT_THROW(Send(head), EEncodeAborted);
  EXPECT_TRUE(Blocks(dir.filePath(QStringLiteral("send.ecr"))).isEmpty()) << "the file holds no block to be sent";
  for (const char* cls : chain) {
    EXPECT_TRUE(Prg(cls).LastSvd().IsZero()) << cls;
    EXPECT_TRUE(Prg(cls).LastSnt().IsZero()) << cls;
  }
  Receive(head, {SystemOptionsBlocks::Held(Family::Base).mid(2)}); // the misc row is the register's again
  clock.Advance(60000);
  SendsOneBlock(chain[0]);
  for (const char* cls : chain) EXPECT_TRUE(Prg(cls).LastSnt().IsZero()) << cls << ": not taken by the register yet";
  Prg(chain[0]).SendSucceeded();
  for (const char* cls : chain) {
    EXPECT_EQ(Prg(cls).LastSvd().ToQDateTime(), clock.Now().addSecs(-60)) << cls;
    EXPECT_EQ(Prg(cls).LastSnt().ToQDateTime(), clock.Now()) << cls;
  }
}
