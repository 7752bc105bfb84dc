#pragma once
// The report selector: the driver's report names, sorted. A click selects one; a
// double-click on it, or OK (the default button, also Enter) with one selected, chooses it
// and closes the window with OK; Cancel chooses nothing. The window opens away from the
// mouse pointer.
#include <QDialog>

class QListWidget;
class QListWidgetItem;
class tEcrSelection;

class TfmEcrRptSlct : public QDialog {
  Q_OBJECT
public:
  explicit TfmEcrRptSlct(tEcrSelection& selection, QWidget* parent = nullptr);

  // Forgets any choice and closes with Cancel.
  void Cancel();

protected:
  void showEvent(QShowEvent* event) override;

private:
  void Take(QListWidgetItem& item);

  tEcrSelection& selection_;
  QListWidget* list_;
};
