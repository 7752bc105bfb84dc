#pragma once
// How long the event thread holds a line's characters before it reports them. A line brings
// a frame a character or a few at a time. While its characters keep coming at the line's
// pace, the arrival is reported only when they pause for two characters' time (or after
// link.gatherChars characters' time, or once half the input ring waits): the listeners then
// take a run of bytes in one delivery instead of one delivery for each byte. Whatever does
// not carry on such a run is reported at once: the first characters after a pause, and
// characters that came faster than the line brings them one after another (a device that
// hands over whole blocks, as a pseudo-terminal does); waiting for more of them would only
// hold what is there.
#include <chrono>

class SclInputRun {
public:
  using Instant = std::chrono::steady_clock::time_point;

  // What the gathering looks at: the time, the characters waiting on the device, and a
  // pause of the event thread that ends early when the thread is wanted elsewhere.
  class Line {
  public:
    virtual ~Line() = default;
    virtual Instant Now() = 0;
    virtual int Waiting() = 0;
    // Waits up to us microseconds; true when the thread was woken (a close or a change).
    virtual bool Woken(int us) = 0;
  };

  // Called when characters wait on the device; returns once they are to be reported.
  // charUs: one character's time on the line; chars: the longest run, in characters;
  // room: the room left in the input ring.
  void Gather(Line& line, int charUs, int chars, int room);

private:
  // True when the characters waiting now carry on a run that the line brings at its pace.
  bool FollowsAtPace(int waiting, int charUs, Instant now) const;

  Instant lastArrival_{}; // when characters were last seen coming
  bool inRun_ = false;    // the last report ended a run whose characters were still coming
};
