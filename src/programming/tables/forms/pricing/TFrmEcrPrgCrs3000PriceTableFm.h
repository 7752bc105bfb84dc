#pragma once
// The detail window of one price table: its number and the eight price levels.
//
// The register holds a price of at most 99,999.99. Leaving any level's edit checks the
// levels in the register's order: a level 1 above the limit is set to it with the message
// "Max value is 99,999.99" and the check ends there, then the same for level 2; levels 3 to
// 8 are each corrected in turn, one message each. OK (and Next or Prev) checks every level
// again and keeps the window open when it corrected one, so no price typed above the limit
// is ever stored. A level the user left as the row held it is not checked: what the
// register sent is kept.
#include "programming/framework/forms/TFrmEcrPrgMntCtrlDtl.h"

class QLineEdit;

class TFrmEcrPrgCrs3000PriceTableFm : public TFrmEcrPrgMntCtrlDtl {
  Q_OBJECT
public:
  explicit TFrmEcrPrgCrs3000PriceTableFm(QWidget* owner);
  ~TFrmEcrPrgCrs3000PriceTableFm() override;

  QLineEdit* edtNumber = nullptr;
  QList<QLineEdit*> Levels; // "Level 1" .. "Level 8"

  bool AcceptRecord() override;
  // The check run on leaving a level's edit; false when it corrected a level.
  bool CheckLevels();

protected:
  void Bind() override;

private:
  // Corrects one level above the limit, with the message; false when it did.
  bool CheckLevel(int level);
  // Every level in turn; false when one was corrected.
  bool CheckAllLevels();
};
