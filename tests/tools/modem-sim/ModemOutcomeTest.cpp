// Outcomes as the command line and a test give them, and how counted ones run out.
#include "modem-sim/ModemNumbers.h"
#include "modem-sim/ModemSimErrors.h"

#include <gtest/gtest.h>

// Each row gives the parser's input, the kind expected, dropAfter (-1 when no drop is given),
// firstCalls (0 when uncounted) and the text that Text() gives back. The text is lowercased and
// trimmed: "BUSY" becomes "busy" and " no-answer*3 " becomes "no-answer*3".
TEST(ModemOutcome, ParsesEveryOutcomeAndGivesItsTextBack) {
  struct Case {
    const char* text;
    ModemOutcome::Kind kind;
    qint64 dropAfter;
    int firstCalls;
    const char* back;
  } cases[] = {
      {"connect", ModemOutcome::Connect, -1, 0, "connect"},
      {"BUSY", ModemOutcome::Busy, -1, 0, "busy"},
      {"no-answer", ModemOutcome::NoAnswer, -1, 0, "no-answer"},
      {"no-carrier", ModemOutcome::NoCarrier, -1, 0, "no-carrier"},
      {"no-dialtone", ModemOutcome::NoDialtone, -1, 0, "no-dialtone"},
      {"error", ModemOutcome::Error, -1, 0, "error"},
      {"silent", ModemOutcome::Silent, -1, 0, "silent"},
      {"busy*2", ModemOutcome::Busy, -1, 2, "busy*2"},
      {" no-answer*3 ", ModemOutcome::NoAnswer, -1, 3, "no-answer*3"},
      {"connect-drop:300", ModemOutcome::Connect, 300, 0, "connect-drop:300"},
      {"connect-drop:0*1", ModemOutcome::Connect, 0, 1, "connect-drop:0*1"},
  };
  for (const Case& c : cases) {
    const ModemOutcome o = ModemOutcome::Parse(QLatin1String(c.text));
    EXPECT_EQ(o.kind, c.kind) << c.text;
    EXPECT_EQ(o.dropAfter, c.dropAfter) << c.text;
    EXPECT_EQ(o.firstCalls, c.firstCalls) << c.text;
    EXPECT_EQ(o.Text(), QLatin1String(c.back)) << c.text;
  }
}

TEST(ModemOutcome, RefusesWhatIsNoOutcome) {
  // A count must be a positive number given once, plain connect takes no count, and a drop needs a
  // number of 0 or more. Every refusal message starts with the quoted text.
  for (const char* text : {"", "bust", "busy*0", "busy*", "busy*x", "connect*2", "connect-drop:", "connect-drop:-1",
                           "connect-drop:12x", "busy*2*3"}) {
    try {
      ModemOutcome::Parse(QLatin1String(text));
      ADD_FAILURE() << "accepted \"" << text << "\"";
    } catch (const ModemSimError& e) {
      EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Bad outcome \"%1\": ").arg(QLatin1String(text)))) << text;
    }
  }
}

// Each number has its own count. Calls to "1" get the default no-answer and don't use up
// 555-1234's busy*2. After two busy calls, 555-1234 falls to connect with the modem-wide drop of
// 99, not to the default.
TEST(ModemNumbers, CountsCallsPerNumberSoThatACountedOutcomeRunsOut) {
  ModemSimConfig config;
  config.SetOutcome(QStringLiteral("555-1234"), ModemOutcome::Parse(QStringLiteral("busy*2")));
  config.SetOutcome(QStringLiteral("777"), ModemOutcome::Parse(QStringLiteral("connect-drop:10*1")));
  config.defaultOutcome = ModemOutcome::Parse(QStringLiteral("no-answer"));
  config.dropAfter = 99;
  ModemNumbers numbers(config);
  // NumberKey drops T and W, so this matches the key stored for "555-1234".
  const QString busy = ModemSimConfig::NumberKey(QStringLiteral("T555W1234"));
  EXPECT_EQ(numbers.NextCall(busy).Text(), QStringLiteral("busy"));
  EXPECT_EQ(numbers.NextCall(QStringLiteral("1")).Text(), QStringLiteral("no-answer"));
  EXPECT_EQ(numbers.NextCall(busy).Text(), QStringLiteral("busy"));
  EXPECT_EQ(numbers.NextCall(busy).Text(), QStringLiteral("connect-drop:99")); // the modem-wide drop
  // connect-drop:10*1 uses its own drop once; the second call takes the modem-wide 99.
  EXPECT_EQ(numbers.NextCall(QStringLiteral("777")).Text(), QStringLiteral("connect-drop:10"));
  EXPECT_EQ(numbers.NextCall(QStringLiteral("777")).Text(), QStringLiteral("connect-drop:99"));
}

TEST(ModemSimConfig, KnowsANumberByItsDigitsStarsAndHashes) {
  // Only digits, * and # are kept. T, W, P, commas and hyphens go, and nothing left gives an empty
  // key.
  EXPECT_EQ(ModemSimConfig::NumberKey(QStringLiteral("T9W,555-1234")), QStringLiteral("95551234"));
  EXPECT_EQ(ModemSimConfig::NumberKey(QStringLiteral("P*70#1")), QStringLiteral("*70#1"));
  EXPECT_EQ(ModemSimConfig::NumberKey(QStringLiteral("TW,")), QString());
}
