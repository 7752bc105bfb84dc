#pragma once
// "Schedule": the window of one run. A line an event (start, machine, script, status) in
// the colour of its status, the next event to start highlighted, the wait until it starts
// above, Print (the lines under a heading naming the schedule) and Cancel below, what went
// wrong in the status bar. Its timer drives the run; closing the window (Cancel, the close
// box or Escape) ends the run (jobs already queued run on and report to no one). An event's
// result redraws the lines and gives the list the focus.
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

  std::unique_ptr<TScheduleRun> run_;
  int waitingKey_ = 0;
  bool placed_ = false;
};
