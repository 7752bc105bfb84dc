// A value the register sent goes back as the bytes it came as, though the program writes
// that value otherwise: the register's digit codes 00-09 in a text, a sign nibble other
// than C in signed BCD. A value changed here goes in the program's own form. The bytes
// are written out by hand from the records' layouts.
#include "ReceivedRecords.h"

#include "model/tEcr.h"

namespace {
using ReceivedRecords::Received;

const char* const kTaHead = "tEcrPrgCrs3000TaFls";
const char* const kTaJobs = "tEcrPrgCrs3000JobCodes";
const char* const kTaRates = "tEcrPrgCrs3000PayRates";
const char* const kPluTable = "tEcrPrgCrs3000PLU";

// The time-and-attendance image: 20 job texts of 10 bytes, 50 pay rates of 3 bytes, 20
// authority levels of 25 bytes (a 12-byte text first), the 11-byte options record.
constexpr int kTaImage = 861;
constexpr int kTaRatesAt = 200;
constexpr int kTaLevelsAt = 350;
constexpr int kTaOptionsAt = 850;

QByteArray HexBytes(const char* hex) { return QByteArray::fromHex(hex); }
std::string SpacedHex(const QByteArray& bytes) { return bytes.toHex(' ').toStdString(); }
QByteArray ZeroImage() { return QByteArray(kTaImage, '\0'); }

// The image with the bytes put at the offset.
QByteArray ImageWith(QByteArray image, int at, const QByteArray& bytes) {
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
    return SpacedHex(blocks[0].mid(2));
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
  tEcrPrg& head = On(*m, kTaHead);
  Receive(head, {ZeroImage()});
  const QList<QVariantMap> jobs = RowsOf(On(*m, kTaJobs));
  ASSERT_EQ(jobs.size(), 20);
  EXPECT_EQ(jobs[0].value("Descriptor").toString().toStdString(), "0000000000");
  EXPECT_EQ(RowsOf(On(*m, kTaRates)).value(0).value("Rate").toDouble(), 0.0);
  EXPECT_EQ(Sent(head), SpacedHex(ZeroImage()));
}

// Through the program's own export and import, with the rows checked unchanged on the way.
TEST_F(ReceivedBytes, ZeroTimeAndAttendanceThroughExportAndImport) {
  Check(Received{"tEcrCrs3000V0302", kTaHead, ZeroImage(), HexBytes("01 5B"),
                 {{kTaJobs, 19, "Descriptor", "0000000000"}, {kTaRates, 49, "Rate", 0}}});
}

// A job text and a pay rate changed here go in the program's form; the rest as received.
TEST_F(ReceivedBytes, ChangedValuesGoInTheProgramsForm) {
  const std::unique_ptr<tMachine> m = Ta();
  tEcrPrg& head = On(*m, kTaHead);
  Receive(head, {ZeroImage()});
  SetField(On(*m, kTaJobs), 3, "Descriptor", QStringLiteral("COOK"));
  SetField(On(*m, kTaRates), 7, "Rate", 12.5);
  QByteArray expected = ImageWith(ZeroImage(), 2 * 10, HexBytes("43 4F 4F 4B 20 20 20 20 20 20")); // job 3 "COOK"
  expected = ImageWith(expected, kTaRatesAt + 6 * 3, HexBytes("01 25 0C"));                      // pay rate 7 12.50
  EXPECT_EQ(Sent(head), SpacedHex(expected));
}

// A value typed in again as it was is the received value: its bytes go back as they came.
TEST_F(ReceivedBytes, AValueSetBackToTheReceivedOneGoesAsItCame) {
  const std::unique_ptr<tMachine> m = Ta();
  tEcrPrg& head = On(*m, kTaHead);
  const QByteArray image = ImageWith(ZeroImage(), kTaRatesAt, HexBytes("01 23 4A")); // 12.34 with sign nibble A
  Receive(head, {image});
  SetField(On(*m, kTaRates), 1, "Rate", 5);
  SetField(On(*m, kTaRates), 1, "Rate", 12.34);
  EXPECT_EQ(Sent(head), SpacedHex(image));
}

// The program objects made anew on the same data folder, as after a restart.
TEST_F(ReceivedBytes, KeptAcrossARestart) {
  const QString id = NextMachineId();
  const QByteArray image =
      ImageWith(ImageWith(ZeroImage(), kTaLevelsAt, HexBytes("41 01 02 20 20 20 20 20 20 20 20 20")), kTaOptionsAt + 1, HexBytes("00 1A"));
  {
    const std::unique_ptr<tMachine> first = NewMachine(id);
    Receive(On(*first, kTaHead), {image});
  }
  const std::unique_ptr<tMachine> again = NewMachine(id);
  EXPECT_EQ(Sent(On(*again, kTaHead)), SpacedHex(image));
}

// A later receive replaces what the earlier one noted: its own bytes go back, not the
// earlier receive's form of the same values.
TEST_F(ReceivedBytes, ALaterReceiveReplacesTheNote) {
  const std::unique_ptr<tMachine> m = Ta();
  tEcrPrg& head = On(*m, kTaHead);
  Receive(head, {ZeroImage()});
  QByteArray ownForm = ZeroImage();
  for (int job = 0; job < 20; ++job) ownForm = ImageWith(ownForm, job * 10, QByteArray(10, '0'));
  for (int rate = 0; rate < 50; ++rate) ownForm = ImageWith(ownForm, kTaRatesAt + rate * 3, HexBytes("00 00 0C"));
  Receive(head, {ownForm});
  EXPECT_EQ(Sent(head).substr(0, 3 * kTaLevelsAt - 1), SpacedHex(ownForm.left(kTaLevelsAt)));
}

// Job 1 deleted and job 2 renumbered 1: the row at place 1 takes the bytes noted there
// only where they read as its value. Job 1 "A1" and job 2 "B2", the digits as their codes:
// "B2" goes in the program's form. Job 1 "A1" as codes and job 2 "A1" as characters: the
// same value, so either form goes, and place 1's own is the one noted there. Place 2,
// without a row, goes as zeros.
TEST_F(ReceivedBytes, ARenumberedRowTakesOnlyBytesOfItsOwnValue) {
  struct Case {
    const char* name;
    const char* job1;
    const char* job2;
    const char* place1;
  };
  const Case cases[] = {
      {"another value", "41 01 20 20 20 20 20 20 20 20", "42 02 20 20 20 20 20 20 20 20", "42 32 20 20 20 20 20 20 20 20"},
      {"the same value", "41 01 20 20 20 20 20 20 20 20", "41 31 20 20 20 20 20 20 20 20", "41 01 20 20 20 20 20 20 20 20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<tMachine> m = Ta();
    tEcrPrg& head = On(*m, kTaHead);
    Receive(head, {ImageWith(ImageWith(ZeroImage(), 0, HexBytes(c.job1)), 10, HexBytes(c.job2))});
    OnRow(On(*m, kTaJobs), "Number", 1, [](TTable& table) { table.Delete(); });
    SetField(On(*m, kTaJobs), 2, "Number", 1);
    EXPECT_EQ(Sent(head).substr(0, 3 * 20 - 1), SpacedHex(HexBytes(c.place1) + QByteArray(10, '\0')));
  }
}

// A PLU descriptor holding the register's digit codes: "COKE" 01 02 "OZ", price 0 as
// 00 00 00 00 and every other byte zero.
TEST_F(ReceivedBytes, PluDescriptorWithDigitCodes) {
  QByteArray record = HexBytes("00 00 01  00  43 4F 4B 45 01 02 4F 5A 20 20 20 20");
  record += QByteArray(50 - record.size(), '\0');
  Check(Received{"tEcrCrs3000V0302", kPluTable, record, HexBytes("01 01"),
                 {{kPluTable, 0, "PluCode", 1}, {kPluTable, 0, "Descriptor", "COKE12OZ    "}}});
}
} // namespace
