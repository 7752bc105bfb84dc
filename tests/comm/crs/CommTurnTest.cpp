// Timers put off during a turn fire once the outermost turn is over, in the order put off.
#include "comm/crs/CommTurn.h"
#include "comm/link/LinkTestSupport.h"

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

TEST(CommTurn, TimersPutOffFireInOrderAfterTheOutermostTurn) {
  QList<int> fired;
  QTimer first, second;
  // The third timer is owned here so it can be destroyed while still put off; the final check
  // expects its number never to appear.
  auto gone = std::make_unique<QTimer>();
  for (auto [timer, n] : {std::pair{&first, 1}, std::pair{&second, 2}, std::pair{gone.get(), 3}}) {
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, [&fired, order = n] { fired.append(order); });
  }
  {
    const CommTurn outer;
    EXPECT_TRUE(CommTurn::Taken());
    {
      const CommTurn inner;
      // The started timer is expected to be stopped by Defer, and only restarted once the outer
      // turn ends.
      first.start(0);
      CommTurn::Defer(first);
      CommTurn::Defer(*gone);
    }
    CommTurn::Defer(second);
    CommTurn::Defer(first); // once is enough
    EXPECT_FALSE(first.isActive());
    // Events run inside the outer turn must fire nothing, even with a zero-time timer started.
    QCoreApplication::processEvents();
    EXPECT_TRUE(fired.isEmpty()) << "fired while a turn was on the stack";
  }
  EXPECT_FALSE(CommTurn::Taken());
  gone.reset();
  EXPECT_TRUE(WaitFor([&] { return fired.size() >= 2; }));
  // Runs any late or repeated firing before the order is checked, so a second 1 or a 3 would show
  // up.
  QCoreApplication::processEvents();
  EXPECT_EQ(fired, QList<int>({1, 2}));
}
