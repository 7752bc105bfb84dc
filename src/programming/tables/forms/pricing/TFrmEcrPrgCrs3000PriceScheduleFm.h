#pragma once
// The detail window of one price schedule: its number, the first and last day (greyed while
// "Disable Schedule" is ticked), the daily window from "Start Time" to "Stop Time", and the
// weekdays.
//
// The pickers show the row's dates and times when the window first shows and whenever its
// row changes, also for a disabled schedule, so OK (and Next or Prev) stores back the
// row's own dates rather than those of the row shown before; a disabled schedule's dates
// are not sent. They are not read again on every activation, which would lose a date
// being changed.
#include "programming/framework/forms/TFrmEcrPrgMntCtrlDtl.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QTimeEdit;

class TFrmEcrPrgCrs3000PriceScheduleFm : public TFrmEcrPrgMntCtrlDtl {
  Q_OBJECT
public:
  explicit TFrmEcrPrgCrs3000PriceScheduleFm(QWidget* owner);

  QLineEdit* edtNumber = nullptr;
  QDateEdit* dtpStart = nullptr;
  QDateEdit* dtpStop = nullptr;
  QTimeEdit* dtpStartTime = nullptr;
  QTimeEdit* dtpStopTime = nullptr;
  QCheckBox* chkDisabled = nullptr;

  bool AcceptRecord() override;
  void chkDisabledClick();

protected:
  void Bind() override;
  void showEvent(QShowEvent* event) override;

private:
  void LoadPickers();
  void SetTabOrder();
};
