// Numbers of every width that the register left with a digit nibble above 9 (00 FF, 12 9A,
// FF 00, FF FF FF) are received as numbers of their own, come back through the program's
// own export and import, and go back byte for byte (a PLU look-up's PLU of FF FF FF too);
// a typed number keeps its field's digits. A time whose bytes are no BCD time (12 3A) is
// read as its digits read (12:40), goes back so, and the receive says so once for its
// table. The records are written out by hand from their layouts.
#include "ReceivedRecords.h"

#include "platform/engine/TTable.h"
#include "programming/framework/PrgFieldLimits.h"

#include <QTime>

namespace {
using ReceivedRecords::Bytes;
using ReceivedRecords::Received;

class OddBcdRecords : public ReceivedRecordsFixture {};

QTime TimeOf(const QVariant& days) { return TDateTime(days.toDouble()).Time(); }
} // namespace

TEST_F(OddBcdRecords, NumbersOfEveryWidthGoBackAsTheBytesTheyCameAs) {
  // PLU 5 "COFFEE" at 10000025.72 (00 00 0A 0C); condiment chain 00 FF, piece count 1A 5D
  // (signed: the D is its sign), recipe 12 9A, link PLU FF FF FF, menu look-up FF 00, the
  // discount category the register's FF FF. Then a record whose code is 0A 00 00, which is
  // no PLU: it adds no row and does not go back.
  const QByteArray plu = Bytes("000005" "00") + QByteArray("COFFEE      ") +
                         Bytes("00000A0C" "000000" "000000" "000000" "00FF" "1A5D" "129A" "00000000" "FFFFFF" "00"
                               "FF00" "00" "00" "FFFF" "00");
  const QByteArray oddCode = Bytes("0A0000" "00") + QByteArray("ODD         ") + Bytes("0000100C") + QByteArray(11, '\0') +
                             Bytes("000C") + QByteArray(17, '\0');
  // Coupon 1 "FREE": CLU FF FF FF; its first link DC 00 FF 00 for a quantity of FF 00.
  const QByteArray coupon = QByteArray("FREE        ") +
                            Bytes("0000000C" "FFFFFF" "0000" "010101" "123199" "0000" "00000C" "00FF00" "FF00" "02") +
                            Bytes("000000" "000C" "00").repeated(4);
  // Look-up 5 "DRINKS" of PLUs (type 01): FF FF FF, then PLU 25.
  const QByteArray pluLookup = Bytes("99900500") + QByteArray("DRINKS      ") + Bytes("00" "01" "FFFFFF" "000025") +
                               QByteArray(15 + 11, '\0');
  // Time activation 1: function 120 on weekdays, from 12 3A to 14:00, every 00 0A; the
  // register's 14 others are zero records.
  const QByteArray unused = QByteArray(14 * 9, '\0');
  const QByteArray activation = Bytes("0120" "3E" "123A" "1400" "000A") + unused;
  ASSERT_EQ(plu.size(), 50);
  ASSERT_EQ(oddCode.size(), 50);
  ASSERT_EQ(coupon.size(), 62);
  ASSERT_EQ(pluLookup.size(), 50);
  const Received cases[] = {
      {"tEcrCrs3000V0302", "tEcrPrgCrs3000PLU", plu + oddCode, Bytes("0101"),
       ReceivedRecords::Row("tEcrPrgCrs3000PLU", 0,
                            {{"PriceHalo", 10000025.72},
                             {"CndmntTblChain", 100255},
                             {"PieceCnt", 106749},
                             {"RecipeNum", 104762},
                             {"LinkPlu", 26777215},
                             {"MenuLkup", 165280},
                             {"DisCat", 65535}}),
       {},
       true,
       plu},
      {"tEcrCrs3000V0302", "tEcrPrgCrs3000Coupon", coupon, Bytes("0101"),
       ReceivedRecords::Row("tEcrPrgCrs3000Coupon", 0, {{"CLU", 26777215}, {"DC1", 10065280}, {"ReqQty1", 165280}})},
      // A PLU look-up whose first PLU the register left as FF FF FF.
      {"tEcrCrs3000V0302", "tEcrPrgCrs3000PLU", pluLookup, Bytes("0101"),
       ReceivedRecords::Row("tEcrPrgCrs3000Lkup", 0, {{"Function/Menu Code1", 26777215}, {"Function/Menu Code2", 25}})},
      // The time cannot go back as it came: it goes as what it reads.
      {"tEcrCrs3000V0302", "tEcrPrgCrs3000TimeActivate", activation, Bytes("010F"),
       ReceivedRecords::Row("tEcrPrgCrs3000TimeActivate", 0, {{"Function Code", 120}, {"Every", 100010}}), {}, false,
       Bytes("0120" "3E" "1240" "1400" "000A") + unused},
  };
  for (const Received& c : cases) Check(c);
}

// The receive reads 12 3A as 12:40 and says so once for the table: the first such field with
// its row, its bytes and what they read as, then how many more there were. A receive of
// times that are times says nothing.
TEST_F(OddBcdRecords, ATimeWhoseBytesAreNoTimeIsSaidOnceForItsTable) {
  const std::unique_ptr<tMachine> m = NewMachine(NextMachineId());
  tEcrPrg& activations = *m->Ecr()->FindPrgByClass(QStringLiteral("tEcrPrgCrs3000TimeActivate"));
  const QByteArray unused(13 * 9, '\0'); // the register's other activations
  Receive(activations, {Bytes("0120" "3E" "1100" "123A" "0000" "0121" "3E" "0B00" "1C05" "0000") + unused});
  const QList<QVariantMap> rows = RowsOf(activations);
  ASSERT_GE(rows.size(), 2);
  EXPECT_EQ(TimeOf(rows[0]["Stop Time"]), QTime(12, 40));
  EXPECT_EQ(TimeOf(rows[1]["Start Time"]), QTime(11, 0));
  EXPECT_EQ(TimeOf(rows[1]["Stop Time"]), QTime(22, 5));
  EXPECT_EQ(activations.ReceiveNotes(),
            QStringList{"Table \"EcrPrgCrs3000TimeActivate\", Number 1: field \"Stop Time\" came as 12 3A, which is no "
                        "time of day; it is read as 12:40 and goes back as 12 40; 2 more fields of the table came so too"});
  Receive(activations, {Bytes("0120" "3E" "1100" "1230" "0000") + QByteArray(14 * 9, '\0')});
  EXPECT_EQ(activations.ReceiveNotes(), QStringList());
}

// Such a number is the register's: the register's limits hold it, a window's do not, so it
// cannot be typed; a number of digits past the field's is neither.
TEST_F(OddBcdRecords, ATypedNumberKeepsItsFieldsDigits) {
  const std::unique_ptr<tMachine> m = NewMachine(NextMachineId());
  tEcrPrg& plu = *m->Ecr()->FindPrgByClass(QStringLiteral("tEcrPrgCrs3000PLU"));
  const PrgFieldLimits held(plu, PrgFieldLimits::Scope::Register), typed(plu, PrgFieldLimits::Scope::Typed);
  TTable& table = plu.OpenTable();
  table.Append();
  const struct {
    const char* field;
    qint64 value;
    const char* registerRefusal;
    const char* typedRefusal;
  } cases[] = {
      {"RecipeNum", 100255, "", "Max Value is 9999"},
      {"RecipeNum", 104660, "Max Value is 9999", "Max Value is 9999"},
      {"LinkPlu", 26777215, "", "Max Value is 999999"},
      {"Gift", 1255, "", "Max Value is 3"},
      {"PluCode", 10655360, "", "Max Value is 999999"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + std::to_string(c.value));
    TField& field = table.FieldByName(QLatin1String(c.field));
    field.SetAsInteger(c.value);
    EXPECT_EQ(held.Refusal(field).toStdString(), c.registerRefusal);
    EXPECT_EQ(typed.Refusal(field).toStdString(), c.typedRefusal);
  }
  table.Cancel();
  plu.CloseTable();
}
