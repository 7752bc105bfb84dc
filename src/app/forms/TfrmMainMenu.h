#pragma once
// The main window: six big buttons, the main menu and the invisible shortcuts, each
// calling a dispatcher operation or opening one of the two sub-menus. It owns the main
// timer. Each activation (and the closing of the Setup Menu) runs the activation step;
// closing the window ends the program (after asking, while schedule runs wait).
#include <QMainWindow>

class TMainActivation;
class TMainTimer;
class TdmEffector;

class TfrmMainMenu : public QMainWindow {
  Q_OBJECT
public:
  TfrmMainMenu(TdmEffector& effector, TMainActivation& activation, QWidget* parent = nullptr);
  ~TfrmMainMenu() override;

  const QString& DataFolder() const { return dataFolder_; }
  TMainTimer* MainTimer() const { return timer_; }
  void ActivationStep();
  // The start-up has ended once the window's first activation step has run, with whatever
  // box it showed (the data folder was opened, or failed to open, before that).
  bool StartUpEnded() const { return startUpEnded_; }

Q_SIGNALS:
  void StartedUp();

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  // Exit: the schedule runs still waiting are stopped once the user agrees, then the
  // program ends, whatever other windows are open.
  void closeEvent(QCloseEvent* event) override;

private:
  void BuildButtons();
  void BuildMenus();
  void BuildShortcuts();
  void OpenCommMenu();
  void OpenSetupMenu();
  void OpenDataDirectory();

  TdmEffector& effector_;
  TMainActivation& activation_;
  QString dataFolder_;
  TMainTimer* timer_ = nullptr;
  bool shown_ = false;
  bool startUpEnded_ = false;
  int activating_ = 0; // activation steps under way, one inside another's box
};
