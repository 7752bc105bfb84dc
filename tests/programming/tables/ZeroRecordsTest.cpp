// A register with nothing programmed sends its tables as zero bytes. Each transfer received
// as blocks of zero records (the block number and count bytes as the register sends them),
// exported and imported back is sent as the same values, each in its field's own form (a
// zero text as the characters "0", a zero signed number with the sign nibble C); what the
// send wrote, received again, goes back byte for byte. For a few programs the bytes are
// written out by hand.
#include "ReceivedRecords.h"

#include "RegisterMaxima.h"

#include "model/tEcr.h"

namespace {
using ReceivedRecords::Bytes;
using ReceivedRecords::Received;

// One block of the transfer: its number and count bytes, and how many zero bytes follow.
struct ZeroBlock {
  const char* head;
  int size;
};

struct ZeroCase {
  const char* rom;
  const char* program;
  QList<ZeroBlock> blocks;
  bool allocate = false; // the sizes of a logon (price schedules and time periods kept)
  const char* skip = nullptr; // why the case cannot come back as it came yet
};

Received ZeroTransfer(const ZeroCase& c) {
  Received r{c.rom, c.program, QByteArray(c.blocks[0].size, '\0'), Bytes(c.blocks[0].head), {}, {}, c.allocate};
  for (qsizetype b = 1; b < c.blocks.size(); ++b)
    r.further << Bytes(c.blocks[b].head) + QByteArray(c.blocks[b].size, '\0');
  return r;
}

const char* const k302 = "tEcrCrs3000V0302";

std::string SpacedHex(const QByteArray& bytes) { return bytes.toHex(' ').toStdString(); }

// The rows with every empty text as the blank it is (a message of no text reads as an empty
// text from its terminator, and as none from unterminated zero bytes: the same blank).
QList<QVariantMap> Blanked(QList<QVariantMap> rows) {
  for (QVariantMap& row : rows)
    for (QVariant& value : row)
      if (value.typeId() == QMetaType::QString && value.toString().isEmpty()) value = QVariant();
  return rows;
}

// Record sizes as the layouts give them: a PLU 50 bytes, a sub group 15 and a major group
// 13, a coupon 62, a tax table 18 and its 148-byte break list, the keyboard's 600 keys of 3
// bytes, 300 function keys of 27 bytes in blocks of 70, the printer tables 3 x 79 bytes.
const ZeroCase kCases[] = {
    {k302, "tEcrPrgCrs3000Groups", {{"01 63", 99 * 15}, {"02 14", 20 * 13}}},
    {k302, "tEcrPrgCrs3000Coupon", {{"01 02", 2 * 62}}},
    {"tEcrCrs3000V0221", "tEcrPrgCrs3000Coupon224", {{"01 01", 27}}},
    {k302, "tEcrPrgCrs3000TaFls", {{"01 5B", 861}}},
    {"tEcrCrs3000V0304", "tEcrPrgCrs3000TaFls304", {{"01 5B", 861}}},
    {k302, "tEcrPrgCrs3000TaxTable", {{"01 04", 4 * (18 + 148)}}},
    // System options: head 17, transaction 16, print 15, tax 15, miscellaneous 150 bytes.
    {k302, "tEcrPrgCrs3000SystemOptions", {{"01 05", 17 + 16 + 15 + 15 + 150}}},
    {"tEcrCrs3000V0221", "tEcrPrgCrs3000SystemOptions221", {{"01 01", 17 + 16 + 15 + 15}}},
    {"tEcrCrs3000V0304", "tEcrPrgCrs3000SystemOptions304", {{"01 05", 17 + 16 + 15 + 15 + 150}}},
    {"tEcrCrs3000V0402", "tEcrPrgCrs3000SystemOptions402", {{"01 05", 17 + 16 + 15 + 15 + 150}}},
    {k302, "tEcrPrgCrs3000Kbrd", {{"01 05", 600 * 3}}},
    {k302, "tEcrPrgCrs3000FnctKys", {{"01 46", 70 * 27}, {"02 46", 70 * 27}, {"03 46", 70 * 27}, {"04 46", 70 * 27}, {"05 14", 20 * 27}}},
    // Logo 8 x 24, taxes 4 x 8, months 12 x 3, system texts 60 x 8; reports 99 x 12; error
    // messages of 26 bytes 50, 50 and 35; approvals 12 x 35; the agreement's 16 lines of 40.
    {k302, "tEcrPrgCrs3000Messages",
     {{"01 01", 8 * 24 + 4 * 8 + 12 * 3 + 60 * 8}, {"02 63", 99 * 12}, {"03 32", 50 * 26}, {"04 32", 50 * 26},
      {"05 23", 35 * 26}, {"06 0C", 12 * 35}, {"07 03", 16 * 40}}},
    {"tEcrCrs3000V0402", "tEcrPrgCrs3000Messages",
     {{"01 01", 8 * 24 + 4 * 8 + 12 * 3 + 60 * 8}, {"02 63", 99 * 12}, {"03 32", 50 * 26}, {"04 32", 50 * 26},
      {"05 23", 35 * 26}, {"06 0C", 12 * 35}, {"07 03", 16 * 40}}},
    {"tEcrCrs3000V0221", "tEcrPrgCrs3000Messages221",
     {{"01 01", 8 * 24 + 4 * 8 + 12 * 3 + 60 * 8}, {"02 63", 99 * 12}, {"03 32", 50 * 26}, {"04 31", 49 * 26}, {"05 0C", 12 * 35}}},
    {k302, "tEcrPrgCrs3000RS232Config", {{"01 09", 3 * 79 + 122}}},
    {"tEcrCrs3000V0221", "tEcrPrgCrs3000RS232Config221", {{"01 09", 3 * 79 + 116}}},
    {"tEcrCrs3000V0402", "tEcrPrgCrs3000RS232Config221", {{"01 09", 3 * 79 + 116}}},
    {"tEcrCrs3000V0303", "tEcrPrgCrs3000RS232Config303", {{"01 0B", 3 * 79 + 124}}},
    {"tEcrCrs3000V0305", "tEcrPrgCrs3000RS232Config305", {{"01 0B", 3 * 79 + 124}}},
    // Eight schedules of 11 bytes; price table 1 of eight 4-byte levels.
    {k302, "tEcrPrgCrs3000PriceSchedule", {{"01 08", 8 * 11}, {"02 01", 8 * 4}}, true},
    {k302, "tEcrPrgCrs3000TimeRange", {{"01 30", 48 * 4}}, true},
    {k302, "tEcrPrgCrs3000TimeActivate", {{"01 0F", 15 * 9}}},
    {k302, "tEcrPrgCrs3000Polling", {{"01 06", 6 * 37}}},
    {k302, "tEcrPrgCrs3000Macro", {{"01 01", 29}}},
    {k302, "tEcrPrgCrs3000Employee", {{"01 32", 50 * 34}, {"02 02", 2 * 34}}},
    // The card reader: 100 bytes, and on a 3.02 register 25 media types of 10 bytes after them.
    {k302, "tEcrPrgCrs3000CrdRdrV224", {{"01 01", 100 + 25 * 10}}},
    {"tEcrCrs3000V0402", "tEcrPrgCrs3000CrdRdr", {{"01 01", 100}}},
    // The memory allocation: 40 bytes on a 3.02 register, 36 on a 2.21 one, 37 on a 4.02 one.
    {k302, "tEcrPrgCrs3000MemAllocV302", {{"01 02", 40}}},
    {"tEcrCrs3000V0221", "tEcrPrgCrs3000MemAllocV221", {{"01 02", 36}}},
    {"tEcrCrs3000V0402", "tEcrPrgCrs3000MemAllocV402", {{"01 02", 37}}},
    {k302, "tEcrPrgCrs3000XMode", {{"01 05", 6}}},
    {k302, "tEcrPrgCrs3000TareTable", {{"01 32", 50 * 11}}},
    {k302, "tEcrPrgCrs3000SpItmStk", {{"01 02", 2 * 7}}},
    {k302, "tEcrPrgCrs3000DiscCat", {{"01 02", 2 * 12}}},
    {k302, "tEcrPrgCrs3000DrwrAssign", {{"01 03", 3}}},
    {k302, "tEcrPrgCrs3000CondChains", {{"01 01", 32}}},
    {k302, "tEcrPrgCrs3000CondTables", {{"01 02", 2 * 41}}},
    {"tEcrCrs3000V0402", "tEcrPrgCrs3000KpgDesc", {{"01 02", 2 * 12}}},
    {k302, "tEcrPrgCrs3000ProductMix", {{"01 02", 2 * 19}}},
    {k302, "tEcrPrgCrs3000InvtItm", {{"01 02", 2 * 29}}},
    {k302, "tEcrPrgCrs3000Recipes", {{"01 01", 62}}},
};

class ZeroRecords : public ReceivedRecordsFixture, public ::testing::WithParamInterface<ZeroCase> {};

// The programs whose own code writes a field of their records, after a receive of zero
// records: a value changed here goes in the program's form, the rest as it came.
class ZeroRecordsChanged : public ReceivedRecordsFixture {
protected:
  std::unique_ptr<tMachine> m = NewMachine(NextMachineId());
  tEcrPrg& Program(const char* cls) {
    tEcrPrg* prg = m->Ecr()->FindPrgByClass(QLatin1String(cls));
    if (!prg) throw std::runtime_error(cls);
    return *prg;
  }
  static std::string Spaced(const QByteArray& bytes) { return bytes.toHex(' ').toStdString(); }
};

void PrintTo(const ZeroCase& c, std::ostream* os) { *os << c.program << " (" << c.rom << ")"; }

// The case's name: the program's class without its family prefix, and the ROM's version.
std::string CaseName(const ::testing::TestParamInfo<ZeroCase>& info) {
  const std::string program = QString::fromLatin1(info.param.program).remove(QStringLiteral("tEcrPrgCrs3000")).toStdString();
  return program + "_" + QString::fromLatin1(info.param.rom).remove(QStringLiteral("tEcrCrs3000")).toStdString();
}
} // namespace

TEST_P(ZeroRecords, GoBackAsTheSameValues) {
  const ZeroCase& c = GetParam();
  if (c.skip) GTEST_SKIP() << c.skip;
  const Received r = ZeroTransfer(c);
  const std::unique_ptr<tMachine> m = NewMachine(NextMachineId(), c.rom);
  if (c.allocate) RegisterMaxima::Allocate(*m->Ecr());
  tEcrPrg& head = *m->Ecr()->FindPrgByClass(QLatin1String(c.program));
  QList<QByteArray> data{r.data};
  for (const QByteArray& block : r.further) data << block.mid(2);
  Receive(head, data);
  const std::vector<QList<QVariantMap>> received = Rows(head);
  EXPECT_EQ(ExportImport(head).toStdString(), "");
  EXPECT_EQ(Rows(head), received);
  const QList<QByteArray> sent = Send(head);
  ASSERT_EQ(sent.size(), data.size());
  QList<QByteArray> again;
  for (qsizetype b = 0; b < sent.size(); ++b) {
    EXPECT_EQ(SpacedHex(sent[b].left(2)), SpacedHex(b == 0 ? r.countByte : r.further[b - 1].left(2))) << "block " << b + 1;
    again << sent[b].mid(2);
  }
  Receive(head, again);
  const std::vector<QList<QVariantMap>> readAgain = Rows(head);
  ASSERT_EQ(readAgain.size(), received.size());
  for (size_t t = 0; t < received.size(); ++t)
    EXPECT_EQ(RegisterMaxima::RowsDiffer(Blanked(readAgain[t]), Blanked(received[t])), "")
        << "the sent bytes read as the values received";
  EXPECT_EQ(SpacedHex(Send(head).join()), SpacedHex(sent.join()));
}

namespace {
QByteArray Repeated(const char* hex, int times) { return Bytes(hex).repeated(times); }

// A 62-byte coupon of zero bytes as the send writes it: the text "000000000000", the price,
// the discount and the five required quantities 0 with the sign nibble C.
QByteArray ZeroCoupon() {
  return Repeated("30", 12) + Bytes("00 00 00 0C") + QByteArray(13, '\0') + Bytes("00 00 0C") +
         Repeated("00 00 00  00 0C  00", 5);
}
// A tax table of zero bytes: type 0, six signed numbers 0, no break table.
QByteArray ZeroTaxTable() {
  return Bytes("00  00 00 0C  00 00 0C  00 00 0C  00 0C  00 00 0C  00 00 0C  FF FF FF FF") + QByteArray(144, '\0');
}

struct ZeroForm {
  const char* rom;
  const char* program;
  const char* head;
  int size;
  QByteArray sent;
};
} // namespace

// Zero records whose fields the send writes otherwise, as written out by hand.
TEST_F(ZeroRecords, GoBackInTheProgramsForm) {
  const ZeroForm cases[] = {
      {k302, "tEcrPrgCrs3000Coupon", "01 02", 2 * 62, ZeroCoupon() + ZeroCoupon()},
      {"tEcrCrs3000V0221", "tEcrPrgCrs3000Coupon224", "01 01", 27, Repeated("30", 12) + Bytes("00 00 00 0C") + QByteArray(11, '\0')},
      {k302, "tEcrPrgCrs3000TaxTable", "01 04", 4 * 166, ZeroTaxTable().repeated(4)},
      {k302, "tEcrPrgCrs3000MemAllocV302", "01 02", 40, Repeated("30", 5) + QByteArray(35, '\0')},
      {k302, "tEcrPrgCrs3000DiscCat", "01 02", 2 * 12, Repeated("30", 24)},
  };
  for (const ZeroForm& c : cases) {
    SCOPED_TRACE(c.program);
    Received r{c.rom, c.program, QByteArray(c.size, '\0'), Bytes(c.head), {}};
    r.sent = c.sent;
    Check(r);
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, ZeroRecords, ::testing::ValuesIn(kCases), CaseName);

// A register with nothing programmed sends PLU records of code 0. A record of code 0 adds no
// row to the PLU table, so nothing of them is kept and the send carries no PLU record.
TEST_F(ZeroRecords, PluRecordsOfCodeZeroAddNoRow) {
  const std::unique_ptr<tMachine> m = NewMachine(NextMachineId());
  tEcrPrg& plu = *m->Ecr()->FindPrgByClass(QStringLiteral("tEcrPrgCrs3000PLU"));
  Receive(plu, {QByteArray(3 * 50, '\0')});
  EXPECT_TRUE(RowsOf(plu).isEmpty());
  for (const QByteArray& block : Send(plu)) EXPECT_LE(block.size(), 2) << block.toHex(' ').toStdString();
}

// Tax table 1 given the one non-repeat break 5: its list goes as 00 5C, the separator and the
// terminator, zeros after; the other tables without a break table.
TEST_F(ZeroRecordsChanged, ATaxBreakChangedGoesInTheProgramsForm) {
  tEcrPrg& tax = Program("tEcrPrgCrs3000TaxTable");
  Receive(tax, {QByteArray(4 * 166, '\0')});
  SetFields(tax, 1, {{"Break 01", 5}, {"Flag", 1}});
  QByteArray expected = ZeroTaxTable().repeated(4);
  expected.replace(18, 6, Bytes("00 5C FF FF FF FF"));
  const QList<QByteArray> sent = Send(tax);
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(Spaced(sent[0]), Spaced(Bytes("01 04") + expected));
}

// Error message 2 given the text "OPEN": "OPEN", the terminator and spaces; messages 1 and 3,
// unterminated zero bytes that hold no message, as the empty text: the terminator and spaces.
TEST_F(ZeroRecordsChanged, AnErrorMessageChangedGoesInTheProgramsForm) {
  tEcrPrg& messages = Program("tEcrPrgCrs3000Messages");
  QList<QByteArray> data{QByteArray(740, '\0'), QByteArray(99 * 12, '\0'), QByteArray(50 * 26, '\0'), QByteArray(50 * 26, '\0'),
                         QByteArray(35 * 26, '\0'), QByteArray(12 * 35, '\0'), QByteArray(16 * 40, '\0')};
  Receive(messages, data);
  SetFields(Program("tEcrPrgCrs3000ErrMsg"), 2, {{"Descriptor", QStringLiteral("OPEN")}});
  const QList<QByteArray> sent = Send(messages);
  ASSERT_EQ(sent.size(), 7);
  EXPECT_EQ(Spaced(sent[2].left(2 + 3 * 26)),
            Spaced(Bytes("03 32") + Bytes("FF") + QByteArray(25, ' ') + Bytes("4F 50 45 4E FF") + QByteArray(21, ' ') +
                   Bytes("FF") + QByteArray(25, ' ')));
}
