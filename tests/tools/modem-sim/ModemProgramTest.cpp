// The modem-sim program: the pseudo-terminal it prints first, a call through it to the
// register, the events it prints, a clean end on SIGTERM, and its refusals.
#include "ModemFixture.h"

#include "TestSupport.h"

#include <QProcess>

#ifdef MODEM_SIM_PROGRAM

namespace {
// Polls up to 300 times, each waiting up to 100 ms, so about 30 seconds at most. It returns
// whatever came even when `until` never did, so the caller's checks can print it.
QByteArray ReadStdout(QProcess& process, const QByteArray& until) {
  QByteArray printed;
  for (int i = 0; i < 300 && !printed.contains(until); ++i) {
    process.waitForReadyRead(100);
    printed += process.readAllStandardOutput();
  }
  return printed;
}
} // namespace

TEST(ModemProgram, PrintsItsPtyFirstServesACallAndEndsCleanlyOnSigterm) {
  QProcess modem;
  // The pty mode with a 30 ms dial, register status 6, and 555-0001 set to busy.
  modem.start(QStringLiteral(MODEM_SIM_PROGRAM),
              {QStringLiteral("--pty"), QStringLiteral("--dial-ms"), QStringLiteral("30"), QStringLiteral("--status"),
               QStringLiteral("6"), QStringLiteral("--number"), QStringLiteral("555-0001=busy")});
  ASSERT_TRUE(modem.waitForStarted(30000));
  ASSERT_TRUE(modem.waitForReadyRead(30000));
  // The pty path is the first line on stdout, and the test cannot open the line without it.
  const QByteArray path = modem.readLine().trimmed();
  ASSERT_TRUE(path.startsWith("/dev/pts/")) << path.constData();

  HostLine host(QString::fromLocal8Bit(path));
  host.Send("ATE0V1Q0X4&C1&D2\r");
  // The command line itself is still echoed; echo is off only for the commands after it, as the
  // bare BUSY reply shows.
  EXPECT_EQ(host.ReadUntil(ModemFixture::Ok), "ATE0V1Q0X4&C1&D2\r" + ModemFixture::Ok);
  host.Send("ATDT5550001\r");
  // 5550001 has the same digits as the configured 555-0001, so it is busy. 5550002 has no outcome
  // of its own and connects.
  EXPECT_EQ(host.ReadUntil("BUSY\r\n"), "\r\nBUSY\r\n");
  host.Send("ATDT5550002\r");
  EXPECT_EQ(host.ReadUntil(ModemFixture::Connect9600), ModemFixture::Connect9600);
  host.Send(ModemFixture::StatusCheck);
  // StatusCheck is 14 bytes and StatusAnswer6 is 9. These are the counts the data and hang-up
  // lines report.
  EXPECT_EQ(host.Read(ModemFixture::StatusAnswer6.size()), ModemFixture::StatusAnswer6);

  // Waits for the register's data line, then checks that each event line came before it.
  const QByteArray printed = ReadStdout(modem, "bytes from the register");
  for (const char* line : {"command  ATDT5550001", "dial     T5550001: busy", "result   BUSY",
                           "connect  register on the line at 9600 baud", "result   CONNECT 9600",
                           "data     14 bytes from the host to the register"})
    EXPECT_TRUE(printed.contains(line)) << line << "\n" << printed.constData();
  // The stderr summary shows the configured number by its digits alone.
  EXPECT_TRUE(modem.readAllStandardError().contains("other numbers connect; 5550001=busy"));

  // terminate() sends SIGTERM. A normal exit with code 0 shows that the signal is handled.
  modem.terminate();
  ASSERT_TRUE(modem.waitForFinished(30000));
  EXPECT_EQ(modem.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(modem.exitCode(), 0);
  // The call still up ends with the modem, and says so.
  EXPECT_TRUE(modem.readAllStandardOutput().contains("hang-up  modem stopped: 14 bytes from the host, 9 from the register"));
}

// Each bad option must end the program with code 1, the message at the start of stderr and nothing
// on stdout, not even a pty path. "W=busy" is refused because W leaves an empty number key.
TEST(ModemProgram, RefusesBadOptionsWithAMessage) {
  struct Case {
    QStringList arguments;
    const char* message;
  } cases[] = {
      {{}, "modem-sim: Give either --device PATH or --pty"},
      {{QStringLiteral("--pty"), QStringLiteral("--number"), QStringLiteral("5551234")},
       "modem-sim: --number takes NUMBER=OUTCOME, not \"5551234\""},
      {{QStringLiteral("--pty"), QStringLiteral("--number"), QStringLiteral("W=busy")},
       "modem-sim: --number takes NUMBER=OUTCOME, not \"W=busy\""},
      {{QStringLiteral("--pty"), QStringLiteral("--default"), QStringLiteral("bust")}, "modem-sim: Bad outcome \"bust\""},
      {{QStringLiteral("--pty"), QStringLiteral("--baud"), QStringLiteral("100")},
       "modem-sim: --baud needs a number of at least 300, not \"100\""},
      {{QStringLiteral("--pty"), QStringLiteral("--dial-ms"), QStringLiteral("-5")},
       "modem-sim: --dial-ms needs a number of at least 0, not \"-5\""},
      {{QStringLiteral("--pty"), QStringLiteral("--status"), QStringLiteral("1,G")},
       "modem-sim: --status takes hex digits 0 to F, not \"G\""},
      {{QStringLiteral("--device"), QStringLiteral("/nonexistent/tty")}, "modem-sim: Cannot open /nonexistent/tty"},
      {{QStringLiteral("--pty"), QStringLiteral("--fixtures"), QStringLiteral("/nonexistent")},
       "modem-sim: Fixture folder /nonexistent does not exist"},
  };
  for (const Case& c : cases) {
    QProcess modem;
    modem.start(QStringLiteral(MODEM_SIM_PROGRAM), c.arguments);
    ASSERT_TRUE(modem.waitForFinished(30000)) << c.message;
    EXPECT_EQ(modem.exitCode(), 1) << c.message;
    const QByteArray error = modem.readAllStandardError();
    EXPECT_TRUE(error.startsWith(c.message)) << c.message << "\n" << error.constData();
    EXPECT_TRUE(modem.readAllStandardOutput().isEmpty()) << c.message;
  }
}

#endif
