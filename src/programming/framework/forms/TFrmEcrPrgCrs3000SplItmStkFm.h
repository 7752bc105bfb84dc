#pragma once
// The detail window of a special item stock entry: its number, PLU code, stock and "Out"
// flag, with the name of the PLU whose code the entry holds beside them. The name is
// looked up in the PLU table of the driver that owns the program, when the window
// activates and at every key release in the code edit; a code that is no whole number,
// or no PLU's, shows no name.
#include "programming/framework/forms/TFrmEcrPrgMntCtrlDtl.h"

class QLabel;

class TFrmEcrPrgCrs3000SplItmStkFm : public TFrmEcrPrgMntCtrlDtl {
  Q_OBJECT
public:
  explicit TFrmEcrPrgCrs3000SplItmStkFm(QWidget* owner);

  QLabel* lblDesc1;

  void FormActivate() override;
  // The "Descriptor" of the PLU of that code, or "" when there is none.
  QString PluName(const QString& code) const;

protected:
  void Bind() override;
};
