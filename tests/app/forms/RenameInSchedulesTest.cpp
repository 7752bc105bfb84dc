// A script renamed in the "Script List" while a schedule uses it: the schedule's events
// follow it to its new id, so the next listing of the schedules keeps every event instead of
// dropping those on the old id (and the schedule with them).
#include "CalendarRunFixture.h"

#include "comm/scripts/ScrptForms.h"
#include "comm/scripts/ScrptList.h"
#include "comm/scripts/forms/TfmScrptSelct.h"
#include "comm/scripts/tScrpt.h"
#include "model/MachineList.h"
#include "model/tMachine.h"
#include "platform/sys/FormRegistry.h"
#include "schedule/SchedList.h"
#include "schedule/tSchEvent.h"
#include "schedule/tSchedule.h"

#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {
using RenameInSchedulesTest = CalendarRunFixture;

QStringList Events(const QString& id) {
  QStringList events;
  if (const std::unique_ptr<tSchedule> schedule = LoadSchedule(id))
    for (int i = 1; i <= schedule->EventCount(); ++i)
      events << schedule->Event(i)->MachineId() + QLatin1Char('/') + schedule->Event(i)->ScriptId();
  return events;
}

TEST_F(RenameInSchedulesTest, ARenamedScriptKeepsItsScheduleEvents) {
  // "Daily": Front/Quick at 06:00, Back/Nightly at 18:00; "Late" only Back/Nightly.
  std::unique_ptr<tSchedule> late = MakeSchedule(0, {"Back/Nightly@22:00"});
  late->ScheduleId = QStringLiteral("Late");
  InsertSchedule(*late);
  ScopedForm<ScrptMaintRequest> maint([](ScrptMaintRequest& r) {
    r.script.SetScrptID(QStringLiteral("Evening"));
    return ScrptForms::FormOk;
  });
  const std::unique_ptr<tMachine> front = FindMachine(QStringLiteral("Front"));
  ScrptListRequest request{front.get(), driver.get(), true, nullptr};
  TfmScrptSelct window(request);
  auto* list = window.findChild<QListWidget*>(QStringLiteral("ScrptList"));
  list->setCurrentItem(list->findItems(QStringLiteral("Nightly"), Qt::MatchExactly).value(0));
  window.findChild<QPushButton*>(QStringLiteral("btnEdit"))->click();
  ASSERT_TRUE(LoadScrpt(QStringLiteral("Evening")));

  EXPECT_EQ(LoadScheduleList(), (QStringList{"Daily", "Late"}));
  EXPECT_EQ(Events(QStringLiteral("Daily")), (QStringList{"Front/Quick", "Back/Evening"}));
  EXPECT_EQ(Events(QStringLiteral("Late")), QStringList{"Back/Evening"});
}
} // namespace
