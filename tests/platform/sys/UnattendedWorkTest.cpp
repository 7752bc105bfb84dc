// Work for another program: no box and no wait window while it runs, its errors kept for it
// to report, questions answered with their defaults; the user's own events that run inside
// its waits show their boxes as ever, and the user's prompter is back when it ends.
#include "platform/sys/FormRegistry.h"
#include "platform/sys/Prompter.h"
#include "platform/sys/PumpDelay.h"
#include "platform/sys/TWaitMessage.h"
#include "platform/sys/UnattendedWork.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

namespace {
class UnattendedWorkTest : public ::testing::Test {
protected:
  ScriptedPrompter user;
  ScopedPrompter scoped{user};
};
} // namespace

TEST_F(UnattendedWorkTest, KeepsTheErrorsAndShowsNothing) {
  user.answers = {Prompter::Yes};
  {
    const UnattendedWork work;
    EXPECT_TRUE(UnattendedWork::Active());
    Prompter::ShowMessage(QStringLiteral("Could not find libtblscn.so"), Prompter::Kind::Error);
    Prompter::ShowMessage(QStringLiteral("Table is busy"), Prompter::Kind::Warning);
    Prompter::ShowMessage(QStringLiteral("Done"), Prompter::Kind::Information);
    EXPECT_FALSE(Prompter::Confirm(QStringLiteral("Delete"), QStringLiteral("Delete it?"))) << "not the default";
    EXPECT_EQ(work.Problems(), (QStringList{"Could not find libtblscn.so", "Table is busy"}));
  }
  EXPECT_FALSE(UnattendedWork::Active());
  EXPECT_TRUE(user.shown.isEmpty()) << user.Texts().join(QLatin1Char('|')).toStdString();
  Prompter::ShowMessage(QStringLiteral("after"));
  EXPECT_EQ(user.Texts(), QStringList{"after"});
}

TEST_F(UnattendedWorkTest, ShowsNoWaitWindow) {
  int shown = 0;
  const ScopedForm<WaitMessageRequest> form([&](WaitMessageRequest& request) {
    ++shown;
    request.close = [] {};
    return 0;
  });
  {
    const UnattendedWork work;
    const TWaitMessage wait{QStringLiteral("Opening table...")};
    EXPECT_FALSE(wait.Shown());
  }
  EXPECT_EQ(shown, 0);
  const TWaitMessage wait{QStringLiteral("Opening table...")};
  EXPECT_EQ(shown, 1);
}

// The work waits with events flowing (for a busy file, say); a box the user's own action
// raises in that time is the user's, and the work's errors stay the work's.
TEST_F(UnattendedWorkTest, TheUsersEventsInsideItsWaitsShowTheirBoxes) {
  const UnattendedWork work;
  bool activeInside = true;
  QTimer::singleShot(0, [&] {
    activeInside = UnattendedWork::Active();
    Prompter::ShowMessage(QStringLiteral("the user's box"), Prompter::Kind::Error);
  });
  PumpDelay(30);
  bool pumped = false;
  QTimer::singleShot(0, [&] {
    pumped = true;
    Prompter::ShowMessage(QStringLiteral("another of the user's"));
  });
  while (!pumped) PumpMessage();
  Prompter::ShowMessage(QStringLiteral("the work's"), Prompter::Kind::Error);
  EXPECT_FALSE(activeInside);
  EXPECT_TRUE(UnattendedWork::Active());
  EXPECT_EQ(user.Texts(), (QStringList{"the user's box", "another of the user's"}));
  EXPECT_EQ(work.Problems(), QStringList{"the work's"});
}

// Work with a log of its own (a session's lines) gets each message there as it comes, of
// every kind and in order, while the work runs on; the user sees none of them.
TEST_F(UnattendedWorkTest, AWorkWithALogOfItsOwnGetsEachMessageAsItComes) {
  user.answers = {Prompter::Yes};
  QStringList lines;
  {
    const UnattendedWork work([&](const QString& line) { lines << line; });
    Prompter::ShowMessage(QStringLiteral("Table tEcrRptCrs3000Coupon could not be made"), Prompter::Kind::Error);
    EXPECT_EQ(lines.size(), 1) << "told at once, not when the work ends";
    Prompter::ShowMessage(QStringLiteral("No Data Available"));
    EXPECT_FALSE(Prompter::Confirm(QStringLiteral("Send All Programs"), QStringLiteral("Send them too?")));
    Prompter::ShowMessage(QStringLiteral("Table is busy"), Prompter::Kind::Warning);
    EXPECT_EQ(work.Problems(), (QStringList{"Table tEcrRptCrs3000Coupon could not be made", "Table is busy"}));
  }
  EXPECT_EQ(lines, (QStringList{"Table tEcrRptCrs3000Coupon could not be made", "No Data Available",
                                "Send All Programs: Send them too?", "Table is busy"}));
  EXPECT_TRUE(user.shown.isEmpty()) << user.Texts().join(QLatin1Char('|')).toStdString();
}

// Inside unattended work, a part that belongs to the user at the screen (a job the user
// just asked for, started by a calendar run's start of its port) shows its boxes; the
// unattended work's own messages go on to its log afterwards.
TEST_F(UnattendedWorkTest, TheUsersPartInsideUnattendedWorkShowsItsBoxes) {
  QStringList lines;
  const UnattendedWork work([&](const QString& line) { lines << line; });
  {
    const UserEvents attended;
    EXPECT_FALSE(UnattendedWork::Active());
    Prompter::ShowMessage(QStringLiteral("the user's"), Prompter::Kind::Error);
    {
      const UnattendedWork inner([&](const QString& line) { lines << QStringLiteral("inner: ") + line; });
      Prompter::ShowMessage(QStringLiteral("a script's"), Prompter::Kind::Error);
    }
    Prompter::ShowMessage(QStringLiteral("the user's again"));
  }
  Prompter::ShowMessage(QStringLiteral("the run's"), Prompter::Kind::Warning);
  EXPECT_EQ(user.Texts(), (QStringList{"the user's", "the user's again"}));
  EXPECT_EQ(lines, (QStringList{"inner: a script's", "the run's"}));
}
