// "Loading Schedules..." stands over the listing of the schedules, also of an empty file,
// and is shown before the file's flag is taken: painting it lets events run.
#include "model/ModelFixture.h"
#include "platform/sys/FormRegistry.h"
#include "platform/sys/TWaitMessage.h"
#include "schedule/SchedList.h"

#include <gtest/gtest.h>

namespace {
class SchedListWaitTest : public ModelFixture {
protected:
  SchedListWaitTest() { CloseSchedFile(); }
  ~SchedListWaitTest() override { CloseSchedFile(); }
};
} // namespace

TEST_F(SchedListWaitTest, AnEmptyFileIsListedUnderTheWaitWindow) {
  QStringList events;
  const ScopedForm<WaitMessageRequest> wait{[&](WaitMessageRequest& request) {
    events << request.text + (SchedFileBusy() ? QStringLiteral(" (file busy)") : QString());
    request.close = [&] { events << QStringLiteral("closed"); };
    return 0;
  }};
  const TSchedLookups none{[] { return QStringList(); }, [] { return QStringList(); }};
  EXPECT_TRUE(LoadScheduleList(none).isEmpty());
  EXPECT_EQ(events, (QStringList{"Loading Schedules...", "closed"}));
}
