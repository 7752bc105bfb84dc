// A value the register sent goes back as the bytes it came as, though the program writes
// that value otherwise: the register's digit codes 00-09 in a text, a sign nibble other
// than C in signed BCD. A value changed here goes in the program's own form. The bytes
// are written out by hand from the records' layouts.
#include "ReceivedRecords.h"

#include "model/tEcr.h"

namespace {
using ReceivedRecords::Received;

const char* const kTa = "tEcrPrgCrs3000TaFls";
const char* const kJobs = "tEcrPrgCrs3000JobCodes";
const char* const kRates = "tEcrPrgCrs3000PayRates";
const char* const kPlu = "tEcrPrgCrs3000PLU";

// The time-and-attendance image: 20 job texts of 10 bytes, 50 pay rates of 3 bytes, 20
// authority levels of 25 bytes (a 12-byte text first), the 11-byte options record.
constexpr int kImage = 861;
constexpr int kRatesAt = 200;
constexpr int kLevelsAt = 350;
constexpr int kOptionsAt = 850;

QByteArray Bytes(const char* hex) { return QByteArray::fromHex(hex); }
std::string HexOf(const QByteArray& bytes) { return bytes.toHex(' ').toStdString(); }
QByteArray Zeros() { return QByteArray(kImage, '\0'); }

// The image with the bytes put at the offset.
QByteArray With(QByteArray image, int at, const QByteArray& bytes) {
  image.replace(at, bytes.size(), bytes);
  return image;
}

class ReceivedBytes : public ReceivedRecordsFixture {
protected:
  tEcrPrg& On(tMachine& m, const char* cls) {
    tEcrPrg* prg = m.Ecr()->FindPrgByClass(QLatin1String(cls));
    if (!prg) throw std::runtime_error(cls);
    return *prg;
  }
  std::unique_ptr<tMachine> Ta() { return NewMachine(NextMachineId()); }
  // The one block a send of the head writes, after its number and count bytes.
  std::string Sent(tEcrPrg& head) {
    const QList<QByteArray> blocks = Send(head);
    if (blocks.size() != 1) return "blocks: " + std::to_string(blocks.size());
    return HexOf(blocks[0].mid(2));
  }
  // Runs the action on the row of the number, as a window's edit does.
  template <class Action> static void OnRow(tEcrPrg& prg, const char* key, int number, Action action) {
    TTable& table = prg.OpenTable();
    bool found = false;
    for (table.First(); !table.Eof() && !found; table.Next())
      if (table.FieldByName(QLatin1String(key)).AsInteger() == number) {
        found = true;
        action(table);
      }
    prg.CloseTable();
    ASSERT_TRUE(found) << key << " " << number;
  }
  static void SetField(tEcrPrg& prg, int number, const char* field, const QVariant& value) {
    OnRow(prg, "Number", number, [&](TTable& table) {
      table.Edit();
      table.FieldByName(QLatin1String(field)).SetValue(value);
      table.Post();
    });
  }
};

// Every record of the image zero bytes: job texts "0000000000", pay rates 0, level texts
// "000000000000", options cleared.
TEST_F(ReceivedBytes, ZeroTimeAndAttendanceGoesBackAsItCame) {
  const std::unique_ptr<tMachine> m = Ta();
  tEcrPrg& head = On(*m, kTa);
  Receive(head, {Zeros()});
  const QList<QVariantMap> jobs = RowsOf(On(*m, kJobs));
  ASSERT_EQ(jobs.size(), 20);
  EXPECT_EQ(jobs[0].value("Descriptor").toString().toStdString(), "0000000000");
  EXPECT_EQ(RowsOf(On(*m, kRates)).value(0).value("Rate").toDouble(), 0.0);
  EXPECT_EQ(Sent(head), HexOf(Zeros()));
}

// Through the program's own export and import, with the rows checked unchanged on the way.
TEST_F(ReceivedBytes, ZeroTimeAndAttendanceThroughExportAndImport) {
  Check(Received{"tEcrCrs3000V0302", kTa, Zeros(), Bytes("01 5B"),
                 {{kJobs, 19, "Descriptor", "0000000000"}, {kRates, 49, "Rate", 0}}});
}

// A job text and a pay rate changed here go in the program's form; the rest as received.
TEST_F(ReceivedBytes, ChangedValuesGoInTheProgramsForm) {
  const std::unique_ptr<tMachine> m = Ta();
  tEcrPrg& head = On(*m, kTa);
  Receive(head, {Zeros()});
  SetField(On(*m, kJobs), 3, "Descriptor", QStringLiteral("COOK"));
  SetField(On(*m, kRates), 7, "Rate", 12.5);
  QByteArray expected = With(Zeros(), 2 * 10, Bytes("43 4F 4F 4B 20 20 20 20 20 20")); // job 3 "COOK"
  expected = With(expected, kRatesAt + 6 * 3, Bytes("01 25 0C"));                      // pay rate 7 12.50
  EXPECT_EQ(Sent(head), HexOf(expected));
}

// A value typed in again as it was is the received value: its bytes go back as they came.
TEST_F(ReceivedBytes, AValueSetBackToTheReceivedOneGoesAsItCame) {
  const std::unique_ptr<tMachine> m = Ta();
  tEcrPrg& head = On(*m, kTa);
  const QByteArray image = With(Zeros(), kRatesAt, Bytes("01 23 4A")); // 12.34 with sign nibble A
  Receive(head, {image});
  SetField(On(*m, kRates), 1, "Rate", 5);
  SetField(On(*m, kRates), 1, "Rate", 12.34);
  EXPECT_EQ(Sent(head), HexOf(image));
}

// The program objects made anew on the same data folder, as after a restart.
TEST_F(ReceivedBytes, KeptAcrossARestart) {
  const QString id = NextMachineId();
  const QByteArray image =
      With(With(Zeros(), kLevelsAt, Bytes("41 01 02 20 20 20 20 20 20 20 20 20")), kOptionsAt + 1, Bytes("00 1A"));
  {
    const std::unique_ptr<tMachine> first = NewMachine(id);
    Receive(On(*first, kTa), {image});
  }
  const std::unique_ptr<tMachine> again = NewMachine(id);
  EXPECT_EQ(Sent(On(*again, kTa)), HexOf(image));
}

// A later receive replaces what the earlier one noted: its own bytes go back, not the
// earlier receive's form of the same values.
TEST_F(ReceivedBytes, ALaterReceiveReplacesTheNote) {
  const std::unique_ptr<tMachine> m = Ta();
  tEcrPrg& head = On(*m, kTa);
  Receive(head, {Zeros()});
  QByteArray ownForm = Zeros();
  for (int job = 0; job < 20; ++job) ownForm = With(ownForm, job * 10, QByteArray(10, '0'));
  for (int rate = 0; rate < 50; ++rate) ownForm = With(ownForm, kRatesAt + rate * 3, Bytes("00 00 0C"));
  Receive(head, {ownForm});
  EXPECT_EQ(Sent(head).substr(0, 3 * kLevelsAt - 1), HexOf(ownForm.left(kLevelsAt)));
}

// Job 1 came as "A1", job 2 as "B2", both with the digit as its code. Job 1 deleted and
// job 2 renumbered 1: the row at place 1 reads "B2", which the bytes noted there do not,
// so it goes in the program's form; place 2, without a row, as zeros.
TEST_F(ReceivedBytes, ARenumberedRowTakesNoOtherRowsBytes) {
  const std::unique_ptr<tMachine> m = Ta();
  tEcrPrg& head = On(*m, kTa);
  const QByteArray a1 = Bytes("41 01 20 20 20 20 20 20 20 20");
  const QByteArray b2 = Bytes("42 02 20 20 20 20 20 20 20 20");
  Receive(head, {With(With(Zeros(), 0, a1), 10, b2)});
  OnRow(On(*m, kJobs), "Number", 1, [](TTable& table) { table.Delete(); });
  SetField(On(*m, kJobs), 2, "Number", 1);
  const QByteArray expected = With(With(Zeros(), 0, Bytes("42 32 20 20 20 20 20 20 20 20")), 10, QByteArray(10, '\0'));
  EXPECT_EQ(Sent(head).substr(0, 3 * 20 - 1), HexOf(expected.left(20)));
}

// Job 2, moved to place 1 where job 1 came as the same text in other bytes, is the same
// value: either form goes.
TEST_F(ReceivedBytes, ARowMovedOntoTheSameValueTakesItsForm) {
  const std::unique_ptr<tMachine> m = Ta();
  tEcrPrg& head = On(*m, kTa);
  const QByteArray a1Codes = Bytes("41 01 20 20 20 20 20 20 20 20");
  const QByteArray a1Chars = Bytes("41 31 20 20 20 20 20 20 20 20");
  Receive(head, {With(With(Zeros(), 0, a1Codes), 10, a1Chars)});
  OnRow(On(*m, kJobs), "Number", 1, [](TTable& table) { table.Delete(); });
  SetField(On(*m, kJobs), 2, "Number", 1);
  EXPECT_EQ(Sent(head).substr(0, 3 * 10 - 1), HexOf(a1Codes));
}

// A PLU descriptor holding the register's digit codes: "COKE" 01 02 "OZ", price 0 as
// 00 00 00 00 and every other byte zero.
TEST_F(ReceivedBytes, PluDescriptorWithDigitCodes) {
  QByteArray record = Bytes("00 00 01  00  43 4F 4B 45 01 02 4F 5A 20 20 20 20");
  record += QByteArray(50 - record.size(), '\0');
  Check(Received{"tEcrCrs3000V0302", kPlu, record, Bytes("01 01"),
                 {{kPlu, 0, "PluCode", 1}, {kPlu, 0, "Descriptor", "COKE12OZ    "}}});
}
} // namespace
