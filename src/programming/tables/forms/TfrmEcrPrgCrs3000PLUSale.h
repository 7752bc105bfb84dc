#pragma once
// The detail window of one PLU sale list: its number, its name (as many characters as the
// table keeps), its first and last moment (a date and a time of day each) and its items,
// picked from the machine's PLU table with a sale price each. The PLUs can be searched by
// the text of any indexed field and sorted by a column title. Every way of leaving the
// list (OK, Next, Prev) stores the items and the two moments with it. Prices show and are
// typed with the user's decimal separator, as in the grids; the list keeps its own form
// of them.
#include "programming/framework/forms/TFrmEcrPrgMntCtrlDtl.h"

#include <memory>

class QDateEdit;
class QGroupBox;
class QButtonGroup;
class QLineEdit;
class QTableView;
class QTableWidget;
class QTimeEdit;
class TPrgDataSource;
class TPrgGridModel;
class TTable;

class TfrmEcrPrgCrs3000PLUSale : public TFrmEcrPrgMntCtrlDtl {
  Q_OBJECT
public:
  explicit TfrmEcrPrgCrs3000PLUSale(QWidget* owner);
  ~TfrmEcrPrgCrs3000PLUSale() override;

  QDateEdit* dtpBegin;
  QTimeEdit* dtpBeginTime;
  QDateEdit* dtpEnd;
  QTimeEdit* dtpEndTime;
  QTableView* grdPLU;
  QTableWidget* grdItems;
  QPushButton* btnAdd;
  QPushButton* btnRemove;
  QLineEdit* edtSalePrice;
  QLineEdit* edtRegPrice;
  QGroupBox* rgpSearchBy;
  QLineEdit* edtSearchValue;
  QPushButton* btnSearch;
  QPushButton* btnSearchNext;

  void FormActivate() override;
  // Stores the items and the moments, then the bound fields.
  bool AcceptRecord() override;
  void btnAddClick();
  void btnDeleteClick();
  void grdPLUTitleClick(int column);
  void btnSearchClick();
  void btnSearchNextClick();
  // The PLU table's cursor (none when the machine has no PLU program).
  TTable* PluTable() const { return plu_.get(); }
  // The items as the grid shows them: a row of four texts an item, the prices with the
  // user's decimal separator.
  QList<QStringList> Items() const;
  // The items as the list keeps them, the prices in its own form ("$1.50").
  QList<QStringList> ItemLines() const;

protected:
  void Bind() override;

private:
  void BuildControls();
  void OpenPlus();
  void LoadList();
  void StoreList();
  void ShowRegularPrice();
  void Search(bool fromFirst);
  int ItemRows() const;
  // The item rows' cells, as shown or as the list keeps them.
  QList<QStringList> Cells(bool asKept) const;

  std::unique_ptr<TTable> plu_;
  std::unique_ptr<TPrgDataSource> pluSource_;
  TPrgGridModel* pluModel_ = nullptr;
  QButtonGroup* searchBy_;
  bool loaded_ = false;
};
