#pragma once
// The detail window of one look-up: its number, descriptor, manager control and type, and
// the choices its type calls for. A function look-up names each chosen key from the
// function-key catalogue ("Invalid Function" for a number no key has) and lists the whole
// catalogue by title as a finder; a PLU look-up names each chosen PLU from the machine's
// PLU table, and a code typed that is no PLU's is put back to 0 with "Not in PLU File" when
// the user leaves its box (a code the row holds as a PLU look-up's, one the register sent
// as FF FF FF too, is kept as it is, however often the cursor passes through); a menu
// look-up (MLU) has one number only. A type the register keeps that no choice stands for
// shows as Function, and OK keeps the row's type and its entries' bytes as the register
// sent them, until the user chooses a type or types a code (into a code box or the MLU
// box): then the row takes the type the window shows, with the codes its boxes show.
#include "programming/framework/forms/TFrmEcrPrgMntCtrlDtl.h"

#include <QList>
#include <memory>
#include <optional>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class TTable;

class TFrmEcrPrgCrs3000LkupFm : public TFrmEcrPrgMntCtrlDtl {
  Q_OBJECT
public:
  enum Choice { None = -1, Function = 0, Plu = 1, Mlu = 2 };

  explicit TFrmEcrPrgCrs3000LkupFm(QWidget* owner);
  ~TFrmEcrPrgCrs3000LkupFm() override;

  QGroupBox* RGLookup;
  QGroupBox* grpFunctionMenu;
  QGroupBox* gbMlu;
  QLabel* lblFunctionFinder;
  QTableWidget* grdFunctions;
  QList<QLineEdit*> edtFuncMenuCode; // boxes 1..7 at 0..6
  QList<QLabel*> lblPLU;

  Choice SelectedChoice() const;
  void SelectChoice(Choice choice);

  void FormActivate() override;
  // A click on "Lookup Type".
  void DbRgLookupTypeChange();
  // A key released in one of the code boxes.
  void PLUKeyUp();
  // One of the code boxes left.
  void PLUExit();
  bool AcceptRecord() override;

protected:
  void Bind() override;

private:
  void BuildControls();
  void OpenPlus();
  void LoadRow();
  void ShowChoice();
  void FillBoxes();
  void NameKeys();
  void NamePlus();
  // The descriptor of the PLU of that code, or nullopt when there is none.
  std::optional<QString> PluDescriptor(qint64 code);
  // The box's code when choice k of the type holds it as typed, or the row holds it so for
  // that type as the register sent it; otherwise the limit is shown, the box takes the
  // focus and the answer is nullopt.
  std::optional<qint64> HeldCode(QLineEdit* box, int k, Choice choice);
  // Choice k as the row holds it, the text its box starts with.
  QString RowCode(int k) const;
  // The codes of boxes 1 to 7 for the choice; nullopt when one is refused.
  std::optional<QList<qint64>> BoxCodes(Choice choice);
  // The row still has the type the register sent, which no choice stands for.
  bool KeptType() const;
  // A code typed into the box: a row of a kept type takes the type the window shows.
  void TakeShownType(QLineEdit* typed);

  QButtonGroup* choices_;
  QLineEdit* edtMlu_ = nullptr; // the menu look-up's one number, "Function/Menu Code1"
  std::unique_ptr<TTable> plu_;
  bool loaded_ = false;
  bool checking_ = false;
  bool knownType_ = true;   // the row's type is one of the three choices
  bool typeChosen_ = false; // the user clicked a type or typed a code since the row was shown
};
