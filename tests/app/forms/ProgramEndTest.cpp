// A stop from outside (SIGTERM) ends the program at any moment: a message box that is up
// when it comes closes, answered as declined, also before the event loop has begun (as a
// box of the start-up is), and no box is put up after it.
#include "app/ProgramEnd.h"
#include "app/forms/TBoxPrompter.h"
#include "platform/sys/Prompter.h"
#include "platform/sys/ScopeGuard.h"
#include "platform/sys/TStopSignals.h"
#include "platform/sys/Termination.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>

namespace {
// The application as the test found it: the exit a stop made outside the application's
// loop is remembered until that loop has run once.
void ForgetTheStop() {
  QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
  QCoreApplication::exec();
  ResetTermination();
}
} // namespace

TEST(ProgramEndTest, AStopWhileABoxIsUpClosesItAsDeclinedAndNoOtherIsPutUp) {
  TBoxPrompter boxes;
  const ScopedPrompter real(boxes);
  const auto restore = OnScopeExit(ForgetTheStop);
  const TStopSignals stop([] { EndProgram(); });
  QString seen;
  QTimer::singleShot(0, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) seen = box->text();
    ::raise(SIGTERM);
  });
  // A box the stop leaves up is closed here after a minute, so that the test ends, and fails:
  // the stop closes it at once, long before.
  QTimer rescue;
  rescue.setSingleShot(true);
  QObject::connect(&rescue, &QTimer::timeout, [] {
    if (QWidget* box = QApplication::activeModalWidget()) box->close();
  });
  rescue.start(60000);
  QElapsedTimer took;
  took.start();
  const Prompter::Answer answer = Prompter::Current().Ask(Prompter::Kind::Confirmation, QString(), QStringLiteral("Delete the machine?"),
                                                          Prompter::Yes | Prompter::No, Prompter::Yes);
  EXPECT_EQ(seen, QStringLiteral("Delete the machine?"));
  EXPECT_LT(took.elapsed(), 30000) << "the box waited for the user";
  EXPECT_EQ(answer, Prompter::No);
  EXPECT_TRUE(TerminationRequested());

  // Each later box is answered as declined at once, none put up.
  int putUp = 0;
  QTimer look;
  QObject::connect(&look, &QTimer::timeout, [&] {
    if (QWidget* box = QApplication::activeModalWidget()) {
      ++putUp;
      box->close();
    }
  });
  look.start(0);
  took.restart();
  EXPECT_EQ(Prompter::Current().Ask(Prompter::Kind::Confirmation, QString(), QStringLiteral("Save the changes?"),
                                    Prompter::Yes | Prompter::No | Prompter::Cancel, Prompter::Yes),
            Prompter::Cancel);
  EXPECT_EQ(Prompter::Current().Ask(Prompter::Kind::Error, QString(), QStringLiteral("Table AllPolls is damaged"), Prompter::Ok,
                                    Prompter::Ok),
            Prompter::Ok);
  EXPECT_EQ(putUp, 0);
  EXPECT_LT(took.elapsed(), 30000) << "a box waited";
}

// The program's stop waits for its work to end before it ends the program (a session's
// save, say, ends as Cancel ends it first); a box that work has up closes at the stop all
// the same, answered as declined, so that the work, and then the program, can end. Before
// the program ends no other box is put up.
TEST(ProgramEndTest, AStopClosesTheBoxTheWorkWaitsAtBeforeItEndsTheProgram) {
  TBoxPrompter boxes;
  const ScopedPrompter real(boxes);
  const auto restore = OnScopeExit(ForgetTheStop);
  bool stopHandled = false;
  const TStopSignals stop([&] { stopHandled = true; }); // the work is not ended from here
  QTimer::singleShot(0, [] { ::raise(SIGTERM); });
  QTimer rescue;
  rescue.setSingleShot(true);
  QObject::connect(&rescue, &QTimer::timeout, [] {
    if (QWidget* box = QApplication::activeModalWidget()) box->close();
  });
  rescue.start(60000);
  QElapsedTimer took;
  took.start();
  const Prompter::Answer answer = Prompter::Current().Ask(
      Prompter::Kind::Error, QString(), QStringLiteral("Table tEcrRptCrs3000Coupon could not be made"), Prompter::Ok,
      Prompter::Ok);
  EXPECT_LT(took.elapsed(), 30000) << "the box waited for the user";
  EXPECT_TRUE(stopHandled);
  EXPECT_EQ(answer, Prompter::Ok);
  EXPECT_FALSE(TerminationRequested()) << "the program ends once its work has";
  QTimer look;
  int putUp = 0;
  QObject::connect(&look, &QTimer::timeout, [&] {
    if (QWidget* box = QApplication::activeModalWidget()) {
      ++putUp;
      box->close();
    }
  });
  look.start(0);
  EXPECT_EQ(Prompter::Current().Ask(Prompter::Kind::Confirmation, QString(), QStringLiteral("Offer the next report?"),
                                    Prompter::Yes | Prompter::No, Prompter::Yes),
            Prompter::No);
  EXPECT_EQ(putUp, 0);
}
