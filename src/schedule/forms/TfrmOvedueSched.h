#pragma once
// "Schedule Overdue": a calendar schedule whose start was missed. Counts 100 seconds down
// and then runs it as a calendar run, unless the user runs it at once ("Run") or discards
// it ("Do Not Run", closing the window or Escape). It owns the schedule until then, and
// meanwhile its events follow renamed machines and scripts, and it follows its schedule
// renamed; an event that fell due while the dialog was open starts at once with the missed
// ones. The events whose day is over by the time the run would run (the computer asleep
// across the schedule's next run) are dropped by the calendar instead, and where none is
// left no run window opens; so too the events the calendar withdraws once the schedule's
// next run was handed on: the dialog closes once none is left. Several dialogs open at once
// are cascaded.
//
// Asking the calendar about the run reads today's plan, which lets events run (the wait
// window): the schedule and the dialog live until that call has returned. A withdrawal, a
// "Do Not Run" or the program's stop meanwhile takes effect then, and the run is not run.
//
// A run the calendar marks as one that may have run already (MayHaveRun: the program before
// could record nothing of its runs) is offered without a countdown: it runs only when
// "Run" is pressed. It names the day of its plan and each event not started, by machine,
// script and time of day, so that the user knows what "Run" would poll again.
#include "model/StoredUsers.h"
#include "platform/sys/TDateTime.h"
#include "schedule/SchedulePlan.h"

#include <QDialog>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QTimer;
class tSchedule;

class TfrmOvedueSched : public QDialog {
  Q_OBJECT
public:
  explicit TfrmOvedueSched(std::unique_ptr<tSchedule> schedule, QWidget* parent = nullptr);
  ~TfrmOvedueSched() override;

  QLabel* lblCaption1;
  QLabel* lblName;
  QLabel* lblEvents; // a run that may have run already: its plan's day and its events
  QLabel* lblCaption2;
  QLabel* lblTime;
  QLabel* lblTimeLeft;
  QPushButton* btnYes;
  QPushButton* btnNo;
  QTimer* TheTimer;
  int SecondsLeft = 100;

  void TheTimerTimer();
  void btnYesClick();
  void btnNoClick();
  bool HoldsSchedule() const { return OverdueSchedule != nullptr; }

  // The close box and Escape: "Do Not Run".
  void reject() override;

protected:
  void showEvent(QShowEvent* event) override;

private:
  void Discard();
  // The answer of one of the calendar's hooks of the schedule; "" for a hook not set.
  QString Ask(std::function<QString()> tSchedule::*hook);
  // Asked as the run is about to start: the calendar drops it once its day is over, and
  // the dialog lets the schedule go.
  void DropIfDayOver();
  // After a call into the calendar: what was asked meanwhile is done now (the stop, the
  // discard, the schedule let go); true when the dialog is going.
  bool EndIfAsked();
  // The calendar withdraws the offers of the schedule: the events it withdrew are dropped,
  // and a run left without events is let go, and the dialog closes.
  void Withdraw();
  // Whether the calendar dropped every event of the run.
  bool NothingLeft() const;
  // The plan's day and the events not dropped, for a run that may have run already.
  void ShowEvents();

  std::unique_ptr<tSchedule> OverdueSchedule;
  TDateTime offeredAt_;
  StoredUsers::TUsersScope renames_;
  TScheduleRenameScope scheduleRenames_;
  int waitingKey_ = 0;
  bool placed_ = false;
  int asking_ = 0;           // calls into the calendar on the stack
  bool letGo_ = false;       // the calendar dropped or withdrew the run
  bool discardAsked_ = false;
  bool stopAsked_ = false;
};
