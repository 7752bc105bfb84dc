#pragma once
// The detail window of one recipe: its number and name, a finder that lists every
// inventory item by number and by name (the two boxes always show the same item), and the
// ten ingredients as rows of type ("Invt. Item" or "Another Recipe"), number, quantity and
// the ingredient's name.
//
// Each row's name is looked up by the row's own type: an inventory item in the machine's
// inventory item table, a recipe in this table (through a cursor of its own, so the
// recipe being edited stays the current row). The types and numbers are shown when the
// window first shows and whenever its row changes, and stored on OK and before Next or
// Prev; a number edit takes no separator, which stops its typing as in every whole number
// (EditTypingLimit), and releasing a key in one resets every entry that is not a whole
// number from 0 to 999 to "0" and looks every row up again. The quantities are bound edits.
#include "programming/framework/forms/TFrmEcrPrgMntCtrlDtl.h"

#include <array>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class TTable;

class TFrmEcrPrgCrs3000RecipesFm : public TFrmEcrPrgMntCtrlDtl {
  Q_OBJECT
public:
  static constexpr int kRows = 10;

  explicit TFrmEcrPrgCrs3000RecipesFm(QWidget* owner);
  ~TFrmEcrPrgCrs3000RecipesFm() override;

  QLabel* lblNumber = nullptr;
  QLineEdit* edtDescriptor = nullptr;
  QGroupBox* grpFindIng = nullptr;
  QComboBox* cbxNumList = nullptr;
  QComboBox* cbxDescList = nullptr;
  std::array<QComboBox*, kRows> cbxType{};
  std::array<QLineEdit*, kRows> edtNum{};
  std::array<QLineEdit*, kRows> edtCount{};
  std::array<QLabel*, kRows> lblDesc{};

  void FormActivate() override;
  bool AcceptRecord() override;
  void cbxNumListChange();
  void cbxDescListChange();
  void edtNum1KeyUp();

protected:
  void Bind() override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QWidget* MakeRows(QWidget* parent);
  void OpenIngredients();
  void FillFinder();
  void LoadRows();
  void ShowName(int row);
  // The text of an entry as the window keeps it: a whole number from 0 to 999, else "0".
  static QString Checked(const QString& entry);
  // A row's number and type as shown, to tell a row the user changed.
  QString ShownRow(int row) const;

  std::unique_ptr<TTable> tblIngredient;
  QStringList shownRows_; // as LoadRows showed them: OK writes only the rows changed since
};
