// Dialling over a pseudo-terminal: every outcome after the dial time, counted outcomes,
// the result level, the carrier wait, an aborted dial, a dial that stays in command mode,
// and the calls the modem lists.
#include "ModemFixture.h"

using ModemDial = ModemFixture;

// Each number gets its own outcome and the dial time is 80 ms, so every result must come no sooner
// than that, both by the host's clock and by the call's own dial and result timestamps. The call
// keeps the number without the T, the dial string with it, and the result text without its CR LF
// framing.
TEST_F(ModemDial, EachOutcomeGivesItsResultAfterTheDialTime) {
  struct Case {
    const char* number;
    const char* outcome;
    const char* result;
    ModemCall::End end;
  } cases[] = {
      {"100", "connect", "\r\nCONNECT 9600\r\n", ModemCall::Up},
      {"101", "busy", "\r\nBUSY\r\n", ModemCall::Failed},
      {"102", "no-answer", "\r\nNO ANSWER\r\n", ModemCall::Failed},
      {"103", "no-carrier", "\r\nNO CARRIER\r\n", ModemCall::Failed},
      {"104", "no-dialtone", "\r\nNO DIALTONE\r\n", ModemCall::Failed},
      {"105", "error", "\r\nERROR\r\n", ModemCall::Failed},
  };
  for (const Case& c : cases) config.SetOutcome(QLatin1String(c.number), ModemOutcome::Parse(QLatin1String(c.outcome)));
  config.dialMs = 80;
  for (const Case& c : cases) {
    const qint64 start = HostLine::NowUs();
    EXPECT_EQ(DialResult(c.number), QByteArray(c.result)) << c.outcome;
    EXPECT_GE(HostLine::NowUs() - start, qint64(config.dialMs) * 1000) << c.outcome;
    const ModemCall call = Modem().CallList().last();
    EXPECT_EQ(call.number, QLatin1String(c.number));
    EXPECT_EQ(call.dialString, QStringLiteral("T") + QLatin1String(c.number));
    EXPECT_EQ(call.outcome, QLatin1String(c.outcome));
    EXPECT_EQ(call.result, QString::fromLatin1(QByteArray(c.result).trimmed()));
    EXPECT_EQ(call.end, c.end) << c.outcome;
    EXPECT_GE(call.resultUs - call.dialUs, qint64(config.dialMs) * 1000) << c.outcome;
    // Only a connect leaves the call up; hanging up returns to command mode before the next dial.
    if (c.end == ModemCall::Up) HangUp();
  }
  EXPECT_EQ(Modem().CallList().size(), 6);
}

// "busy*2" holds for two calls to that number. "555-1234" counts as the same number because the
// dash is dropped, while "9W5551234" is matched as another number and gets the default connect.
TEST_F(ModemDial, BusyForTheFirstTwoCallsThenConnect) {
  config.SetOutcome(QStringLiteral("5551234"), ModemOutcome::Parse(QStringLiteral("busy*2")));
  EXPECT_EQ(DialResult("5551234"), "\r\nBUSY\r\n");
  EXPECT_EQ(DialResult("555-1234"), "\r\nBUSY\r\n");
  EXPECT_EQ(DialResult("9W5551234"), Connect9600); // another number: the default
  const ModemSim::Calls calls = Modem().CallList();
  ASSERT_EQ(calls.size(), 3);
  EXPECT_EQ(calls[0].outcome, QStringLiteral("busy"));
  EXPECT_EQ(calls[1].outcome, QStringLiteral("busy"));
  EXPECT_EQ(calls[2].outcome, QStringLiteral("connect"));
  EXPECT_EQ(calls[2].end, ModemCall::Up);
}

// Once the two counted busies are used up, the number falls back to the default outcome.
TEST_F(ModemDial, TheThirdCallToABusyTwiceNumberConnects) {
  config.SetOutcome(QStringLiteral("5551234"), ModemOutcome::Parse(QStringLiteral("busy*2")));
  EXPECT_EQ(DialResult("5551234"), "\r\nBUSY\r\n");
  EXPECT_EQ(DialResult("5551234"), "\r\nBUSY\r\n");
  EXPECT_EQ(DialResult("5551234"), Connect9600);
}

// Each row gives what a result level shows for busy, no dial tone, no answer and connect. For
// example, X3 shows BUSY but turns no dial tone into NO CARRIER. Only X0 drops the rate from
// CONNECT. Number 4 has no outcome of its own, so it connects, which is why each row ends with
// HangUp.
TEST_F(ModemDial, TheResultLevelHidesBusyDialToneNoAnswerAndTheRate) {
  config.SetOutcome(QStringLiteral("1"), ModemOutcome::Parse(QStringLiteral("busy")));
  config.SetOutcome(QStringLiteral("2"), ModemOutcome::Parse(QStringLiteral("no-dialtone")));
  config.SetOutcome(QStringLiteral("3"), ModemOutcome::Parse(QStringLiteral("no-answer")));
  struct Case {
    const char* level;
    const char* busy;
    const char* dialTone;
    const char* noAnswer;
    const char* connect;
  } cases[] = {
      {"X0", "NO CARRIER", "NO CARRIER", "NO CARRIER", "CONNECT"},
      {"X1", "NO CARRIER", "NO CARRIER", "NO ANSWER", "CONNECT 9600"},
      {"X2", "NO CARRIER", "NO DIALTONE", "NO ANSWER", "CONNECT 9600"},
      {"X3", "BUSY", "NO CARRIER", "NO ANSWER", "CONNECT 9600"},
      {"X4", "BUSY", "NO DIALTONE", "NO ANSWER", "CONNECT 9600"},
  };
  // Verbose results are framed by CR LF on both sides.
  auto line = [](const char* text) { return "\r\n" + QByteArray(text) + "\r\n"; };
  for (const Case& c : cases) {
    const QByteArray at = QByteArray("AT") + c.level;
    EXPECT_EQ(ResultOf(at + "DT1"), line(c.busy)) << c.level;
    EXPECT_EQ(ResultOf(at + "DT2"), line(c.dialTone)) << c.level;
    EXPECT_EQ(ResultOf(at + "DT3"), line(c.noAnswer)) << c.level;
    EXPECT_EQ(ResultOf(at + "DT4"), line(c.connect)) << c.level;
    HangUp();
  }
}

// Under V0, number 1's busy answers 7 and number 2's default connect at 9600 answers 12, each
// followed by a bare CR.
TEST_F(ModemDial, ConnectGivesItsNumericCodeUnderV0) {
  config.SetOutcome(QStringLiteral("1"), ModemOutcome::Parse(QStringLiteral("busy")));
  ASSERT_EQ(Say("ATE0V0", "\r0\r"), "ATE0V0\r0\r");
  EXPECT_EQ(Say("ATDT1", "7\r"), "7\r");
  EXPECT_EQ(Say("ATDT2", "12\r"), "12\r");
}

// secondMs scales an S7 second to 20 ms, so S7=3 waits 60 ms against a 60 s dial. NO CARRIER must
// arrive after at least 60 ms but long before the dial could end, showing that the carrier wait
// ended it.
TEST_F(ModemDial, ACallThatOutlastsTheCarrierWaitGetsNoCarrierThen) {
  config.dialMs = 60000;
  config.secondMs = 20; // S7=3 waits 60 ms
  ASSERT_EQ(Say("ATE0S7=3", Ok), "ATE0S7=3\r" + Ok);
  const qint64 start = HostLine::NowUs();
  EXPECT_EQ(Say("ATDT5551234", NoCarrier), NoCarrier);
  const qint64 took = HostLine::NowUs() - start;
  EXPECT_GE(took, 60000);
  EXPECT_LT(took, 30000000) << "the answer waited for the dial's end";
  EXPECT_EQ(Modem().CallList().last().result, QStringLiteral("NO CARRIER"));
  EXPECT_EQ(Modem().CallList().last().end, ModemCall::Failed);
}

// A silent outcome never produces a result, and the pending call's result stays empty. Any byte
// from the host, here a CR, ends the dial with NO CARRIER and marks it Aborted.
TEST_F(ModemDial, ASilentNumberNeverAnswersUntilAByteAbortsTheDial) {
  config.defaultOutcome = ModemOutcome::Parse(QStringLiteral("silent"));
  ASSERT_EQ(Say("ATE0", Ok), "ATE0\r" + Ok);
  Host().Send("ATDT5551234\r");
  EXPECT_TRUE(Host().Quiet(5 * config.dialMs));
  EXPECT_TRUE(Modem().CallList().last().result.isEmpty());
  Host().Send("\r");
  EXPECT_EQ(Host().ReadUntil(NoCarrier), NoCarrier);
  EXPECT_EQ(Modem().CallList().last().end, ModemCall::Aborted);
  EXPECT_EQ(Say("AT", Ok), Ok); // back in command mode
}

// The LF after the dial's CR must not abort it, hence 100 ms of silence. The 'A' must abort within
// 2.5 s of a 3 s dial.
TEST_F(ModemDial, AByteAbortsADialButALineFeedDoesNot) {
  config.dialMs = 3000;
  ASSERT_EQ(Say("ATE0", Ok), "ATE0\r" + Ok);
  const qint64 dialed = HostLine::NowUs();
  Host().Send("ATDT5551234\r\n");
  EXPECT_TRUE(Host().Quiet(100));
  Host().Send("A");
  EXPECT_EQ(Host().ReadUntil(NoCarrier), NoCarrier);
  const qint64 answered = HostLine::NowUs() - dialed;
  ASSERT_LT(answered, 2500000) << "at once, not at the dial's end";
  // The wait runs to 200 ms past the dial's end. For example, an answer after 150 ms gives 3000 -
  // 150 + 200 = 3050 ms of required silence.
  EXPECT_TRUE(Host().Quiet(int(3000 - answered / 1000) + 200)) << "a late CONNECT"; // past the dial's end
  // The byte that aborted starts the next command line.
  EXPECT_EQ(Say("TE1", Ok), Ok);
  // The echo proves that "TE1" joined the aborting 'A' into ATE1.
  EXPECT_EQ(Say("AT", Ok), "AT\r" + Ok); // it was ATE1
  EXPECT_EQ(Modem().CallList().last().end, ModemCall::Aborted);
}

// Typing ATH during a dial yields NO CARRIER for the aborted dial, then OK for ATH. The 3.1 s of
// silence outlasts the 3 s dial, so no late result follows.
TEST_F(ModemDial, AnAthTypedOverADialAbortsItAndIsAnswered) {
  config.dialMs = 3000;
  ASSERT_EQ(Say("ATE0", Ok), "ATE0\r" + Ok);
  Host().Send("ATDT5551234\r");
  EXPECT_TRUE(Host().Quiet(50));
  EXPECT_EQ(Say("ATH", Ok), NoCarrier + Ok);
  EXPECT_TRUE(Host().Quiet(3100));
}

// With a trailing ';' the busy default is never consulted: the call is listed with outcome
// "command mode", the modem answers OK, and ATH is accepted afterwards.
TEST_F(ModemDial, ASemicolonDialsAndStaysInCommandMode) {
  config.defaultOutcome = ModemOutcome::Parse(QStringLiteral("busy")); // not met: no call is made
  ASSERT_EQ(Say("ATE0", Ok), "ATE0\r" + Ok);
  EXPECT_EQ(Say("ATDT5551234;", Ok), Ok);
  const ModemCall call = Modem().CallList().last();
  EXPECT_EQ(call.outcome, QStringLiteral("command mode"));
  EXPECT_EQ(call.end, ModemCall::CommandMode);
  EXPECT_EQ(Say("ATH", Ok), Ok);
}
