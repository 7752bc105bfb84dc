#pragma once
// The action chooser "Select Action": the kinds of action in a list. A click selects one;
// a double-click on it, or OK (Enter) with one selected, chooses its target (the next
// window) and closes the window, with OK when a target was chosen. The window opens away
// from the mouse pointer.
#include <QDialog>

class QListWidget;
class QListWidgetItem;
class tActnChoice;

class TfmActnSelect : public QDialog {
  Q_OBJECT
public:
  explicit TfmActnSelect(tActnChoice& choice, QWidget* parent = nullptr);

protected:
  void showEvent(QShowEvent* event) override;

private:
  void Take(QListWidgetItem& item);

  tActnChoice& choice_;
  QListWidget* lbActn_;
};
