#pragma once
// The window of a program table of many records: a grid over the whole table with the
// record count, a navigator, Copy (a new row with the current row's values, left in the
// grid's editor so the key is changed before it is posted), Detail (the program's detail
// window, made once, beside the grid), Print (the program's listing, else the window as
// an image), Export, Import (after a question), search by one of the table's indexes and
// the order of the index a column title names. Logical columns pick "False" or "True".
#include "programming/framework/forms/TFrmEcrPrgMnt.h"

#include <QPointer>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TPrgGridModel;

class TFrmEcrPrgMntGrd : public TFrmEcrPrgMnt {
  Q_OBJECT
public:
  explicit TFrmEcrPrgMntGrd(QWidget* owner);
  ~TFrmEcrPrgMntGrd() override;

  QWidget* PnlCtrl;
  QLabel* lblCount;
  QWidget* DBNavigator;
  QPushButton* btnCopy;
  QPushButton* btnPrint;
  QPushButton* btnDetail;
  QPushButton* btnExport;
  QPushButton* btnImport;
  QTableView* DBGrid1;
  QWidget* PnlBtm;
  QGroupBox* rgpSearchBy;
  QLineEdit* edtSearchValue;
  QPushButton* btnSearch;

  TPrgGridModel* Model() const { return model_; }
  TFrmEcrPrgMnt* DetailForm() const { return detail_; }

  void FormActivate() override;
  void tblToUseAfterPost();
  void DBGrid1TitleClick(int column);
  void btnSearchClick();
  void btnCopyClick();
  void btnDetailClick();
  void btnPrintClick();
  void btnExportClick();
  void btnImportClick();
  // The "Search By" entries (each index's fields joined by ";") and the chosen one.
  QStringList SearchEntries() const;
  void ChooseSearchEntry(int entry);

protected:
  void Bind() override;
  void closeEvent(QCloseEvent* event) override;

private:
  QPushButton* AddButton(const char* name, const char* text, void (TFrmEcrPrgMntGrd::*click)());
  QWidget* MakeNavigator();
  void FillSearchBy();
  void FollowCursor();
  QString DetailClass() const;

  TPrgGridModel* model_ = nullptr;
  QButtonGroup* searchBy_;
  QPointer<TFrmEcrPrgMnt> detail_;
  bool following_ = false;
  int column_ = 0; // of the current cell
};
