// How the event thread holds a line's characters for a run, on a line whose characters come
// at set times and whose clock moves only while the thread waits: the hand-overs follow from
// what the gathering decided, whatever the machine's speed.
#include "comm/link/SclInputRun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {
constexpr int kCharUs = 1042; // 9600 baud, ten bits a character
constexpr int kRunChars = 16;
constexpr int kRing = 8192;

// Characters arriving at the given times (microseconds); time moves only as the event
// thread waits for more.
class TimedLine final : public SclInputRun::Line {
public:
  explicit TimedLine(std::vector<std::int64_t> arrivals, std::int64_t wokenAtUs = -1)
      : arrivals_(std::move(arrivals)), wokenAtUs_(wokenAtUs) {}
  SclInputRun::Instant Now() override { return kStart + std::chrono::microseconds(nowUs); }
  int Waiting() override { return Arrived() - taken; }
  bool Woken(int us) override {
    if (wokenAtUs_ >= 0 && nowUs + us >= wokenAtUs_) {
      nowUs = std::max(nowUs, wokenAtUs_);
      wokenAtUs_ = -1;
      return true;
    }
    nowUs += us;
    return false;
  }
  int Arrived() const {
    int n = 0;
    while (n < int(arrivals_.size()) && arrivals_[size_t(n)] <= nowUs) ++n;
    return n;
  }
  int Total() const { return int(arrivals_.size()); }
  std::int64_t Next() const { return arrivals_[size_t(Arrived())]; }

  std::int64_t nowUs = 0;
  int taken = 0;

private:
  // Far from the clock's epoch: the line has been quiet for long before the first character.
  static constexpr SclInputRun::Instant kStart = SclInputRun::Instant{} + std::chrono::hours(1);
  std::vector<std::int64_t> arrivals_;
  std::int64_t wokenAtUs_;
};

struct Delivery {
  int bytes;
  std::int64_t heldUs; // from the event thread's wake-up to the report
};

// The event thread wakes when characters wait, gathers, and the dispatcher then takes
// everything waiting in one delivery.
std::vector<Delivery> Deliveries(TimedLine& line, int room = kRing) {
  SclInputRun run;
  std::vector<Delivery> deliveries;
  while (line.taken < line.Total()) {
    if (line.Waiting() == 0) line.nowUs = line.Next();
    const std::int64_t woke = line.nowUs;
    run.Gather(line, kCharUs, kRunChars, room);
    const int bytes = line.Waiting();
    deliveries.push_back({bytes, line.nowUs - woke});
    line.taken += bytes;
  }
  return deliveries;
}

std::vector<std::int64_t> AtPace(int count, std::int64_t fromUs = 0, std::int64_t everyUs = kCharUs) {
  std::vector<std::int64_t> times;
  for (int i = 0; i < count; ++i) times.push_back(fromUs + i * everyUs);
  return times;
}

std::vector<std::int64_t> Joined(std::vector<std::int64_t> a, const std::vector<std::int64_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<int> Sizes(const std::vector<Delivery>& deliveries) {
  std::vector<int> sizes;
  for (const Delivery& d : deliveries) sizes.push_back(d.bytes);
  return sizes;
}
} // namespace

// A frame coming a character at a time at the line's pace: the first character goes at once
// (nothing says a run follows), the rest in runs of sixteen characters' time (17 characters
// arrive in it), the last run when the line has paused for two characters' time.
TEST(SclInputRun, CharactersComingAtTheLinesPaceAreDeliveredInRuns) {
  TimedLine line(AtPace(48));
  const std::vector<Delivery> deliveries = Deliveries(line);
  EXPECT_EQ(Sizes(deliveries), (std::vector<int>{1, 17, 17, 13}));
  EXPECT_EQ(deliveries[3].heldUs, 7 * 2 * kCharUs) << "the last run ends once the line paused";
}

// Characters a little late (a line that idles between them for half a character) carry on
// the run all the same.
TEST(SclInputRun, CharactersALittleLateStillCarryOnTheRun) {
  TimedLine line(AtPace(24, 0, kCharUs * 3 / 2));
  EXPECT_EQ(Sizes(Deliveries(line)), (std::vector<int>{1, 11, 11, 1}));
}

// A pause of five characters' time ends a run; the first character after it goes at once.
TEST(SclInputRun, APauseEndsTheRunAndTheNextCharacterGoesAtOnce) {
  TimedLine line(Joined(AtPace(10), AtPace(10, 9 * kCharUs + 5 * kCharUs)));
  const std::vector<Delivery> deliveries = Deliveries(line);
  EXPECT_EQ(Sizes(deliveries), (std::vector<int>{1, 9, 1, 9}));
  EXPECT_EQ(deliveries[2].heldUs, 0);
}

// What carries on no run at the line's pace is handed over as it comes, without waiting: on
// a line of 300 baud, holding it for a pause of two characters would cost 67 ms.
TEST(SclInputRun, ArrivalsThatCarryOnNoRunAreHandedOverAtOnce) {
  const struct {
    const char* what;
    std::vector<std::int64_t> arrivals;
    std::vector<int> sizes;
  } cases[] = {
      {"a lone character after a quiet line", {0}, {1}},
      {"a character right after another was taken", {0, kCharUs / 4}, {1, 1}},
      {"a block that came at once", std::vector<std::int64_t>(200, 0), {200}},
      {"a block faster than the line brings it, after a character",
       Joined({0}, std::vector<std::int64_t>(10, kCharUs)), {1, 10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TimedLine line(c.arrivals);
    const std::vector<Delivery> deliveries = Deliveries(line);
    EXPECT_EQ(Sizes(deliveries), c.sizes);
    for (const Delivery& d : deliveries) EXPECT_EQ(d.heldUs, 0) << "held";
  }
}

// Once half the input ring waits the run is reported, before its time is up.
TEST(SclInputRun, HalfTheRingWaitingEndsTheRun) {
  TimedLine line(AtPace(20));
  EXPECT_EQ(Sizes(Deliveries(line, 20)), (std::vector<int>{1, 11, 8}));
}

// A close or a line change wakes the event thread: a run being gathered is reported then.
TEST(SclInputRun, AWakeUpEndsTheHoldAtOnce) {
  TimedLine line(AtPace(48), 5 * kCharUs);
  const std::vector<Delivery> deliveries = Deliveries(line);
  ASSERT_GE(deliveries.size(), 2u);
  EXPECT_EQ(deliveries[1].bytes, 5) << "the characters that had come by the wake-up";
  EXPECT_EQ(deliveries[1].heldUs, 4 * kCharUs);
}
