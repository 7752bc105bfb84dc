// What the modem layer sends and how it reads the modem's answers.
#include "platform/modem/ModemAnswer.h"
#include "platform/modem/ModemConfig.h"

#include <QList>
#include <gtest/gtest.h>

namespace {
// One row per case: the prefix set on the config, the number as typed, and the expected dial text.
struct DialCase {
  const char* prefix;
  const char* number;
  const char* text; // nullptr: cannot be dialled
};

// The rows show the prefix trimmed and put before the number, letters upper-cased, spaces, dashes,
// parentheses, dots and slashes dropped, while commas, stars, hashes and W are kept: prefix " 9w "
// with "1234" gives "9W1234".
TEST(ModemDialText, KeepsWhatIsDialledAndDropsTheLayout) {
  const DialCase table[] = {
      {"", "555-1234", "5551234"},
      {"", "(0301) 555 12.34/5", "030155512345"},
      {"9,", "555 1234", "9,5551234"},
      {" 9w ", "1234", "9W1234"},
      {"", "*70,555#", "*70,555#"},
      {"", "12ab", "12AB"},
      {"", "", nullptr},
      {"", " - ( ) ", nullptr},
      {"", "555-CALL", nullptr},   // L is not a dial character
      {"", "+1 555 1234", nullptr}, // no country rules to turn "+" into digits
      {"", "555;", nullptr},        // ";" would leave the modem in command mode
      {"9;", "5551234", nullptr},
  };
  for (const DialCase& c : table) {
    // A fresh config per row, so no row's prefix carries into the next.
    ModemConfig modem;
    modem.DialPrefix = QString::fromLatin1(c.prefix);
    const auto text = ModemDialText(modem, QString::fromLatin1(c.number));
    // A refused row checks only that no value came back; continue skips the dereference below.
    if (!c.text) {
      EXPECT_FALSE(text.has_value()) << c.number;
      continue;
    }
    // ASSERT, not EXPECT: it ends the test before text-> reads an empty optional.
    ASSERT_TRUE(text.has_value()) << c.number;
    EXPECT_EQ(text->toStdString(), c.text) << c.number;
  }
}

// The limit is inclusive: 100 ones are dialled, 101 refused.
TEST(ModemDialText, ANumberOfMoreThanAHundredCharactersIsRefused) {
  ModemConfig modem;
  EXPECT_TRUE(ModemDialText(modem, QString(100, QLatin1Char('1'))).has_value());
  EXPECT_FALSE(ModemDialText(modem, QString(101, QLatin1Char('1'))).has_value());
}

// Each command ends in a carriage return; tone dialling gives ATDT and pulse gives ATDP. An empty
// init string sends nothing, a padded one is trimmed, one without AT gets it ("E0V1&C1" becomes
// "ATE0V1&C1\r"), and a lower-case "at" is kept as written.
TEST(ModemCommands, DialAndInitCommandsAsTheModemGetsThem) {
  ModemConfig modem;
  EXPECT_EQ(ModemDialCommand(modem, QStringLiteral("9,5551234")), QByteArray("ATDT9,5551234\r"));
  modem.Dialing = ModemDialing::Pulse;
  EXPECT_EQ(ModemDialCommand(modem, QStringLiteral("5551234")), QByteArray("ATDP5551234\r"));
  EXPECT_EQ(ModemInitCommand(modem), QByteArray());
  modem.InitString = QStringLiteral(" ATE0V1Q0X4&C1&D2 ");
  EXPECT_EQ(ModemInitCommand(modem), QByteArray("ATE0V1Q0X4&C1&D2\r"));
  modem.InitString = QStringLiteral("E0V1&C1");
  EXPECT_EQ(ModemInitCommand(modem), QByteArray("ATE0V1&C1\r"));
  modem.InitString = QStringLiteral("at&f");
  EXPECT_EQ(ModemInitCommand(modem), QByteArray("at&f\r"));
}

// The escape's guard time is the modem's S12 as the init string leaves it.
TEST(ModemCommands, TheGuardTimeIsTheLastS12TheInitStringSets) {
  // Without an S12 setting the guard is 50; the last S12 wins ("ATS12=40S12=60" gives 60); 300 is
  // out of range and falls back to 50; S120 and S2 are other registers.
  const struct {
    const char* init;
    int guard;
  } table[] = {
      {"", 50},
      {"ATE0V1Q0X4&C1&D2", 50},
      {"ATE0V1S12=100", 100},
      {"ats12=25&c1", 25},
      {"ATS12=40S12=60", 60},
      {"ATS12=0", 0},
      {"ATS12=300", 50}, // no S register holds that
      {"ATS120=5", 50},
      {"ATS2=43", 50},
  };
  for (const auto& c : table) {
    ModemConfig modem;
    modem.InitString = QString::fromLatin1(c.init);
    EXPECT_EQ(ModemGuardTime(modem), c.guard) << c.init;
  }
}

// Answers are read as words or numeric codes, case-insensitively ("ok" is Ok); "5" and "12" also
// mean Connect. A word must match whole, so "CONNECTED" and "BUSYNESS" are None, as are echoed
// commands.
TEST(ModemAnswers, WordsAndNumbers) {
  const struct {
    const char* line;
    ModemAnswer result;
  } table[] = {
      {"OK", ModemAnswer::Ok},           {"0", ModemAnswer::Ok},
      {"CONNECT", ModemAnswer::Connect}, {"CONNECT 9600", ModemAnswer::Connect},
      {"CONNECT 33600/ARQ", ModemAnswer::Connect}, {"1", ModemAnswer::Connect},
      {"5", ModemAnswer::Connect},       {"12", ModemAnswer::Connect},
      {"RING", ModemAnswer::Ring},       {"2", ModemAnswer::Ring},
      {"NO CARRIER", ModemAnswer::NoCarrier}, {"3", ModemAnswer::NoCarrier},
      {"ERROR", ModemAnswer::Error},     {"4", ModemAnswer::Error},
      {"NO DIALTONE", ModemAnswer::NoDialtone}, {"NO DIAL TONE", ModemAnswer::NoDialtone},
      {"6", ModemAnswer::NoDialtone},    {"BUSY", ModemAnswer::Busy},
      {"7", ModemAnswer::Busy},          {"NO ANSWER", ModemAnswer::NoAnswer},
      {"8", ModemAnswer::NoAnswer},      {"ok", ModemAnswer::Ok},
      {"", ModemAnswer::None},           {"ATZ", ModemAnswer::None},
      {"ATDT5551234", ModemAnswer::None}, {"CARRIER 9600", ModemAnswer::None},
      {"CONNECTED", ModemAnswer::None},  {"BUSYNESS", ModemAnswer::None},
  };
  for (const auto& c : table) EXPECT_EQ(ParseModemAnswer(c.line), c.result) << c.line;
}

TEST(ModemAnswers, TheReaderFindsResultsBetweenEchoAndLineEnds) {
  ModemAnswerReader reader;
  QList<ModemAnswer> seen;
  // Fed one byte at a time: the echoed "ATZ" and "ATDT123" and the unknown "CARRIER 9600" give
  // nothing, and the final "3\r" shows a bare carriage return also ends a line.
  for (char c : QByteArray("ATZ\r\r\nOK\r\nATDT123\r\r\nCARRIER 9600\r\nCONNECT 9600\r\n3\r"))
    if (ModemAnswer r = reader.Add(c); r != ModemAnswer::None) seen << r;
  EXPECT_EQ(seen, (QList<ModemAnswer>{ModemAnswer::Ok, ModemAnswer::Connect, ModemAnswer::NoCarrier}));
  // LastLine holds the last line without its line-end characters.
  EXPECT_EQ(reader.LastLine(), QByteArray("3"));
}
} // namespace
