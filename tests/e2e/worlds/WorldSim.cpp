#include "WorldSim.h"

#include <QRegularExpression>

#include <utility>

QString WorldSim::Line() const {
  for (const WorldChild::Line& line : process_.Lines())
    if (!line.error) return line.text.trimmed();
  return QString();
}

// "   1.239273 in  DATA  10 02 E0 ... 39 82  E0 program receive 14, store 0001, ...": the
// seconds, the direction, the kind, the bytes and, after two blanks, the meaning.
QList<WorldSim::Frame> WorldSim::Frames() const {
  static const QRegularExpression frame(QStringLiteral("^\\s*\\d+\\.\\d+ (in |out) (\\S+)\\s+(?:[0-9A-F]{2} ?)+\\s\\s(.*)$"));
  QList<Frame> frames;
  bool first = true;
  for (const WorldChild::Line& line : process_.Lines()) {
    if (line.error) continue;
    if (std::exchange(first, false)) continue; // the path
    const QRegularExpressionMatch match = frame.match(line.text);
    if (match.hasMatch())
      frames.append({line.at, match.captured(1) == QLatin1String("in "), match.captured(2), match.captured(3)});
  }
  return frames;
}

int WorldSim::Count(bool in, const QString& notePrefix) const {
  int count = 0;
  for (const Frame& frame : Frames()) {
    if (frame.in != in || !frame.note.startsWith(notePrefix)) continue;
    // The prefix ends at the report's number: "read report 3" is not "read report 33".
    if (frame.note.size() == notePrefix.size() || !frame.note.at(notePrefix.size()).isDigit()) ++count;
  }
  return count;
}

int WorldSim::ReadsAsked(int code) const { return Count(true, QStringLiteral("D0 read report %1").arg(code)); }
int WorldSim::ReadsEnded(int code) const { return Count(false, QStringLiteral("EOT: end of report %1").arg(code)); }
int WorldSim::ClearsAsked(int code) const { return Count(true, QStringLiteral("B0 clear report flag %1").arg(code)); }

QList<qint64> WorldSim::Heard() const {
  QList<qint64> times;
  for (const Frame& frame : Frames())
    if (frame.in) times << frame.at;
  return times;
}
