// What the modem layer sends and how it reads the modem's answers.
#include "platform/modem/ModemResult.h"
#include "platform/modem/ModemSettings.h"

#include <QList>
#include <gtest/gtest.h>

namespace {
struct DialCase {
  const char* prefix;
  const char* number;
  const char* text; // nullptr: cannot be dialled
};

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
    ModemSettings modem;
    modem.DialPrefix = QString::fromLatin1(c.prefix);
    const auto text = ModemDialText(modem, QString::fromLatin1(c.number));
    if (!c.text) {
      EXPECT_FALSE(text.has_value()) << c.number;
      continue;
    }
    ASSERT_TRUE(text.has_value()) << c.number;
    EXPECT_EQ(text->toStdString(), c.text) << c.number;
  }
}

TEST(ModemDialText, ANumberOfMoreThanAHundredCharactersIsRefused) {
  ModemSettings modem;
  EXPECT_TRUE(ModemDialText(modem, QString(100, QLatin1Char('1'))).has_value());
  EXPECT_FALSE(ModemDialText(modem, QString(101, QLatin1Char('1'))).has_value());
}

TEST(ModemCommands, DialAndInitCommandsAsTheModemGetsThem) {
  ModemSettings modem;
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

TEST(ModemResults, WordsAndNumbers) {
  const struct {
    const char* line;
    ModemResult result;
  } table[] = {
      {"OK", ModemResult::Ok},           {"0", ModemResult::Ok},
      {"CONNECT", ModemResult::Connect}, {"CONNECT 9600", ModemResult::Connect},
      {"CONNECT 33600/ARQ", ModemResult::Connect}, {"1", ModemResult::Connect},
      {"5", ModemResult::Connect},       {"12", ModemResult::Connect},
      {"RING", ModemResult::Ring},       {"2", ModemResult::Ring},
      {"NO CARRIER", ModemResult::NoCarrier}, {"3", ModemResult::NoCarrier},
      {"ERROR", ModemResult::Error},     {"4", ModemResult::Error},
      {"NO DIALTONE", ModemResult::NoDialtone}, {"NO DIAL TONE", ModemResult::NoDialtone},
      {"6", ModemResult::NoDialtone},    {"BUSY", ModemResult::Busy},
      {"7", ModemResult::Busy},          {"NO ANSWER", ModemResult::NoAnswer},
      {"8", ModemResult::NoAnswer},      {"ok", ModemResult::Ok},
      {"", ModemResult::None},           {"ATZ", ModemResult::None},
      {"ATDT5551234", ModemResult::None}, {"CARRIER 9600", ModemResult::None},
      {"CONNECTED", ModemResult::None},  {"BUSYNESS", ModemResult::None},
  };
  for (const auto& c : table) EXPECT_EQ(ParseModemResult(c.line), c.result) << c.line;
}

TEST(ModemResults, TheReaderFindsResultsBetweenEchoAndLineEnds) {
  ModemResultReader reader;
  QList<ModemResult> seen;
  for (char c : QByteArray("ATZ\r\r\nOK\r\nATDT123\r\r\nCARRIER 9600\r\nCONNECT 9600\r\n3\r"))
    if (ModemResult r = reader.Add(c); r != ModemResult::None) seen << r;
  EXPECT_EQ(seen, (QList<ModemResult>{ModemResult::Ok, ModemResult::Connect, ModemResult::NoCarrier}));
  EXPECT_EQ(reader.LastLine(), QByteArray("3"));
}
} // namespace
