#pragma once
// The PLU program's grid: the grid window over the local PLU table, with what the PLUs
// need besides. A new row takes the next place in the PLU memory and that number as its
// code, with the default descriptor and the flags a new item usually has; logical columns
// read "No"/"Yes" ("Chain"/"Table" for the condiment type). Verify finds the first row
// with a missing value or one its field cannot hold; Fill Blanks gives every missing value
// its default; Renumber by PLU puts the PLU memory in PLU-code order (after which the
// machine must take a PLU Replace send before a PLU send); Listing Export writes the PLUs
// as text for other programs.
// After "LinkPlu" the grid shows "LkupPlu", the name of the linked PLU.
#include "programming/framework/PrgFieldLimits.h"
#include "programming/framework/forms/TFrmEcrPrgMntGrd.h"

#include <functional>
#include <memory>

class QLineEdit;
class TTable;
class TUlvaneEdit;

class TfrmEcrPrgCrs3000PluGrd : public TFrmEcrPrgMntGrd {
  Q_OBJECT
public:
  explicit TfrmEcrPrgCrs3000PluGrd(QWidget* owner);
  ~TfrmEcrPrgCrs3000PluGrd() override;

  QPushButton* btnInvtExp;
  QPushButton* btnVerify;
  QPushButton* btnFillBlanks;
  QPushButton* btnRenmbPlu;
  TUlvaneEdit* edtPLU;
  QLineEdit* edtDescriptor;
  // A cursor of its own on the machine's PLU table, for the linked PLUs' names.
  std::unique_ptr<TTable> tblEcrPrgCrs3000PluLkup;
  // The "Memory Number" the next new row receives.
  qint64 NextMemoryNumber = 1;

  void FormActivate() override;
  void tblToUseNewRecord(TTable& table);
  void dtsToUseDataChange();
  void btnVerifyClick();
  void btnFillBlanksClick();
  void btnRenmbPluClick();
  void btnInvtExpClick();

  // Asks for the listing file ("" when the user cancels); tests replace it.
  static std::function<QString(QWidget* parent)>& AskListingFile();
  // The save dialog it asks with: text files, a name typed without an extension gets ".txt".
  static QString DlgFile(QWidget* parent);

protected:
  void Bind() override;

private:
  QPushButton* AddAction(const char* name, const char* text, void (TfrmEcrPrgCrs3000PluGrd::*click)());
  // The texts of the logical columns (the titles come from the PLU table's definition).
  void SetColumnTexts();
  // The "LkupPlu" column, shown right after "LinkPlu".
  void AddLinkedPluColumn();
  // The limits of the PLU fields the register holds (what the send refuses).
  PrgFieldLimits Limits() const;
};
