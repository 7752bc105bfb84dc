#pragma once
// What the tests of schedule runs share: the job queue with a recording session starter,
// machines "Front" (COM1) and "Back" (COM2) of the test register model, stored scripts "Nightly" (three report polls),
// "Quick" (one) and "Empty" (none), schedules written as "machine/script@hh:mm" events,
// and the queued jobs ended as a session would end them.
#include "ActnDoubles.h"
#include "JobsFixture.h"

#include "model/StoredUsers.h"
#include "model/tEcr.h"
#include "schedule/TScheduleRun.h"

#include <QStringList>
#include <memory>
#include <vector>

class tSchedule;

class ScheduleRunFixture : public JobsFixture {
protected:
  ScheduleRunFixture();
  ~ScheduleRunFixture() override;

  void StoreScript(const QString& id, int actions);
  // The stored machine or script takes the new id and its users are told, as the Machine
  // List and the Script List do.
  static void RenameStored(StoredUsers::TKind kind, const QString& oldId, const QString& newId);
  // 27 September 2001 at the time.
  static TDateTime At(int h, int m, int s = 0, int ms = 0);
  // "Daily", exporting to daily.txt in the test's folder by appending.
  std::unique_ptr<tSchedule> MakeSchedule(int mode, const QStringList& events) const;
  // A run of MakeSchedule's schedule from now; its reports go to reports.
  void Start(int mode, const QStringList& events, TDateTime now, quint8 runFlag = 0);
  std::vector<std::unique_ptr<tHistoryEvent>> Jobs();
  void End(const tHistoryEvent& job, int code);
  QStringList Lines() const;

  std::unique_ptr<tEcr> driver = ActnDoubles::NewDriver();
  std::unique_ptr<TScheduleRun> run;
  QStringList reports;
};
