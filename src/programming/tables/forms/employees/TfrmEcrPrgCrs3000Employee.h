#pragma once
// The detail window of one employee: name, number, key, whether job-code and tips entry
// are compulsory, social security number, cashier code and authority level, and the four
// job codes with their pay-rate numbers, each chosen from a drop-down of the register's
// job codes (by number and by name) and pay rates (by number and by rate). The job codes
// and pay rates are those of the same register: the "3.04" and "3.05" ROMs keep them in
// their own programs of class tEcrPrgCrs3000JobCodes304 and tEcrPrgCrs3000PayRates304.
//
// Every activation reads both tables again. The boxes show the row's codes when the row
// changes and keep the user's choices otherwise, so coming back to the window loses
// nothing. Codes are chosen and stored by value: a box whose code the list lacks (no such
// job, or no tables at all) shows no choice, and OK keeps the stored code.
#include "programming/framework/forms/TFrmEcrPrgMntCtrlDtl.h"

#include <QList>

class QComboBox;
class QGridLayout;
class QLineEdit;
struct EmployeeCodeList;

class TfrmEcrPrgCrs3000Employee : public TFrmEcrPrgMntCtrlDtl {
  Q_OBJECT
public:
  explicit TfrmEcrPrgCrs3000Employee(QWidget* owner);

  // Rows 1..4 at 0..3.
  QList<QComboBox*> cbxJob, cbxDesc, cbxRCode, cbxRate;

  void FormActivate() override;
  // A choice in one of the boxes: every row's other box follows.
  void JobChange();
  void DescChange();
  void RCodeChange();
  void RateChange();
  bool AcceptRecord() override;

protected:
  void Bind() override;
  void hideEvent(QHideEvent* event) override;

private:
  void BuildFields(QGridLayout& grid);
  void BuildCodeGroups(QGridLayout& grid);
  // Reads both lists; the two-list message when either program is missing or fails.
  void ReadLists(EmployeeCodeList& jobs, EmployeeCodeList& rates);
  // Fills the boxes and selects the row's codes, or those the user chose.
  void Fill(const QList<QComboBox*>& numbers, const QList<QComboBox*>& texts, const EmployeeCodeList& list,
            bool job);
  static void Align(const QList<QComboBox*>& from, const QList<QComboBox*>& to);
  qint64 StoredCode(bool job, int i) const;

  bool rowChanged_ = true;
  bool warned_ = false;
};
