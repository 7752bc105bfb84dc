// crs-poll's command line: what it documents, and the clear message and status of every
// command line it cannot run.
#include "CrsPollFixture.h"

// Runs crs-poll with --help alone and no device, and expects status 0 with the help on standard
// output.
TEST(CrsPollUsage, HelpDocumentsEveryOptionAndTheExitStatuses) {
  const PollResult r = RunCrsPoll({QStringLiteral("--help")});
  EXPECT_EQ(r.exitCode, 0);
  const QString help = r.out.join('\n');
  // Each option is searched for with its placeholder, so renaming a placeholder, such as <code> in
  // "--receive <code>", fails the check just as dropping the option would.
  for (const char* option : {"--logon", "--receive <code>", "--send <file>", "--program <code>", "--report <code>",
                             "--mode <mode>", "--area <area>", "--print", "--registers <range>", "--sub <bits>",
                             "--device <path>", "--port <COMn>", "--baud <rate>", "--data-bits <n>", "--parity <parity>",
                             "--stop-bits <n>", "--flow <flow>", "--store <number>", "--rom <version>",
                             "--work-dir <folder>", "--timing-scale <factor>", "--help"})
    EXPECT_TRUE(help.contains(QLatin1String(option))) << option;
  // Only the opening of the exit-status text is checked, so the wording after "0 the action
  // succeeded" can change freely.
  EXPECT_TRUE(help.contains(QStringLiteral("Exit status: 0 the action succeeded")));
}

// Every case must fail the same way: status 2, nothing on standard output, and standard error
// holding "crs-poll: ", then the case's message, and ending with the hint to try --help.
TEST(CrsPollUsage, ACommandLineItCannotRunGivesAClearMessageAndStatus2) {
  struct Case {
    QStringList arguments;
    QString message;
  };
  // Most cases append this device, so the connection rules are met and parsing reaches the option
  // under test. Cases without it test the connection rules themselves; for example, {"--logon",
  // "--port", "COM1"} plus this line names both a device and a port and gets "Give either ...".
  const QStringList line = {"--device", "/dev/null"};
  // A message is matched only as a prefix, so a case may give just its start. "--rom takes one of
  // 0.61, 0.77," leaves the rest of the ROM list unchecked, and "Give exactly one action" leaves
  // the list of actions unchecked.
  const QList<Case> cases = {
      {{}, "Give exactly one action: --logon, --receive, --send, --send-program or --report"},
      {QStringList{"--send-program", "14"} + line, "--send-program needs --data DIR"},
      {QStringList{"--receive", "14", "--program-id", "Front"} + line,
       "--program-id goes with --receive or --send-program and --data"},
      {QStringList{"--send-program", "14", "--data", "/tmp", "--program-id", " "} + line, "--program-id takes a name"},
      {QStringList{"--logon", "--report", "33"} + line, "Give exactly one action"},
      {QStringList{"--send", "x.ecr"} + line, "--send needs --program CODE"},
      {QStringList{"--logon", "--program", "3"} + line, "--program goes with --send"},
      {QStringList{"--logon", "--mode", "reset"} + line, "--mode, --area, --print, --registers and --sub go with --report"},
      {QStringList{"--receive", "256"} + line, "--receive takes a number from 1 to 255, not \"256\""},
      {QStringList{"--report", "0"} + line, "--report takes a number from 1 to 255, not \"0\""},
      {QStringList{"--report", "33", "--registers", "3-100"} + line, "--registers takes a number from 0 to 99, not \"100\""},
      {QStringList{"--report", "33", "--registers", "3..12"} + line, "--registers takes FIRST-LAST or one register"},
      {QStringList{"--report", "33", "--mode", "erase"} + line, "--mode takes read or reset, not \"erase\""},
      {QStringList{"--report", "33", "--area", "weekly"} + line, "--area takes daily or periodic, not \"weekly\""},
      {QStringList{"--report", "35", "--sub", "256"} + line, "--sub takes a number from 0 to 255"},
      {{"--logon"}, "Give either --device PATH, --port COMn or --modem NAME"},
      {QStringList{"--logon", "--port", "COM1"} + line, "Give either --device PATH, --port COMn or --modem NAME"},
      {{"--logon", "--modem", "Shop", "--port", "COM1"}, "Give either --device PATH, --port COMn or --modem NAME"},
      {{"--logon", "--modem", "Shop"}, "--modem and --dial go together"},
      {QStringList{"--logon", "--dial", "5551234"} + line, "--modem and --dial go together"},
      {{"--logon", "--modem", " ", "--dial", "5551234"}, "--modem takes a modem's name and --dial a number"},
      {{"--logon", "--port", "COM51"}, "--port takes COM1 to COM50, not \"COM51\""},
      {{"--logon", "--port", "LPT1"}, "--port takes COM1 to COM50, not \"LPT1\""},
      {QStringList{"--logon", "--baud", "fast"} + line, "--baud takes a number from 50 to 4000000, not \"fast\""},
      {QStringList{"--logon", "--parity", "odd2"} + line, "--parity takes none or odd or even or mark or space, not \"odd2\""},
      {QStringList{"--logon", "--stop-bits", "3"} + line, "--stop-bits takes a number from 1 to 2, not \"3\""},
      {QStringList{"--logon", "--flow", "xon"} + line, "--flow takes rts or none, not \"xon\""},
      {QStringList{"--logon", "--rom", "9.99"} + line, "--rom takes one of 0.61, 0.77,"},
      {QStringList{"--logon", "--store", "-1"} + line, "--store takes a number from 0 to"},
      {QStringList{"--logon", "--timing-scale", "0"} + line, "--timing-scale takes a factor above 0 and up to 100, not \"0\""},
      {QStringList{"--logon", "--frobnicate"} + line, "Unknown option 'frobnicate'."},
      {QStringList{"--logon", "extra"} + line, "Unexpected argument \"extra\""},
  };
  for (const Case& c : cases) {
    const PollResult r = RunCrsPoll(c.arguments);
    // The joined arguments label each failure, so a failing case shows which command line it was.
    const std::string args = c.arguments.join(' ').toStdString();
    // Status 2 marks a command line that cannot run, apart from status 1, which the other tests
    // expect when an action itself fails.
    EXPECT_EQ(r.exitCode, 2) << args;
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("crs-poll: ") + c.message)) << args << "\n" << r.err.toStdString();
    EXPECT_TRUE(r.err.endsWith(QStringLiteral("Try \"crs-poll --help\".\n"))) << args;
    // Usage errors go to standard error alone; any line on standard output fails the case.
    EXPECT_TRUE(r.out.isEmpty()) << args;
  }
}
