// The call-progress window's nine status lines: the scroll once all are used, and a status
// that repeats the kind of the one before (proceeding, dial tone, redial countdown) taking
// the last line instead of a new one.
#include "comm/link/TapiStatusLines.h"

#include <gtest/gtest.h>

namespace {
struct Status {
  const char* text;
  int param1;
};

QStringList Lines(std::initializer_list<Status> statuses) {
  TapiStatusLines lines;
  for (const Status& s : statuses) lines.Add(QString::fromLatin1(s.text), s.param1);
  return lines.Lines();
}
} // namespace

TEST(TapiStatusLines, ElevenStatusesInARowShowTheLastNine) {
  TapiStatusLines lines;
  QStringList all;
  for (int i = 1; i <= 11; ++i) {
    all << QStringLiteral("status %1").arg(i);
    lines.Add(all.last(), 0x10 << (i % 2)); // dialing and ringback by turns: none repeats
  }
  EXPECT_EQ(lines.Lines(), all.mid(2));
  EXPECT_EQ(lines.Lines().first(), QStringLiteral("status 3"));
  EXPECT_EQ(lines.Lines().last(), QStringLiteral("status 11"));
}

TEST(TapiStatusLines, ARepeatedStatusOfItsOwnKindTakesTheLastLine) {
  const struct {
    const char* name;
    QStringList got;
    QStringList want;
  } table[] = {
      {"countdown ticks", Lines({{"busy", 0x40}, {"wait 3", 8}, {"wait 2", 8}, {"wait 1", 8}}), {"busy", "wait 1"}},
      {"proceeding twice", Lines({{"dialing", 0x10}, {"proceeding", 0x200}, {"proceeding again", 0x200}}),
       {"dialing", "proceeding again"}},
      {"proceeding after a countdown", Lines({{"wait 1", 8}, {"proceeding", 0x200}}), {"proceeding"}},
      {"another kind between", Lines({{"wait 2", 8}, {"idle", 1}, {"wait 1", 8}}), {"wait 2", "idle", "wait 1"}},
      {"ringback is no such kind", Lines({{"ringback", 0x20}, {"ringback", 0x20}}), {"ringback", "ringback"}},
  };
  for (const auto& c : table) EXPECT_EQ(c.got, c.want) << c.name;
}

TEST(TapiStatusLines, ARepeatOnAFullWindowReplacesTheNinthLineWithoutScrolling) {
  TapiStatusLines lines;
  for (int i = 1; i <= 9; ++i) lines.Add(QStringLiteral("line %1").arg(i), 0x10);
  lines.Add(QStringLiteral("wait 2"), 8);
  lines.Add(QStringLiteral("wait 1"), 8);
  ASSERT_EQ(lines.Lines().size(), 9);
  EXPECT_EQ(lines.Lines().first(), QStringLiteral("line 2"));
  EXPECT_EQ(lines.Lines().last(), QStringLiteral("wait 1"));
}

TEST(TapiStatusLines, TheStatusBeforeCountsEvenWhenItShowedNoLine) {
  TapiStatusLines lines;
  lines.Add(QStringLiteral("old"), 0x10);
  lines.Clear();
  lines.Note(8); // the dial tone that cleared the window
  lines.Add(QStringLiteral("proceeding"), 0x200);
  EXPECT_EQ(lines.Lines(), QStringList{QStringLiteral("proceeding")}) << "nothing to replace: a line of its own";
  lines.Add(QStringLiteral("proceeding again"), 0x200);
  EXPECT_EQ(lines.Lines(), QStringList{QStringLiteral("proceeding again")});
  lines.Note(0x100); // connected
  lines.Add(QStringLiteral("proceeding"), 0x200);
  EXPECT_EQ(lines.Lines().size(), 2);
}
