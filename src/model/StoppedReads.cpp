#include "model/StoppedReads.h"

#include "model/PendingClears.h"
#include "model/UnkeptPolls.h"
#include "platform/sys/Exception.h"

#include <functional>

namespace {
QStringList LinesOrLogged(const char* failure, const std::function<QStringList()>& work) {
  try {
    return work();
  } catch (const Exception& e) {
    qWarning("%s: %s", failure, qUtf8Printable(e.Message()));
    return {};
  }
}
} // namespace

// One after the other, so that the communication log's rows come in the order of the lines.
QStringList StoppedReads::TakeLeftOver() {
  QStringList lines = LinesOrLogged("The polls of a read an earlier run left could not be removed", UnkeptPolls::RemoveLeftOver);
  lines += LinesOrLogged("The reads an earlier run left before the register was seen to clear them could not be named",
                         PendingClears::TakeLeftOver);
  return lines;
}
