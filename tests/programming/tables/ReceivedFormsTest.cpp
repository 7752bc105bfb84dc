// A value the register sent goes back as that value, written by its field's encoder,
// whatever byte form the register used for it: digits in a text as the codes 00-09 or as
// characters, "<" and ">" as 0E/0F or as characters, a signed BCD number's sign nibble
// other than C. The bytes expected are written out by hand from the records' layouts.
#include "ReceivedRecords.h"

#include "model/tEcr.h"

namespace {
using ReceivedRecords::Bytes;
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

std::string SpacedHex(const QByteArray& bytes) { return bytes.toHex(' ').toStdString(); }
QByteArray ZeroImage() { return QByteArray(kTaImage, '\0'); }

// The image with the bytes put at the offset.
QByteArray ImageWith(QByteArray image, int at, const QByteArray& bytes) {
  image.replace(at, bytes.size(), bytes);
  return image;
}

// What the send writes for the zero image: each job text "0000000000" as the characters
// 30, each pay rate 0 as 00 00 0C, each level text "000000000000" as 30 with its flags and
// keyboard level 0, the options' three signed numbers 0 with the sign nibble C.
QByteArray ZeroImageSent() {
  QByteArray image = ZeroImage();
  for (int job = 0; job < 20; ++job) image = ImageWith(image, job * 10, QByteArray(10, '0'));
  for (int rate = 0; rate < 50; ++rate) image = ImageWith(image, kTaRatesAt + rate * 3, Bytes("00 00 0C"));
  for (int level = 0; level < 20; ++level) image = ImageWith(image, kTaLevelsAt + level * 25, QByteArray(12, '0'));
  return ImageWith(image, kTaOptionsAt, Bytes("00  00 0C  00 00 0C  00  00 00 00 0C"));
}

class ReceivedForms : public ReceivedRecordsFixture {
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
};
} // namespace

// Every record of the image zero bytes: job texts "0000000000", pay rates 0, level texts
// "000000000000", options cleared; received, exported, imported back and sent.
TEST_F(ReceivedForms, ZeroTimeAndAttendanceGoesBackInTheProgramsForm) {
  Check(Received{.rom = "tEcrCrs3000V0302",
                 .head = kTaHead,
                 .data = ZeroImage(),
                 .countByte = Bytes("01 5B"),
                 .expects = {{kTaJobs, 0, "Descriptor", "0000000000"},
                             {kTaJobs, 19, "Descriptor", "0000000000"},
                             {kTaRates, 49, "Rate", 0}},
                 .sent = ZeroImageSent()});
}

// A job text and a pay rate changed here go as they are, the rest in the program's form.
TEST_F(ReceivedForms, ChangedValuesGoInTheProgramsFormLikeTheRest) {
  const std::unique_ptr<tMachine> m = Ta();
  tEcrPrg& head = On(*m, kTaHead);
  Receive(head, {ZeroImage()});
  SetFields(On(*m, kTaJobs), 3, {{"Descriptor", QStringLiteral("COOK")}});
  SetFields(On(*m, kTaRates), 7, {{"Rate", 12.5}});
  QByteArray expected = ImageWith(ZeroImageSent(), 2 * 10, Bytes("43 4F 4F 4B 20 20 20 20 20 20")); // job 3 "COOK"
  expected = ImageWith(expected, kTaRatesAt + 6 * 3, Bytes("01 25 0C"));                            // pay rate 7 12.50
  EXPECT_EQ(Sent(head), SpacedHex(expected));
}

// A text goes back as the program writes it: a PLU descriptor (a plain text) with its digits
// as the characters 30-39 and "<" ">" as 0E 0F; an error message (a text ended by FF) with its
// digits as the codes 00-09 and "<" ">" as 0E 0F; whichever form the register sent.
TEST_F(ReceivedForms, TextsGoBackInTheProgramsForm) {
  struct Case {
    const char* name;
    const char* received;
    const char* text;
    const char* sent;
  };
  const Case descriptors[] = {
      {"digit and angle codes", "43 4F 4B 45 01 02 4F 5A 0E 0F 20 20", "COKE12OZ<>  ", "43 4F 4B 45 31 32 4F 5A 0E 0F 20 20"},
      {"characters", "43 4F 4B 45 31 32 4F 5A 3C 3E 20 20", "COKE12OZ<>  ", "43 4F 4B 45 31 32 4F 5A 0E 0F 20 20"},
      {"zero bytes", "00 00 00 00 00 00 00 00 00 00 00 00", "000000000000", "30 30 30 30 30 30 30 30 30 30 30 30"},
  };
  for (const Case& c : descriptors) {
    SCOPED_TRACE(c.name);
    // PLU 1: code 000001, shift type 0, the descriptor, price 0, every other byte zero.
    const QByteArray head = Bytes("00 00 01 00");
    const QByteArray rest = QByteArray(34, '\0');
    QByteArray sentRest = rest;
    sentRest.replace(0, 4, Bytes("00 00 00 0C"));  // price 0, sign nibble C
    sentRest.replace(15, 2, Bytes("00 0C"));       // piece count 0 (record bytes 31-32)
    Check(Received{.rom = "tEcrCrs3000V0302",
                   .head = kPluTable,
                   .data = head + Bytes(c.received) + rest,
                   .countByte = Bytes("01 01"),
                   .expects = {{kPluTable, 0, "Descriptor", c.text}},
                   .sent = head + Bytes(c.sent) + sentRest});
  }

  const Case termTexts[] = {
      {"digit and angle codes", "4F 50 45 4E 01 02 0E 0F FF", "OPEN12<>", "4F 50 45 4E 01 02 0E 0F FF"},
      {"characters", "4F 50 45 4E 31 32 3C 3E FF", "OPEN12<>", "4F 50 45 4E 01 02 0E 0F FF"},
  };
  for (const Case& c : termTexts) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<tMachine> m = Ta();
    tEcrPrg& messages = On(*m, "tEcrPrgCrs3000Messages");
    // Error message 1 in the first error block, its text then blanks to the 26th byte.
    const auto message = [](const char* bytes) {
      QByteArray record = Bytes(bytes);
      return record + QByteArray(26 - record.size(), ' ') + QByteArray(49 * 26, '\0');
    };
    Receive(messages, {QByteArray(740, '\0'), QByteArray(99 * 12, '\0'), message(c.received), QByteArray(50 * 26, '\0'),
                       QByteArray(35 * 26, '\0'), QByteArray(12 * 35, '\0'), QByteArray(16 * 40, '\0')});
    EXPECT_EQ(RowsOf(On(*m, "tEcrPrgCrs3000ErrMsg")).value(0).value("Descriptor").toString().toStdString(), c.text);
    const QList<QByteArray> sent = Send(messages);
    ASSERT_EQ(sent.size(), 7);
    EXPECT_EQ(SpacedHex(sent[2].mid(2, 26)), SpacedHex(Bytes(c.sent) + QByteArray(26 - Bytes(c.sent).size(), ' ')));
  }
}

// A positive amount the register wrote with a sign nibble other than C (12.34 as 01 23 4A,
// 01 23 4F, and 0 as 00 00 00) goes back with C; a negative one (D) stays negative.
TEST_F(ReceivedForms, ASignedAmountGoesBackWithTheSignNibbleCOrD) {
  struct Case {
    const char* received;
    double rate;
    const char* sent;
  };
  const Case cases[] = {
      {"01 23 4A", 12.34, "01 23 4C"}, {"01 23 4F", 12.34, "01 23 4C"}, {"00 00 00", 0, "00 00 0C"},
      {"01 23 4C", 12.34, "01 23 4C"}, {"01 23 4D", -12.34, "01 23 4D"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.received);
    const std::unique_ptr<tMachine> m = Ta();
    tEcrPrg& head = On(*m, kTaHead);
    Receive(head, {ImageWith(ZeroImageSent(), kTaRatesAt, Bytes(c.received))});
    EXPECT_DOUBLE_EQ(RowsOf(On(*m, kTaRates)).value(0).value("Rate").toDouble(), c.rate);
    EXPECT_EQ(Sent(head), SpacedHex(ImageWith(ZeroImageSent(), kTaRatesAt, Bytes(c.sent))));
  }
}
