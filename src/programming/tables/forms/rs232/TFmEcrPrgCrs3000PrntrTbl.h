#pragma once
// The window of the three printer tables: a radio group (Kitchen, Receipt, Journal) chooses
// the row, fifteen lines of group or register number with its primary and backup printer
// and the default printers edit it. The three rows always exist: a missing one is made (all
// zero) when the window shows, so a choice never edits another table's row. Choosing a table
// stores the one being edited first.
#include "programming/framework/forms/TFrmEcrPrgMntCtrl.h"

class QButtonGroup;
class QGroupBox;
class QLabel;

class TFmEcrPrgCrs3000PrntrTbl : public TFrmEcrPrgMntCtrl {
  Q_OBJECT
public:
  explicit TFmEcrPrgCrs3000PrntrTbl(QWidget* owner);

  QGroupBox* RadioGroup1 = nullptr;
  QButtonGroup* RadioItems = nullptr;
  QLabel* Label45 = nullptr;

  // Shows the table of the chosen item (0 kitchen, 1 receipt, 2 journal).
  void RadioGroup1Click(int item);

protected:
  void Bind() override;
  void showEvent(QShowEvent* event) override;

private:
  void EnsureRows();
};
