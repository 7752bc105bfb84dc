// Taking command lines apart: what a line carries, and which lines are refused whole.
#include "modem-sim/AtCommandLine.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {
// The steps in a short form: "E=0", "S7=30", "S12?", "Z", "&F", "H=0", "O", "D:T5551234;".
QString Steps(const AtCommandLine& line) {
  // Each step becomes one token and the tokens are joined by single spaces, so a line with no
  // steps renders as the empty string, which the first case expects.
  QStringList out;
  for (const AtStep& s : line.Steps()) {
    switch (s.kind) {
    // Settings, including the ampersand ones such as "&C", render their name with the number, and
    // a setting typed without a value arrives here with number 0.
    case AtStep::Setting: out << QStringLiteral("%1=%2").arg(QString::fromLatin1(s.name)).arg(s.number); break;
    // The register number travels in `number` and the value written to it in `value`.
    case AtStep::SetRegister: out << QStringLiteral("S%1=%2").arg(s.number).arg(s.value); break;
    case AtStep::ShowRegister: out << QStringLiteral("S%1?").arg(s.number); break;
    case AtStep::Reset: out << QStringLiteral("Z"); break;
    case AtStep::Factory: out << QStringLiteral("&F"); break;
    case AtStep::Store: out << QStringLiteral("&W"); break;
    // HangUp keeps its number, so "H" and "H0" both render as H=0.
    case AtStep::HangUp: out << QStringLiteral("H=%1").arg(s.number); break;
    case AtStep::Online: out << QStringLiteral("O"); break;
    case AtStep::Dial:
      // The dial string is rendered as the parser kept it: the cases show spaces, dashes,
      // parentheses and dots dropped but W, comma, *, # and P kept. The trailing ';' is not part
      // of it; it is rebuilt from stayInCommandMode.
      out << QStringLiteral("D:%1%2").arg(QString::fromLatin1(s.dialString), s.stayInCommandMode ? QStringLiteral(";") : QString());
      break;
    }
  }
  return out.join(QLatin1Char(' '));
}
} // namespace

TEST(AtCommandLine, TakesTheSettingsOfAnInitStringAndTheDialStrings) {
  struct Case {
    const char* body;
    const char* steps;
  } cases[] = {
      {"", ""},
      {"E0V1Q0X4&C1&D2", "E=0 V=1 Q=0 X=4 &C=1 &D=2"},
      {"e1 v0 q1 x0 l3 m0 &k3 &s1", "E=1 V=0 Q=1 X=0 L=3 M=0 &K=3 &S=1"},
      {"E", "E=0"}, // a missing value is 0
      {"Z", "Z"},
      {"&F E0", "&F E=0"},
      {"&W", "&W"},
      {"H", "H=0"},
      {"H0", "H=0"},
      {"H1", "H=1"},
      {"O", "O"},
      {"S7=30S12?", "S7=30 S12?"},
      {"S0=0 S12=255", "S0=0 S12=255"},
      {"X4DT5551234", "X=4 D:T5551234"},
      {"D5551234", "D:5551234"},
      {"DT9W,555-1234", "D:T9W,5551234"},
      {"dp (555) 12.34", "D:P5551234"},
      {"DT*70,#12P34", "D:T*70,#12P34"},
      {"DT5551234;", "D:T5551234;"},
      {"DT5551234; ", "D:T5551234;"},
      {"DT 555 E0", nullptr}, // the dial takes the rest of the line: E cannot be dialled
  };
  // A null `steps` marks a line that must be refused; every other line must parse to exactly the
  // listed steps.
  for (const Case& c : cases) {
    const AtCommandLine line = AtCommandLine::Parse(c.body);
    if (!c.steps) {
      EXPECT_FALSE(line.Ok()) << c.body;
      continue;
    }
    // The problem text is printed so a wrongly refused line shows why it was refused.
    EXPECT_TRUE(line.Ok()) << c.body << ": " << line.Problem().toStdString();
    EXPECT_EQ(Steps(line), QLatin1String(c.steps)) << c.body;
  }
}

TEST(AtCommandLine, RefusesTheWholeLineAndSaysWhy) {
  struct Case {
    const char* body;
    const char* problem;
  } cases[] = {
      {"J", "unknown command \"J\""},
      {"E0J", "unknown command \"J\""},
      {"&Z", "unknown command \"&Z\""},
      {"&", "& ends the line"},
      {"E2", "\"E\" takes 0 to 1"},
      {"X5", "\"X\" takes 0 to 4"},
      {"E0001", "\"E\" takes 0 to 1"},
      {"&F1", "\"&F\" takes 0 to 0"},
      {"S7=0", "S7 (the carrier wait) takes 1 to 255"},
      {"S7=256", "S7 takes a value 0 to 255"},
      {"S7=", "S7 takes a value 0 to 255"},
      {"S256=1", "S needs a register number 0 to 255"},
      {"S=1", "S needs a register number 0 to 255"},
      {"S7", "S7 needs =value or ?"},
      {"OE1", "nothing may follow O"},
      {"D", "no number to dial"},
      {"DT", "no number to dial"},
      {"DTW,", "no number to dial"},
      {"DT12A4", "cannot dial \"A\""},
      {"DT555!1", "cannot dial \"!\""},
      {"DT55;5", "';' must end the dial string"},
  };
  // Each line must be refused with exactly this text. "S7=0" and "S7=256" give different texts: 0
  // passes the general 0 to 255 value check but fails the carrier wait's own 1 to 255, while 256
  // already fails the general check.
  for (const Case& c : cases) {
    const AtCommandLine line = AtCommandLine::Parse(c.body);
    EXPECT_FALSE(line.Ok()) << c.body;
    EXPECT_EQ(line.Problem(), QLatin1String(c.problem)) << c.body;
    EXPECT_TRUE(line.Steps().isEmpty()) << c.body; // nothing of a refused line takes effect
  }
}
