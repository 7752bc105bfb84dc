// The query server's commands against a seeded data folder: each command's answer file,
// bound values in the poll list, and bad requests answered with an error reply and a
// logged line, never with a box on the screen: a request refused on its way leaves an
// empty answer file, one refused before it is carried out (its command, its answer file's
// name) leaves every file as it was.
#include "QueryFixture.h"

#include "TestSupport.h"
#include "app/query/QueryAnswerFile.h"
#include "app/query/QueryCommands.h"
#include "app/query/QueryErrors.h"
#include "app/query/QueryHandler.h"
#include "app/query/QueryService.h"
#include "crs-synth/Synthesiser.h"
#include "model/MachineList.h"
#include "model/tMachine.h"
#include "platform/engine/EngineConfig.h"
#include "platform/sys/Folders.h"
#include "platform/sys/ScopeGuard.h"
#include "platform/sys/Termination.h"
#include "store/odb/StorageGlobals.h"
#include "store/settings/SettingsFile.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <atomic>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {
class QueryHandlerTest : public QueryFixture {
protected:
  // Runs the request into the file "answer.txt" of the test; the reply.
  QByteArray Ask(const QString& command, const QString& machine, const QString& param = QString()) {
    return QueryHandler::Handle(QStringList{command, machine, Answer(), param}.join(QLatin1Char('\t')).toUtf8());
  }
  QString Answer() const { return Path(QStringLiteral("answer.txt")); }
};
} // namespace

TEST_F(QueryHandlerTest, MachineListWritesATabSeparatedLineForEachMachine) {
  EXPECT_EQ(Ask(QStringLiteral("MachineList"), QString()), "OK");
  EXPECT_EQ(TestSupport::ReadFile(Answer()), "") << "no machine stored: an empty file";
  AddCrsMachine(QStringLiteral("Front"));
  AddCrsMachine(QStringLiteral("Caf\u00e9"));
  EXPECT_EQ(Ask(QStringLiteral("MachineList"), QStringLiteral("ignored"), QStringLiteral("ignored")), "OK");
  const QByteArray bytes = TestSupport::ReadFile(Answer());
  // Windows-1252 bytes, CR LF after every line.
  EXPECT_TRUE(bytes.contains("Caf\xE9\t")) << bytes.toStdString();
  const QStringList lines = Lines(Answer());
  ASSERT_EQ(lines.size(), 2) << Joined(lines);
  for (const QString& line : lines) {
    const QStringList fields = line.split(QLatin1Char('\t'));
    ASSERT_EQ(fields.size(), 4) << line.toStdString();
    EXPECT_FALSE(fields[1].isEmpty());
    EXPECT_TRUE(fields[3].startsWith(QStringLiteral("3.02"))) << line.toStdString();
  }
  EXPECT_TRUE(lines.filter(QRegularExpression(QStringLiteral("^Front\t"))).size() == 1) << Joined(lines);
}

TEST_F(QueryHandlerTest, EveryCommandAnswersFromTheMachinesStoredData) {
  AddCrsMachine(QStringLiteral("Front"));
  AddPlus(QStringLiteral("Front"), {{101, QStringLiteral("Bread"), 1.25}, {7, QStringLiteral("Milk"), 0.5}});
  const qint32 poll = SaveFinancialPoll(QStringLiteral("Front"));
  ASSERT_GT(poll, 0);
  const struct {
    const char* command;
    QString param;
    QStringList head; // the answer's first lines
    qsizetype size;
  } cases[] = {
      {"PLUList", {}, {"2", "101\tBread\t1.25", "7\tMilk\t0.50"}, 3},
      {"UPCList", {}, {"0"}, 1},
      // A new major-group table holds the register's 20 groups, unnamed.
      {"GroupList", {}, {"20", "1\t000000000000"}, 21},
      {"FnclList", {}, {"146", "0", "Sales-Item Sales Total"}, 2 + 146 + 4},
      {"EmplList", {}, {"0"}, 1},
      {"Available", QStringLiteral("0"), {"tEcrRptCrs3000PLU"}, 1},
      {"Available", QStringLiteral("1"), {"tEcrRptCrs3000Financial"}, 1},
      {"Available", QStringLiteral(" 2"), {"tEcrRptCrs3000MajorGroup"}, 1},
      {"Available", QStringLiteral("3"), {"tEcrRptCrs3000TimeKeeping"}, 1},
      // A kind outside 0 to 3 names no report class: an empty line, and no polls of it.
      {"Available", QStringLiteral("4"), {""}, 1},
      {"Available", QStringLiteral("-1"), {""}, 1},
      // The poll date as the windows show it: the program's short date and long time.
      {"PollList", QStringLiteral("1"), {"1", QString::number(poll), "3/4/2026 10:30:00 AM"}, 5},
      {"PollList", QStringLiteral("0"), {"0"}, 1},
      {"PollList", QStringLiteral("7"), {"0"}, 1},
      {"Poll", QString::number(poll) + QStringLiteral("\t1"), {"146", "Sales-Item Sales Total", "-12.34"}, 293},
      {"PLUPrg", {}, {GetDataAlias(), "Default.EcrPrgCrs3000Plu.db", "PluCode", "Descriptor", "PriceHalo"}, 18},
      {"UPCPrg", {}, {"0"}, 1},
  };
  QStringList seen;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + c.param.toStdString());
    seen << QString::fromLatin1(c.command);
    ASSERT_EQ(Ask(QString::fromLatin1(c.command), QStringLiteral("Front"), c.param), "OK");
    const QStringList lines = Lines(Answer());
    EXPECT_EQ(lines.size(), c.size) << Joined(lines);
    EXPECT_EQ(lines.mid(0, c.head.size()), c.head) << Joined(lines);
  }
  seen << QStringLiteral("MachineList");
  seen.removeDuplicates();
  EXPECT_EQ(seen.size(), QueryCommands::Names().size()) << "every command has a case";
}

TEST_F(QueryHandlerTest, APollListBindsAMachineIdHoldingAQuote) {
  const QString quoted = QStringLiteral("Bar\"1");
  AddCrsMachine(QStringLiteral("Front"));
  AddCrsMachine(quoted);
  SaveFinancialPoll(QStringLiteral("Front"));
  EXPECT_EQ(Ask(QStringLiteral("PollList"), quoted, QStringLiteral("1")), "OK");
  EXPECT_EQ(Lines(Answer()), QStringList{"0"});
  const qint32 own = SaveFinancialPoll(quoted);
  EXPECT_EQ(Ask(QStringLiteral("PollList"), quoted, QStringLiteral("1")), "OK");
  const QStringList lines = Lines(Answer());
  ASSERT_EQ(lines.size(), 5) << Joined(lines);
  EXPECT_EQ(lines[0], "1");
  EXPECT_EQ(lines[1], QString::number(own));
  EXPECT_EQ(Ask(QStringLiteral("Poll"), quoted, QString::number(own) + QStringLiteral("\t1")), "OK");
  EXPECT_EQ(Lines(Answer()).size(), 293);
}

// A client that reads the file and misses the error reply must not read the answer of an
// earlier request: the refused request leaves an empty file in its place.
TEST_F(QueryHandlerTest, ABadRequestGetsAnErrorReplyAndALoggedLineAndAnEmptyAnswer) {
  AddCrsMachine(QStringLiteral("Front"));
  const qint32 poll = SaveFinancialPoll(QStringLiteral("Front"));
  const QString id = QString::number(poll);
  const struct {
    const char* command;
    const char* machine;
    QString param;
    const char* reason;
  } cases[] = {
      {"Available", "Front", QStringLiteral("x1"), "not a valid integer"},
      {"PollList", "Front", QString(), "not a valid integer"},
      {"Poll", "Front", id + QStringLiteral("\t9"), "Unknown kind 9"},
      {"Poll", "Front", id, "not a valid integer"}, // no kind
      {"Poll", "Front", QStringLiteral("12x\t1"), "poll id '12x'"},
      {"Poll", "Front", id + QStringLiteral(" or 1=1\t1"), "not a valid integer"},
      {"PLUList", "Back", {}, "Machine not found"},
      {"PollList", "Back", QStringLiteral("1"), "Machine not found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + c.param.toStdString());
    TestSupport::WriteFile(Answer(), "stale answer\r\n");
    Logged().clear();
    const QByteArray reply = Ask(QString::fromLatin1(c.command), QString::fromLatin1(c.machine), c.param);
    EXPECT_TRUE(reply.startsWith("ERR ")) << reply.toStdString();
    EXPECT_TRUE(reply.contains(c.reason)) << reply.toStdString();
    EXPECT_FALSE(reply.contains('\n'));
    EXPECT_TRUE(QFileInfo::exists(Answer()));
    EXPECT_EQ(TestSupport::ReadFile(Answer()), "");
    ASSERT_EQ(Logged().size(), 1) << Joined(Logged());
    EXPECT_TRUE(Logged()[0].contains(QString::fromLatin1(c.reason))) << Logged()[0].toStdString();
  }
  EXPECT_TRUE(prompter.shown.isEmpty()) << Joined(prompter.Texts());
}

// A poll is answered only as the kind of report it is and for its own machine: a PLU poll
// asked for as financial would be read as the sections of the polls stored after it.
TEST_F(QueryHandlerTest, APollAskedForAsAnotherKindOrForAnotherMachineIsRefused) {
  AddCrsMachine(QStringLiteral("Front"));
  AddCrsMachine(QStringLiteral("Back"));
  const QString plu = QString::number(SavePluPoll(QStringLiteral("Front")));
  const qint32 financial = SaveFinancialPoll(QStringLiteral("Front"));
  const QString fncl = QString::number(financial);
  const struct {
    const char* machine;
    QString param;
    QString reason;
  } cases[] = {
      {"Front", plu + QStringLiteral("\t1"), QStringLiteral("Poll %1 is a PLU poll, not a financial one").arg(plu)},
      {"Front", fncl + QStringLiteral("\t0"), QStringLiteral("Poll %1 is a Financial poll, not a PLU one").arg(fncl)},
      {"Front", plu + QStringLiteral("\t3"), QStringLiteral("not a time keeping one")},
      {"Front", QString::number(financial + 1) + QStringLiteral("\t1"), QStringLiteral("not a financial one")},
      {"Back", fncl + QStringLiteral("\t1"), QStringLiteral("Poll %1 is not a poll of machine \"Back\"").arg(fncl)},
      {"Front", QStringLiteral("99999\t1"), QStringLiteral("Poll 99999 is not stored")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.machine) + " " + c.param.toStdString());
    TestSupport::WriteFile(Answer(), "stale answer\r\n");
    const QByteArray reply = Ask(QStringLiteral("Poll"), QString::fromLatin1(c.machine), c.param);
    EXPECT_TRUE(reply.startsWith("ERR ") && reply.contains(c.reason.toUtf8())) << reply.toStdString();
    EXPECT_EQ(TestSupport::ReadFile(Answer()), "");
  }
  // Asked for as what they are, both are answered.
  EXPECT_EQ(Ask(QStringLiteral("Poll"), QStringLiteral("Front"), plu + QStringLiteral("\t0")), "OK");
  EXPECT_EQ(Lines(Answer()).value(0), "2") << Joined(Lines(Answer()));
  EXPECT_EQ(Ask(QStringLiteral("Poll"), QStringLiteral("Front"), fncl + QStringLiteral("\t1")), "OK");
  EXPECT_EQ(Lines(Answer()).value(0), "146");
}

TEST_F(QueryHandlerTest, AnOverlongLineIsRefusedAndItsAnswerFileLeftAlone) {
  TestSupport::WriteFile(Answer(), "stale");
  const QByteArray head = "PLUList\tFront\t" + Answer().toUtf8() + "\t" + QByteArray(100, '9');
  const QByteArray reply = QueryHandler::Handle(head, true);
  EXPECT_EQ(reply, "ERR The request is longer than " + QByteArray::number(QueryService::kRequestLimit) + " bytes");
  EXPECT_EQ(TestSupport::ReadFile(Answer()), "stale");
  EXPECT_EQ(Logged().size(), 1);
  // Cut inside the path: no file is made from half a name.
  const QString half = Answer().left(Answer().size() - 3);
  EXPECT_TRUE(QueryHandler::Handle("PLUList\tFront\t" + half.toUtf8(), true).startsWith("ERR "));
  EXPECT_FALSE(QFile::exists(half));
}

// A link named as the answer file, in a folder others may write to, is refused before the
// command runs; the file it points at keeps its bytes.
TEST_F(QueryHandlerTest, AnAnswerFileThatIsALinkIsRefusedAndItsTargetKept) {
  AddCrsMachine(QStringLiteral("Front"));
  const QString target = Path(QStringLiteral("precious.txt"));
  TestSupport::WriteFile(target, "precious\r\n");
  ASSERT_TRUE(QFile::link(target, Answer()));
  const QByteArray reply = Ask(QStringLiteral("MachineList"), QString());
  EXPECT_TRUE(reply.startsWith("ERR Cannot create file")) << reply.toStdString();
  EXPECT_TRUE(reply.contains("symbolic link")) << reply.toStdString();
  EXPECT_EQ(TestSupport::ReadFile(target), "precious\r\n");
  EXPECT_TRUE(QFileInfo(Answer()).isSymLink());
  EXPECT_EQ(Logged().size(), 1);
}

// The empty answer of a refused request takes the old answer's place in one step, as any
// answer does: a second name of the old file keeps the old bytes. A link is never written
// through, whatever refused the request.
TEST_F(QueryHandlerTest, TheEmptyAnswerOfARefusedRequestReplacesTheOldOneWholeAndNeverALink) {
  TestSupport::WriteFile(Answer(), "stale answer\r\n");
  const QString second = Path(QStringLiteral("second.txt"));
  ASSERT_EQ(::link(QFile::encodeName(Answer()).constData(), QFile::encodeName(second).constData()), 0);
  EXPECT_TRUE(Ask(QStringLiteral("PLUList"), QStringLiteral("Back")).startsWith("ERR Machine not found"));
  EXPECT_EQ(TestSupport::ReadFile(Answer()), "");
  EXPECT_EQ(TestSupport::ReadFile(second), "stale answer\r\n");

  const QString target = Path(QStringLiteral("precious.txt"));
  TestSupport::WriteFile(target, "precious\r\n");
  const QString linked = Path(QStringLiteral("linked.txt"));
  ASSERT_TRUE(QFile::link(target, linked));
  const QByteArray reply =
      QueryHandler::Handle(QStringList{"PLUList", "Back", linked, ""}.join(QLatin1Char('\t')).toUtf8());
  EXPECT_TRUE(reply.startsWith("ERR ")) << reply.toStdString();
  EXPECT_EQ(TestSupport::ReadFile(target), "precious\r\n");
  EXPECT_TRUE(QFileInfo(linked).isSymLink());
}

TEST_F(QueryHandlerTest, AnAnswerFileThatCannotBeMadeIsRefused) {
  AddCrsMachine(QStringLiteral("Front"));
  const QByteArray noFolder = QueryHandler::Handle("MachineList\t\t" + Path("none/a.txt").toUtf8() + "\t");
  EXPECT_TRUE(noFolder.startsWith("ERR Cannot create file")) << noFolder.toStdString();
  // Fewer than three TABs: no answer file at all.
  EXPECT_TRUE(QueryHandler::Handle("MachineList\t\t" + Answer().toUtf8()).startsWith("ERR Cannot create file"));
  EXPECT_FALSE(QFile::exists(Answer()));
  EXPECT_EQ(Logged().size(), 2);
}

TEST_F(QueryHandlerTest, APollListBeforeAnyPollWasStoredIsZero) {
  AddCrsMachine(QStringLiteral("Front"));
  EXPECT_EQ(Ask(QStringLiteral("PollList"), QStringLiteral("Front"), QStringLiteral("3")), "OK");
  EXPECT_EQ(Lines(Answer()), QStringList{"0"});
}

namespace {
// Every file under the folder with its bytes (a folder, a link or a special file by its
// kind), to show that nothing there was made, changed or taken away.
QMap<QString, QByteArray> Snapshot(const QString& folder) {
  QMap<QString, QByteArray> files;
  QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QFileInfo info(it.next());
    files[info.filePath()] = info.isSymLink() ? "link" : info.isDir() ? "folder" : !info.isFile() ? "special"
                                                                                                  : TestSupport::ReadFile(info.filePath());
  }
  return files;
}
} // namespace

// The program's own files are never an answer's: no request may replace its database, its
// settings or a table, nor name a file relative to the program's working folder, nor write
// over something that is not a regular file. A name that is not UTF-8 is refused as it came,
// not written under a changed name; so is an unknown command, before any file is touched.
TEST_F(QueryHandlerTest, ARequestRefusedBeforeItIsCarriedOutLeavesEveryFileAsItWas) {
  AddCrsMachine(QStringLiteral("Front"));
  SaveFinancialPoll(QStringLiteral("Front"));
  const QString data = GetAliasPath(GetDataAlias());
  const QString common = Folders::CommonFolder();
  TestSupport::WriteFile(common + QStringLiteral("/engine.ini.bak"), "kept\r\n");
  QDir().mkpath(data + QStringLiteral("/Program Data"));
  ASSERT_TRUE(QFile::link(data, Path(QStringLiteral("shortcut"))));
  QDir().mkpath(Path(QStringLiteral("folder")));
  ASSERT_EQ(::mkfifo(QFile::encodeName(Path(QStringLiteral("pipe"))).constData(), 0600), 0);
  const QByteArray socketFile = QFile::encodeName(Path(QStringLiteral("sock")));
  const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, socketFile.constData(), size_t(socketFile.size()));
  ASSERT_EQ(::bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  TestSupport::WriteFile(Answer(), "stale answer\r\n");

  const struct {
    const char* name;
    QByteArray command;
    QByteArray file;
    const char* reason;
  } cases[] = {
      {"an unknown command", "Foo", Answer().toUtf8(), "Unknown command 'Foo'"},
      {"a command in other letters", "machinelist", Answer().toUtf8(), "Unknown command 'machinelist'"},
      {"an empty line", "", Answer().toUtf8(), "Unknown command ''"},
      {"a relative name", "MachineList", "answer.txt", "is not a full path"},
      {"the database", "MachineList", (data + QStringLiteral("/tillbridge.db")).toUtf8(), "in the data folder"},
      {"a program table's folder", "MachineList", (data + QStringLiteral("/Program Data/x.txt")).toUtf8(),
       "in the folder of the alias ProgDatabase"},
      {"the database through a linked folder", "MachineList",
       Path(QStringLiteral("shortcut/tillbridge.db")).toUtf8(), "in the data folder"},
      {"the engine's configuration", "MachineList", (common + QStringLiteral("/engine.ini")).toUtf8(),
       "in the settings folder"},
      {"a file beside it", "PLUList", (common + QStringLiteral("/engine.ini.bak")).toUtf8(), "in the settings folder"},
      {"a folder", "MachineList", Path(QStringLiteral("folder")).toUtf8(), "is not a regular file"},
      {"a pipe", "MachineList", Path(QStringLiteral("pipe")).toUtf8(), "is not a regular file"},
      {"a socket", "MachineList", socketFile, "is not a regular file"},
      {"a name that is not UTF-8", "MachineList", Path(QStringLiteral("caf")).toUtf8() + "\xE9.txt",
       "The request is not valid UTF-8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QMap<QString, QByteArray> before = Snapshot(dir.path());
    const QMap<QString, QByteArray> settings = Snapshot(common);
    Logged().clear();
    const QByteArray reply = QueryHandler::Handle(c.command + "\tFront\t" + c.file + '\t');
    EXPECT_TRUE(reply.startsWith("ERR ")) << reply.toStdString();
    EXPECT_TRUE(reply.contains(c.reason)) << reply.toStdString();
    EXPECT_EQ(Logged().size(), 1) << Joined(Logged());
    EXPECT_TRUE(Snapshot(dir.path()) == before) << "a file was made, changed or taken away";
    EXPECT_TRUE(Snapshot(common) == settings) << "a settings file was made, changed or taken away";
    if (!c.file.startsWith('/')) {
      EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath(QString::fromUtf8(c.file)))) << "made in the working folder";
    }
  }
  ::close(listening);
  // The database is whole: the machine and its poll are still there.
  EXPECT_EQ(Ask(QStringLiteral("PollList"), QStringLiteral("Front"), QStringLiteral("1")), "OK");
  EXPECT_EQ(Lines(Answer()).value(0), "1");
  EXPECT_TRUE(prompter.shown.isEmpty()) << Joined(prompter.Texts());
}

// An answer never opens a box nor ends the program: a database that cannot be opened,
// which ends the program when the user meets it, refuses the request with its text.
TEST_F(QueryHandlerTest, ADatabaseThatCannotBeOpenedRefusesTheRequestWithoutABoxOrAnEnd) {
  int terminations = 0;
  SetTerminationHook([&] { ++terminations; });
  const auto restore = OnScopeExit([] {
    SetTerminationHook({});
    ResetTermination();
  });
  const QString data = GetAliasPath(GetDataAlias());
  EngineConfig::SetAlias(GetDataAlias(), Path(QStringLiteral("missing/data")));
  TestSupport::WriteFile(Answer(), "stale answer\r\n");
  Logged().clear();
  const QByteArray reply = Ask(QStringLiteral("MachineList"), QString());
  EXPECT_TRUE(reply.startsWith("ERR Got Error: ")) << reply.toStdString();
  EXPECT_TRUE(reply.endsWith(".   Can not find DB.")) << reply.toStdString();
  EXPECT_TRUE(prompter.shown.isEmpty()) << Joined(prompter.Texts());
  EXPECT_EQ(terminations, 0);
  EXPECT_FALSE(TerminationRequested());
  ASSERT_EQ(Logged().size(), 1) << Joined(Logged());
  EXPECT_TRUE(Logged()[0].contains(QStringLiteral("Can not find DB"))) << Logged()[0].toStdString();
  EXPECT_EQ(TestSupport::ReadFile(Answer()), "");

  // The next request, once the folder is there again, opens the database and is answered.
  EngineConfig::SetAlias(GetDataAlias(), data);
  AddCrsMachine(QStringLiteral("Front"));
  EXPECT_EQ(Ask(QStringLiteral("MachineList"), QString()), "OK");
  EXPECT_EQ(Lines(Answer()).size(), 1);
}

// The program's own folders follow its configuration while it runs: a folder an answer went
// into before is refused once an alias names it, and free again once the alias is gone.
TEST_F(QueryHandlerTest, AFolderBecomesTheProgramsOwnWhenAnAliasNamesIt) {
  const QString folder = Path(QStringLiteral("exports"));
  QDir().mkpath(folder + QStringLiteral("/daily"));
  const QString file = folder + QStringLiteral("/daily/machines.txt");
  const QByteArray request = "MachineList\t\t" + file.toUtf8() + '\t';
  EXPECT_EQ(QueryHandler::Handle(request), "OK");
  EngineConfig::SetAlias(QStringLiteral("EXPORTS"), folder);
  const QByteArray refused = QueryHandler::Handle(request);
  EXPECT_TRUE(refused.contains("in the folder of the alias EXPORTS")) << refused.toStdString();
  EngineConfig::DeleteAlias(QStringLiteral("EXPORTS"));
  EXPECT_EQ(QueryHandler::Handle(request), "OK");
}

// A folder asked about before is refused once it has been moved into the data folder with
// the folder above it: the place is looked at anew for each request.
TEST_F(QueryHandlerTest, AFolderMovedIntoTheDataFolderIsRefusedThere) {
  const QString data = GetAliasPath(GetDataAlias());
  QDir().mkpath(Path(QStringLiteral("outer/inner/sub")));
  const QByteArray notAFile = QueryHandler::Handle("MachineList\t\t" + Path(QStringLiteral("outer/inner/sub")).toUtf8() + '\t');
  EXPECT_TRUE(notAFile.contains("is not a regular file")) << notAFile.toStdString();
  ASSERT_TRUE(QDir().rename(Path(QStringLiteral("outer")), data + QStringLiteral("/outer")));
  const QByteArray refused = QueryHandler::Handle("MachineList\t\t" + (data + QStringLiteral("/outer/inner/m.txt")).toUtf8() + '\t');
  EXPECT_TRUE(refused.contains("in the data folder")) << refused.toStdString();
  EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("/outer/inner/m.txt")));
}

// An answer nobody waits for any more once it is made (its client has gone) is not put in
// place, nor is the empty answer of a refused request: the old file stays, no new one is
// made and nothing is left beside them.
TEST_F(QueryHandlerTest, AnAnswerNobodyWaitsForAnyMoreIsNotWritten) {
  AddCrsMachine(QStringLiteral("Front"));
  TestSupport::WriteFile(Answer(), "stale answer\r\n");
  int asked = 0;
  const QueryHandler::Wanted gone = [&asked] {
    ++asked;
    return false;
  };
  const QString fresh = Path(QStringLiteral("fresh.txt"));
  const QStringList before = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
  const struct {
    const char* name;
    QString line;
    QString file;
  } cases[] = {
      {"an answer", QStringList{"Available", "Front", Answer(), "0"}.join(QLatin1Char('\t')), Answer()},
      {"a refused request's empty answer", QStringList{"PLUList", "Back", Answer(), ""}.join(QLatin1Char('\t')), Answer()},
      {"an answer under a new name", QStringList{"Available", "Front", fresh, "0"}.join(QLatin1Char('\t')), fresh},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    asked = 0;
    const QueryHandler::Outcome outcome = QueryHandler::Answer(c.line.toUtf8(), false, gone);
    EXPECT_EQ(asked, 1) << "asked once the answer was made";
    EXPECT_TRUE(outcome.reply.startsWith("ERR ")) << outcome.reply.toStdString();
    EXPECT_EQ(TestSupport::ReadFile(Answer()), "stale answer\r\n");
    EXPECT_FALSE(QFileInfo::exists(fresh));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), before);
  }
}

// A time-keeping poll at the register's largest values (9,999,999.99 hours on every job)
// is refused at once with the first total that no answer spreads over entries, not built
// into millions of lines; the refusal leaves the empty answer as any refusal on the way.
TEST_F(QueryHandlerTest, ATimeKeepingPollAtTheLargestValuesIsRefusedAtOnce) {
  AddCrsMachine(QStringLiteral("Front"));
  const std::unique_ptr<tMachine> machine = FindMachine(QStringLiteral("Front"));
  tEcrRpt* report = machine->Ecr()->FindRptByClass(QStringLiteral("tEcrRptCrs3000TimeKeeping"));
  ASSERT_NE(report, nullptr);
  SynthRequest request;
  request.report = QStringLiteral("timekeeping");
  request.records = 1;
  request.largest = true;
  const QString work = Path(QStringLiteral("tk.ecr"));
  Synthesiser::WriteWorkFile(Synthesiser::Synthesise(request), work);
  QFile file(work);
  report->ReadBlockFile(file);
  ASSERT_GT(report->PollId, 0);
  TestSupport::WriteFile(Answer(), "stale answer\r\n");
  QElapsedTimer took;
  took.start();
  const QByteArray reply = Ask(QStringLiteral("Poll"), QStringLiteral("Front"), QString::number(report->PollId) + "\t3");
  EXPECT_EQ(reply, "ERR The 9999999.99 hours of \"1, Job 99\" are more than the 8784 hours of a year; the answer does "
                   "not spread them over entries of 23 hours");
  EXPECT_LT(took.elapsed(), 30000) << "the entries were built first";
  EXPECT_EQ(TestSupport::ReadFile(Answer()), "");
}

namespace {
// A folder of another program's, outside the program's own, where it keeps links.
class QueryAnswerLinkTest : public QueryHandlerTest {
protected:
  QString Outside(const QString& name) const { return outside.filePath(name); }
  // Makes the link (removing what stood there), the target as given, relative or full.
  static void Link(const QString& target, const QString& link) {
    QFile::remove(link);
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0) << link.toStdString();
  }
  QTemporaryDir outside;
};
} // namespace

// A link followed by ".." leads, as the system follows it, to the parent of the link's
// target, not back to the folder holding the link: an answer file named so is judged where
// it would really be written. Every form that leads into the program's files is refused
// before anything is written, through links to each own folder, chains of links and links
// given relative; the database and the settings stay as they were.
TEST_F(QueryAnswerLinkTest, ALinkFollowedByDotDotIsJudgedWhereItLeads) {
  AddCrsMachine(QStringLiteral("Front"));
  SaveFinancialPoll(QStringLiteral("Front"));
  const QString data = GetAliasPath(GetDataAlias());
  const QString common = Folders::CommonFolder();
  const QString tables = data + QStringLiteral("/Program Data");
  for (const QString& folder : {tables + QStringLiteral("/sub"), common + QStringLiteral("/sub"), data + QStringLiteral("/TextBkup")})
    QDir().mkpath(folder);
  QDir().mkpath(Outside(QStringLiteral("deeper/deepest")));
  TestSupport::WriteFile(common + QStringLiteral("/engine.ini.bak"), "kept\r\n");
  const QString dataName = QFileInfo(data).fileName();
  const struct {
    const char* name;
    QList<std::pair<QString, QString>> links; // link name in the outside folder, target
    QString file;                             // below the outside folder
    const char* reason;
  } cases[] = {
      {"the tables' folder, then ..", {{"pd", tables}}, "pd/../tillbridge.db", "in the data folder"},
      {"a folder of the data folder, then ..", {{"tb", data + "/TextBkup"}}, "tb/../tillbridge.db", "in the data folder"},
      {"the data folder, then .. and down again", {{"d", data}}, "d/../" + dataName + "/tillbridge.db", "in the data folder"},
      {"a folder below the tables' folder, then ..", {{"s", tables + "/sub"}}, "s/../x.txt",
       "in the folder of the alias ProgDatabase"},
      {"a folder below the common folder, then ..", {{"cx", common + "/sub"}}, "cx/../engine.ini", "in the settings folder"},
      {"a file beside the settings", {{"cx", common + "/sub"}}, "cx/../engine.ini.bak", "in the settings folder"},
      {"a chain of links", {{"second", tables}, {"first", Outside("second")}}, "first/../tillbridge.db",
       "in the data folder"},
      {"a link to another link's ..", {{"inner", tables + "/sub"}, {"up", Outside("inner/..")}}, "up/../tillbridge.db",
       "in the data folder"},
      {"a relative link", {{"rel", QDir(outside.path()).relativeFilePath(tables)}}, "rel/../tillbridge.db",
       "in the data folder"},
      {"links among folders of its own", {{"pd", tables}}, "deeper/deepest/../../pd/../tillbridge.db", "in the data folder"},
      {"a link and two ..", {{"s", tables + "/sub"}}, "s/../../tillbridge.db", "in the data folder"},
      {"a name that ends in ..", {{"pd", tables}}, "pd/..", "does not end in a file name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& [link, target] : c.links) Link(target, Outside(link));
    const QMap<QString, QByteArray> before = Snapshot(data);
    const QMap<QString, QByteArray> settings = Snapshot(common);
    const QString file = Outside(c.file);
    for (const char* command : {"MachineList\t", "PollList\tNoSuchMachine"}) {
      const QByteArray reply = QueryHandler::Handle(QByteArray(command) + '\t' + file.toUtf8() + "\t1");
      EXPECT_TRUE(reply.startsWith("ERR Cannot create file")) << reply.toStdString();
      EXPECT_TRUE(reply.contains(c.reason)) << reply.toStdString();
    }
    EXPECT_TRUE(Snapshot(data) == before) << "a file of the data folder was made, changed or taken away";
    EXPECT_TRUE(Snapshot(common) == settings) << "a settings file was made, changed or taken away";
    for (const auto& link : c.links) QFile::remove(Outside(link.first));
  }
  EXPECT_EQ(Ask(QStringLiteral("PollList"), QStringLiteral("Front"), QStringLiteral("1")), "OK");
  EXPECT_EQ(Lines(Answer()).value(0), "1") << "the database lost its poll";
  EXPECT_TRUE(prompter.shown.isEmpty()) << Joined(prompter.Texts());
}

// A link followed by ".." that leads to a folder of no concern to the program is answered
// there, where the system takes the name.
TEST_F(QueryAnswerLinkTest, ALinkFollowedByDotDotElsewhereIsAnsweredWhereItLeads) {
  QDir().mkpath(Outside(QStringLiteral("reports/daily")));
  Link(Outside(QStringLiteral("reports/daily")), Outside(QStringLiteral("today")));
  EXPECT_EQ(QueryHandler::Handle("MachineList\t\t" + Outside(QStringLiteral("today/../machines.txt")).toUtf8() + '\t'), "OK");
  EXPECT_TRUE(QFileInfo::exists(Outside(QStringLiteral("reports/machines.txt"))));
  EXPECT_FALSE(QFileInfo::exists(Outside(QStringLiteral("machines.txt"))));
}

// The write looks again at the place the check looked at: a link that led elsewhere when the
// name was checked and into the program's files when the answer is written does not take
// the answer there.
TEST_F(QueryAnswerLinkTest, ALinkChangedAfterTheCheckIsJudgedAgainWhenTheAnswerIsWritten) {
  const QString data = GetAliasPath(GetDataAlias());
  AddCrsMachine(QStringLiteral("Front"));
  const QByteArray database = TestSupport::ReadFile(data + QStringLiteral("/tillbridge.db"));
  ASSERT_FALSE(database.isEmpty());
  QDir().mkpath(Outside(QStringLiteral("neutral/sub")));
  QDir().mkpath(data + QStringLiteral("/Program Data"));
  Link(Outside(QStringLiteral("neutral/sub")), Outside(QStringLiteral("L")));
  const QString file = Outside(QStringLiteral("L/../tillbridge.db"));
  QueryAnswerFile::CheckName(file);
  Link(data + QStringLiteral("/Program Data"), Outside(QStringLiteral("L")));
  try {
    QueryAnswerFile::Write(file, {QStringLiteral("Front\tCRS\t3000\t3.02")});
    ADD_FAILURE() << "written through the changed link";
  } catch (const EFCreateError& e) {
    EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("in the data folder"))) << e.what();
  }
  EXPECT_EQ(TestSupport::ReadFile(data + QStringLiteral("/tillbridge.db")), database);
}

// While another process turns a link back and forth between a folder of its own and the
// program's tables, every answer lands in its folder or is refused: the folder checked is the
// one written in, whatever the link leads to between the two.
TEST_F(QueryAnswerLinkTest, ALinkTurnedWhileAnswersAreWrittenNeverLeadsOneIntoTheProgramsFiles) {
  const QString data = GetAliasPath(GetDataAlias());
  AddCrsMachine(QStringLiteral("Front"));
  const QString tables = data + QStringLiteral("/Program Data");
  QDir().mkpath(tables);
  const QMap<QString, QByteArray> before = Snapshot(data);
  QDir().mkpath(Outside(QStringLiteral("neutral/sub")));
  Link(Outside(QStringLiteral("neutral/sub")), Outside(QStringLiteral("L")));
  std::atomic<bool> done{false};
  std::thread turner([&] {
    const QByteArray link = QFile::encodeName(Outside(QStringLiteral("L")));
    const QByteArray fresh = link + ".new";
    const QByteArray targets[] = {QFile::encodeName(Outside(QStringLiteral("neutral/sub"))), QFile::encodeName(tables)};
    for (int turn = 0; !done; ++turn) {
      ::unlink(fresh.constData());
      if (::symlink(targets[turn % 2].constData(), fresh.constData()) == 0) ::rename(fresh.constData(), link.constData());
    }
  });
  int written = 0;
  for (int i = 0; i < 400; ++i) {
    try {
      QueryAnswerFile::Write(Outside(QStringLiteral("L/../tillbridge.db")), {QStringLiteral("answer %1").arg(i)});
      ++written;
    } catch (const EFCreateError&) {
      // refused while the link led into the tables
    }
  }
  done = true;
  turner.join();
  EXPECT_TRUE(Snapshot(data) == before) << "an answer went into the data folder";
  EXPECT_GT(written, 0);
  EXPECT_TRUE(TestSupport::ReadFile(Outside(QStringLiteral("neutral/tillbridge.db"))).startsWith("answer "));
}
