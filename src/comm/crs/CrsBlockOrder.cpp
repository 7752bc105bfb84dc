#include "comm/crs/CrsBlockOrder.h"

CrsBlockOrder::Verdict CrsBlockOrder::Judge(int lastStored, int number) {
  if (number == lastStored) return Verdict::Repeat;
  return number + 1 == lastStored ? Verdict::Next : Verdict::Broken;
}

namespace {
// The blocks that did not come, in the order they were due: "Block 2 was", "Blocks 3 and 2
// were", "Blocks 5 to 2 were".
QString MissingBlocks(int firstDue, int lastDue) {
  const QString first = QString::number(firstDue), last = QString::number(lastDue);
  if (firstDue == lastDue) return QStringLiteral("Block %1 was").arg(first);
  return QStringLiteral("Blocks %1 %2 %3 were")
      .arg(first, firstDue - 1 == lastDue ? QStringLiteral("and") : QStringLiteral("to"), last);
}
} // namespace

QString CrsBlockOrder::MissingText(int lastStored, int number, int shownFrom) {
  if (number > lastStored)
    return QStringLiteral("Block %1 came out of turn, after block %2: nothing is stored")
        .arg(QString::number(number + shownFrom), QString::number(lastStored + shownFrom));
  return MissingBlocks(lastStored - 1 + shownFrom, number + 1 + shownFrom) + QStringLiteral(" not received: nothing is stored");
}
