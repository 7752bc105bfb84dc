#include "comm/link/SclInputRun.h"

#include <cstdint>

void SclInputRun::Gather(Line& line, int charUs, int chars, int room) {
  int seen = line.Waiting();
  const Instant now = line.Now();
  const bool follows = FollowsAtPace(seen, charUs, now);
  lastArrival_ = now;
  inRun_ = false;
  if (chars <= 0 || !follows) return;
  const Instant until = now + std::chrono::microseconds(std::int64_t(charUs) * chars);
  while (seen < room / 2 && lastArrival_ < until) {
    if (line.Woken(2 * charUs)) return; // a close or a change: the wait resumes
    const int count = line.Waiting();
    if (count <= seen) return; // the line paused: the run is over
    seen = count;
    lastArrival_ = line.Now();
  }
  inRun_ = true; // ended while its characters were still coming
}

// Characters that come again before the line has paused for two characters' time carry on
// the run: after a run that ended while they were still coming, whatever waits; otherwise
// only as many as the line could have brought since the last ones (with half a character
// to spare for the event thread's own wake-up).
bool SclInputRun::FollowsAtPace(int waiting, int charUs, Instant now) const {
  const std::int64_t sinceUs = std::chrono::duration_cast<std::chrono::microseconds>(now - lastArrival_).count();
  if (sinceUs >= 2 * std::int64_t(charUs)) return false;
  return inRun_ || std::int64_t(waiting) * charUs <= sinceUs + charUs / 2;
}
