// The dispatcher with its three threads over a pseudo-terminal.
#include "LinkTestSupport.h"
#include "comm/link/TSclDeviceDispatcher.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Exception.h"
#include "platform/sys/TimingProfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSet>
#include <QThread>
#include <atomic>
#include <cerrno>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <thread>

namespace {
// What happens soon on any machine is waited for this long at most: a bulk transfer under a
// sanitizer, on a busy machine, takes its time.
constexpr int kLongWaitMs = 60000;

class ThreadedDispatcher : public TSclDeviceDispatcher {
public:
  ThreadedDispatcher() : TSclDeviceDispatcher(nullptr) {}
  using TSclDeviceDispatcher::StartThreads;
  using TSclDeviceDispatcher::StopThreads;
};

class TestWindow : public QObject, public TSclWindowHandler {
public:
  std::function<void(uint32_t, uint32_t, uint32_t)> onMessage;
  QObject* WindowObject() override { return this; }
  uint32_t WindowHandle() const override { return 77; }
  void WindowMessage(uint32_t message, uint32_t shortParam, uint32_t longParam) override {
    if (onMessage) onMessage(message, shortParam, longParam);
  }
};

class Threaded : public testing::Test {
protected:
  Threaded() { fast.scale = 0.2; }
  void SetUp() override { ASSERT_EQ(Start(4096), 0); }
  // A notification still waiting for the window's turn runs as the dispatcher's end lets
  // events in: by then the test's own variables, which its handler may name, are gone.
  void TearDown() override {
    window.onMessage = nullptr;
    d.reset();
  }
  int Start(int outSize) {
    const int r = d->StartPort(pty.SlavePath(), 9600, true, true, outSize, 4096, 1, 8, 0);
    if (r == 0) {
      d->AddWindowHandler(&window);
      d->RefreshHandlerNeed(1);
    }
    return r;
  }
  // Opens the port again with one interval of the profile set: the threads read the
  // profile, so they end before it changes.
  void RestartWith(const char* interval, int ms) {
    d.reset();
    fast.intervals.insert(QString::fromLatin1(interval), ms);
    d.reset(new ThreadedDispatcher);
    ASSERT_EQ(Start(4096), 0);
  }
  TimingProfile fast;
  ScopedTimingProfile scoped{fast};
  PtyPair pty;
  TestWindow window;
  std::unique_ptr<ThreadedDispatcher> d = std::make_unique<ThreadedDispatcher>();
};

// Listens and takes nothing.
struct Bystander : TSclMethodHandler {
  std::function<void()> onAvail;
  void TriggerMessage(uint32_t message, uint32_t, uint32_t) override {
    if (message == kSclTriggerAvail && onAvail) onAvail();
  }
};

QByteArray Sequence(int n) {
  QByteArray bytes(n, '\0');
  for (int i = 0; i < n; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  return bytes;
}

// Reads the far end until nothing more has come for a tenth of a second: the terminal passes
// bytes on a moment after they were written, later on a busy machine.
void ReadUntilQuiet(PtyPair& pty) {
  while (!pty.Read(1, 100).isEmpty()) {
  }
}

// Queues everything, waiting for room whenever the ring is full.
void QueueAll(TSclBaseDispatcher& d, const QByteArray& bytes, int block) {
  for (int at = 0; at < bytes.size();) {
    const int n = std::min<int>(block, static_cast<int>(bytes.size()) - at);
    const int r = d.QueueBlock(bytes.constData() + at, n);
    if (r == 0) at += n;
    else ASSERT_EQ(r, -3006);
  }
}
} // namespace

TEST_F(Threaded, BytesWrittenArriveInOrder) {
  const QByteArray sent = Sequence(200000);
  std::thread writer([&] { QueueAll(*d, sent, 97); });
  const QByteArray got = pty.Read(static_cast<int>(sent.size()), kLongWaitMs);
  writer.join();
  EXPECT_EQ(got.size(), sent.size());
  EXPECT_TRUE(got == sent);
}

TEST_F(Threaded, AvailNotificationsArriveOnTheGuiThreadWithEveryByte) {
  QByteArray got;
  bool allOnGui = true;
  window.onMessage = [&](uint32_t msg, uint32_t count, uint32_t longParam) {
    if (msg != kSclTriggerAvail) return;
    allOnGui = allOnGui && QThread::currentThread() == QCoreApplication::instance()->thread();
    EXPECT_EQ(longParam >> 16, static_cast<uint32_t>(d->Handle()));
    QByteArray bytes(static_cast<int>(count), '\0');
    ASSERT_EQ(d->TakeBlock(bytes.data(), static_cast<int>(count)), static_cast<int>(count));
    got += bytes;
  };
  d->AvailLength(1);
  const QByteArray sent = Sequence(50000);
  std::thread far([&] { pty.Write(sent); });
  EXPECT_TRUE(WaitFor([&] { return got.size() >= sent.size(); }, kLongWaitMs));
  far.join();
  EXPECT_TRUE(allOnGui);
  EXPECT_TRUE(got == sent);
}

// A line brings a frame a character at a time: while the characters keep coming at the
// line's pace the event thread holds them for runs, so that they reach the listeners in
// fewer deliveries than characters, each once and in order. (How many it holds follows from
// when they come: SclInputRunTest.) On a line of 300 baud a character takes 33 ms and a run
// ends after a pause of 67 ms: a far end that writes one every 35 ms would have to be held
// up for about a character's time before every one of them to be delivered one by one. (The
// dispatch thread's own cycle, which reads whatever waits, is too long here to come in.)
TEST_F(Threaded, CharactersComingOneByOneAreDeliveredInRuns) {
  RestartWith("link.dispatchCycleMs", 2 * kLongWaitMs);
  ASSERT_EQ(d->ChangeLine(300, 5, 9, 3), 0);
  QByteArray got;
  int deliveries = 0;
  bool allOnGui = true;
  window.onMessage = [&](uint32_t msg, uint32_t count, uint32_t) {
    if (msg != kSclTriggerAvail) return;
    ++deliveries;
    allOnGui = allOnGui && QThread::currentThread() == QCoreApplication::instance()->thread();
    QByteArray bytes(static_cast<int>(count), '\0');
    ASSERT_EQ(d->TakeBlock(bytes.data(), static_cast<int>(count)), static_cast<int>(count));
    got += bytes;
  };
  d->AvailLength(1);
  const QByteArray sent = Sequence(16);
  std::thread far([&] {
    for (char byte : sent) {
      pty.Write(QByteArray(1, byte));
      std::this_thread::sleep_for(std::chrono::milliseconds(35)); // as the line brings them
    }
  });
  EXPECT_TRUE(WaitFor([&] { return got.size() >= sent.size(); }));
  far.join();
  EXPECT_TRUE(got == sent);
  EXPECT_TRUE(allOnGui);
  EXPECT_LT(deliveries, sent.size()) << "a delivery for every character: none was held for a run";
}

// What carries on no run at the line's pace is reported on the device's event, as it comes:
// a lone character after a quiet line, another as soon as the first was taken, and a block
// that came at once each reach the listeners long before the dispatch thread's next cycle.
// That the event thread does not hold them for a run is SclInputRunTest's.
TEST_F(Threaded, ArrivalsAreHandedOverOnTheDevicesEventNotAtTheDispatchCycle) {
  RestartWith("link.dispatchCycleMs", 2 * kLongWaitMs);
  ASSERT_EQ(d->ChangeLine(300, 5, 9, 3), 0);
  QByteArray got;
  window.onMessage = [&](uint32_t msg, uint32_t count, uint32_t) {
    if (msg != kSclTriggerAvail) return;
    QByteArray bytes(static_cast<int>(count), '\0');
    ASSERT_EQ(d->TakeBlock(bytes.data(), static_cast<int>(count)), static_cast<int>(count));
    got += bytes;
  };
  d->AvailLength(1);
  const struct {
    const char* what;
    QByteArray bytes;
  } arrivals[] = {{"a lone character after a quiet line", "!"},
                  {"a character right after another was taken", "?"},
                  {"a block that came at once", Sequence(200)}};
  for (const auto& arrival : arrivals) {
    got.clear();
    pty.Write(arrival.bytes);
    ASSERT_TRUE(WaitFor([&] { return got.size() >= arrival.bytes.size(); }, kLongWaitMs))
        << arrival.what << " waited for the dispatch cycle";
    EXPECT_TRUE(got == arrival.bytes) << arrival.what;
  }
}

// Bytes read on the listeners' own thread: once what waits has been delivered, the thread is
// theirs again at once. What a listener queued in answer (a protocol's acknowledgement, which
// the far end waits for before it sends more) does not wait there for more of a stream: it
// runs before the stream's next piece is delivered, however long that piece takes to come.
TEST_F(Threaded, TheListenersThreadIsTheirsAgainOnceWhatWaitsIsDelivered) {
  // Only the next piece ends a wait for more, and it is read in the same burst. (The threads
  // read the profile: they end before it changes.)
  d.reset();
  fast.intervals.insert(QStringLiteral("link.burstMs"), 2 * kLongWaitMs);
  RestartWith("link.streamWaitMs", 2 * kLongWaitMs);
  const QByteArray sent = Sequence(4000); // a read this large looks like a stream
  QByteArray got;
  QStringList order;
  std::atomic<bool> taken{false}, answered{false};
  window.onMessage = [&](uint32_t msg, uint32_t count, uint32_t) {
    if (msg != kSclTriggerAvail) return;
    QByteArray bytes(static_cast<int>(count), '\0');
    ASSERT_EQ(d->TakeBlock(bytes.data(), static_cast<int>(count)), static_cast<int>(count));
    got += bytes;
    if (got.size() > sent.size()) order << "the next piece";
    if (got.size() != sent.size()) return;
    order << "the stream";
    taken = true;
    QMetaObject::invokeMethod(&window, [&] {
      order << "the answer";
      answered = true;
    }, Qt::QueuedConnection);
  };
  d->AvailLength(1);
  // The far end sends its next piece once the answer has run, or a long while after the
  // stream was taken when it never does: however slowly a busy machine runs the answer, it
  // comes first unless the dispatcher holds it back.
  std::thread far([&] {
    pty.Write(sent);
    for (int i = 0; i < kLongWaitMs / 10 && !taken; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    for (int i = 0; i < kLongWaitMs / 10 && !answered; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    pty.Write("+");
  });
  EXPECT_TRUE(WaitFor([&] { return answered && got.size() > sent.size(); }, 2 * kLongWaitMs));
  far.join();
  EXPECT_TRUE(got == sent + "+");
  EXPECT_EQ(order.join(" / ").toStdString(), "the stream / the answer / the next piece") << "the answer waited for more input";
}

// A listener that answers a large read at once, on its own thread, as a stop-and-wait
// exchange goes: the far end's reply is awaited there and delivered in the same hand-off,
// before the thread's other events, without a round through the event thread and back.
// Whether the dispatcher waits depends on how the block came in pieces (the terminal hands a
// large write over in several, and a reader may meet it between them); one exchange of five
// in the same hand-off shows the wait, which the dispatcher without it never makes. The waits
// are long enough for a far end slowed by a busy machine.
TEST_F(Threaded, AListenerThatAnswersAtOnceGetsTheReplyInTheSameHandOff) {
  d.reset();
  fast.intervals.insert(QStringLiteral("link.burstMs"), 2 * kLongWaitMs);
  const QByteArray block = Sequence(4000), reply("reply");
  QStringList orders;
  for (int attempt = 0; attempt < 5; ++attempt) {
    RestartWith("link.streamWaitMs", kLongWaitMs);
    QByteArray got;
    QStringList order;
    window.onMessage = [&](uint32_t msg, uint32_t count, uint32_t) {
      if (msg != kSclTriggerAvail) return;
      QByteArray bytes(static_cast<int>(count), '\0');
      ASSERT_EQ(d->TakeBlock(bytes.data(), static_cast<int>(count)), static_cast<int>(count));
      got += bytes;
      if (got.size() == block.size()) {
        order << "block";
        ASSERT_EQ(d->QueueBlock("\x10\x06", 2), 0);
        QMetaObject::invokeMethod(&window, [&] { order << "the thread's other events"; }, Qt::QueuedConnection);
      }
      if (got.size() == block.size() + reply.size()) order << "reply";
    };
    d->AvailLength(1);
    std::thread far([&] {
      pty.Write(block);
      if (pty.Read(2, kLongWaitMs).size() == 2) pty.Write(reply);
    });
    EXPECT_TRUE(WaitFor([&] { return order.size() == 3; }, kLongWaitMs));
    far.join();
    window.onMessage = nullptr;
    orders << order.join(" / ");
    if (orders.last() == "block / reply / the thread's other events") break;
  }
  EXPECT_EQ(orders.last().toStdString(), "block / reply / the thread's other events") << orders.join(" | ").toStdString();
}

TEST_F(Threaded, AFullWrappedOutputRingDrainsEachByteOnce) {
  d.reset(new ThreadedDispatcher);
  ASSERT_EQ(Start(64), 0);
  // Nobody reads the far end: once the terminal's buffer is full the writer waits, and the
  // ring fills up around its end.
  QByteArray queued;
  int stalled = 0;
  for (int i = 0; stalled < 200 && i < 200000; ++i) {
    const QByteArray block = Sequence(7 + i % 5).mid(0).append(static_cast<char>(i));
    if (d->QueueBlock(block.constData(), static_cast<int>(block.size())) == 0) {
      queued += block;
      stalled = 0;
    } else {
      ++stalled;
      QThread::usleep(100);
    }
  }
  ASSERT_GT(d->OutputUsed(), 48);
  const QByteArray got = pty.Read(static_cast<int>(queued.size()), kLongWaitMs);
  EXPECT_TRUE(WaitFor([&] { return d->OutputUsed() == 0; }));
  EXPECT_EQ(got.size(), queued.size());
  EXPECT_TRUE(got == queued);
}

// Output triggers and callers waiting for room see the bytes still to send, not whole runs.
TEST_F(Threaded, BytesTheDeviceTookLeaveTheOutputRingAtOnce) {
  d.reset(new ThreadedDispatcher);
  ASSERT_EQ(Start(65535), 0);
  const QByteArray sent = Sequence(60000);
  ASSERT_EQ(d->QueueBlock(sent.constData(), static_cast<int>(sent.size())), 0);
  // Nobody reads the far end: the device takes what its buffer holds and no more.
  EXPECT_TRUE(WaitFor([&] { return d->OutputUsed() < sent.size(); }));
  const QByteArray got = pty.Read(static_cast<int>(sent.size()), kLongWaitMs);
  EXPECT_TRUE(got == sent);
  EXPECT_TRUE(WaitFor([&] { return d->OutputUsed() == 0; }));
}

TEST_F(Threaded, ClearOutputDuringAStalledWriteReturnsAndEmptiesTheRing) {
  // Nobody reads the far end: once the terminal's buffer is full the writer stalls, and the
  // ring, topped up, stays full.
  const QByteArray big(4096, 'z');
  int fullLooks = 0;
  ASSERT_TRUE(WaitFor([&] {
    const int free = d->OutputFree();
    if (free > 0) d->QueueBlock(big.constData(), free);
    fullLooks = free == 0 ? fullLooks + 1 : 0;
    return fullLooks == 20;
  }));
  // The write stays stalled for good: a purge that waited for it would never return.
  QElapsedTimer timer;
  timer.start();
  EXPECT_EQ(d->ClearOutput(), 0);
  EXPECT_LT(timer.elapsed(), kLongWaitMs);
  EXPECT_EQ(d->OutputUsed(), 0);
  // The writer works on after the purge.
  pty.Read(1 << 20, 300);
  ASSERT_EQ(d->QueueBlock("after", 5), 0);
  EXPECT_TRUE(pty.Read(5, kLongWaitMs).endsWith("after"));
}

// Purges racing a thread that queues: once a purge returns, the ring stays empty; the writer
// neither puts back bytes of the run it was sending nor marks old memory as pending.
TEST_F(Threaded, APurgeRacingTheWriterLeavesNothingPending) {
  const QByteArray block(36, 'f');
  for (int repeat = 0; repeat < 40; ++repeat) {
    std::atomic<bool> stop{false};
    std::thread queuer([&] {
      while (!stop) d->QueueBlock(block.constData(), static_cast<int>(block.size()));
    });
    for (int i = 0; i < 300; ++i) {
      d->ClearOutput();
      if (i % 10 == 0) pty.Read(1 << 16, 1);
    }
    stop = true;
    queuer.join();
    ASSERT_EQ(d->ClearOutput(), 0);
    for (int look = 0; look < 10; ++look) {
      ASSERT_EQ(d->OutputUsed(), 0) << "repeat " << repeat;
      QThread::usleep(500);
    }
    ReadUntilQuiet(pty); // what reached the line before the purge
    ASSERT_EQ(d->QueueBlock("M", 1), 0);
    QByteArray got = pty.Read(1, kLongWaitMs);
    got += pty.Read(1 << 16, 60); // anything sent after it
    ASSERT_EQ(got.toStdString(), "M") << "repeat " << repeat;
  }
}

TEST_F(Threaded, ACloseFromInsideAHandlerReleasesThePort) {
  bool returned = false;
  window.onMessage = [&](uint32_t msg, uint32_t, uint32_t) {
    if (msg != kSclTriggerAvail) return;
    d->StopPort();
    returned = true;
  };
  d->AvailLength(1);
  pty.Write("x");
  ASSERT_TRUE(WaitFor([&] { return returned; }));
  EXPECT_TRUE(WaitFor([&] { return !d->ThreadsActive(); }));
  int error = 0;
  auto again = SerialDevice::Open(pty.SlavePath(), error);
  EXPECT_NE(again, nullptr) << "the device is still held, error " << error;
}

// A stop asked while the dispatch thread waits for the GUI thread: with a method handler
// listening, the wait is for one notification, which is delivered once events flow; with
// windows alone, it is for the reading itself, and the stop has purged the input first.
TEST_F(Threaded, AStopWhileAHandOffWaitsForTheGuiFinishesOnceEventsFlow) {
  d.reset(); // its threads read the profile: they end before it changes
  fast.intervals.insert(QStringLiteral("link.windowSendMs"), 20000);
  for (const bool methodListens : {true, false}) {
    SCOPED_TRACE(methodListens ? "a method listens" : "windows alone");
    d.reset(new ThreadedDispatcher);
    ASSERT_EQ(Start(4096), 0);
    Bystander bystander;
    if (methodListens) d->AddMethodHandler(&bystander);
    std::atomic<bool> read{false};
    bystander.onAvail = [&] { read = true; };
    std::atomic<int> delivered{0};
    window.onMessage = [&](uint32_t msg, uint32_t count, uint32_t) {
      if (msg != kSclTriggerAvail) return;
      QByteArray b(static_cast<int>(count), '\0');
      d->TakeBlock(b.data(), static_cast<int>(count));
      ++delivered;
    };
    d->AvailLength(1);
    pty.Write("y");
    // The GUI thread is busy: the dispatch thread now waits in its hand-off (with a method
    // listening, it hands the windows' notification over right after the method's).
    if (methodListens) {
      for (int i = 0; i < kLongWaitMs && !read; ++i) QThread::msleep(1);
      ASSERT_TRUE(read);
    }
    QThread::msleep(100);
    ASSERT_EQ(delivered, 0);
    d->StopPort();
    EXPECT_TRUE(WaitFor([&] { return !d->ThreadsActive(); }));
    EXPECT_EQ(delivered, methodListens ? 1 : 0);
  }
}

TEST_F(Threaded, AMethodHandlerThatJoinsDuringAStreamIsCalledOnTheDispatchThreadOnly) {
  const QThread* gui = QCoreApplication::instance()->thread();
  struct Joiner : TSclMethodHandler {
    TSclBaseDispatcher* d = nullptr;
    const QThread* gui = nullptr;
    std::atomic<bool> onGui{false};
    QByteArray got;
    void TriggerMessage(uint32_t message, uint32_t count, uint32_t) override {
      if (message != kSclTriggerAvail) return;
      if (QThread::currentThread() == gui) onGui = true;
      QByteArray bytes(static_cast<int>(count), '\0');
      d->TakeBlock(bytes.data(), static_cast<int>(count));
      got += bytes;
    }
  } joiner;
  joiner.d = d.get();
  joiner.gui = gui;
  QByteArray got;
  bool allOnGui = true;
  window.onMessage = [&](uint32_t msg, uint32_t count, uint32_t) {
    if (msg != kSclTriggerAvail) return;
    allOnGui = allOnGui && QThread::currentThread() == gui;
    QByteArray bytes(static_cast<int>(count), '\0');
    ASSERT_EQ(d->TakeBlock(bytes.data(), static_cast<int>(count)), static_cast<int>(count));
    if (got.isEmpty()) d->AddMethodHandler(&joiner); // from inside the first notification
    got += bytes;
  };
  d->AvailLength(1);
  const QByteArray sent = Sequence(300000);
  std::thread far([&] { pty.Write(sent); });
  EXPECT_TRUE(WaitFor([&] { return got.size() >= sent.size(); }, kLongWaitMs));
  far.join();
  d->RemoveMethodHandler(&joiner);
  EXPECT_TRUE(allOnGui);
  EXPECT_TRUE(got == sent);
  EXPECT_FALSE(joiner.onGui);
  ASSERT_FALSE(joiner.got.isEmpty());
  EXPECT_TRUE(sent.endsWith(joiner.got)); // every notification after it joined, in order
}

// A method handler that names an object of the GUI thread is called there, beside the
// windows; once it names none, it is called on the dispatch thread again. Either way every
// byte arrives once and in order.
TEST_F(Threaded, AMethodHandlerNamingTheGuiThreadIsCalledThereUntilItNamesNone) {
  const QThread* gui = QCoreApplication::instance()->thread();
  struct Taker : TSclMethodHandler {
    TSclBaseDispatcher* d = nullptr;
    const QThread* gui = nullptr;
    std::atomic<int> onGui{0}, offGui{0};
    QByteArray got;             // read once taken says all has come
    std::atomic<qsizetype> taken{0};
    void TriggerMessage(uint32_t message, uint32_t count, uint32_t) override {
      if (message != kSclTriggerAvail) return;
      ++(QThread::currentThread() == gui ? onGui : offGui);
      QByteArray bytes(static_cast<int>(count), '\0');
      d->TakeBlock(bytes.data(), static_cast<int>(count));
      got += bytes;
      taken = got.size();
    }
  } taker;
  taker.d = d.get();
  taker.gui = gui;
  d->AddMethodHandler(&taker);
  d->SetMethodEventsTarget(&taker, &window);
  d->AvailLength(1);
  const QByteArray first = Sequence(20000);
  std::thread far([&] { pty.Write(first); });
  EXPECT_TRUE(WaitFor([&] { return taker.taken >= first.size(); }, kLongWaitMs));
  far.join();
  EXPECT_GT(taker.onGui.load(), 0);
  EXPECT_EQ(taker.offGui.load(), 0);

  d->SetMethodEventsTarget(&taker, nullptr);
  taker.onGui = 0;
  const QByteArray second = Sequence(20000).toHex();
  std::thread farAgain([&] { pty.Write(second); });
  EXPECT_TRUE(WaitFor([&] { return taker.taken >= first.size() + second.size(); }, kLongWaitMs));
  farAgain.join();
  d->RemoveMethodHandler(&taker);
  EXPECT_EQ(taker.onGui.load(), 0);
  EXPECT_GT(taker.offGui.load(), 0);
  EXPECT_TRUE(taker.got == first + second);
}

// A window whose thread does not take the notification within the bound is passed over,
// and the notification never runs there late. A method handler hears each notification on
// the dispatch thread before the windows do; from the byte's it arms a timer, whose
// notification therefore comes only once the windows' turn at the byte's is over: the GUI
// thread looks at its events only then.
TEST_F(Threaded, AWindowThatDoesNotAnswerWithinTheBoundIsPassedOver) {
  // The profile is set before the threads start, which read it.
  d.reset(new ThreadedDispatcher);
  fast.intervals.insert(QStringLiteral("link.windowSendMs"), 30);
  ASSERT_EQ(Start(4096), 0);
  struct Arming : TSclMethodHandler {
    TSclBaseDispatcher* d = nullptr;
    int timer = 0;
    std::atomic<bool> timed{false};
    void TriggerMessage(uint32_t message, uint32_t, uint32_t) override {
      if (message == kSclTriggerAvail) d->ArmTimerTrigger(timer, 1, true);
      if (message == kSclTriggerTimer) timed = true;
    }
  } arming;
  // Before the handler and the count go: a notification to the window still waiting for its
  // turn runs as the dispatcher's end lets events in.
  const auto release = qScopeGuard([&] {
    window.onMessage = nullptr;
    d.reset();
  });
  arming.d = d.get();
  arming.timer = d->NewTimerTrigger();
  d->AddMethodHandler(&arming);
  int delivered = 0;
  window.onMessage = [&](uint32_t msg, uint32_t, uint32_t) { delivered += msg == kSclTriggerAvail; };
  d->AvailLength(1);
  pty.Write("a");
  for (int i = 0; i < kLongWaitMs && !arming.timed; ++i) QThread::msleep(1); // no events looked at
  ASSERT_TRUE(arming.timed);
  QCoreApplication::processEvents();
  EXPECT_EQ(delivered, 0); // withdrawn: it never runs late
  EXPECT_EQ(d->InputCount(), 1);
}

TEST_F(Threaded, TimerTriggersFireOnTheInjectedClock) {
  FakeClock clock;
  ScopedClock scopedClock(clock);
  int fired = 0;
  window.onMessage = [&](uint32_t msg, uint32_t, uint32_t) { fired += msg == kSclTriggerTimer; };
  const int timer = d->NewTimerTrigger();
  d->ArmTimerTrigger(timer, SecondsToTicks(2), true);
  WaitFor([] { return false; }, 100);
  EXPECT_EQ(fired, 0);
  clock.Advance(37 * 55);
  EXPECT_TRUE(WaitFor([&] { return fired == 1; }));
  d.reset(); // its threads read the clock: they end before it goes
}

TEST_F(Threaded, TheFarEndClosingGivesALineErrorAndNoHang) {
  std::atomic<int> lineErrors{0};
  const int trigger = d->NewStatusTrigger(2);
  d->ArmStatusTrigger(trigger, 7, true);
  window.onMessage = [&](uint32_t msg, uint32_t handle, uint32_t) {
    if (msg == kSclTriggerStatus && static_cast<int>(handle) == trigger) ++lineErrors;
  };
  std::atomic<bool> queued{false};
  std::thread writer([&] {
    QueueAll(*d, QByteArray(100000, 'w'), 1000);
    queued = true;
  });
  pty.Read(5000);
  pty.CloseMaster();
  // The line error reaches the window on this thread while the writer still queues: events
  // flow meanwhile, as a window's thread lets them, or the window is passed over.
  EXPECT_TRUE(WaitFor([&] { return queued && lineErrors == 1; }, kLongWaitMs));
  writer.join();
  EXPECT_EQ(d->TakeLineError(), 4);
  QElapsedTimer timer;
  timer.start();
  d.reset();
  EXPECT_LT(timer.elapsed(), kLongWaitMs) << "hangs";
}

TEST_F(Threaded, ThreadsCannotStartTwiceOrStopWhenNotRunning) {
  try {
    d->StartThreads();
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Dispatcher already started");
  }
  d->StopPort();
  EXPECT_FALSE(d->ThreadsActive());
  try {
    d->StopThreads();
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Dispatcher not running");
  }
}

// A session closes its port on the GUI thread, where every other line's work waits
// meanwhile: the dispatch thread ends at once, not when its scan cycle (of two minutes here)
// is over.
TEST_F(Threaded, StoppingThePortDoesNotWaitForTheDispatchCycle) {
  d->StopPort();
  fast.intervals.insert(QStringLiteral("link.dispatchCycleMs"), 2 * kLongWaitMs);
  d = std::make_unique<ThreadedDispatcher>();
  ASSERT_EQ(Start(4096), 0);
  WaitFor([] { return false; }, 50); // the dispatch thread is inside its cycle's wait
  QElapsedTimer stopping;
  stopping.start();
  d->StopPort();
  EXPECT_FALSE(d->ThreadsActive());
  EXPECT_LT(stopping.elapsed(), kLongWaitMs);
}

TEST(ThreadedOpen, AMissingDeviceOrOneHeldElsewhereIsRefused) {
  ThreadedDispatcher missing;
  EXPECT_EQ(missing.StartPort("/dev/no-such-port", 9600, true, true, 4096, 4096, 1, 8, 0), -2);
  PtyPair pty;
  int error = 0;
  auto holder = SerialDevice::Open(pty.SlavePath(), error);
  ASSERT_NE(holder, nullptr);
  ThreadedDispatcher held;
  EXPECT_EQ(held.StartPort(pty.SlavePath(), 9600, true, true, 4096, 4096, 1, 8, 0), -5);
  EXPECT_FALSE(held.ThreadsActive());
}

namespace {
QSet<int> Tasks() {
  QSet<int> tids;
  for (const QString& name : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    tids << name.toInt();
  return tids;
}
} // namespace

// The three threads start together; a priority set as soon as the port is open reaches
// each of them (lowering it needs no privilege).
TEST(ThreadStart, APrioritySetRightAfterTheStartReachesEveryThread) {
  PtyPair pty;
  ThreadedDispatcher d;
  const QSet<int> before = Tasks();
  ASSERT_EQ(d.StartPort(pty.SlavePath(), 9600, true, true, 4096, 4096, 1, 8, 0), 0);
  d.SetPriorityBoost(-3);
  const QSet<int> started = Tasks() - before;
  ASSERT_EQ(started.size(), 3);
  for (int tid : started) {
    errno = 0;
    EXPECT_EQ(::getpriority(PRIO_PROCESS, id_t(tid)), 3) << tid;
  }
  d.StopPort();
}
