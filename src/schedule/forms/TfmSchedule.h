#pragma once
// "Schedule": the window of one run. A line an event (start, machine, script, status) in
// the colour of its status, the next event to start highlighted, the wait until it starts
// above, Print (the lines under a heading naming the schedule) and Cancel below, what went
// wrong in the status bar. Its timer drives the run; closing the window (Cancel, the close
// box or Escape) ends the run (jobs already queued run on and report to no one). An event's
// result redraws the lines and gives the list the focus. A calendar run the calendar drops
// as its next event falls due (its day over), or withdraws once the schedule's next run was
// handed on, starts nothing more, the lines of its events not started read "Not Run", and
// the status bar names it. The status bar shows what it is
// told whole, over as many lines as it takes.
//
// A tick that starts an event lets events run while the event's jobs are queued, and so
// does the print dialog: a close asked meanwhile takes effect once that handler has
// returned (the event's start completes first), and a stop of the program (Exit, SIGTERM)
// hides the window at once, queues no further job and frees the window once it has
// returned; never while the run is on the stack.
#include <QDialog>
#include <memory>

class QLabel;
class QListWidget;
class QPagedPaintDevice;
class QPushButton;
class QStatusBar;
class QTimer;
class TScheduleRun;

class TfmSchedule : public QDialog {
  Q_OBJECT
public:
  explicit TfmSchedule(std::unique_ptr<TScheduleRun> run, QWidget* parent = nullptr);
  ~TfmSchedule() override;

  QListWidget* lbSchedule;
  QLabel* Label2;
  QLabel* lbNextPollTime;
  QPushButton* btnPrint;
  QPushButton* btnCancel;
  QStatusBar* StatusBar1;
  QLabel* lbStatusText; // in the status bar: what went wrong, word-wrapped
  QTimer* PollTimer;

  // One tick of the run at the clock's now; the timer is set again as the run asks.
  void PollTimerTimer();
  // The lines as shown, one a line, on the printer the user chooses.
  void btnPrintClick();
  void PrintTo(QPagedPaintDevice& device) const;
  const TScheduleRun& Run() const { return *run_; }

  // Pending black, In Process blue, Successfull green, Partial maroon, Failed red.
  static QColor StatusColor(int status);
  // Cancel, the close box and Escape.
  void reject() override;

protected:
  void showEvent(QShowEvent* event) override;

private:
  void ShowLines();
  // The program's stop: freed at once, or hidden and freed once no handler is running.
  void Stop();
  // The calendar withdraws the schedule's waiting runs: a calendar run it withdrew starts
  // nothing more, as one whose day is over.
  void Withdraw();
  // After a handler that let events run: a close or stop asked meanwhile is done now;
  // true when the window is going.
  bool EndIfAsked();

  std::unique_ptr<TScheduleRun> run_;
  int busy_ = 0; // handlers on the stack that let events run
  bool closeAsked_ = false;
  bool stopAsked_ = false;
  int waitingKey_ = 0;
  bool placed_ = false;
};
