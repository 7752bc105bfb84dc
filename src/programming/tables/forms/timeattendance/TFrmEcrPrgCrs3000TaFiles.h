#pragma once
// The one-record window of the time-and-attendance options. Leaving the overtime factor,
// the overtime start or the tip percentage checks the three in this order and corrects
// the first that is out of range ("Max Value is 9.99", "99.99", "99.999"), the others on
// a later exit; OK checks all three, so no value out of range is stored. Negative values
// pass; the digit count has no check beyond its two characters.
#include "programming/framework/PrgFormLayout.h"
#include "programming/framework/forms/TFrmEcrPrgMntCtrl.h"
#include "programming/framework/forms/TPrgDeclaredForm.h"

class TFrmEcrPrgCrs3000TaFiles : public TPrgDeclaredForm<TFrmEcrPrgMntCtrl> {
  Q_OBJECT
public:
  explicit TFrmEcrPrgCrs3000TaFiles(QWidget* owner);
  ~TFrmEcrPrgCrs3000TaFiles() override;

  static PrgFormLayout Layout();
  // The three range rules, in the order they are checked.
  static QList<PrgRangeRule> Rules();

  // Corrects the first of the three values that is out of range; false when one was.
  bool Validate();
  bool AcceptRecord() override;

protected:
  void Bind() override;
};
