/*
 * Starts the built program as a child in a throwaway home and checks what a start does and leaves:
 * the data folder it makes, where it puts it, the libraries it loads, the symbols it offers, its
 * options, and how it behaves over a damaged data folder. StartProgram passes --quit-after-start,
 * so a healthy start ends by itself and its exit code is the verdict. Tests that must ask the
 * running program give it a query socket and stop it with SIGTERM.
 */
#include "ProgramEnvironment.h"

#include "platform/localsrv/LocalLineClient.h"
#include "platform/localsrv/LocalSrvErrors.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>

namespace {
// Starts the program offscreen with the home folder given and lets it end once its main
// window is up; the exit code, or -1 when it did not end in time.
int StartProgram(const QString& home, const QStringList& extra = {},
                 const QProcessEnvironment& variables = QProcessEnvironment()) {
  QProcessEnvironment env = ProgramEnvironment(home);
  // The extra variables go in over those ProgramEnvironment set. No socket is given, so the
  // program uses its usual socket place.
  env.insert(variables);
  QProcess program;
  program.setProcessEnvironment(env);
  program.start(QStringLiteral(TB_PROGRAM), QStringList{QStringLiteral("--quit-after-start")} + extra);
  // A program still running after 30 s is killed and reaped before -1 is returned, so the child
  // does not outlive its QProcess.
  if (!program.waitForFinished(30000)) {
    program.kill();
    program.waitForFinished();
    return -1;
  }
  // A crash also gives -1, so a crashed start can never pass as exit code 0.
  return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
}

TEST(ProgramStartTest, AFirstStartOnAnEmptyHomeMakesTheDataFolderAndOnlyReadsTheSettings) {
  QTemporaryDir home;
  QDir().mkpath(home.path() + QStringLiteral("/.config/tillbridge"));
  ASSERT_EQ(StartProgram(home.path()), 0);
  const QString data = home.path() + QStringLiteral("/.local/share/tillbridge/data");
  EXPECT_TRUE(QFile::exists(data + QStringLiteral("/tillbridge.db")));
  // Reading the settings must not create vaze424.cgr; only a change does.
  EXPECT_FALSE(QFile::exists(home.path() + QStringLiteral("/.config/tillbridge/vaze424.cgr")))
      << "the settings file is made by the first change, not by a read";
  // And it starts again over what the first start left.
  EXPECT_EQ(StartProgram(home.path()), 0);
}

TEST(ProgramStartTest, TheEngineConfigurationChoosesTheDataFolder) {
  QTemporaryDir home;
  QTemporaryDir elsewhere;
  const QString config = home.path() + QStringLiteral("/.config/tillbridge");
  QDir().mkpath(config);
  QFile ini(config + QStringLiteral("/engine.ini"));
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  // The alias V6_CRS_DATA moves the data folder to elsewhere/shop.
  ini.write("[Aliases]\r\nV6_CRS_DATA=" + elsewhere.path().toLocal8Bit() + "/shop\r\n");
  ini.close();
  // The aliased folder is made first: an alias naming a missing folder holds the start at an error
  // box, as the last test shows.
  QDir().mkpath(elsewhere.path() + QStringLiteral("/shop"));
  ASSERT_EQ(StartProgram(home.path()), 0);
  EXPECT_TRUE(QFile::exists(elsewhere.path() + QStringLiteral("/shop/tillbridge.db")));
  EXPECT_FALSE(QFile::exists(home.path() + QStringLiteral("/.local/share/tillbridge/data/tillbridge.db")));
}

// Our code is in the program itself: a start loads none of our shared libraries (a second
// engine, session and set of registries).
TEST(ProgramStartTest, AStartLoadsNoneOfOurLibrariesBesideTheProgram) {
  QTemporaryDir home;
  QDir().mkpath(home.path() + QStringLiteral("/.config/tillbridge"));
  const QString trace = home.path() + QStringLiteral("/loads");
  QProcessEnvironment variables;
  // LD_DEBUG=files makes the glibc loader log each object it loads. LD_DEBUG_OUTPUT sends that log
  // to files named after the path plus a process-id suffix, hence the loads.* pattern below.
  variables.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
  variables.insert(QStringLiteral("LD_DEBUG_OUTPUT"), trace);
  ASSERT_EQ(StartProgram(home.path(), {}, variables), 0);
  QStringList loaded;
  for (const QFileInfo& file : QDir(home.path()).entryInfoList({QStringLiteral("loads.*")}, QDir::Files)) {
    QFile log(file.filePath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromLocal8Bit(log.readAll()).split(QLatin1Char('\n'));
    for (const QString& line : lines)
      if (line.contains(QStringLiteral("file=")) && !line.contains(QStringLiteral("generating link map")))
        loaded << line.section(QStringLiteral("file="), 1).section(QLatin1Char(' '), 0, 0);
  }
  // Without this, an empty trace would pass the libtb_ check below by finding nothing.
  ASSERT_FALSE(loaded.filter(QStringLiteral("libQt6Core")).isEmpty()) << "the loader wrote no trace";
  EXPECT_TRUE(loaded.filter(QStringLiteral("libtb_")).isEmpty()) << loaded.join(QLatin1Char('\n')).toStdString();
}

namespace {
// The dynamic symbols a file defines (or, with undefinedOnly, asks for), as nm lists them.
QStringList DynamicSymbols(const QString& file, bool undefinedOnly) {
  QProcess nm;
  // nm -D lists the dynamic symbol table; --undefined-only gives what the file imports,
  // --defined-only what it exports.
  nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), undefinedOnly ? QStringLiteral("--undefined-only")
                                                                       : QStringLiteral("--defined-only"), file});
  // A timeout or failure gives an empty list, which each caller rejects with ASSERT_FALSE.
  if (!nm.waitForFinished(30000) || nm.exitCode() != 0) return {};
  QStringList names;
  for (const QString& line : QString::fromLocal8Bit(nm.readAllStandardOutput()).split(QLatin1Char('\n')))
    if (!line.trimmed().isEmpty()) names << line.trimmed().section(QLatin1Char(' '), -1);
  return names;
}
} // namespace

// The table-definition module is linked to none of our libraries: it takes the engine's
// functions from the process that loads it, so the program must offer every one it asks for.
TEST(ProgramStartTest, TheProgramOffersTheTableDefinitionModuleTheEngineItUses) {
  const QStringList asked = DynamicSymbols(QStringLiteral(TB_TBLSCN), true);
  const QStringList offered = DynamicSymbols(QStringLiteral(TB_PROGRAM), false);
  ASSERT_FALSE(asked.isEmpty());
  ASSERT_FALSE(offered.isEmpty());
  // Without session symbols among the imports, the loop below would no longer test the engine it
  // was written for.
  const QStringList ours = asked.filter(QStringLiteral("TSession"));
  ASSERT_FALSE(ours.isEmpty()) << "the module no longer asks for the engine's session";
  for (const QString& name : asked) {
    // Only mangled C++ names are checked. Names carrying '@' are bound to a versioned library's
    // symbol, not to the program, so they are skipped, as are plain C names.
    if (name.startsWith(QStringLiteral("_Z")) && !name.contains(QLatin1Char('@'))) {
      EXPECT_TRUE(offered.contains(name)) << name.toStdString();
    }
  }
}

// Asked for help where there is no display, the program lists its options and ends well.
TEST(ProgramStartTest, HelpNeedsNoDisplay) {
  for (const char* help : {"--help", "-h"}) {
    SCOPED_TRACE(help);
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With no display variables and no platform chosen, a help that opened a window would fail, so
    // success shows help is handled without one.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(QLatin1String(name));
    env.insert(QStringLiteral("HOME"), home.path());
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(TB_PROGRAM), {QLatin1String(help)});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
    for (const char* option : {"--screenshot <file>", "--quit-after-start", "--help"})
      EXPECT_TRUE(out.contains(QLatin1String(option))) << option << "\n" << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("Usage: ") + QStringLiteral(TB_PROGRAM))) << out.toStdString();
    // The help leaves the home untouched; no .local folder appears.
    EXPECT_FALSE(QDir(home.path()).exists(QStringLiteral(".local"))) << "no data folder is made for the help";
  }
}

TEST(ProgramStartTest, AnUnknownOptionIsRefused) {
  QTemporaryDir home;
  // Either a nonzero exit or -1 from a timeout or crash satisfies this.
  EXPECT_NE(StartProgram(home.path(), {QStringLiteral("--no-such-option")}), 0);
}
} // namespace

namespace {
QString DataFolderOf(const QString& home) { return home + QStringLiteral("/.local/share/tillbridge/data"); }

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  // An ASSERT here returns only from WriteBytes; the caller goes on.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  file.write(bytes);
}
} // namespace

// A start-up that meets a damaged or missing data folder waits at an error box. Meanwhile
// other programs are told that it cannot answer yet, and nothing is written for them; a
// stop from outside (SIGTERM, as a service manager sends) ends it cleanly.
TEST(ProgramStartTest, AStopEndsTheProgramWaitingAtAnErrorBoxOfItsStartUp) {
  const struct {
    const char* name;
    std::function<void(const QString& home)> damage;
  } cases[] = {
      {"an alias naming a missing folder",
       [](const QString& home) {
         // QFile::encodeName gives the home path in local 8-bit bytes; nowhere/data is never
         // created.
         WriteBytes(home + QStringLiteral("/.config/tillbridge/engine.ini"),
                    "[Aliases]\r\nV6_CRS_DATA=" + QFile::encodeName(home) + "/nowhere/data\r\n");
       }},
      {"a database of random bytes",
       [](const QString& home) {
         QByteArray bytes;
         // 8192 bytes, the same every run: byte i is (i*7919+13) mod 251, so i=0 gives 13 and i=1
         // gives 151.
         for (int i = 0; i < 8192; ++i) bytes += char((i * 7919 + 13) % 251);
         WriteBytes(DataFolderOf(home) + QStringLiteral("/tillbridge.db"), bytes);
       }},
      {"a truncated database",
       [](const QString& home) {
         // A full clean start first makes a real database. The size check makes sure the cut to
         // 4096 bytes removes something.
         ASSERT_EQ(StartProgram(home), 0);
         QFile database(DataFolderOf(home) + QStringLiteral("/tillbridge.db"));
         ASSERT_GT(database.size(), 4096);
         ASSERT_TRUE(database.resize(4096));
       }},
      {"a folder in place of the database",
       [](const QString& home) { QDir().mkpath(DataFolderOf(home) + QStringLiteral("/tillbridge.db")); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir home;
    QDir().mkpath(home.path() + QStringLiteral("/.config/tillbridge"));
    c.damage(home.path());
    const QString socket = home.filePath(QStringLiteral("q.sock"));
    QProcess program;
    program.setProcessEnvironment(ProgramEnvironment(home.path(), socket));
    program.start(QStringLiteral(TB_PROGRAM), QStringList());
    ASSERT_TRUE(program.waitForStarted(30000));
    // The query server comes up even though start-up is held at the error box.
    EXPECT_TRUE(WaitForQueryServer(program, socket)) << "the query server did not start";

    const QString answer = home.filePath(QStringLiteral("answer.txt"));
    QByteArray reply;
    try {
      // A single direct ask, not AskOnceStartedUp, because the start-up refusal is exactly the
      // reply expected here.
      reply = LocalLineClient::Ask(socket, "MachineList\t\t" + answer.toUtf8() + '\t', 30000);
    } catch (const ELocalClient& e) {
      ADD_FAILURE() << e.what();
    }
    EXPECT_EQ(reply, "ERR The program cannot answer before its start-up has ended");
    // The refusal writes no answer file for the asking program.
    EXPECT_FALSE(QFileInfo::exists(answer));
    // Still running means it waits at the box instead of ending on the error.
    EXPECT_EQ(program.state(), QProcess::Running) << "the program ended by itself";

    program.terminate();
    const bool ended = program.waitForFinished(30000);
    EXPECT_TRUE(ended) << "SIGTERM did not end the program";
    // The kill runs only after the failure is recorded, so the child does not outlive the loop's
    // QProcess and temporary home.
    if (!ended) {
      program.kill();
      program.waitForFinished();
    }
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    // Even from the error box, SIGTERM must give an orderly end with exit code 0.
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
  }
}
