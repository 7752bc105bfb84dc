// The tillbridge-query program run against a server in this test, on a seeded data folder:
// each command, its exit status and its error text.
#include "QueryFixture.h"

#include "app/query/QueryServer.h"
#include "store/settings/SettingsFile.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

#ifdef QUERY_CLIENT_PROGRAM
namespace {
// This is what RunProgram returns. The default value, with exit code -1 and nothing captured, is
// what a run that did not end in time gives.
struct ClientResult {
  int exitCode = -1; // -1: it did not end in time
  QByteArray out;
  QByteArray err;
};

class QueryClientTest : public QueryFixture {
protected:
  // The server's socket lies in the test's temporary folder, so each test has its own server.
  QueryClientTest() : server(Path(QStringLiteral("q.sock"))) {}

  // Runs the program, in the test's folder, while this thread serves its requests.
  ClientResult RunProgram(const QStringList& arguments) {
    QProcess process;
    process.setWorkingDirectory(dir.path());
    process.start(QStringLiteral(QUERY_CLIENT_PROGRAM), arguments);
    const QDeadlineTimer guard(30000);
    // The event loop is pumped in 5 ms slices because the server answers on this thread. A
    // blocking waitForFinished would leave the client's request unanswered until the 30 s guard
    // ran out.
    while (process.state() != QProcess::NotRunning && !guard.hasExpired())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // A client still running after 30 s is killed and reaped, and the test gets the default
    // result, so its exit code check fails.
    if (process.state() != QProcess::NotRunning) {
      process.kill();
      process.waitForFinished();
      return {};
    }
    // A crash is reported as -1 too, but its output is still kept for the failure message.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
            process.readAllStandardError()};
  }
  ClientResult Run(const QStringList& arguments) {
    // --socket goes first so every command reaches this test's server. Tests that need another
    // socket call RunProgram directly.
    return RunProgram(QStringList{QStringLiteral("--socket"), server.Path()} + arguments);
  }

  QueryServer server;
};
} // namespace

TEST_F(QueryClientTest, EachCommandAnswersIntoItsFile) {
  AddCrsMachine(QStringLiteral("Front"));
  AddCrsMachine(QStringLiteral("Bar\"1"));
  AddPlus(QStringLiteral("Front"), {{42, QStringLiteral("Soup"), 3.5}});
  const QString poll = QString::number(SaveFinancialPoll(QStringLiteral("Front")));
  // head is the expected first lines of the answer and size is its full line count.
  const struct {
    QStringList arguments; // after the answer file
    const char* machine;
    QStringList head;
    qsizetype size;
  } cases[] = {
      {{}, "", {}, 2}, // MachineList, checked below
      {{}, "Front", {"1", "42\tSoup\t3.50"}, 2},
      {{}, "Front", {"0"}, 1},
      {{}, "Front", {"20"}, 21}, // the register's 20 major groups, unnamed
      {{}, "Front", {"146", "0"}, 152},
      {{}, "Front", {"0"}, 1},
      {{"1"}, "Front", {"tEcrRptCrs3000Financial"}, 1},
      {{"1"}, "Bar\"1", {"0"}, 1},
      {{poll, "1"}, "Front", {"146", "Sales-Item Sales Total", "-12.34", "Sales-Net Coupon Total", "0"}, 293},
      {{}, "Front", {GetDataAlias(), "Default.EcrPrgCrs3000Plu.db"}, 18},
      {{}, "Front", {"0"}, 1},
  };
  // This list is indexed like cases, so it needs one name per case, in the same order.
  const char* const commands[] = {"MachineList", "PLUList", "UPCList", "GroupList", "FnclList", "EmplList",
                                  "Available",   "PollList", "Poll",   "PLUPrg",    "UPCPrg"};
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(commands[i]);
    // A relative answer file is the client's own folder's.
    const QString file = QStringLiteral("answer%1.txt").arg(i);
    const ClientResult result =
        Run(QStringList{QString::fromLatin1(commands[i]), QString::fromUtf8(c.machine), file} + c.arguments);
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.err, "");
    const QStringList lines = Lines(Path(file));
    EXPECT_EQ(lines.size(), c.size) << Joined(lines);
    // Only the leading lines are compared. For Poll that is its first 5 lines out of 293.
    EXPECT_EQ(lines.mid(0, c.head.size()), c.head) << Joined(lines);
  }
  // answer8.txt is Poll's answer. The line after the "Rcpts-Cash 1 Total" label holds the value
  // the fixture placed at offset 409.
  const QStringList fncl = Lines(Path(QStringLiteral("answer8.txt")));
  EXPECT_EQ(fncl.value(fncl.indexOf(QStringLiteral("Rcpts-Cash 1 Total")) + 1), "123.45");
  // answer0.txt is the MachineList answer: one line per added machine, each with four
  // TAB-separated fields.
  const QStringList machines = Lines(Path(QStringLiteral("answer0.txt")));
  ASSERT_EQ(machines.size(), 2);
  for (const QString& line : machines) EXPECT_EQ(line.count(QLatin1Char('\t')), 3) << line.toStdString();
}

// Exit 1 comes with requests whose values, poll, machine or command are refused. Exit 2 comes with
// command lines the program cannot use.
TEST_F(QueryClientTest, ARefusedRequestExitsNonZeroWithTheReason) {
  AddCrsMachine(QStringLiteral("Front"));
  const QString plu = QString::number(SavePluPoll(QStringLiteral("Front")));
  const struct {
    QStringList arguments;
    int exitCode;
    const char* err;
  } cases[] = {
      {{"Poll", "Front", "p.txt", "12x", "1"}, 1, "'12x' is not a valid integer value"},
      {{"Poll", "Front", "-", plu, "1"}, 1, "is a PLU poll, not a financial one"},
      {{"Poll", "Front", "p.txt", plu, "9"}, 1, "Unknown kind 9"},
      {{"PollList", "Nobody", "p.txt", "1"}, 1, "Machine not found"},
      {{"Bogus", "Front", "p.txt"}, 1, "Unknown command 'Bogus'"},
      {{"MachineList", ""}, 2, "an answer file are needed"},
      {{"MachineList", "a\tb", "p.txt"}, 2, "holds a line break or a TAB"},
      {{"--timeout", "0", "MachineList", "", "p.txt"}, 2, "--timeout wants seconds, not '0'"},
      {{"--timeout"}, 2, "--timeout needs a value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
    QStringList arguments = c.arguments;
    // Only the .txt arguments are made into paths in the test's folder; "-" and the others pass as
    // they are.
    for (QString& argument : arguments)
      if (argument.endsWith(QLatin1String(".txt"))) argument = Path(argument);
    const ClientResult result = Run(arguments);
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_TRUE(result.err.contains(c.err)) << result.err.toStdString();
    // Nothing reaches standard output even when the answer file is "-".
    EXPECT_EQ(result.out, "");
  }
  // No refused request led to anything being recorded by the fixture's prompter.
  EXPECT_TRUE(prompter.shown.isEmpty());
}

// A file name of bytes that are not UTF-8 (a Latin-1 "é") is refused as it came: no answer is
// written under a name changed on the way.
TEST_F(QueryClientTest, ANameThatIsNotUtf8IsRefusedNotChanged) {
  AddCrsMachine(QStringLiteral("Front"));
  QProcess shell;
  shell.setWorkingDirectory(dir.path());
  // QProcess takes its arguments as QString, so it cannot pass a byte that is not UTF-8. Here
  // printf builds the name from the octal escape. $0 is the client and $1 the socket, and exec
  // makes the exit code the client's own.
  shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exec \"$0\" --socket \"$1\" MachineList '' "
                                                                                "\"$(printf 'caf\\351.txt')\""),
                                          QStringLiteral(QUERY_CLIENT_PROGRAM), server.Path()});
  const QDeadlineTimer guard(30000);
  while (shell.state() != QProcess::NotRunning && !guard.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  ASSERT_EQ(shell.state(), QProcess::NotRunning);
  EXPECT_EQ(shell.exitCode(), 2);
  EXPECT_TRUE(shell.readAllStandardError().contains("is not valid UTF-8"));
  // The caf* pattern catches a file under any changed form of the name.
  EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("caf*")}).isEmpty())
      << QDir(dir.path()).entryList({QStringLiteral("caf*")}).join(QLatin1Char(' ')).toStdString();
  // A count of zero shows the name was refused before any request reached the server.
  EXPECT_EQ(server.Answered(), 0);
}

// With "-" the answer goes to standard output, with CR LF line ends as in a file.
TEST_F(QueryClientTest, ADashPrintsTheAnswerAndNoServerIsExitThree) {
  AddCrsMachine(QStringLiteral("Front"));
  const ClientResult printed = Run({QStringLiteral("Available"), QStringLiteral("Front"), QStringLiteral("-"),
                                    QStringLiteral("0")});
  EXPECT_EQ(printed.exitCode, 0) << printed.err.toStdString();
  EXPECT_EQ(printed.out, "tEcrRptCrs3000PLU\r\n");
  // Nothing listens on none.sock, so this run exercises the case where no server is running.
  const ClientResult nobody = RunProgram({QStringLiteral("--socket"), Path(QStringLiteral("none.sock")),
                                          QStringLiteral("MachineList"), QString(), Path(QStringLiteral("x.txt"))});
  EXPECT_EQ(nobody.exitCode, 3);
  EXPECT_TRUE(nobody.err.contains("No server is running at")) << nobody.err.toStdString();
}
#endif
