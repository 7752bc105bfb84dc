#include "schedule/forms/TfrmOvedueSched.h"

#include "platform/sys/ScopeGuard.h"
#include "platform/sys/TBusyFlag.h"
#include "platform/sys/TimingProfile.h"
#include "reports/engine/RptDateTimeText.h"
#include "schedule/ScheduleTiming.h"
#include "schedule/ScheduleUsers.h"
#include "schedule/TScheduleRun.h"
#include "schedule/WaitingRuns.h"
#include "schedule/forms/WindowCascade.h"
#include "schedule/tSchEvent.h"
#include "schedule/tSchedule.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <utility>

TfrmOvedueSched::TfrmOvedueSched(std::unique_ptr<tSchedule> schedule, QWidget* parent)
    : QDialog(parent),
      lblCaption1(new QLabel(QStringLiteral("This schedule (or part of this schedule) was not run at it's scheduled time."), this)),
      lblName(new QLabel(this)), lblEvents(new QLabel(this)),
      lblCaption2(new QLabel(QStringLiteral("This schedule will automatically run unless 'Do Not Run' is pressed."), this)),
      lblTime(new QLabel(QStringLiteral("Time Remaining:"), this)), lblTimeLeft(new QLabel(QStringLiteral("000"), this)),
      btnYes(new QPushButton(QStringLiteral("Run"), this)), btnNo(new QPushButton(QStringLiteral("Do Not Run"), this)),
      TheTimer(new QTimer(this)), OverdueSchedule(std::move(schedule)), offeredAt_(TDateTime::Now()),
      renames_([this](StoredUsers::TKind kind, const QString& oldId, const QString& newId) {
        if (OverdueSchedule && RenameInSchedule(*OverdueSchedule, kind, oldId, newId) && OverdueSchedule->MayHaveRun)
          ShowEvents();
      }),
      scheduleRenames_([this](const QString& oldId, const QString& newId) {
        if (!OverdueSchedule || !SameScheduleId(OverdueSchedule->ScheduleId, oldId)) return;
        OverdueSchedule->ScheduleId = newId;
        lblName->setText(newId);
      }) {
  lblEvents->setObjectName(QStringLiteral("lblEvents"));
  setWindowTitle(QStringLiteral("Schedule Overdue"));
  lblName->setText(OverdueSchedule->ScheduleId);
  lblName->setAlignment(Qt::AlignCenter);
  QFont bold = lblName->font();
  bold.setBold(true);
  lblName->setFont(bold);
  auto* time = new QHBoxLayout;
  time->addStretch(1);
  time->addWidget(lblTime);
  time->addWidget(lblTimeLeft);
  time->addStretch(1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnYes);
  buttons->addWidget(btnNo);
  buttons->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblCaption1);
  layout->addWidget(lblName);
  layout->addWidget(lblEvents);
  layout->addWidget(lblCaption2);
  layout->addLayout(time);
  layout->addLayout(buttons);
  connect(btnYes, &QPushButton::clicked, this, &TfrmOvedueSched::btnYesClick);
  connect(btnNo, &QPushButton::clicked, this, &TfrmOvedueSched::btnNoClick);
  connect(TheTimer, &QTimer::timeout, this, &TfrmOvedueSched::TheTimerTimer);
  if (OverdueSchedule->MayHaveRun) {
    lblCaption1->setText(QStringLiteral("This schedule (or part of this schedule) may have run already:\nthe program "
                                        "could not record what it ran before it was started again."));
    lblCaption2->setText(QStringLiteral("This schedule runs only if 'Run' is pressed."));
    lblTime->hide();
    lblTimeLeft->hide();
    ShowEvents();
  } else {
    lblEvents->hide();
    TheTimer->start(1000);
  }
  waitingKey_ = WaitingRuns::Add({[this] { return OverdueSchedule ? OverdueSchedule->ScheduleId : QString(); },
                                  [this] {
                                    if (asking_ == 0) return delete this;
                                    stopAsked_ = true;
                                    TheTimer->stop();
                                    hide();
                                  },
                                  [this] { Withdraw(); }});
}

// Closed any other way than by "Run", the schedule is not run.
TfrmOvedueSched::~TfrmOvedueSched() { WaitingRuns::Remove(waitingKey_); }

void TfrmOvedueSched::TheTimerTimer() {
  --SecondsLeft;
  lblTimeLeft->setText(QString::number(SecondsLeft));
  if (SecondsLeft > 0) return;
  TheTimer->stop();
  btnYesClick();
}

void TfrmOvedueSched::btnYesClick() {
  TheTimer->stop();
  if (asking_ > 0) return; // the calendar is being asked about this very run
  bool busy = false;
  try {
    if (OverdueSchedule) DropIfDayOver();
  } catch (const EFileBusy&) {
    busy = true;
  }
  if (EndIfAsked()) return;
  if (busy) {
    // A file the calendar reads is held further down the stack (a modal box's loop runs
    // this): asked again shortly.
    QTimer::singleShot(TimingMs("OverdueBusyRetry", 500), this, &TfrmOvedueSched::btnYesClick);
    return;
  }
  if (OverdueSchedule) {
    OverdueSchedule->RunMode = 0;
    ScheduleTiming::MarkMissedSince(*OverdueSchedule, offeredAt_, TDateTime::Now());
    TScheduleRun::Start(std::move(OverdueSchedule), 1);
  }
  close();
}

void TfrmOvedueSched::btnNoClick() {
  TheTimer->stop();
  if (asking_ > 0) {
    discardAsked_ = true;
    return;
  }
  Discard();
  close();
}

// The hook is called on a copy: a withdrawal it lets through must not free the call.
QString TfrmOvedueSched::Ask(std::function<QString()> tSchedule::*hook) {
  const std::function<QString()> ask = (*OverdueSchedule).*hook;
  if (!ask) return {};
  ++asking_;
  const auto asked = OnScopeExit([this] { --asking_; });
  return ask();
}

// The run woke past its day (the computer asleep across the schedule's next run, the clock
// set forward): the calendar has named and ended it, and no window opens for it.
void TfrmOvedueSched::DropIfDayOver() {
  if (!Ask(&tSchedule::DayOver).isEmpty() && NothingLeft()) letGo_ = true;
}

void TfrmOvedueSched::Withdraw() {
  if (!OverdueSchedule || letGo_) return;
  if (!Ask(&tSchedule::Withdrawn).isEmpty()) {
    if (NothingLeft()) {
      letGo_ = true;
      TheTimer->stop();
    } else if (OverdueSchedule && OverdueSchedule->MayHaveRun) {
      ShowEvents();
    }
  }
  if (asking_ == 0) EndIfAsked();
}

bool TfrmOvedueSched::NothingLeft() const {
  if (!OverdueSchedule) return true;
  for (int i = 1; i <= OverdueSchedule->EventCount(); ++i)
    if (!OverdueSchedule->Event(i)->NotRun) return false;
  return true;
}

// As the line of a run the calendar drops names its events: machine, script and the time of
// day the event has in its plan (a missed event has been moved to start at once).
void TfrmOvedueSched::ShowEvents() {
  QStringList lines{QStringLiteral("Planned for %1, its events not started:")
                        .arg(RptDateTimeText::ShownDate(OverdueSchedule->PlanDay.Date()))};
  for (int i = 1; i <= OverdueSchedule->EventCount(); ++i) {
    const tSchEvent& event = *OverdueSchedule->Event(i);
    if (event.NotRun) continue;
    const TDateTime time = event.Planned ? *event.Planned : event.GetTime();
    lines << QStringLiteral("%1, %2 at %3").arg(event.MachineId(), event.ScriptId(), RptDateTimeText::ShownTime(time.Time()));
  }
  lblEvents->setText(lines.join(QLatin1Char('\n')));
}

bool TfrmOvedueSched::EndIfAsked() {
  if (stopAsked_) {
    OverdueSchedule.reset(); // the program's stop tells the calendar nothing
    deleteLater();
    return true;
  }
  if (letGo_) {
    OverdueSchedule.reset();
    close();
    return true;
  }
  if (!discardAsked_) return false;
  reject();
  return true;
}

// The user decided against the run: the calendar counts it as ended.
void TfrmOvedueSched::Discard() {
  if (!OverdueSchedule) return;
  if (const std::function<void()> ended = std::exchange(OverdueSchedule->Ended, nullptr)) ended();
  OverdueSchedule.reset();
}

// Several dialogs at once are cascaded, so that none hides another.
void TfrmOvedueSched::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  static TWindowCascade cascade;
  if (!std::exchange(placed_, true)) cascade.Place(*this);
}

// The close box and Escape (both end here) are "Do Not Run"; a dialog freed without
// closing (the program's Exit stopping it) tells nothing.
void TfrmOvedueSched::reject() {
  TheTimer->stop();
  if (asking_ > 0) {
    discardAsked_ = true; // the close event is ignored while the dialog stays visible
    return;
  }
  Discard();
  QDialog::reject();
}
