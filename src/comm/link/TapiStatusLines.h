#pragma once
// The nine status lines of the call-progress window. Each status's text goes into the next
// free line; once all nine are used, the lines move up by one and the text takes the last.
// A status that follows another of its own kind - both the proceeding call state or the
// dial tone / redial countdown (param1 0x200 or 8) - replaces the last line instead, so a
// countdown ticks on one line.
#include <QStringList>

class TapiStatusLines {
public:
  static constexpr int kLines = 9;

  // Empties the lines. What the last status was is kept: the rule looks at the status
  // before, whether or not it made a line.
  void Clear() { lines_.clear(); }
  // A status that shows no line (the first and last of a call) still counts as the one
  // before the next.
  void Note(int param1) { lastParam1_ = param1; }
  void Add(const QString& text, int param1);
  // The used lines, at most nine, the oldest first.
  const QStringList& Lines() const { return lines_; }

private:
  QStringList lines_;
  int lastParam1_ = 0;
};
