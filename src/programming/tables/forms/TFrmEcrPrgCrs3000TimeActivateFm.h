#pragma once
// The detail window of one time activation: the function code, the start and stop of
// the window of the day (each with its "Disable" box, which greys its time), the
// "Code (Every)" entry and the days, beside a Function Finder of the catalogue's codes.
//
// The two times are shown when the window first shows and whenever its row changes, and
// stored on OK and before Next or Prev, also when disabled (the send then ignores them).
// They are not read again on every activation: a window beside the grid is activated
// whenever the user comes back to it, and would otherwise lose the times being changed.
#include "programming/framework/forms/TFrmEcrPrgMntCtrlDtl.h"

class QCheckBox;
class QLineEdit;
class QTimeEdit;
class TFunctionFinder;

class TFrmEcrPrgCrs3000TimeActivateFm : public TFrmEcrPrgMntCtrlDtl {
  Q_OBJECT
public:
  explicit TFrmEcrPrgCrs3000TimeActivateFm(QWidget* owner);

  QLineEdit* edtFunctionCode = nullptr;
  QTimeEdit* dtpStartTime = nullptr;
  QCheckBox* chkDisableStart = nullptr;
  QTimeEdit* dtpStoptime = nullptr;
  QCheckBox* chkDisableStop = nullptr;
  QLineEdit* edtCodeEvery = nullptr;
  TFunctionFinder* grdFunctions = nullptr;

  bool AcceptRecord() override;
  void chkDisableStartClick();
  void chkDisableStopClick();

protected:
  void Bind() override;
  void showEvent(QShowEvent* event) override;

private:
  void LoadTimes();
  void SetTabOrder();
};
