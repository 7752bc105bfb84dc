/*
 * Exercises the dispatcher through a test harness. The harness is started on a pseudo-terminal
 * pair with a 64-byte output ring and is driven by hand: bytes written to the pty are fed in with
 * Receive, device events come in through HandleDeviceEvent, and ScanCycle runs one pass over the
 * armed triggers. Recording handlers added with AddMethodHandler watch the notifications, and from
 * inside them they may take input, remove another handler or close the port. Where timing matters,
 * a fake clock or a scoped timing profile fixes how long a timer or a drain lasts, so the result
 * does not depend on the machine's speed.
 */
#include "DispatcherHarness.h"
#include "TestSupport.h"
#include "platform/sys/Clock.h"
#include "platform/sys/TimingProfile.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {
// A drain the tests must not wait for lasts this long: no machine is that slow, and a test
// that drains fails in its time.
constexpr int kDrainMs = 30000;

// Each test gets a fresh pty pair and harness. SetUp asserts that the start returned 0, so no test
// runs against a dispatcher that failed to open.
class Dispatcher : public testing::Test {
protected:
  void SetUp() override { ASSERT_EQ(d.Start(pty, 64), 0); }
  PtyPair pty;
  HarnessDispatcher d;
};
} // namespace

// A zero-length block is accepted and queues nothing. Once 60 bytes are queued, 5 more would need
// 65 of the 64 bytes, so they are refused whole and the used count stays 60. The next 4 bytes fit
// exactly and leave no free room.
TEST_F(Dispatcher, QueueBlockIsAllOrNothing) {
  EXPECT_EQ(d.QueueBlock("x", 0), 0);
  EXPECT_EQ(d.OutputUsed(), 0);
  const QByteArray block(64, 'b');
  EXPECT_EQ(d.QueueBlock(block.constData(), 60), 0);
  EXPECT_EQ(d.QueueBlock(block.constData(), 5), -3006);
  EXPECT_EQ(d.OutputUsed(), 60);
  EXPECT_EQ(d.QueueBlock(block.constData(), 4), 0); // exactly the free room
  EXPECT_EQ(d.OutputFree(), 0);
  EXPECT_EQ(d.OutputUsed(), 64);
}

// Three bytes wait, so asking for 4 fails and takes nothing. A caller must ask for at most
// InputCount bytes.
TEST_F(Dispatcher, TakeBlockBeyondTheRingLeavesItUnchanged) {
  d.Receive(pty, "abc");
  char buffer[8];
  EXPECT_EQ(d.TakeBlock(buffer, 4), -3007);
  EXPECT_EQ(d.InputCount(), 3);
  EXPECT_EQ(d.TakeBlock(buffer, 3), 3);
  EXPECT_EQ(QByteArray(buffer, 3), "abc");
  EXPECT_EQ(d.InputCount(), 0);
}

// The avail length is 1, so ten received bytes give each handler a count of 10, and both read from
// the same start. The first takes 5 and the second takes 3 of those same bytes. The ring then
// moves by the larger take, which leaves 10 - 5 = 5.
TEST_F(Dispatcher, HandlersReadTheSameBytesAndTheRingMovesByTheMostTaken) {
  d.AvailLength(1);
  RecordingHandler first, second;
  QByteArray firstGot, secondGot;
  first.onMessage = [&](uint32_t msg, uint32_t count, uint32_t) {
    if (msg != kSclTriggerAvail) return;
    EXPECT_EQ(count, 10u);
    char b[5];
    ASSERT_EQ(d.TakeBlock(b, 5), 5);
    firstGot += QByteArray(b, 5);
  };
  second.onMessage = [&](uint32_t msg, uint32_t, uint32_t) {
    if (msg != kSclTriggerAvail) return;
    char b[3];
    ASSERT_EQ(d.TakeBlock(b, 3), 3);
    secondGot += QByteArray(b, 3);
  };
  d.AddMethodHandler(&first);
  d.AddMethodHandler(&second);
  d.Receive(pty, "0123456789");
  EXPECT_EQ(firstGot, "01234");
  EXPECT_EQ(secondGot, "012");
  EXPECT_EQ(d.InputCount(), 5);
  EXPECT_EQ(first.calls, 1);

  // Nothing new: the five left are not reported again ...
  d.HandleDeviceEvent(SerialDevice::EvRxChar);
  d.ScanCycle();
  EXPECT_EQ(first.calls, 1);
  // ... until a further byte arrives, and then with it.
  first.onMessage = [&](uint32_t, uint32_t count, uint32_t) { EXPECT_EQ(count, 6u); };
  second.onMessage = nullptr;
  // Only the first handler still looks at the count. That count is the 5 bytes left plus this new
  // one, which makes 6.
  d.Receive(pty, "A");
  EXPECT_EQ(first.calls, 2);
}

// NotifyHandlers reports whether the handlers took every byte it announced. Announcing 4 to a
// handler that takes 2 gives false. Announcing the remaining 2 gives true and empties the ring.
TEST_F(Dispatcher, AnAvailNotificationNotFullyTakenReportsFalse) {
  d.AvailLength(1);
  RecordingHandler h;
  h.onMessage = [&](uint32_t, uint32_t, uint32_t) {
    char b[2];
    d.TakeBlock(b, 2);
  };
  d.AddMethodHandler(&h);
  pty.Write("abcd");
  // Waiting until the fake device holds all four bytes means FillInput has the whole block to move
  // into the input ring before the notification.
  WaitFor([&] { return d.Fake().InputCount() == 4; });
  d.FillInput();
  EXPECT_FALSE(d.NotifyHandlers(kSclTriggerAvail, 4, 0));
  EXPECT_TRUE(d.NotifyHandlers(kSclTriggerAvail, 2, 0));
  EXPECT_EQ(d.InputCount(), 0);
}

// With no handler, the avail and timer triggers still fire and are logged, yet the three bytes
// stay in the ring. The dump must hold an avail line with count 3 and exactly one timer line,
// written after the "before" mark.
TEST_F(Dispatcher, WithoutHandlersTriggersFireButNothingIsTaken) {
  FakeClock clock;
  ScopedClock scopedClock(clock);
  d.StartLog(10000);
  d.AvailLength(1);
  const int timer = d.NewTimerTrigger();
  d.ArmTimerTrigger(timer, 1, true);
  d.Receive(pty, "xyz");
  EXPECT_EQ(d.InputCount(), 3);
  // The fake clock moves only on Advance, so the timer becomes due at a known point instead of
  // depending on how long the test takes to run.
  clock.Advance(55);
  d.ScanCycle(); // due once more than its one tick has passed
  d.AddLogMark("before");
  clock.Advance(55);
  d.ScanCycle();
  d.ScanCycle(); // a timer fires once
  EXPECT_EQ(d.InputCount(), 3);
  d.AddLogMark("end");
  ScopedSclFolder folder;
  d.DumpLog("d.log", false, true);
  const QByteArray log = folder.Read("d.log");
  EXPECT_TRUE(log.contains("Trigger   Avail         00000003"));
  // The timer line shows the trigger handle in hex, zero-padded to eight digits, the same way the
  // avail line shows its count.
  const QByteArray fired = "Trigger   Timer         " + QByteArray::number(timer, 16).rightJustified(8, '0');
  EXPECT_EQ(log.count(fired), 1) << log.toStdString();
  EXPECT_GT(log.indexOf(fired), log.indexOf("before")) << log.toStdString();
}

// Handles come out in the sequence shown. A status trigger of an unknown kind is refused, and
// arming a handle of the wrong sort is refused. Dropping the same handle twice fails the second
// time.
TEST_F(Dispatcher, TriggerHandlesAndDrops) {
  EXPECT_EQ(d.NewTimerTrigger(), 8);
  EXPECT_EQ(d.NewTimerTrigger(), 16);
  EXPECT_EQ(d.NewTimerTrigger(), 24);
  EXPECT_EQ(d.NewStatusTrigger(4), 36);
  EXPECT_EQ(d.NewStatusTrigger(6), -1002);
  EXPECT_EQ(d.ArmTimerTrigger(36, 5, true), -5003); // not a timer
  EXPECT_EQ(d.ArmStatusTrigger(8, 5, true), -5003); // not a status trigger
  d.AvailLength(7);
  EXPECT_EQ(d.DropTrigger(1), 0);
  EXPECT_EQ(d.DropTrigger(0), -5003);
  EXPECT_EQ(d.DropTrigger(16), 0);
  EXPECT_EQ(d.DropTrigger(16), -5003);
}

// TakeLineError returns one code for the errors seen and clears them, so calling it again right
// away gives 0. A break is kept separately and stays in the code until TakeBreak takes it.
TEST_F(Dispatcher, TakeLineErrorReportsTheMostImportantAndClearsIt) {
  d.Fake().InjectErrors(SerialDevice::ErrOverrun | SerialDevice::ErrParity);
  d.HandleDeviceEvent(SerialDevice::EvErr);
  EXPECT_EQ(d.TakeLineError(), 2);
  EXPECT_EQ(d.TakeLineError(), 0);
  d.Fake().InjectErrors(SerialDevice::ErrFrame | SerialDevice::ErrBreak);
  d.HandleDeviceEvent(SerialDevice::EvErr | SerialDevice::EvBreak);
  EXPECT_EQ(d.TakeLineError(), 4);
  EXPECT_EQ(d.TakeLineError(), 9); // the break stays until taken
  EXPECT_TRUE(d.TakeBreak());
  EXPECT_EQ(d.TakeLineError(), 0);
  EXPECT_FALSE(d.TakeBreak());
}

// An error that the device reports while QueueBlock runs must not be lost. The armed status
// trigger still fires on the next scan, and the error is still there to take.
TEST_F(Dispatcher, AnErrorSeenBeforeQueueingIsStillReportedAfterIt) {
  RecordingHandler h;
  d.AddMethodHandler(&h);
  const int trigger = d.NewStatusTrigger(2);
  d.ArmStatusTrigger(trigger, 7, true);
  d.Fake().InjectErrors(SerialDevice::ErrParity);
  d.QueueBlock("x", 1); // reads the device's errors on its way
  d.ScanCycle();
  EXPECT_EQ(h.calls, 1);
  EXPECT_EQ(d.TakeLineError(), 3);
}

// A status trigger fires once per arming. CTS rising and then falling before one scan gives a
// single notification. After re-arming, the next change fires straight from the device event
// without waiting for a scan.
TEST_F(Dispatcher, ModemTriggerFiresOnceWhenCtsChanges) {
  RecordingHandler h;
  std::vector<uint32_t> handles;
  h.onMessage = [&](uint32_t msg, uint32_t handle, uint32_t) {
    if (msg == kSclTriggerStatus) handles.push_back(handle);
  };
  d.AddMethodHandler(&h);
  const int trigger = d.NewStatusTrigger(1);
  d.ArmStatusTrigger(trigger, 0x10, true);
  d.ScanCycle();
  EXPECT_TRUE(handles.empty());
  d.Fake().SetModemLines(SerialDevice::LineCts);
  d.HandleDeviceEvent(SerialDevice::EvCts);
  d.Fake().SetModemLines(0);
  d.HandleDeviceEvent(SerialDevice::EvCts);
  d.ScanCycle();
  EXPECT_EQ(handles, std::vector<uint32_t>{static_cast<uint32_t>(trigger)});
  d.ArmStatusTrigger(trigger, 0x10, true);
  d.Fake().SetModemLines(SerialDevice::LineCts);
  d.HandleDeviceEvent(SerialDevice::EvCts);
  EXPECT_EQ(handles.size(), 2u);
  EXPECT_TRUE(d.CtsState());
}

// Each event of a modem line, the ring's trailing edge included, makes the dispatcher read
// the lines again and note the change.
class ModemLineEvent : public Dispatcher, public testing::WithParamInterface<uint32_t> {};

// Whichever modem event comes in, the CTS set before it must be read. So the trigger armed on the
// CTS change fires exactly once on the scan.
TEST_P(ModemLineEvent, NotesTheChangedLine) {
  RecordingHandler h;
  d.AddMethodHandler(&h);
  const int trigger = d.NewStatusTrigger(1);
  d.ArmStatusTrigger(trigger, 0x01, true); // the CTS change bit
  d.Fake().SetModemLines(SerialDevice::LineCts);
  d.HandleDeviceEvent(GetParam());
  d.ScanCycle();
  EXPECT_EQ(h.calls, 1);
}

// Covers the four modem line events and the ring's trailing edge.
INSTANTIATE_TEST_SUITE_P(Events, ModemLineEvent,
                         testing::Values(SerialDevice::EvCts, SerialDevice::EvDsr, SerialDevice::EvRlsd,
                                         SerialDevice::EvRing, SerialDevice::EvRingTe));

// Receive and error events do not read the modem lines again. The CTS set before them stays
// unseen, and the trigger does not fire.
TEST_F(Dispatcher, OtherEventsLeaveTheModemLinesUnread) {
  RecordingHandler h;
  d.AddMethodHandler(&h);
  const int trigger = d.NewStatusTrigger(1);
  d.ArmStatusTrigger(trigger, 0x01, true);
  d.Fake().SetModemLines(SerialDevice::LineCts);
  d.HandleDeviceEvent(SerialDevice::EvRxChar | SerialDevice::EvErr);
  d.ScanCycle();
  EXPECT_EQ(h.calls, 0);
}

// Output-side status triggers report their measured count in the low 16 bits of the last argument.
// With 10 bytes queued, the used-count trigger reports 10. The sent-count trigger fires once for
// those same bytes. Re-armed, it stays quiet because nothing new was queued.
TEST_F(Dispatcher, OutputTriggersCarryTheMeasuredCount) {
  RecordingHandler h;
  uint32_t measured = 0;
  h.onMessage = [&](uint32_t msg, uint32_t, uint32_t lp) {
    if (msg == kSclTriggerStatus) measured = lp & 0xFFFF;
  };
  d.AddMethodHandler(&h);
  d.QueueBlock("0123456789", 10);
  const int used = d.NewStatusTrigger(4);
  d.ArmStatusTrigger(used, 20, true);
  d.ScanCycle();
  EXPECT_EQ(measured, 10u);
  const int sent = d.NewStatusTrigger(5);
  d.ArmStatusTrigger(sent, 0, true);
  d.ScanCycle(); // the block queued above counts once
  EXPECT_EQ(h.calls, 2);
  d.ArmStatusTrigger(sent, 0, true);
  d.ScanCycle();
  EXPECT_EQ(h.calls, 2);
}

// A handler removed by another handler during a walk is skipped for the rest of that walk and for
// every later one.
TEST_F(Dispatcher, AHandlerRemovedDuringANotificationGetsNothingMore) {
  d.AvailLength(1);
  RecordingHandler remover, removed;
  remover.onMessage = [&](uint32_t, uint32_t, uint32_t) { d.RemoveMethodHandler(&removed); };
  d.AddMethodHandler(&remover);
  d.AddMethodHandler(&removed);
  d.Receive(pty, "a");
  EXPECT_EQ(remover.calls, 1);
  EXPECT_EQ(removed.calls, 0);
  d.Receive(pty, "b");
  EXPECT_EQ(remover.calls, 2);
  EXPECT_EQ(removed.calls, 0);
}

// StopPort inside a handler stops the walk before the next handler is called. The close is only
// marked pending, and the dispatch thread finishes it later.
TEST_F(Dispatcher, ACloseFromInsideAHandlerStopsTheWalkAndIsLeftToTheDispatchThread) {
  d.AvailLength(1);
  RecordingHandler closer, after;
  closer.onMessage = [&](uint32_t, uint32_t, uint32_t) { d.StopPort(); };
  d.AddMethodHandler(&closer);
  d.AddMethodHandler(&after);
  d.Receive(pty, "a");
  EXPECT_EQ(after.calls, 0);
  EXPECT_TRUE(d.ClosePending());
}

// The profile makes any drain last far beyond kDrainMs, and output is queued with nothing to send
// it. ChangeLine is given the keep values, so returning within kDrainMs shows that no drain was
// attempted and the settings read back unchanged.
TEST_F(Dispatcher, ChangeLineWithTheKeepValuesTouchesNothing) {
  TimingProfile slowDrain;
  slowDrain.intervals.insert(QStringLiteral("link.drainPollMs"), kDrainMs);
  slowDrain.counts.insert(QStringLiteral("link.drainPolls"), 1);
  slowDrain.intervals.insert(QStringLiteral("link.drainCharsMs"), kDrainMs);
  ScopedTimingProfile scoped(slowDrain);
  d.QueueBlock("pending", 7); // no writer runs: a drain would wait for it
  QElapsedTimer timer;
  timer.start();
  EXPECT_EQ(d.ChangeLine(0, 5, 9, 3), 0);
  EXPECT_LT(timer.elapsed(), kDrainMs) << "drained";
  int baud, parity, data, stop;
  d.LineSettings(baud, parity, data, stop);
  EXPECT_EQ(baud, 9600);
  EXPECT_EQ(data, 8);
  EXPECT_EQ(stop, 1);
}

// The wait for the characters still in the UART is only for a line that has sent some.
TEST_F(Dispatcher, ALineChangeWaitsForTheOutputOnlyWhenSomethingWasSent) {
  // On a port that has sent nothing, the change returns well inside kDrainMs. After one byte is
  // queued, the profile's character wait is lowered to 150 ms, and the second change must take at
  // least that long.
  TimingProfile slowDrain;
  slowDrain.intervals.insert(QStringLiteral("link.drainCharsMs"), kDrainMs);
  slowDrain.counts.insert(QStringLiteral("link.drainPolls"), 1); // no writer runs: one look at the ring
  slowDrain.intervals.insert(QStringLiteral("link.drainPollMs"), 1);
  ScopedTimingProfile scoped(slowDrain);
  QElapsedTimer timer;
  timer.start();
  ASSERT_EQ(d.ChangeLine(1200, 5, 9, 3), 0); // nothing sent since the port opened
  EXPECT_LT(timer.elapsed(), kDrainMs) << "drained";
  slowDrain.intervals.insert(QStringLiteral("link.drainCharsMs"), 150);
  d.QueueBlock("x", 1);
  timer.restart();
  ASSERT_EQ(d.ChangeLine(2400, 5, 9, 3), 0);
  EXPECT_GE(timer.elapsed(), 150);
  int baud, parity, data, stop;
  d.LineSettings(baud, parity, data, stop);
  EXPECT_EQ(baud, 2400);
}

TEST_F(Dispatcher, FiveDataBitsGiveOneAndAHalfStopBits) {
  // One and a half stop bits show as 2: even one stop bit asked for gives them.
  ASSERT_EQ(d.ChangeLine(1200, 2, 5, 1), 0);
  int baud, parity, data, stop;
  d.LineSettings(baud, parity, data, stop);
  EXPECT_EQ(baud, 1200);
  EXPECT_EQ(parity, 2);
  EXPECT_EQ(data, 5);
  EXPECT_EQ(stop, 2);
  // Going back to eight data bits with one stop bit reads back 1 again. So the 2 above came from
  // the five data bits, not from what was asked.
  ASSERT_EQ(d.ChangeLine(0, 5, 8, 1), 0);
  d.LineSettings(baud, parity, data, stop);
  EXPECT_EQ(stop, 1);
}

// The full threshold must sit above the resume threshold, so 300 against 409 is refused. 5000 over
// 10 is refused as well, while 256 over 200 is accepted and turns on the handshake mode read back
// as 2.
TEST_F(Dispatcher, FlowThresholdsOutOfOrderAreRefused) {
  EXPECT_EQ(d.EnableHardwareFlow(300, 409, 2), -1002);
  EXPECT_EQ(d.EnableHardwareFlow(5000, 10, 2), -1002);
  EXPECT_EQ(d.EnableHardwareFlow(256, 200, 2), 0);
  int hw, sw;
  char xon, xoff;
  d.FlowSettings(hw, sw, xon, xoff);
  EXPECT_EQ(hw, 2);
  // While the handshake runs, DriveRts leaves the line as it is and returns its level, which is 1.
  EXPECT_EQ(d.DriveRts(false), 1); // under handshake: left alone
  EXPECT_EQ(d.Fake().RtsLevel(), 1);
}

// With no reader, the ring fills to kInputSize and at least 300 more bytes back up in the device's
// queue, and the scan then drops RTS to 0. Emptying the ring lets later scans drain the device's
// queue, and once it is empty RTS is raised again.
TEST_F(Dispatcher, TheRtsHandshakeHoldsTheSenderWhileInputPilesUp) {
  ASSERT_EQ(d.EnableHardwareFlow(256, 200, 2), 0);
  d.AvailLength(0); // nobody reads: the input ring fills, then the device's queue
  pty.Write(QByteArray(TSclBaseDispatcher::kInputSize + 300, 'x'));
  ASSERT_TRUE(WaitFor([&] {
    d.ScanCycle();
    return d.InputCount() == TSclBaseDispatcher::kInputSize && d.Fake().InputCount() >= 300;
  }));
  d.ScanCycle();
  EXPECT_EQ(d.Fake().RtsLevel(), 0);
  char sink[4096];
  while (d.TakeBlock(sink, 4096) == 4096) {
  }
  ASSERT_TRUE(WaitFor([&] {
    d.ScanCycle();
    return d.Fake().InputCount() == 0;
  }));
  EXPECT_EQ(d.Fake().RtsLevel(), 1);
}

// ClearOutput drops the queued output but keeps the four bytes already in the device's input
// queue. A later receive event still moves them into the ring.
TEST_F(Dispatcher, ClearOutputPurgesTheOutputSideAndKeepsTheInput) {
  pty.Write("keep");
  WaitFor([&] { return d.Fake().InputCount() == 4; });
  d.QueueBlock("drop", 4);
  EXPECT_EQ(d.ClearOutput(), 0);
  EXPECT_EQ(d.OutputUsed(), 0);
  EXPECT_EQ(d.Fake().InputCount(), 4);
  d.HandleDeviceEvent(SerialDevice::EvRxChar);
  EXPECT_EQ(d.InputCount(), 4);
}

// Triggers restored into another started dispatcher keep their handles, so both can be armed
// there. New handles carry on past the last restored one.
TEST_F(Dispatcher, SavedTriggersComeBackWithTheirHandles) {
  const int timer = d.NewTimerTrigger();
  const int status = d.NewStatusTrigger(2);
  d.AvailLength(3);
  TSclSavedTriggers saved;
  d.SaveTriggers(saved);
  HarnessDispatcher other;
  PtyPair otherPty;
  ASSERT_EQ(other.Start(otherPty), 0);
  other.RestoreTriggers(saved);
  EXPECT_EQ(other.ArmTimerTrigger(timer, 2, true), 0);
  EXPECT_EQ(other.ArmStatusTrigger(status, 7, true), 0);
  EXPECT_GT(other.NewTimerTrigger(), status);
}
