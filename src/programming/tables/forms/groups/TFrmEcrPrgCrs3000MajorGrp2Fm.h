#pragma once
// The detail window of a major group in the percent mode ("Drommet" on): the plain major
// group's controls, the group's "Percent", and the tax rate of the major-group report,
// which the settings keep. The tax field shows the stored rate at every activation, in a
// panel that stays hidden until "Update Tax"; OK stores the field's rate whether or not the
// panel was shown, then accepts the record. The rate shows and is typed as the grids'
// numbers are, with the user's decimal separator ("7,5" under a comma), and takes the
// three decimals of a tax percent typed, "Percent" the two its report prints. A rate that
// is not a number is refused with the conversion error, and one changed to keep more
// decimals (a rate stored with them, edited) with the reason: nothing is stored and the
// window stays open. A rate stored with more decimals and left as it shows is kept.
//
// A table opened before the mode was turned on lacks "Percent" until it is opened again;
// the window then has no percent field (edtPercent is nullptr) and edits the rest.
#include "programming/framework/forms/TFrmEcrPrgMntCtrlDtl.h"

class QLineEdit;
class QPushButton;
class QWidget;

class TFrmEcrPrgCrs3000MajorGrp2Fm : public TFrmEcrPrgMntCtrlDtl {
  Q_OBJECT
public:
  explicit TFrmEcrPrgCrs3000MajorGrp2Fm(QWidget* owner);

  QLineEdit* edtPercent = nullptr;
  QWidget* pnlTax = nullptr;
  QLineEdit* edtTax = nullptr;
  QWidget* pnlUpdateTax = nullptr;
  QPushButton* btnUpdateTax = nullptr;

  void FormActivate() override;
  void btnUpdateTaxClick();
  void btnOKClick() override;

protected:
  void Bind() override;

private:
  void AddTaxPanels();
};
