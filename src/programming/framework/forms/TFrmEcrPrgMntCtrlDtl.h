#pragma once
// The window of one record of a grid table: the grid makes it once and shows it beside
// itself, both on the same data source, so it always shows the grid's current row. Two
// small buttons at its top right (and Ctrl+N, Ctrl+P) move to the next and the previous
// record once the current one has been accepted: a record the window's checks refuse
// stays, in edit mode. A date or time being typed is taken into the record first (the
// buttons take no focus from it), and a text that is no date or time is refused with its
// reason: the window stays on the record, whose picker keeps its value. Closing only hides
// the window, so the grid can show it again. The Export and Import buttons are not offered
// here.
#include "programming/framework/forms/TFrmEcrPrgMntCtrl.h"

class TPrgNavButton;

class TFrmEcrPrgMntCtrlDtl : public TFrmEcrPrgMntCtrl {
  Q_OBJECT
public:
  explicit TFrmEcrPrgMntCtrlDtl(QWidget* owner);

  TPrgNavButton* NextButton;
  TPrgNavButton* PrevButton;

  virtual void NextButtonClick();
  virtual void PrevButtonClick();

private:
  void Move(bool forward);
};
