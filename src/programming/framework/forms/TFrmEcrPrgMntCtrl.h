#pragma once
// The window of a program table edited one record at a time: the form's controls above a
// row of buttons OK, Cancel, Export, Import, Print and Help, with the shortcuts Ctrl+O,
// Ctrl+A, Ctrl+E, Ctrl+I, Ctrl+R and Ctrl+H (Export and Import only while their buttons
// are shown and enabled).
//
// Export writes the whole table as text under the table's engine name in "Program
// Exports" (a row being edited is posted first) and says where; Import reads that file
// back in place of the table's rows and, when it fails, says "Error opening import
// file." (naming the line it could not store) and leaves the rows as they were.
#include "programming/framework/forms/TFrmEcrPrgMnt.h"

class QHBoxLayout;
class QPushButton;
class QWidget;

class TFrmEcrPrgMntCtrl : public TFrmEcrPrgMnt {
  Q_OBJECT
public:
  explicit TFrmEcrPrgMntCtrl(QWidget* owner);

  QWidget* PnlCtrl;
  QPushButton* btnOK;
  QPushButton* btnCancel;
  QPushButton* btnExport;
  QPushButton* btnImport;
  QPushButton* btnPrint;
  QPushButton* btnHelp;

  void btnExportClick();
  virtual void btnImportClick();
  void btnHelpClick();

protected:
  QHBoxLayout* ButtonRow() const { return buttons_; }

private:
  QPushButton* AddButton(const char* name, const char* text, void (TFrmEcrPrgMntCtrl::*click)());
  bool Offered(const QPushButton* button) const;

  QHBoxLayout* buttons_;
};
