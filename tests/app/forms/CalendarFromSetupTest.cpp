// The Setup Menu's "Calendar" with its real window: a schedule dragged onto tomorrow and a
// load time set in "Schedule Calendar" are saved into the data folder's calendar files, and
// the main timer starts the schedule the next day, ten minutes ahead of its event.
#include "CalendarRunFixture.h"
#include "CalendarWindowDriver.h"

#include "app/TdmEffector.h"
#include "app/forms/TfmSetup.h"
#include "schedule/forms/ScheduleWindows.h"
#include "schedule/forms/TfrmCalendar.h"
#include "widgets/lists/TAHListBox.h"
#include "widgets/lists/core/TAHListItems.h"

#include <QPushButton>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {
class CalendarFromSetupTest : public CalendarRunFixture {
protected:
  CalendarFromSetupTest() { RegisterScheduleForms(); }

  TdmEffector effector;
  ModalSteps modal;
};

TEST_F(CalendarFromSetupTest, ACalendarMadeInTheWindowStartsItsScheduleFromTheMainTimerTheNextDay) {
  clock.SetNow(On(27, 10, 0).ToQDateTime());
  TfmSetup setup(effector);
  setup.show();
  bool shown = false;
  modal.When<TfrmCalendar>([&shown](TfrmCalendar& w) {
    shown = true;
    EXPECT_EQ(w.lstSchedules->Items().Strings(), QStringList{"Daily"});
    CalendarDriver::DropSchedule(w, 0, 1); // tomorrow
    w.edtLoadTime->setTime(QTime(6, 0));
    QTest::mouseClick(w.btnExit, Qt::LeftButton);
  });
  QTest::mouseClick(setup.findChild<QToolButton*>(QStringLiteral("btnCal")), Qt::LeftButton);
  ASSERT_TRUE(shown);
  EXPECT_TRUE(prompter.Texts().isEmpty()) << prompter.Texts().join(QLatin1Char('/')).toStdString();
  ExpectDailyPlannedAndStartedOnThe28th();
}
} // namespace
