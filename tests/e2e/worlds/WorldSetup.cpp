/*
 * Builds everything a world's processes find when they start: the folders, each account's home and
 * engine configuration, the registers' report answers, and the machines and scripts stored through
 * the system's own code. The constructor makes the folders, then the homes, then the answers, and
 * stores the machines last. WriteSettings and PlanCalendar both open the same settings file of
 * every account and hand it back to that account afterwards. Every store through the system's code
 * runs inside WithDataFolder, which points the data alias at the world's folder and closes what
 * was opened. Owners and groups change only when the test runs as root.
 */
#include "WorldSetup.h"

#include "SharedFolder.h"

#include "comm/actions/tActnRpt.h"
#include "comm/scripts/ScrptList.h"
#include "comm/scripts/tScrpt.h"
#include "crs-synth/Synthesiser.h"
#include "crs3000/Crs3000RomClasses.h"
#include "model/CrsRptParams.h"
#include "model/MachineList.h"
#include "model/tEcr.h"
#include "model/tEcrRpt.h"
#include "model/tMachine.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TSession.h"
#include "schedule/CalendarDateText.h"
#include "schedule/CalendarTextFiles.h"
#include "schedule/SchedList.h"
#include "schedule/tSchEvent.h"
#include "schedule/tSchedule.h"
#include "store/odb/StorageGlobals.h"
#include "store/settings/SettingsKeys.h"
#include "store/settings/TUtRegIni.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>

#include <functional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Under root, Account maps accounts 0 and 1 to these ids; otherwise every account is the test's
// own user.
constexpr uid_t kWorldAccounts[] = {kFirstAccount, kSecondAccount};
// The schedule id that PlanCalendar stores and names in calendar.txt.
constexpr char kWorldSchedule[] = "World";

// An owner or group of -1 leaves that part unchanged, as chown takes it. The mode is set last, so
// a setgid bit such as the one in 02770 is applied after any chown, which can clear such bits.
void MakeFolder(const QString& path, mode_t mode, uid_t owner = uid_t(-1), gid_t group = gid_t(-1)) {
  QDir().mkpath(path);
  const QByteArray name = QFile::encodeName(path);
  if (::geteuid() == 0 && (owner != uid_t(-1) || group != gid_t(-1))) {
    const int changed = ::chown(name.constData(), owner, group);
    (void)changed;
  }
  ::chmod(name.constData(), mode);
}

// Every file and folder below the path given to the account (root only).
void GiveTo(const QString& path, uid_t account) {
  // Not root: the test's own user already owns what it made, so nothing changes.
  if (::geteuid() != 0) return;
  const QByteArray name = QFile::encodeName(path);
  // lchown changes a link itself, not its target. The group id is taken equal to the account's
  // uid.
  const int changed = ::lchown(name.constData(), account, gid_t(account));
  (void)changed;
  // Recurses only into real folders and never follows a link.
  if (!QFileInfo(path).isDir() || QFileInfo(path).isSymLink()) return;
  for (const QString& entry : QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
    GiveTo(path + QLatin1Char('/') + entry, account);
}

// The settings file that WriteSettings and PlanCalendar write into for each account.
QString SettingsPath(const QString& home) { return home + QStringLiteral("/.config/tillbridge/vaze424.cgr"); }

// The alias points at the world's folder while the system's own code stores what the
// processes find; everything it opened is closed again at the end.
void WithDataFolder(const QString& data, const std::function<void()>& work) {
  // The alias is set before the work, so everything stored during the work lands in the world's
  // data folder.
  EngineConfig::SetAlias(QString::fromLatin1(EngineConfig::kDataAlias), data);
  work();
  // Closing every file, the database and the sessions before the alias goes leaves nothing of the
  // data folder open in the test process.
  CloseScrptFile();
  CloseSchedFile();
  CloseMachineFile();
  CloseObjectDatabase();
  TSession::Default().CloseAll();
  EngineConfig::DeleteAlias(QString::fromLatin1(EngineConfig::kDataAlias));
}

// A copy of the driver's report of the code, asking as crs-poll asks by default: the
// daily area, registers 1 to 24, in read or reset mode.
std::unique_ptr<tEcrRpt> ReportOfCode(tEcr& driver, int code, bool reset) {
  // Reports are numbered from 1 to RptCount, and the first one with the code wins. For example,
  // with code 5 listed third, the result is a copy of the third report. It is null when no report
  // has the code.
  for (int i = 1; i <= driver.RptCount(); ++i) {
    const tEcrRpt& listed = *driver.Rpt(i);
    if (listed.GetRptCode() != code) continue;
    // A new report of the listed one's class, tied to the driver, so the driver's own list keeps
    // its parameters.
    std::unique_ptr<tEcrRpt> copy(static_cast<tEcrRpt*>(tEcrFnct::CreateByClass(listed.ClassType(), &driver).release()));
    CrsRptParams::SetRange(*copy, 1, 24);
    // With reset the mode is kResetValue; otherwise it is 0, which is read mode.
    copy->SetIntParam(CrsRptParams::kResetMode, reset ? CrsRptParams::kResetValue : 0);
    return copy;
  }
  return nullptr;
}
} // namespace

WorldSetup::WorldSetup(const WorldPlan& plan, const QString& folder)
    : plan_(plan), folder_(folder), data_(folder + QStringLiteral("/shop/data")), locks_(folder + QStringLiteral("/locks")) {
  const bool root = ::geteuid() == 0;
  MakeFolder(folder_, 0755);
  MakeFolder(folder_ + QStringLiteral("/shop"), 0755);
  // A folder the shop's accounts share, as its owner makes it (chmod 2770).
  MakeFolder(data_, root ? 02770 : 0700, uid_t(-1), root ? kShopGroup : gid_t(-1));
  // Every account may make lock files here, and the sticky bit lets only a file's owner remove it.
  MakeFolder(locks_, 01777);
  // The folders exist before the homes point at them, and machines are stored last, into data_
  // through the alias.
  MakeAccounts();
  MakeAnswers();
  StoreMachines();
}

QString WorldSetup::UserName(uid_t account) {
  // With no passwd entry the number is returned instead, e.g. "1234".
  if (const passwd* entry = ::getpwuid(account)) return QString::fromLocal8Bit(entry->pw_name);
  return QString::number(account);
}

uid_t WorldSetup::Account(int account) const { return ::geteuid() == 0 ? kWorldAccounts[account] : ::geteuid(); }

QString WorldSetup::Home(int account) const { return folder_ + QStringLiteral("/home%1").arg(account); }

// Named by the register's store, not its index.
QString WorldSetup::Fixtures(int reg) const { return folder_ + QStringLiteral("/fixtures/%1").arg(plan_.registers[reg].store); }

QString WorldSetup::WorkFile(int reg) const { return folder_ + QStringLiteral("/work/%1.ecr").arg(plan_.registers[reg].store); }

void WorldSetup::MakeAccounts() {
  for (int a = 0; a < plan_.accounts; ++a) {
    const QString home = Home(a);
    // These are the folders Environment points HOME, TMPDIR, XDG_CONFIG_HOME and XDG_RUNTIME_DIR
    // at.
    for (const char* sub : {"/.config/tillbridge", "/tmp", "/work", "/run"}) QDir().mkpath(home + QLatin1String(sub));
    QFile engine(home + QStringLiteral("/.config/tillbridge/engine.ini"));
    if (engine.open(QIODevice::WriteOnly))
      engine.write("[Aliases]\r\n" + QByteArray(EngineConfig::kDataAlias) + '=' + QFile::encodeName(data_) + "\r\n");
    engine.close();
    // The ownership is handed over first, then home and run are closed to everyone but the
    // account; run serves as XDG_RUNTIME_DIR, which Qt expects to be 0700.
    GiveTo(home, Account(a));
    for (const QString& own : {home, home + QStringLiteral("/run")}) ::chmod(QFile::encodeName(own).constData(), 0700);
  }
}

void WorldSetup::MakeAnswers() {
  MakeFolder(folder_ + QStringLiteral("/work"), 0755);
  // Each report is synthesised from its synth kind, record count and seed. A register on a line
  // gets crs-sim fixtures; any other register gets a work file for crs-decode.
  for (int r = 0; r < plan_.registers.size(); ++r) {
    const WorldRegister& reg = plan_.registers[r];
    QList<QStringList> expectations;
    for (const WorldReport& report : reg.reports) {
      SynthRequest request;
      request.report = report.synth;
      request.records = report.records;
      request.seed = report.seed;
      const SynthAnswer answer = Synthesiser::Synthesise(request);
      if (reg.onLine)
        Synthesiser::WriteFixture(answer, Fixtures(r));
      else
        Synthesiser::WriteWorkFile(answer, WorkFile(r));
      // Collected by register, then by report, so Expectations(reg, report) finds them at those
      // indices.
      expectations.append(answer.expectations);
    }
    expectations_.append(expectations);
    // The memory allocation its logon receives, as crs-sim holds it built in.
    if (reg.onLine) {
      QDir().mkpath(Fixtures(r) + QStringLiteral("/programs"));
      QFile::copy(QStringLiteral(":/crs-sim/fixtures/programs/14.ecr"), Fixtures(r) + QStringLiteral("/programs/14.ecr"));
    }
  }
  // Read by every account.
  for (const QString& entry : QDir(folder_ + QStringLiteral("/fixtures")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    ::chmod(QFile::encodeName(folder_ + QStringLiteral("/fixtures/") + entry).constData(), 0755);
}

void WorldSetup::StoreMachines() const {
  // One machine and one script are stored per event, not per register, each using the event's
  // reset mode.
  WithDataFolder(data_, [this] {
    for (const WorldEvent& event : plan_.events) {
      const WorldRegister& reg = plan_.registers[event.reg];
      tMachine machine;
      machine.MachineId = reg.Machine();
      // The port is numbered from the register's index: register 0 gives "Direct to COM1", the
      // same key WriteSettings writes for it.
      machine.CommPort = QStringLiteral("Direct to COM%1").arg(event.reg + 1);
      machine.StoreNumber = reg.store;
      machine.BaudRate = 9600;
      machine.SetEcr(tEcr::New(tEcrCrs3000V0302::StaticClass()));
      AddMachine(machine);
      tScrpt script(machine.Ecr());
      script.SetScrptID(event.Script());
      // One report action per report of the register, each a copy taken by ReportOfCode.
      for (const WorldReport& report : reg.reports) {
        auto action = tActn::New<tActnRpt>(&machine, machine.Ecr());
        const std::unique_ptr<tEcrRpt> rpt = ReportOfCode(*machine.Ecr(), report.code, event.reset);
        action->SetRpt(rpt.get());
        script.AddActn(std::move(action));
      }
      // The script is stored only once all of its actions are added.
      InsertScrpt(script);
    }
  });
}

void WorldSetup::WriteSettings(const QStringList& lines) const {
  for (int a = 0; a < plan_.accounts; ++a) {
    TUtRegIni ini(SettingsPath(Home(a)), true);
    ini.SetSection(QStringLiteral("ComPorts"));
    for (int r = 0; r < lines.size(); ++r)
      if (!lines[r].isEmpty()) ini.WriteString(QStringLiteral("COM%1").arg(r + 1), lines[r]);
    namespace History = SettingsKeys::History;
    ini.SetSection(QLatin1String(History::Section));
    // Both retry counts are zero.
    ini.WriteInteger(QLatin1String(History::InitRetry.Key), 0);
    ini.WriteInteger(QLatin1String(History::DefRetry.Key), 0);
    // Handed over after writing, because under root the test created the file.
    GiveTo(SettingsPath(Home(a)), Account(a));
  }
}

QList<QDateTime> WorldSetup::PlanCalendar(const QDateTime& worldStart) const {
  QList<QDateTime> moments;
  // The calendar's day starts at its load time. The first tick after a start loads the plan
  // of the day before, whose day ends at today's load time: put after the world's end, it
  // makes the events, today, that plan's, due at the first tick.
  const QDateTime end = worldStart.addMSecs(plan_.endMs + 60000);
  // The end is start + endMs + 60 s. At 23:58:00 with endMs 90000, the end is 00:00:30 the next
  // day, so sameDay is false and every moment is an invalid QDateTime.
  const bool sameDay = end.date() == worldStart.date();
  for (const WorldEvent& event : plan_.events) {
    const QDateTime at = worldStart.addMSecs(event.atMs);
    // Moments are cut to whole seconds, the precision the schedule's times are given in.
    moments << (sameDay ? QDateTime(at.date(), QTime(at.time().hour(), at.time().minute(), at.time().second())) : QDateTime());
  }
  // Nothing is stored or written when there are no events or the world crosses midnight.
  if (plan_.events.isEmpty() || !sameDay) return moments;
  // The end's time of day in whole seconds, as a fraction of a day: 14:30:00.500 gives 52200 /
  // 86400 = 0.604166...
  const double startTime = (end.time().msecsSinceStartOfDay() / 1000) / 86400.0;
  WithDataFolder(data_, [&] {
    tSchedule schedule;
    schedule.ScheduleId = QLatin1String(kWorldSchedule);
    for (int e = 0; e < plan_.events.size(); ++e) {
      auto event = std::make_unique<tSchEvent>();
      event->SetMachineId(plan_.registers[plan_.events[e].reg].Machine());
      event->SetScriptId(plan_.events[e].Script());
      event->SetTime(TDateTime::FromTime(moments[e].time()));
      schedule.AddEvent(std::move(event));
    }
    InsertSchedule(schedule);
  });
  // Dated the day before the world's start, the plan whose day ends at today's load time.
  const QString plan = CalendarDateText::ShortDate(TDateTime::FromDate(worldStart.date().addDays(-1)));
  // Two lines: the plan's date, then slot 0 naming the World schedule.
  CalendarFiles::WriteLines(data_ + QStringLiteral("/calendar.txt"),
                            {plan, QStringLiteral("0=") + QLatin1String(kWorldSchedule)});
  for (int a = 0; a < plan_.accounts; ++a) {
    TUtRegIni ini(SettingsPath(Home(a)), true);
    namespace Calendar = SettingsKeys::CalendarFiles;
    ini.SetSection(QLatin1String(Calendar::Section));
    ini.WriteBoolean(QLatin1String(Calendar::Active.Key), true);
    ini.WriteFloat(QLatin1String(Calendar::StartTime.Key), startTime);
    GiveTo(SettingsPath(Home(a)), Account(a));
  }
  return moments;
}

QStringList WorldSetup::Environment(int account, const QString& socket) const {
  const uid_t user = Account(account);
  const QString home = Home(account);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Inherited values are dropped so that only the socket given here applies and no display is
  // used; the offscreen platform replaces the display.
  for (const char* gone : {"TILLBRIDGE_QUERY_SOCKET", "LSAN_OPTIONS", "DISPLAY", "WAYLAND_DISPLAY"})
    env.remove(QLatin1String(gone));
  env.insert(QStringLiteral("HOME"), home);
  env.insert(QStringLiteral("USER"), UserName(user));
  env.insert(QStringLiteral("LOGNAME"), UserName(user));
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
  env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
  env.insert(QStringLiteral("TMPDIR"), home + QStringLiteral("/tmp"));
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/run"));
  // All accounts share this one locks folder.
  env.insert(QStringLiteral("TB_LOCK_DIR"), locks_);
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  // A process's exit is not held up by a search for leaks; a report ends it at once.
  env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0:abort_on_error=1"));
  env.insert(QStringLiteral("UBSAN_OPTIONS"), QStringLiteral("print_stacktrace=1:halt_on_error=1"));
  // With an empty socket the variable stays unset, and the program uses its default.
  if (!socket.isEmpty()) env.insert(QStringLiteral("TILLBRIDGE_QUERY_SOCKET"), socket);
  return env.toStringList();
}
