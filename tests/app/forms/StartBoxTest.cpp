// The start as a user at the screen meets it: the last run was killed while the calendar's
// run of "Daily" (Front/Quick at 10:00, Back/Nightly at 10:20 on 28 September) counted down
// in its window, and after a read of Front had kept its polls but before the register was
// seen to clear its report. The program started again at 10:10 tells of the clear in its
// start-up box, and its first ticks offer the run in the "Schedule Overdue" dialog: the box
// is the window on top, and the communication log's row of the clear carries Front's store
// and machine number.
#include "CalendarRunFixture.h"
#include "RecordingEffector.h"
#include "ScheduleWindowsShown.h"
#include "Screenshots.h"

#include "TestSupport.h"
#include "app/DataFolder.h"
#include "app/TMainActivation.h"
#include "app/TMainTimer.h"
#include "app/forms/QueueMessageBox.h"
#include "app/forms/TfrmMainMenu.h"
#include "app/forms/TfrmWaitMessage.h"
#include "model/MachineList.h"
#include "model/PendingClears.h"
#include "model/tMachine.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TSession.h"
#include "platform/sys/FormRegistry.h"
#include "platform/sys/TWaitMessage.h"
#include "schedule/SchedList.h"
#include "schedule/forms/ScheduleWindows.h"
#include "schedule/tSchedule.h"
#include "store/settings/SettingsFile.h"
#include "store/settings/TUtRegIni.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace {
class StartBoxTest : public CalendarRunFixture {
protected:
  StartBoxTest() {
    RegisterScheduleForms();
    OpenSettingsFile(QStringLiteral("CalendarFiles"))->WriteFloat(QStringLiteral("Start Time"), 0.25);
    TestSupport::WriteFile(OpenDataFolder() + QStringLiteral("calendar.txt"), "9/27/2001\r\n1=Daily\r\n");
    UpdateSchedule(QStringLiteral("Daily"), *MakeSchedule(0, {"Front/Quick@10:00", "Back/Nightly@10:20"}));
    std::unique_ptr<tMachine> front = FindMachine(QStringLiteral("Front"));
    front->StoreNumber = 12;
    front->MachineNumber = 3;
    UpdateMachine(*front);
  }
  ~StartBoxTest() override {
    FreeScheduleWindows();
    for (QWidget* top : QApplication::topLevelWidgets())
      if (qobject_cast<QMessageBox*>(top)) delete top;
  }

  static TDateTime On28(int h, int m) { return TDateTime::FromQDateTime(QDateTime(QDate(2001, 9, 28), QTime(h, m))); }
  void TickAt(TMainTimer& timer, TDateTime now) {
    clock.SetNow(now.ToQDateTime());
    timer.Tick();
  }
  static void LetWindowsSettle() {
    for (int i = 0; i < 3; ++i) QTest::qWait(0);
  }

  // The run under way and the clear pending, as the killed program left them.
  void KilledDuringTheRunAndTheClear() {
    {
      TMainTimer killed(OpenDataFolder());
      for (const TDateTime now : {On28(6, 1), On28(6, 2), On28(9, 51)}) TickAt(killed, now);
      TfmSchedule* window = ShownWindow<TfmSchedule>();
      ASSERT_NE(window, nullptr);
      delete window;
    }
    TDatabase& db = TSession::Default().Database(QString::fromLatin1(EngineConfig::kDataAlias));
    PendingClears::TPending pending(PendingClears::TRead{QStringLiteral("Front"), QStringLiteral("Financial"), {{1, 3}}});
    pending.KeepRoom(db);
    db.RunInTransaction([&] { pending.Record(db); });
  }

  // The wait window of the start, as the program shows it.
  ScopedForm<WaitMessageRequest> wait{[](WaitMessageRequest& request) {
    QPointer<TfrmWaitMessage> form = new TfrmWaitMessage(QApplication::activeWindow());
    form->SetText(request.text);
    form->ShowPainted();
    request.close = [form] { delete form.data(); };
    return 0;
  }};
};

TEST_F(StartBoxTest, TheBoxOfTheStartIsOverTheRunWindowTheFirstTicksOpen) {
  KilledDuringTheRunAndTheClear();
  clock.SetNow(On28(10, 10).ToQDateTime());
  RecordingEffector effector;
  TMainActivation activation;
  auto program = std::make_unique<TfrmMainMenu>(effector, activation);
  activation.SetStartMessageSink([&program](const QString& text) { ShowStartMessage(text, program.get()); });
  program->show();
  LetWindowsSettle();
  ASSERT_TRUE(program->StartUpEnded());
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeWindow());
  ASSERT_NE(box, nullptr) << "the start told of the clear";
  const QPointer<QMessageBox> told = box;
  EXPECT_TRUE(box->text().startsWith(QStringLiteral("The program stopped before the register of Front was seen to clear")))
      << box->text().toStdString();

  TickAt(*program->MainTimer(), On28(10, 10));
  TickAt(*program->MainTimer(), On28(10, 11));
  LetWindowsSettle();
  ASSERT_EQ(ShownWindows<TfrmOvedueSched>().size(), 1) << "the run is offered";
  ASSERT_TRUE(told) << "the box outlives the start's wait window";
  EXPECT_TRUE(told->isVisible());
  EXPECT_EQ(QApplication::activeWindow(), told.data()) << "the box over the dialog";
  SaveShot(*told, QStringLiteral("start-box-over-overdue"));

  TQuery row(QString::fromLatin1(EngineConfig::kDataAlias));
  row.Exec(QStringLiteral("SELECT \"MachineID\", \"StoreNumber\", \"MachineNumber\" FROM \"CommLog\" WHERE \"CommType\" = "
                          "'Initializing'"),
           {});
  ASSERT_TRUE(row.Next());
  EXPECT_EQ(row.Value(0).toString(), QStringLiteral("Front"));
  EXPECT_EQ(row.Value(1).toLongLong(), 12);
  EXPECT_EQ(row.Value(2).toLongLong(), 3);
  EXPECT_FALSE(row.Next());
  program.reset();
}
} // namespace
