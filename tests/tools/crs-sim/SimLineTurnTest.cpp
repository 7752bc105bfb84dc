// The line's pace, turn by turn at times the test sets: when each byte goes out and when
// each byte read is heard follows from the baud rate alone, whatever the machine's speed.
#include "crs-sim/SimLine.h"

#include <gtest/gtest.h>

#include <QList>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
constexpr qint64 kByteNs = 10LL * 1000000000 / 19200; // ten bits a character at 19200 baud

struct Heard {
  QByteArray bytes;
  qint64 atUs;
};
struct Written {
  int id;
  qint64 firstUs, lastUs;
};

class SimLineTurn : public testing::Test {
protected:
  SimLineTurn() {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) throw std::runtime_error("socketpair failed");
    lineEnd = ends[0];
    farEnd = ends[1];
    fcntl(farEnd, F_SETFL, fcntl(farEnd, F_GETFL) | O_NONBLOCK);
    SimLine::Handler handler;
    handler.received = [this](const QByteArray& bytes, qint64 nowUs) { heard << Heard{bytes, nowUs}; };
    handler.timer = [](qint64) {};
    handler.written = [this](int id, qint64 firstUs, qint64 lastUs) { written << Written{id, firstUs, lastUs}; };
    handler.closed = [](const QString&) {};
    // The line's count starts an hour from now: its own clock never reaches the times the
    // test gives its turns, which begin at 0.
    line = std::make_unique<SimLine>(lineEnd, handler, SimLine::SteadyNs() + 3600LL * 1000000000);
    line->SetBaud(19200);
  }
  ~SimLineTurn() override {
    line.reset();
    close(lineEnd);
    close(farEnd);
  }
  // What the far end has been sent since the last look.
  QByteArray Sent() {
    QByteArray got;
    char buffer[512];
    for (ssize_t n; (n = read(farEnd, buffer, sizeof buffer)) > 0;) got.append(buffer, n);
    return got;
  }

  int lineEnd = -1, farEnd = -1;
  QList<Heard> heard;
  QList<Written> written;
  std::unique_ptr<SimLine> line;
};
} // namespace

TEST_F(SimLineTurn, EachByteGoesAtItsOwnTimeTenBitsACharacter) {
  line->Queue(1, "ABCDE");
  ASSERT_TRUE(line->Turn(0));
  EXPECT_EQ(Sent(), "A");
  EXPECT_EQ(line->NextWakeNs(0), kByteNs);
  ASSERT_TRUE(line->Turn(kByteNs - 1));
  EXPECT_EQ(Sent(), "") << "early";
  ASSERT_TRUE(line->Turn(kByteNs));
  EXPECT_EQ(Sent(), "B");
  for (int i = 2; i < 5; ++i) ASSERT_TRUE(line->Turn(i * kByteNs));
  EXPECT_EQ(Sent(), "CDE");
  ASSERT_EQ(written.size(), 1);
  EXPECT_EQ(written[0].id, 1);
  EXPECT_EQ(written[0].lastUs - written[0].firstUs, 4 * kByteNs / 1000);
}

// A late wake-up sends what is due together, and the bytes after it keep their own times:
// the line is not slowed by it.
TEST_F(SimLineTurn, ALateTurnSendsWhatIsDueTogetherAndKeepsThePace) {
  line->Queue(1, "ABCDE");
  ASSERT_TRUE(line->Turn(0));
  ASSERT_TRUE(line->Turn(3 * kByteNs + 10));
  EXPECT_EQ(Sent(), "ABCD");
  EXPECT_EQ(line->NextWakeNs(3 * kByteNs + 10), 4 * kByteNs);
  ASSERT_TRUE(line->Turn(4 * kByteNs));
  EXPECT_EQ(Sent(), "E");
}

// Frames queued one after another follow on at the line's pace; a line that has been idle
// starts at once.
TEST_F(SimLineTurn, FramesFollowOnAtThePace) {
  line->Queue(1, "AB");
  line->Queue(2, "CD");
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(line->Turn(i * kByteNs));
  EXPECT_EQ(Sent(), "ABCD");
  ASSERT_EQ(written.size(), 2);
  EXPECT_EQ(written[1].firstUs, 2 * kByteNs / 1000);
  EXPECT_EQ(written[1].lastUs, 3 * kByteNs / 1000);
}

// A frame written at once is heard as the line carries it: at 19200 baud a status check of
// 14 bytes has its last character heard 13 character times after its first.
TEST_F(SimLineTurn, WhatComesInIsHeardAtTheLinesPace) {
  const QByteArray command(14, 'c');
  ASSERT_EQ(write(farEnd, command.constData(), size_t(command.size())), command.size());
  const qint64 start = 5000;
  ASSERT_TRUE(line->Turn(start));
  ASSERT_TRUE(line->Turn(start + 13 * kByteNs - 1));
  QByteArray got;
  for (const Heard& h : heard) got += h.bytes;
  EXPECT_EQ(got.size(), 13);
  ASSERT_TRUE(line->Turn(start + 13 * kByteNs));
  ASSERT_FALSE(heard.isEmpty());
  EXPECT_EQ(heard.first().atUs, start / 1000);
  EXPECT_EQ(heard.last().atUs, (start + 13 * kByteNs) / 1000);
  got.clear();
  for (const Heard& h : heard) got += h.bytes;
  EXPECT_EQ(got, command);
}

TEST_F(SimLineTurn, WithoutABaudRateAFrameGoesInOneWriteAndIsHeardAsItComes) {
  line->SetBaud(0);
  line->Queue(1, QByteArray(200, 'x'));
  ASSERT_TRUE(line->Turn(0));
  EXPECT_EQ(Sent(), QByteArray(200, 'x'));
  ASSERT_EQ(written.size(), 1);
  EXPECT_EQ(written[0].firstUs, written[0].lastUs);
  ASSERT_EQ(write(farEnd, "abc", 3), 3);
  ASSERT_TRUE(line->Turn(7000));
  ASSERT_EQ(heard.size(), 1);
  EXPECT_EQ(heard[0].bytes, "abc");
}
