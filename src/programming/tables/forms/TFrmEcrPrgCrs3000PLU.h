#pragma once
// The detail window of one PLU, beside the PLU grid on the same rows: every field of the
// PLU, and a code box that jumps to the PLU of the code typed into it, or, when there is
// none, makes a new PLU of that code at the next free place of the PLU memory. A code no PLU
// has (0, an emptied box, one of the look-ups') is refused with the reason, the window
// staying on its row (a new row left with code 0 is dropped, not stored, when the user goes
// to another code). The box
// shows the row's code whole, one wider than the six digits it takes typed too, and the
// cursor passes through it unchanged without a word. The discount category is held to the
// categories the machine has: only ROMs 2.25 to 3.05 have them, as many as their Discount
// Category table holds.
#include "programming/framework/forms/TFrmEcrPrgMntCtrlDtl.h"

class QLineEdit;
class TTable;
class TUlvaneEdit;

class TFrmEcrPrgCrs3000PLU : public TFrmEcrPrgMntCtrlDtl {
  Q_OBJECT
public:
  explicit TFrmEcrPrgCrs3000PLU(QWidget* owner);
  ~TFrmEcrPrgCrs3000PLU() override;

  TUlvaneEdit* edtPluCode;
  // The discount categories of the machine being edited.
  int DiscCatCount = 0;

  void FormActivate() override;
  void tblToUseNewRecord(TTable& table);
  void dtsToUseDataChange();
  // The code box left (after its range check) or Enter pressed in it.
  void edtPluCodeExit();

protected:
  void Bind() override;

private:
  void BuildControls();
  int CountDiscCats() const;
  void JumpOrCreate(qint64 code);

  bool codeChanged_ = false;
  bool jumping_ = false;
  bool limitSet_ = false;
  QString typedCode_; // the code box's text while it makes a new row
};
