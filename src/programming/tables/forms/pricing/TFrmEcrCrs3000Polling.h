#pragma once
// The detail window of one pre-poll entry: number, descriptor, the time of the pre-poll
// (greyed while "No Pre-Poll" is ticked), the print flag and a drop-down for each of the
// ten report selectors ("0=No Polling", "1=Daily", "2=PD to Date").
//
// A selector holding another value shows no choice, and a drop-down left without a choice
// keeps the stored value: storing its missing position would send the register a wrong
// selector. The time is shown when the window first shows and whenever its row changes,
// and stored on OK and before Next or Prev; it is not read again on every activation, which
// would lose a time being changed.
#include "programming/framework/forms/TFrmEcrPrgMntCtrlDtl.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTimeEdit;

class TFrmEcrCrs3000Polling : public TFrmEcrPrgMntCtrlDtl {
  Q_OBJECT
public:
  explicit TFrmEcrCrs3000Polling(QWidget* owner);

  QLineEdit* edtNumber = nullptr;
  QLineEdit* edtDescriptor = nullptr;
  QTimeEdit* dtpTime = nullptr;
  QCheckBox* chkPrint = nullptr;
  QCheckBox* chkNoPrePoll = nullptr;
  // In the order of the register's selectors (tEcrPrgCrs3000Polling::SelectorFields).
  QList<QComboBox*> Selectors;

  bool AcceptRecord() override;
  void chkNoPrePollClick();

protected:
  void Bind() override;
  void showEvent(QShowEvent* event) override;

private:
  void LoadTime();
  void SetTabOrder();
};
