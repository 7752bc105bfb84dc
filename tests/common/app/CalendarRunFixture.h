#pragma once
// The calendar from its editor to the main timer: the stored schedule "Daily" (Front/Quick
// at 06:00, Back/Nightly at 18:00), the calendar switched on in fresh settings, the schedule
// service installed, and what the main timer must then do with a calendar that plans
// "Daily" for 28 September 2001 with 06:00 as its load time.
#include "ScheduleRunFixture.h"

#include "app/TScheduleService.h"


class CalendarRunFixture : public ScheduleRunFixture {
protected:
  CalendarRunFixture();
  ~CalendarRunFixture() override;

  // September 2001 at the time.
  static TDateTime On(int day, int h, int m);
  // The calendar files in the data folder plan "Daily" for 28 September (saved on the 27th);
  // then the main timer ticks over them through 27 and 28 September: nothing runs until ten
  // minutes ahead of the 18:00 event of the 28th, when "Daily" starts with that event (its
  // 06:00 event is at the load time and so in the next day's plan) and every job is marked
  // as started by the calendar.
  void ExpectDailyPlannedAndStartedOnThe28th();

  TScheduleService service;
};
