// Finding the escape: the guard time before, between and after the three characters.
#include "modem-sim/ModemEscape.h"

#include <gtest/gtest.h>

namespace {
constexpr qint64 kGuard = 1000000; // one second, the default

struct Byte {
  char c;
  qint64 us;
};

// Feeds the bytes after data mode started at 0; returns when the escape is due, or -1.
qint64 Due(std::initializer_list<Byte> bytes, qint64 guard = kGuard) {
  ModemEscape escape;
  escape.Start(0);
  for (const Byte& b : bytes) escape.OnByte(b.c, b.us, '+', guard);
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
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.due) << c.what;
}

TEST(ModemEscape, AnEscapeCharacterAbove127IsNone) {
  ModemEscape escape;
  escape.Start(0);
  for (int i = 0; i < 3; ++i) escape.OnByte(char(200), kGuard, 200, kGuard);
  EXPECT_EQ(escape.DueUs(kGuard), -1);
}
