// The wait window around slow work: shown with its text, closed when the work ends (also
// by an error), painted by letting events run, and never shown while a busy flag is held.
#include "platform/sys/FormRegistry.h"
#include "platform/sys/TBusyFlag.h"
#include "platform/sys/TWaitMessage.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStringList>

namespace {
class WaitMessageTest : public ::testing::Test {
protected:
  QStringList events;
  ScopedForm<WaitMessageRequest> form{[this](WaitMessageRequest& request) {
    events << QStringLiteral("shown: ") + request.text;
    request.close = [this] { events << QStringLiteral("closed"); };
    return 0;
  }};
};
} // namespace

TEST_F(WaitMessageTest, ShowsForTheWorkAndLetsItPaint) {
  bool painted = false;
  QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { painted = true; }, Qt::QueuedConnection);
  {
    const TWaitMessage wait{QStringLiteral("Loading Scripts...")};
    EXPECT_TRUE(wait.Shown());
    EXPECT_TRUE(painted);
    EXPECT_EQ(events, QStringList{"shown: Loading Scripts..."});
  }
  EXPECT_EQ(events, (QStringList{"shown: Loading Scripts...", "closed"}));
}

TEST_F(WaitMessageTest, ClosesWhenTheWorkFails) {
  EXPECT_THROW(
      {
        const TWaitMessage wait{QStringLiteral("Loading Schedules...")};
        throw Exception(QStringLiteral("Sched file damaged"));
      },
      Exception);
  EXPECT_EQ(events, (QStringList{"shown: Loading Schedules...", "closed"}));
}

// Showing it lets events run: one of them could come in for the flag and wait for ever
// on the holder below it.
TEST_F(WaitMessageTest, IsNotShownWhileABusyFlagIsHeldAndNoEventRuns) {
  TBusyFlag machines{QStringLiteral("The machine file is busy")};
  TBusyFlag scripts{QStringLiteral("The script file is busy")};
  bool ran = false;
  {
    const TBusyFlagLock outer(machines);
    {
      const TBusyFlagLock inner(scripts);
      EXPECT_TRUE(scripts.IsSet());
    }
    EXPECT_FALSE(scripts.IsSet());
    EXPECT_TRUE(TBusyFlag::AnyHeld());
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { ran = true; }, Qt::QueuedConnection);
    const TWaitMessage wait{QStringLiteral("Opening New Table... Please Wait")};
    EXPECT_FALSE(wait.Shown());
    EXPECT_FALSE(ran);
  }
  EXPECT_FALSE(TBusyFlag::AnyHeld());
  EXPECT_TRUE(events.isEmpty());
  QCoreApplication::processEvents();
  EXPECT_TRUE(ran);
}

// A window that decides it has nothing to stand over shows nothing and is not waited for.
TEST_F(WaitMessageTest, AFormThatShowsNothingIsNotClosed) {
  const ScopedForm<WaitMessageRequest> none{[this](WaitMessageRequest&) {
    events << QStringLiteral("asked");
    return 0;
  }};
  { const TWaitMessage wait{QStringLiteral("Loading Scripts...")}; }
  EXPECT_EQ(events, QStringList{"asked"});
}
