// Command mode over a pseudo-terminal: init strings, echo, verbose and numeric results,
// quiet mode, refused lines, the S registers, and a modem that answers nothing.
#include "ModemFixture.h"

using ModemCommand = ModemFixture;

TEST_F(ModemCommand, AnswersInitStringsWithOkAndEchoesUntilE0TakesEffect) {
  struct Step {
    const char* sent;
    const char* reply;
  } steps[] = {
      {"ATZ\r", "ATZ\r\r\nOK\r\n"},
      {"AT&F\r", "AT&F\r\r\nOK\r\n"},
      {"ATE0V1Q0X4&C1&D2\r", "ATE0V1Q0X4&C1&D2\r\r\nOK\r\n"}, // the line itself is still echoed
      {"AT\r", "\r\nOK\r\n"},
      {"at&d2 &c1 e0\r", "\r\nOK\r\n"},
      {"AT\r\n", "\r\nOK\r\n"}, // a line feed is no part of a line
      {"ATE1\r", "\r\nOK\r\n"},
      {"aT\r", "aT\r\r\nOK\r\n"},
      {"ATZ\r", "ATZ\r\r\nOK\r\n"},
      {"xyzATE\r", "xyzATE\r\r\nOK\r\n"}, // what comes before AT is ignored
      {"AT\r", "\r\nOK\r\n"},
  };
  for (const Step& s : steps) {
    Host().Send(s.sent);
    EXPECT_EQ(Host().ReadUntil("OK\r\n"), QByteArray(s.reply)) << s.sent;
  }
  EXPECT_TRUE(Host().Quiet(50));
}

TEST_F(ModemCommand, RefusesMalformedLinesWithErrorAndKeepsNothingOfThem) {
  ASSERT_EQ(Say("ATE0", Ok), "ATE0\r" + Ok);
  for (const char* line : {"ATJ", "ATE2", "ATX9", "ATS7=0", "ATS7", "ATDT", "ATDT12A4", "AT&Z", "ATOE1", "ATV0J"})
    EXPECT_EQ(Say(line, "\r\nERROR\r\n"), "\r\nERROR\r\n") << line;
  // ATV0J took nothing: results are still words. A line that long is refused too.
  EXPECT_EQ(Say("AT", Ok), Ok);
  EXPECT_EQ(Say("AT" + QByteArray(300, 'E'), "\r\nERROR\r\n"), "\r\nERROR\r\n");
  // A line without AT gets no answer at all.
  Host().Send("HELLO\r\r");
  EXPECT_TRUE(Host().Quiet(100));
}

TEST_F(ModemCommand, TakesBackACharacterOnBackspace) {
  ASSERT_EQ(Say("ATE0", Ok), "ATE0\r" + Ok);
  EXPECT_EQ(Say("ATJ\bE0", Ok), Ok);
  Host().Send("ATE\b\b\r"); // "A": no AT, no answer
  EXPECT_TRUE(Host().Quiet(100));
}

TEST_F(ModemCommand, GivesNumericResultsUnderV0AndNoneUnderQ1) {
  ASSERT_EQ(Say("ATE0V0", "\r0\r"), "ATE0V0\r0\r");
  EXPECT_EQ(Say("ATJ", "4\r"), "4\r");
  Host().Send("ATQ1\r");
  Host().Send("ATJ\r");
  Host().Send("AT\r");
  EXPECT_TRUE(Host().Quiet(100));
  EXPECT_EQ(Say("ATQ0", "0\r"), "0\r");
  EXPECT_EQ(Say("ATV1", Ok), Ok);
  const ModemSim::Events events = Modem().Transcript();
  ASSERT_GE(events.size(), 2);
  EXPECT_EQ(events[1].text, QStringLiteral("0 (OK)"));
  bool quietNoted = false;
  for (const ModemEvent& e : events) quietNoted |= e.text == QStringLiteral("ERROR (quiet: not sent)");
  EXPECT_TRUE(quietNoted);
}

TEST_F(ModemCommand, ShowsAndSetsTheSRegisters) {
  ASSERT_EQ(Say("ATE0", Ok), "ATE0\r" + Ok);
  EXPECT_EQ(Say("ATS7?S12?", Ok), "\r\n050\r\n\r\n050\r\n" + Ok);
  EXPECT_EQ(Say("ATS7=30S12?", Ok), "\r\n050\r\n" + Ok);
  EXPECT_EQ(Say("ATS7?", Ok), "\r\n030\r\n" + Ok);
  EXPECT_EQ(Say("ATZ", Ok), Ok);
  EXPECT_EQ(Say("ATE0S7?", Ok), "ATE0S7?\r\r\n050\r\n" + Ok);
  // S3 and S4 frame the results.
  EXPECT_EQ(Say("ATS4=13", "\r\rOK\r\r"), "\r\rOK\r\r");
}

TEST_F(ModemCommand, AMuteModemAnswersNothingAndDialsNothing) {
  config.mute = true;
  for (const char* line : {"ATZ\r", "ATE0V1Q0X4&C1&D2\r", "ATDT5551234\r", "ATJ\r"}) Host().Send(line);
  EXPECT_TRUE(Host().Quiet(4 * config.dialMs));
  EXPECT_TRUE(Modem().CallList().isEmpty());
  const ModemSim::Events events = Modem().Transcript();
  ASSERT_EQ(events.size(), 4);
  EXPECT_EQ(events[0].text, QStringLiteral("ATZ (mute: no answer)"));
  EXPECT_EQ(events[2].text, QStringLiteral("ATDT5551234 (mute: no answer)"));
}
