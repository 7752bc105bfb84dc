#pragma once
// "Auto scheduled sets browser": the window of the auto-schedule set browser
// (TAutoSetBrowser). One set at a time, its schedules and the description of its dates
// and rule; the arrows step through the sets, New, Edit and Delete change them through the
// set editor. The browser's opening set-up runs once, when the window is first shown.
#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TAHListBox;
class TAutoSetBrowser;

class TAutoBrowser : public QDialog {
  Q_OBJECT
public:
  explicit TAutoBrowser(TAutoSetBrowser& browser, QWidget* parent = nullptr);

  // Shows what the browser holds.
  void Refresh();

  QLineEdit* edtCurrentSet;
  TAHListBox* lstSchedulesInSet;
  QPlainTextEdit* mmoDescription;
  QPushButton* btnPrev;
  QPushButton* btnNext;
  QPushButton* btnNew;
  QPushButton* btnEdit;
  QPushButton* btnDelete;
  QLabel* lblInstruct;
  QPushButton* btnClose;
  QPushButton* btnHelp;
  TAHListBox* lstAllSchedules;

protected:
  void showEvent(QShowEvent* event) override;

private:
  void Do(const std::function<void()>& command);

  TAutoSetBrowser& browser_;
  bool activated_ = false;
};
