/*
 * Tests drive SerialDevice against a pseudo-terminal whose master end stands in for the far side:
 * the fixture closes the slave so the device under test opens it by path, and the test reads and
 * writes the master directly. An eventfd is the cancel descriptor handed to the wait methods;
 * writing the value 1 to it ends a wait. FakeSerialDevice opens the same path and adds injected
 * line errors, modem-line states and flow control that a pseudo-terminal cannot produce. Helpers
 * poll in bounded loops with short sleeps, because the terminal passes bytes on a moment after
 * they are written.
 */
#include "platform/serialdev/FakeSerialDevice.h"
#include "platform/serialdev/SerialDevice.h"
#include "platform/serialdev/SystemError.h"
#include "platform/serialdev/TtyControl.h"

#include <QElapsedTimer>
#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/eventfd.h>
#include <thread>
#include <unistd.h>

namespace {
// A pseudo-terminal pair; the device under test opens the slave by its path.
class Pty : public testing::Test {
protected:
  Pty() {
    int slave = -1;
    char name[128];
    openpty(&master, &slave, name, nullptr, nullptr);
    path = QString::fromLocal8Bit(name);
    // The device reopens the slave by path; the master stays as the far end.
    close(slave);
    // Non-blocking, so ReadMaster's read returns at once when nothing is queued and the loop
    // sleeps and retries.
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
  }
  ~Pty() override {
    // A test may close master itself and set it to -1.
    if (master >= 0) close(master);
    if (cancel >= 0) close(cancel);
  }
  std::unique_ptr<SerialDevice> OpenDevice() {
    // Starts at -1, so an Open that never sets error fails the check; 0 means opened.
    int error = -1;
    auto device = SerialDevice::Open(path, error);
    EXPECT_EQ(error, 0);
    return device;
  }
  // Waits for n bytes at the far end, generously long for a busy machine.
  QByteArray ReadMaster(int n) {
    QByteArray got;
    // At most 4000 tries with 5 ms sleeps, about 20 s, ending as soon as n bytes are in.
    for (int i = 0; i < 4000 && got.size() < n; ++i) {
      char b[256];
      const ssize_t r = read(master, b, sizeof b);
      if (r > 0) got.append(b, r);
      else std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return got;
  }
  int master = -1;
  int cancel = eventfd(0, EFD_NONBLOCK);
  QString path;
};
// Waits until the device holds count bytes: the terminal passes them on a moment after they
// were written, later on a busy machine.
void AwaitInput(SerialDevice& device, int count) {
  // At most 10000 waits of 2 ms, about 20 s; callers check the count themselves afterwards.
  for (int i = 0; i < 10000 && device.InputCount() < count; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
}
} // namespace

// Errno values map to the program's own numbers: EBUSY and EACCES both give 5, EIO and ECONNRESET
// both 162; an unmapped errno such as EINVAL passes through unchanged.
TEST(SystemError, PosixErrorsTakeTheSystemsNumbers) {
  EXPECT_EQ(SystemErrorFromErrno(ENOENT), 2);
  EXPECT_EQ(SystemErrorFromErrno(ENOTDIR), 3);
  EXPECT_EQ(SystemErrorFromErrno(EBUSY), 5);
  EXPECT_EQ(SystemErrorFromErrno(EACCES), 5);
  EXPECT_EQ(SystemErrorFromErrno(ENOSPC), 101);
  EXPECT_EQ(SystemErrorFromErrno(EIO), 162);
  EXPECT_EQ(SystemErrorFromErrno(ECONNRESET), 162); // 104 would read as another entry's text
  EXPECT_EQ(SystemErrorFromErrno(EINVAL), EINVAL);
}

// A path that is no terminal reports 2, the same as a missing one.
TEST_F(Pty, AMissingDeviceOrAFileThatIsNoTerminalDoesNotExistAsAPort) {
  int error = 0;
  EXPECT_EQ(SerialDevice::Open("/dev/no-such-tty", error), nullptr);
  EXPECT_EQ(error, 2);
  EXPECT_EQ(SerialDevice::Open("/dev/null", error), nullptr);
  EXPECT_EQ(error, 2);
}

// The second open is refused with 5; once the first holder is reset the device opens again.
TEST_F(Pty, ADeviceIsOpenedForOneHolderOnly) {
  auto first = OpenDevice();
  ASSERT_NE(first, nullptr);
  int error = 0;
  EXPECT_EQ(SerialDevice::Open(path, error), nullptr);
  EXPECT_EQ(error, 5);
  first.reset();
  EXPECT_NE(OpenDevice(), nullptr);
}

TEST_F(Pty, BytesGoBothWaysRawAndWithoutWaiting) {
  auto device = OpenDevice();
  char buffer[16];
  EXPECT_EQ(device->Read(buffer, sizeof buffer), 0); // nothing yet: at once
  // CR, LF, XON (0x11), XOFF (0x13) and NUL must arrive untranslated and not be taken as flow
  // control; the length is given because of the NUL.
  ASSERT_EQ(write(master, "\r\n\x11\x13\x00", 5), 5);
  AwaitInput(*device, 5);
  EXPECT_EQ(device->InputCount(), 5);
  ASSERT_EQ(device->Read(buffer, sizeof buffer), 5);
  EXPECT_EQ(QByteArray(buffer, 5), QByteArray("\r\n\x11\x13\x00", 5));
  // Output is raw too: "\n\r" is not turned into CRLF.
  EXPECT_EQ(device->Write("\n\r", 2), 2);
  EXPECT_EQ(ReadMaster(2), "\n\r");
}

// A modem's call watches its data as it is read: the tap sees each read's bytes, once.
TEST_F(Pty, TheInputTapSeesEveryByteReadOnce) {
  auto device = OpenDevice();
  ASSERT_TRUE(device);
  QByteArray tapped;
  device->SetInputTap([&](const char* bytes, int n) { tapped.append(bytes, n); });
  char buffer[4];
  EXPECT_EQ(device->Read(buffer, sizeof buffer), 0);
  EXPECT_TRUE(tapped.isEmpty()) << "nothing read, nothing seen";
  ASSERT_EQ(write(master, "\r\nNO CARRIER\r\n", 14), 14);
  QByteArray read;
  // A 4-byte buffer splits the 14 bytes over several reads, so the tap must append each read's
  // bytes exactly once.
  for (int i = 0; i < 200 && read.size() < 14; ++i) {
    const int n = device->Read(buffer, sizeof buffer);
    if (n > 0) read.append(buffer, n);
    else device->WaitInput(10000);
  }
  EXPECT_EQ(read, QByteArray("\r\nNO CARRIER\r\n"));
  EXPECT_EQ(tapped, read);
}

TEST_F(Pty, WritesStopWhenTheFarEndDoesNotReadAndWaitingEndsOnTheWake) {
  auto device = OpenDevice();
  const QByteArray block(4096, 'w');
  int taken = 0;
  bool full = false;
  // Writes 4 KiB blocks without reading the master until Write returns 0, capped at 1000 blocks.
  for (int i = 0; i < 1000 && !full; ++i) {
    const int n = device->Write(block.constData(), block.size());
    full = n == 0;
    taken += n;
  }
  EXPECT_GT(taken, 0);
  EXPECT_TRUE(full); // refused without waiting, not blocked
  const uint64_t one = 1;
  ASSERT_EQ(write(cancel, &one, sizeof one), 8);
  // False here means the wait ended on the cancel, not on room to write.
  EXPECT_FALSE(device->WaitWritable(cancel));
}

class Rates : public Pty, public testing::WithParamInterface<int> {};

TEST_P(Rates, AnyRateIsSetAsGiven) {
  auto device = OpenDevice();
  ASSERT_EQ(device->SetLine({GetParam(), 0, 8, 0}), 0);
  SerialLineSettings line;
  ASSERT_EQ(TtyControl::GetLine(master, line), 0); // the master reports its slave
  EXPECT_EQ(line.Baud, GetParam());
}

// Besides standard rates, 14400, 56000, 128000 and 256000 must each read back exactly.
INSTANTIATE_TEST_SUITE_P(Standard, Rates, testing::Values(300, 9600, 19200, 115200, 14400, 56000, 128000, 256000));

TEST_F(Pty, TheEventWaitReportsInputAndEndsOnCancel) {
  auto device = OpenDevice();
  std::thread far([&] {
    // The 20 ms delay lets WaitEvent block before the byte arrives.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    [[maybe_unused]] ssize_t n = write(master, "x", 1);
  });
  EXPECT_EQ(device->WaitEvent(cancel, true), SerialDevice::EvRxChar);
  far.join();
  const uint64_t one = 1;
  ASSERT_EQ(write(cancel, &one, sizeof one), 8);
  // With the cancel signalled the wait returns 0, no event.
  EXPECT_EQ(device->WaitEvent(cancel, true), 0u);
}

TEST_F(Pty, TheFarEndGoingAwayIsOneLineErrorAndThenQuiet) {
  auto device = OpenDevice();
  close(master);
  // Set to -1 so the destructor does not close it again.
  master = -1;
  const uint32_t events = device->WaitEvent(cancel, true);
  EXPECT_TRUE(events & SerialDevice::EvErr);
  EXPECT_TRUE(device->HungUp());
  // The hang-up shows once as frame and break errors; taking them clears them, so the second take
  // is 0.
  EXPECT_EQ(device->TakeErrors(), SerialDevice::ErrFrame | SerialDevice::ErrBreak);
  EXPECT_EQ(device->TakeErrors(), 0u);
  QElapsedTimer timer; // started first: the cancel comes at least 50 ms after it
  timer.start();
  std::thread canceller([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const uint64_t one = 1;
    [[maybe_unused]] ssize_t n = write(cancel, &one, sizeof one);
  });
  EXPECT_EQ(device->WaitEvent(cancel, true), 0u); // blocks until cancelled, no spinning
  // 40 rather than 50 leaves slack for the timer.
  EXPECT_GE(timer.elapsed(), 40);
  canceller.join();
  char b[4];
  // After the hang-up a read returns 0 and a write fails.
  EXPECT_EQ(device->Read(b, 4), 0);
  EXPECT_LT(device->Write("x", 1), 0);
}

TEST_F(Pty, APseudoTerminalHasNoModemLinesAndDrivingThemIsHarmless) {
  auto device = OpenDevice();
  EXPECT_FALSE(device->HasModemLines());
  EXPECT_EQ(device->ModemStatus(), 0);
  // Driving RTS on a pseudo-terminal succeeds and raises no errors.
  EXPECT_EQ(device->SetRts(false), 0);
  EXPECT_EQ(device->TakeErrors(), 0u);
}

TEST_F(Pty, PurgingOutputKeepsTheInput) {
  auto device = OpenDevice();
  ASSERT_EQ(write(master, "keep", 4), 4);
  AwaitInput(*device, 4);
  // Purge(false, true) keeps the 4 input bytes and Purge(true, false) clears them, so the first
  // flag is input and the second output.
  EXPECT_EQ(device->Purge(false, true), 0);
  EXPECT_EQ(device->InputCount(), 4);
  EXPECT_EQ(device->Purge(true, false), 0);
  EXPECT_EQ(device->InputCount(), 0);
}

TEST_F(Pty, AFakeDevicesInjectedErrorsAndLinesWakeTheWait) {
  int error = 0;
  auto fake = FakeSerialDevice::Open(path, error);
  ASSERT_NE(fake, nullptr);
  std::thread injector([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    fake->InjectErrors(SerialDevice::ErrParity | SerialDevice::ErrOverrun);
  });
  EXPECT_EQ(fake->WaitEvent(cancel, true), SerialDevice::EvErr);
  injector.join();
  EXPECT_EQ(fake->TakeErrors(), SerialDevice::ErrParity | SerialDevice::ErrOverrun);
  fake->SetModemLines(SerialDevice::LineCts | SerialDevice::LineDcd);
  // CTS and DCD changing together give EvCts and EvRlsd in one wait.
  EXPECT_EQ(fake->WaitEvent(cancel, true), SerialDevice::EvCts | SerialDevice::EvRlsd);
  EXPECT_EQ(fake->ModemStatus(), SerialDevice::LineCts | SerialDevice::LineDcd);
  fake->InjectErrors(SerialDevice::ErrBreak);
  // An injected break gives EvBreak, not EvErr.
  EXPECT_EQ(fake->WaitEvent(cancel, true), SerialDevice::EvBreak);
}

// 12 bytes exceed HoldAbove 10, so RTS drops to 0; reading 6 leaves 6, still above ReleaseAt 4;
// reading 2 more leaves 4 and RTS rises to 1. CheckInputFlow is called after each change.
TEST_F(Pty, TheInputHandshakeHoldsAndReleasesBySetLimits) {
  int error = 0;
  auto fake = FakeSerialDevice::Open(path, error);
  SerialFlowSettings flow;
  flow.RtsHandshake = true;
  flow.HoldAbove = 10;
  flow.ReleaseAt = 4;
  ASSERT_EQ(fake->SetFlow(flow), 0);
  ASSERT_EQ(write(master, "0123456789AB", 12), 12);
  AwaitInput(*fake, 12);
  fake->CheckInputFlow();
  EXPECT_EQ(fake->RtsLevel(), 0);
  char b[16];
  fake->Read(b, 6); // 6 left: above the release mark
  fake->CheckInputFlow();
  EXPECT_EQ(fake->RtsLevel(), 0);
  fake->Read(b, 2);
  fake->CheckInputFlow();
  EXPECT_EQ(fake->RtsLevel(), 1);
}

TEST_F(Pty, OutputWaitsForCtsWhenAskedTo) {
  int error = 0;
  auto fake = FakeSerialDevice::Open(path, error);
  SerialFlowSettings flow;
  flow.OutxCts = true;
  fake->SetFlow(flow);
  EXPECT_FALSE(fake->OutputAllowed());
  // With CTS low, WaitWritable still returns true after a short while so the caller looks again.
  EXPECT_TRUE(fake->WaitWritable(cancel)); // looks again after a short while
  fake->SetModemLines(SerialDevice::LineCts);
  EXPECT_TRUE(fake->OutputAllowed());
}

TEST_F(Pty, AHandedOverDescriptorIsTakenAndClosedWithTheDevice) {
  const int fd = open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
  int error = 0;
  auto device = SerialDevice::Adopt(fd, error);
  ASSERT_NE(device, nullptr);
  // Adopt puts the descriptor into non-blocking mode, and resetting the device closes it.
  EXPECT_TRUE(fcntl(fd, F_GETFL) & O_NONBLOCK);
  device.reset();
  EXPECT_EQ(fcntl(fd, F_GETFD), -1);
  const int notTty = open("/dev/null", O_RDWR);
  EXPECT_EQ(SerialDevice::Adopt(notTty, error), nullptr);
  // A descriptor that is no terminal is refused with 6.
  EXPECT_EQ(error, 6);
  close(notTty);
}
