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

QStringList StoppedReads::TakeLeftOver() {
  return LinesOrLogged("The polls of a read an earlier run left could not be removed", UnkeptPolls::RemoveLeftOver) +
         LinesOrLogged("The reads an earlier run left before the register was seen to clear them could not be named",
                       PendingClears::TakeLeftOver);
}
