// A busy flag found set: on the one GUI thread its holder is below the newcomer on the
// stack, so the newcomer is refused at once, by the flag's own message, and the holder
// keeps the flag until it ends.
#include "platform/sys/TBusyFlag.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

namespace {
TEST(BusyFlagTest, ASecondUserIsRefusedAtOnceAndTheHolderKeepsTheFlag) {
  TBusyFlag scripts{QStringLiteral("The script file is busy")};
  bool eventRan = false;
  QObject context; // the event goes with the test
  QTimer::singleShot(0, &context, [&] { eventRan = true; });
  {
    const TBusyFlagLock holder(scripts);
    try {
      const TBusyFlagLock second(scripts);
      ADD_FAILURE() << "the flag was taken twice";
    } catch (const EFileBusy& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("The script file is busy"));
    }
    EXPECT_FALSE(eventRan) << "refused without letting events run";
    EXPECT_TRUE(scripts.IsSet());
    EXPECT_TRUE(TBusyFlag::AnyHeld());
  }
  EXPECT_FALSE(scripts.IsSet());
  EXPECT_FALSE(TBusyFlag::AnyHeld());
  const TBusyFlagLock again(scripts);
  EXPECT_TRUE(scripts.IsSet());
}
} // namespace
