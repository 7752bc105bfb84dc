// The Help buttons of "Schedule List", "Schedule Maintenance" and "Scheduled Event" ask the
// guide for the schedules' topic.
#include "ScheduleRunFixture.h"

#include "platform/sys/FormRegistry.h"
#include "platform/sys/HelpRequest.h"
#include "schedule/ScheduleForms.h"
#include "schedule/forms/TfmSchedEventMaint.h"
#include "schedule/forms/TfmSchedSelct.h"
#include "schedule/forms/TfmScheduleMaint.h"
#include "schedule/tSchEvent.h"
#include "schedule/tSchedule.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {
class ScheduleHelpTest : public ScheduleRunFixture {
protected:
  // The button captioned "Help".
  static void ClickHelp(QWidget& form) {
    for (QPushButton* button : form.findChildren<QPushButton*>())
      if (button->text() == QStringLiteral("Help")) return QTest::mouseClick(button, Qt::LeftButton);
    ADD_FAILURE() << "no Help button";
  }

  QStringList asked;
  ScopedForm<HelpRequest> help{[this](HelpRequest& r) {
    // A nonzero context is recorded as "#" and its number, otherwise the topic, so the test can
    // tell which way each window asked.
    asked << (r.context != 0 ? QStringLiteral("#%1").arg(r.context) : r.topic);
    return 1;
  }};
};

TEST_F(ScheduleHelpTest, TheScheduleWindowsAskForTheSchedulesTopic) {
  ScheduleListRequest request;
  request.mode = 1;
  TfmSchedSelct list(request);
  ClickHelp(list);
  std::unique_ptr<tSchedule> schedule = MakeSchedule(0, {"Front/Nightly@06:30"});
  TfmScheduleMaint maint(*schedule, {});
  ClickHelp(maint);
  TfmSchedEventMaint event(*schedule->Event(1));
  ClickHelp(event);
  // All three windows must ask by topic rather than by context number for this list to match.
  EXPECT_EQ(asked, (QStringList{"Communicate__Schedule", "Communicate__Schedule", "Communicate__Schedule"}));
  // Clicking Help finishes none of the dialogs, so each result stays 0.
  EXPECT_EQ(list.result(), 0);
  EXPECT_EQ(maint.result(), 0);
  EXPECT_EQ(event.result(), 0);
  // No message box was raised while the three windows asked for help.
  EXPECT_TRUE(prompter.shown.isEmpty());
}
} // namespace
