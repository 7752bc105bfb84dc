#pragma once
// The detail window of one tax table: its number, the tax type chosen from the texts of
// that number, the percentage values or the break-table values, and the two break lists
// (non-repeat and repeat) in two one-column grids of 72 rows, so that either list shows
// all the breaks a row can hold and OK, Next and Prev store them all again.
//
// The window shows the row when it is first shown and whenever the row changes. A type
// chosen or typed shows its panels (a type cleared says that it must have a value, and
// goes as 0); the row takes it only with the rest, so that Cancel (and the window closed
// any other way) leaves the row's type as it was. The window keeps one size
// whichever panels its type shows. OK, Next and Prev store the row the same way: the type
// from the chosen text, then either the break lists packed into the break fields ("Flag"
// always the number of non-repeat breaks) or, for any type but "Tax By Table", every
// break-table value cleared. Break lists the register cannot hold are refused with a
// message and nothing is stored. OK on a row whose type, values and breaks the user left
// as shown stores nothing. Entering a grid makes its first row current, Enter in it takes
// the cell and moves to the next row (it never closes the window); leaving it for any
// control but Cancel checks the cells the user changed, and so does OK: an empty cell ends
// its list, a number above 99 becomes 99, one below what the register's break holds that
// least value, and a text that is no number 1, each with its message naming the break
// (TaxBreakEntry::CheckCell). A break the row holds is shown and stored as it is. A row
// numbered outside 1 to 4 shows 0 as its number (and no types), as stored otherwise.
#include "programming/framework/forms/TFrmEcrPrgMntCtrlDtl.h"
#include "programming/tables/tax/TaxBreakList.h"

class QComboBox;
class QLineEdit;
class QTableWidget;

class TFrmEcrPrgCrs3000TaxTableFm : public TFrmEcrPrgMntCtrlDtl {
  Q_OBJECT
public:
  static constexpr int kGridRows = TaxBreaks::kCount;

  explicit TFrmEcrPrgCrs3000TaxTableFm(QWidget* owner);
  ~TFrmEcrPrgCrs3000TaxTableFm() override;

  QLineEdit* edtNumber = nullptr;
  QComboBox* cbxTaxType = nullptr;
  QWidget* pnlTax1 = nullptr;
  QWidget* pnltax = nullptr;
  QWidget* pnlBreaks = nullptr;
  QTableWidget* strgrdNonRepeat = nullptr;
  QTableWidget* strgrdRepeat = nullptr;

  // The table number's text changed: the type list of that number.
  void SetTaxType(const QString& numberText);
  // A type was chosen or typed: its panels.
  void SetTypeFieldsOnChange();
  bool AcceptRecord() override;

  // The rows of a grid as texts.
  static QStringList Rows(const QTableWidget& grid);

protected:
  void Bind() override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void LoadRow();
  void ShowPanels(bool percent, bool breaks);
  void SetRows(QTableWidget& grid, const QStringList& rows);
  static bool Within(const QWidget* widget, const QWidget* grid);
  void CheckCells(QTableWidget& grid);
  // The text LoadRow showed in the grid's row.
  QString ShownCell(const QTableWidget& grid, int row) const;
  void StoreRow(const TaxBreaks& breaks);
  // The type and the two break lists as LoadRow showed them.
  QStringList Shown() const;

  QStringList shown_; // what LoadRow showed: OK with none of it changed keeps the row's values
  bool typeChanged_ = false; // the user changed the type since the row was shown
};
