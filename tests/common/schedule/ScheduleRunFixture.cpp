/*
 * Sets up the stores a schedule run reads, then drives a run and its jobs. The constructor closes
 * files left open, adds two machines and stores three scripts of report actions for the Front
 * machine. Tests then build a schedule from text events, start a run whose reports collect in a
 * list, and end the pending jobs with a result code. The destructor drops the run before it closes
 * the script and schedule files.
 */
#include "ScheduleRunFixture.h"

#include "comm/actions/tActnRpt.h"
#include "comm/scripts/ScrptList.h"
#include "comm/scripts/tScrpt.h"
#include "model/MachineList.h"
#include "model/tMachine.h"
#include "schedule/SchedList.h"
#include "schedule/tSchEvent.h"
#include "schedule/tSchedule.h"

ScheduleRunFixture::ScheduleRunFixture() {
  // Files an earlier case left open stand on a folder closed since; kept, every later case
  // would meet their closed tables (and a constructor that throws runs no destructor to
  // close them).
  CloseScrptFile();
  CloseSchedFile();
  history();
  // Each pair is a machine id and its port text, and each machine is stored through AddMachine.
  for (const auto& [id, port] : {std::pair{"Front", "Direct to COM1"}, std::pair{"Back", "Direct to COM2"}}) {
    std::unique_ptr<tMachine> machine = ActnDoubles::NewMachine(QLatin1String(id));
    machine->CommPort = QLatin1String(port);
    ::AddMachine(*machine);
  }
  StoreScript(QStringLiteral("Nightly"), 3);
  StoreScript(QStringLiteral("Quick"), 1);
  StoreScript(QStringLiteral("Empty"), 0);
}

ScheduleRunFixture::~ScheduleRunFixture() {
  run.reset();
  CloseScrptFile();
  CloseSchedFile();
}

void ScheduleRunFixture::StoreScript(const QString& id, int actions) {
  // Every action polls the Front machine with the driver's report named Financial; with zero
  // actions the script is stored empty.
  const std::unique_ptr<tMachine> front = FindMachine(QStringLiteral("Front"));
  tScrpt script(driver.get());
  script.SetScrptID(id);
  for (int i = 0; i < actions; ++i) {
    auto actn = tActn::New<tActnRpt>(front.get(), driver.get());
    actn->SetRpt(driver->FindRptByName(QStringLiteral("Financial")).get());
    script.AddActn(std::move(actn));
  }
  InsertScrpt(script);
}

void ScheduleRunFixture::RenameStored(StoredUsers::TKind kind, const QString& oldId, const QString& newId) {
  if (kind == StoredUsers::TKind::Machine) {
    const std::unique_ptr<tMachine> machine = FindMachine(oldId);
    ::DeleteMachine(oldId);
    machine->MachineId = newId;
    ::AddMachine(*machine);
  } else {
    const std::unique_ptr<tScrpt> script = LoadScrpt(oldId);
    DeleteScrpt(oldId);
    script->SetScrptID(newId);
    InsertScrpt(*script);
  }
  // Users are told only once the store holds the record under its new id.
  StoredUsers::Renamed(kind, oldId, newId);
}

TDateTime ScheduleRunFixture::At(int h, int m, int s, int ms) {
  // Every time falls on the same fixed date, so only the clock part differs between calls.
  return TDateTime::FromQDateTime(QDateTime(QDate(2001, 9, 27), QTime(h, m, s, ms)));
}

std::unique_ptr<tSchedule> ScheduleRunFixture::MakeSchedule(int mode, const QStringList& events) const {
  auto schedule = std::make_unique<tSchedule>();
  schedule->ScheduleId = QStringLiteral("Daily");
  schedule->RunMode = mode;
  schedule->AutoExport = true;
  schedule->FileName = dir.filePath(QStringLiteral("daily.txt"));
  schedule->AppendFile = tSchedule::Append;
  for (const QString& text : events) {
    auto event = std::make_unique<tSchEvent>();
    // For "Front/Nightly@02:30" the machine is Front, the script is the text between the slash and
    // the at sign (Nightly), and the time is 02:30.
    event->SetMachineId(text.section(QLatin1Char('/'), 0, 0));
    event->SetScriptId(text.section(QLatin1Char('/'), 1).section(QLatin1Char('@'), 0, 0));
    const QTime time = QTime::fromString(text.section(QLatin1Char('@'), 1), QStringLiteral("hh:mm"));
    // An event without a valid hh:mm after the at sign runs at midnight.
    event->SetTime(TDateTime::FromTime(time.isValid() ? time : QTime(0, 0)));
    schedule->AddEvent(std::move(event));
  }
  return schedule;
}

void ScheduleRunFixture::Start(int mode, const QStringList& events, TDateTime now, quint8 runFlag) {
  // A new run replaces any earlier one, and the earlier one is destroyed.
  run = std::make_unique<TScheduleRun>(MakeSchedule(mode, events), runFlag, now);
  // The lambda captures this, so the run must not outlive the fixture; the destructor resets the
  // run first.
  run->report = [this](const QString& text) { reports << text; };
}

std::vector<std::unique_ptr<tHistoryEvent>> ScheduleRunFixture::Jobs() {
  std::vector<std::unique_ptr<tHistoryEvent>> jobs;
  // One job per pending id, in the order the history lists them.
  for (const QString& id : history().GetPendingList()) jobs.push_back(Pending(id));
  return jobs;
}

// The job is looked up again by its event id, and the callback goes to what Pending returns, not
// to the object passed in.
void ScheduleRunFixture::End(const tHistoryEvent& job, int code) { Pending(job.EventId)->CallBack(code); }

QStringList ScheduleRunFixture::Lines() const {
  QStringList lines;
  // A run must have been started; each row of the run gives one line.
  for (int row = 0; row < run->RowCount(); ++row) lines << run->Line(row);
  return lines;
}
