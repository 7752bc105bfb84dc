#pragma once
// "Scheduled Event": the machine to poll (the stored machines), the script to use (the
// scripts of that machine's register model) and the time to poll. A machine or script of
// the event that is no longer stored is reported once, when the window opens, and so are
// stored machines whose records cannot be read (they are not offered).
#include <QDialog>
#include <QStringList>

class QComboBox;
class QPushButton;
class QTimeEdit;
class tSchEvent;

class TfmSchedEventMaint : public QDialog {
  Q_OBJECT
public:
  TfmSchedEventMaint(tSchEvent& event, QWidget* parent = nullptr);

  QComboBox* cbMachId;
  QComboBox* cbScrptId;
  QTimeEdit* DateTimePicker1;
  QPushButton* btnAccept;
  QPushButton* btnEdtMachs;
  QPushButton* btnEdtScrpts;

  void cbMachIdChange();
  void btnEdtMachsClick();
  void btnEdtScrptsClick();
  void btnAcceptClick();

private:
  // The stored machines that can be read; the ids of those that cannot.
  QStringList FillMachines();
  // The scripts of the selected machine's register model (of every model without one).
  void FillScripts();
  static void Select(QComboBox& box, const QString& id);

  tSchEvent& EditedEvent;
};
