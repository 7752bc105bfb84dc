// Starting, stopping and serving again; a call still up when the modem stops.
#include "ModemFixture.h"

#include "TestSupport.h"
#include "modem-sim/ModemSimErrors.h"

#include <QTemporaryDir>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

using ModemLifecycle = ModemFixture;

TEST_F(ModemLifecycle, StoppingEndsACallStillUpAndTheModemServesAgain) {
  Connect();
  ASSERT_TRUE(Modem().Register().IsRunning());
  Modem().Stop();
  EXPECT_FALSE(Modem().IsRunning());
  EXPECT_FALSE(Modem().Register().IsRunning());
  // The call cut by Stop stays in the list, marked Stopped, and no closing reason is recorded.
  EXPECT_EQ(Modem().CallList().last().end, ModemCall::Stopped);
  EXPECT_TRUE(Modem().ClosedReason().isEmpty());
  Modem().Stop(); // twice is harmless

  // A new OpenPty on the same ModemSim serves again. The echoed "AT\r" shows that echo is back on.
  HostLine again(Modem().OpenPty());
  again.Send("AT\r");
  EXPECT_EQ(again.ReadUntil(Ok), "AT\r" + Ok); // a new line starts with factory settings
  // The register's status is scripted before the dial, so the status check after CONNECT is
  // answered with status 6.
  Modem().Register().ScriptStatus({0x6});
  again.Send("ATE0DT5551234\r");
  EXPECT_EQ(again.ReadUntil(Connect9600), "ATE0DT5551234\r" + Connect9600);
  again.Send(StatusCheck);
  EXPECT_EQ(again.Read(StatusAnswer6.size()), StatusAnswer6);
  // Both the call cut by Stop and this new one are counted.
  EXPECT_EQ(Modem().CallList().size(), 2);
}

TEST_F(ModemLifecycle, ServingTwoLinesAtOnceIsRefused) {
  // Host() opens the first line. A second OpenPty while it is served throws and leaves the modem
  // running.
  Host();
  EXPECT_THROW(Modem().OpenPty(), ModemSimError);
  EXPECT_TRUE(Modem().IsRunning());
}

TEST_F(ModemLifecycle, ADeviceThatCannotBeOpenedIsAClearError) {
  QTemporaryDir dir;
  try {
    Modem().Open(dir.filePath(QStringLiteral("no-such-tty")));
    ADD_FAILURE() << "opened";
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Cannot open "))) << e.Message().toStdString();
  }
}

TEST_F(ModemLifecycle, ServesADescriptorItIsGivenAndLeavesItOpen) {
  int master = -1;
  int slave = -1;
  char name[256] = {};
  ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
  // The modem serves the master end, and the host opens the slave by its name.
  Modem().Start(master);
  {
    HostLine host(QString::fromLocal8Bit(name));
    host.Send("ATE0\r");
    EXPECT_EQ(host.ReadUntil(Ok), "ATE0\r" + Ok);
  }
  Modem().Stop();
  // F_GETFD returns -1 on a closed descriptor, so any other result shows that Stop left the master
  // open.
  EXPECT_NE(fcntl(master, F_GETFD), -1); // still the caller's
  close(slave);
  close(master);
}

TEST(ModemSimConfig, RefusesABadConfiguration) {
  ModemSimConfig config;
  // A baud below 300 and a negative dialMs are each refused when the ModemSim is built.
  config.baud = 100;
  EXPECT_THROW(ModemSim{config}, ModemSimError);
  config = {};
  config.dialMs = -1;
  EXPECT_THROW(ModemSim{config}, ModemSimError);
}
