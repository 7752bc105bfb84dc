// Finding the escape: the guard time before, between and after the three characters.
#include "modem-sim/ModemEscape.h"

#include <gtest/gtest.h>

namespace {
constexpr qint64 kGuard = 1000000; // one second, the default

// A character from us to endUs on the line; a bare time is a character with no length.
struct Byte {
  Byte(char ch, qint64 at) : c(ch), us(at), endUs(at) {}
  Byte(char ch, qint64 at, qint64 end) : c(ch), us(at), endUs(end) {}
  char c;
  qint64 us;
  qint64 endUs;
};

// Feeds the bytes after data mode started at 0; returns when the escape is due, or -1.
qint64 Due(std::initializer_list<Byte> bytes, qint64 guard = kGuard) {
  ModemEscape escape;
  escape.Start(0);
  for (const Byte& b : bytes) escape.OnByte(b.c, b.us, b.endUs, '+', guard);
  return escape.DueUs(guard);
}
} // namespace

TEST(ModemEscape, NeedsTheGuardTimeBeforeAndAfterThreeCharactersCloseTogether) {
  const qint64 s = kGuard;
  struct Case {
    const char* what;
    qint64 due;
    qint64 got;
  } cases[] = {
      {"a pause, +++", 4 * s + 200000, Due({{'+', 3 * s}, {'+', 3 * s + 100000}, {'+', 3 * s + 200000}})},
      {"+++ exactly a guard time after the start", 2 * s, Due({{'+', s}, {'+', s}, {'+', s}})},
      {"data, a pause, +++", 3 * s + 500000, Due({{'x', s}, {'+', 2 * s}, {'+', 2 * s}, {'+', 2 * s + 500000}})},
      {"no pause before", -1, Due({{'x', s}, {'+', s + 10}, {'+', s + 20}, {'+', s + 30}})},
      {"too long between", -1, Due({{'+', s}, {'+', s + 10}, {'+', 2 * s + 10}})},
      {"too long between, the late + starts anew", -1, Due({{'+', s}, {'+', 2 * s}, {'+', 2 * s + 10}})},
      {"a new start after a broken one", 3 * s + 30,
       Due({{'+', s}, {'+', s + 10}, {'+', 2 * s + 10}, {'+', 2 * s + 20}, {'+', 2 * s + 30}})},
      {"a byte after the three", -1, Due({{'+', s}, {'+', s}, {'+', s}, {'x', s + 10}})},
      {"a fourth +", -1, Due({{'+', s}, {'+', s}, {'+', s}, {'+', s + 10}})},
      {"two + only", -1, Due({{'+', s}, {'+', s}})},
      {"another character", -1, Due({{'-', s}, {'-', s}, {'-', s}})},
      {"no guard time: +++ anywhere", 30, Due({{'x', 0}, {'+', 10}, {'+', 20}, {'+', 30}}, 0)},
      // On the line: the silence runs from the end of one character to the start of the next.
      {"a guard time from the end of the data", 3 * s + 3000,
       Due({{'x', s - 1000, s}, {'+', 2 * s, 2 * s + 1000}, {'+', 2 * s + 1000, 2 * s + 2000},
            {'+', 2 * s + 2000, 2 * s + 3000}})},
      {"a guard time from the data's start only", -1,
       Due({{'x', s - 1000, s}, {'+', 2 * s - 1, 2 * s + 999}, {'+', 2 * s + 999, 2 * s + 1999},
            {'+', 2 * s + 1999, 2 * s + 2999}})},
      {"the guard time after counts from the last +'s end", 2 * s + 3000,
       Due({{'+', s, s + 1000}, {'+', s + 1000, s + 2000}, {'+', s + 2000, s + 3000}})},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.due) << c.what;
}

TEST(ModemEscape, AnEscapeCharacterAbove127IsNone) {
  ModemEscape escape;
  escape.Start(0);
  for (int i = 0; i < 3; ++i) escape.OnByte(char(200), kGuard, kGuard, 200, kGuard);
  EXPECT_EQ(escape.DueUs(kGuard), -1);
}
