/*
 * Parses the text after "AT" into an ordered list of steps, refusing the whole line at its first
 * problem. Parse upper-cases the body and calls Next until the text ends or Next returns false.
 * Next skips spaces, hands D to DialString and S to Register, and otherwise matches a one-letter
 * or "&"-prefixed name against kCommands. Failures go through Fail, which records the problem that
 * Ok and Problem report. A dial ends the line without a problem. Parse then empties the steps of a
 * refused line.
 */
#include "modem-sim/AtCommandLine.h"

#include <array>

namespace {
// One row of the table: the name to match, the inclusive range its value may take, and the kind of
// step it becomes.
struct Command {
  const char* name;
  int min;
  int max;
  AtStep::Kind kind;
};

// The commands a line may carry besides D and S; a missing value is 0.
constexpr std::array<Command, 15> kCommands{{
    {"E", 0, 1, AtStep::Setting},  {"V", 0, 1, AtStep::Setting},   {"Q", 0, 1, AtStep::Setting},
    {"X", 0, 4, AtStep::Setting},  {"L", 0, 3, AtStep::Setting},   {"M", 0, 3, AtStep::Setting},
    {"&C", 0, 1, AtStep::Setting}, {"&D", 0, 3, AtStep::Setting},  {"&K", 0, 6, AtStep::Setting},
    {"&S", 0, 1, AtStep::Setting}, {"&W", 0, 1, AtStep::Store},    {"&F", 0, 0, AtStep::Factory},
    {"Z", 0, 1, AtStep::Reset},    {"H", 0, 1, AtStep::HangUp},    {"O", 0, 1, AtStep::Online},
}};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads up to three digits; -1 when there are none, -2 when there are too many.
int Digits(const QByteArray& text, qsizetype& at) {
  int value = -1;
  int count = 0;
  while (at < text.size() && IsDigit(text[at])) {
    // The -1 meaning "no digits" is replaced by 0 on the first digit: "30" gives 3, then 3*10+0 =
    // 30.
    value = (value < 0 ? 0 : value * 10) + (text[at] - '0');
    ++at;
    // Leading zeros count toward the limit, so "0007" is refused; the fourth digit is consumed
    // before -2 comes back.
    if (++count > 3) return -2;
  }
  return value;
}

QString Quoted(const QByteArray& name) { return QStringLiteral("\"%1\"").arg(QString::fromLatin1(name)); }
} // namespace

AtCommandLine AtCommandLine::Parse(const QByteArray& body) {
  AtCommandLine line;
  // Upper-casing lets "e0" match "E" and turns a dialled "w" into W.
  const QByteArray text = body.toUpper();
  qsizetype at = 0;
  while (at < text.size() && line.Next(text, at)) {}
  // A dial also stops the loop but leaves problem_ empty, so its steps are kept.
  if (!line.Ok()) line.steps_.clear();
  return line;
}

bool AtCommandLine::Fail(const QString& problem) {
  problem_ = problem;
  return false;
}

// Takes the command at `at`; false when the line ends here (a dial, or a refusal).
bool AtCommandLine::Next(const QByteArray& text, qsizetype& at) {
  if (text[at] == ' ') {
    ++at;
    return true;
  }
  // Spaces are skipped before this check, so trailing spaces after O are still accepted.
  if (!steps_.isEmpty() && steps_.last().kind == AtStep::Online)
    return Fail(QStringLiteral("nothing may follow O"));
  // D takes the rest of the text, and DialString's false return stops Parse.
  if (text[at] == 'D') return DialString(text.mid(at + 1));
  // The pre-increment leaves at on the register number.
  if (text[at] == 'S') return Register(text, ++at);
  QByteArray name(1, text[at++]);
  if (name == "&") {
    if (at >= text.size()) return Fail(QStringLiteral("& ends the line"));
    name += text[at++];
  }
  for (const Command& command : kCommands) {
    if (name != command.name) continue;
    int value = Digits(text, at);
    // A bare letter means 0: "E" is E0. "&F1" fails because &F allows only 0.
    if (value == -1) value = 0;
    if (value < command.min || value > command.max)
      return Fail(QStringLiteral("%1 takes %2 to %3").arg(Quoted(name)).arg(command.min).arg(command.max));
    AtStep step;
    step.kind = command.kind;
    step.name = name;
    step.number = value;
    steps_.append(step);
    return true;
  }
  // A letter outside the table, such as "A", ends up here.
  return Fail(QStringLiteral("unknown command %1").arg(Quoted(name)));
}

// S<n>=<v> sets a register, S<n>? shows it.
bool AtCommandLine::Register(const QByteArray& text, qsizetype& at) {
  const int n = Digits(text, at);
  // Digits gives -1 when there is no number and -2 when it is too long; both are refused.
  if (n < 0 || n > 255) return Fail(QStringLiteral("S needs a register number 0 to 255"));
  AtStep step;
  step.number = n;
  if (at < text.size() && text[at] == '?') {
    ++at;
    step.kind = AtStep::ShowRegister;
    steps_.append(step);
    return true;
  }
  if (at >= text.size() || text[at] != '=') return Fail(QStringLiteral("S%1 needs =value or ?").arg(n));
  step.kind = AtStep::SetRegister;
  // "S7=" has no digits, so value is -1 and the range check refuses it.
  step.value = Digits(text, ++at);
  if (step.value < 0 || step.value > 255) return Fail(QStringLiteral("S%1 takes a value 0 to 255").arg(n));
  if (n == 7 && step.value == 0) return Fail(QStringLiteral("S7 (the carrier wait) takes 1 to 255"));
  steps_.append(step);
  return true;
}

// The rest of the line after D: digits, * and #, W (wait for a dial tone), "," (pause),
// T and P (tone or pulse from here), and ';' at the end.
bool AtCommandLine::DialString(const QByteArray& text) {
  static const QByteArray kSeparators(" -().");
  static const QByteArray kDialled("0123456789*#,WTP");
  AtStep step;
  step.kind = AtStep::Dial;
  bool number = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Separators are dropped, so "555-1234" is kept as "5551234".
    if (kSeparators.contains(c)) continue;
    if (c == ';') {
      // Only separators may follow ';'.
      for (qsizetype j = i + 1; j < text.size(); ++j)
        if (!kSeparators.contains(text[j])) return Fail(QStringLiteral("';' must end the dial string"));
      step.stayInCommandMode = true;
      break;
    }
    if (!kDialled.contains(c)) return Fail(QStringLiteral("cannot dial \"%1\"").arg(QLatin1Char(c)));
    // Pauses and modifiers alone do not count as a number: "DW," fails.
    number = number || IsDigit(c) || c == '*' || c == '#';
    step.dialString += c;
  }
  if (!number) return Fail(QStringLiteral("no number to dial"));
  steps_.append(step);
  // Returns false even on success so that Parse stops after the dial.
  return false;
}
