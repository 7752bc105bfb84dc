#pragma once
// The window of the serial-port configuration: printer types, retries, kitchen video
// routing, the pole display, the scale and the credit card control, in titled boxes
// (GroupBox1 to GroupBox6). Which of the scale's and the credit card's controls it shows
// follows the register's ROM version and the fields the program's record carries
// (Rs232FormVisibility); it is worked out on every activation.
#include "programming/framework/forms/TFrmEcrPrgMntCtrl.h"

#include <QHash>

class QFormLayout;
class QVBoxLayout;

class TFrmEcrPrgCrs3000Rs232Config : public TFrmEcrPrgMntCtrl {
  Q_OBJECT
public:
  explicit TFrmEcrPrgCrs3000Rs232Config(QWidget* owner);

  void FormActivate() override;

protected:
  // debit: the 3.05 window, headed by bold labels in place of boxes, with the debit card
  // control and every control always shown.
  TFrmEcrPrgCrs3000Rs232Config(QWidget* owner, bool debit);
  void Bind() override;

private:
  QFormLayout* OpenSection(const char* boxName, const char* title, int column);
  QWidget* Edit(QFormLayout* rows, const char* name, const char* label, const char* field, int maxLength = 0);
  QWidget* Combo(QFormLayout* rows, const char* name, const char* label, const char* field);
  QWidget* Check(QFormLayout* rows, const char* name, const char* label, const char* field);
  void Place(QFormLayout* rows, QWidget* control, const char* labelName, const char* label);
  void ShowRow(const char* controlName, bool shown);
  QString RomName() const;

  bool debit_;
  QVBoxLayout* columns_[3] = {}; // the window's three columns of sections
  QHash<QWidget*, QWidget*> labels_;   // the label beside each control
  QHash<QWidget*, QString> fields_;    // the field of each control
};
