#pragma once
// The parameter editor of a function-key pattern declared as data (FnKeyPatterns): its
// check boxes, amount and number edits and radio groups are made from the pattern and
// loaded from, and stored into, the columns of the key's parameter image. An edit shows
// its value in the grids' number text, with the user's decimal separator (an amount of
// money with its decimals), and takes typing up to what its field's bytes carry. Left
// outside a limit it says so ("Max Value is 999.99") and is corrected: to "0" where the
// window's own limit says so, else to the limit the value passed. OK checks every limit
// of a changed edit again and stays open when one corrected a value.
//
// OK writes only the settings whose controls the user changed: every other byte of the
// key keeps what it held, a byte that is no packed BCD digit pair (0x0A, 0xFF) too. Such a
// setting shows its bytes in hex ("0A", "FF") rather than a number it does not hold.
#include "programming/tables/forms/TFrmFuncKeyEditor.h"

#include <QList>

class QButtonGroup;
class QLineEdit;
struct FnKeyControl;
struct FnKeyPattern;

class TfrmEcrPrgCrs3000FuncKeysPattern : public TFrmFuncKeyEditor {
  Q_OBJECT
public:
  TfrmEcrPrgCrs3000FuncKeysPattern(QWidget* owner, const FnKeyPattern& pattern);
  ~TfrmEcrPrgCrs3000FuncKeysPattern() override;

  void LoadParams() override;
  bool StoreParams() override;

protected:
  void Bind() override;

private:
  QWidget* MakeControl(const FnKeyControl& control);
  // Checks an edit's limits in turn: out of one, says so and corrects the edit.
  bool CheckLimit(const FnKeyControl& control, QLineEdit& edit);
  QButtonGroup* Group(qsizetype index) const;

  // What the control shows now: checked, text or chosen item.
  QVariant Shown(qsizetype index) const;

  const FnKeyPattern& spec_;
  QList<QWidget*> controls_; // one for each of the pattern's controls
  QList<QVariant> loaded_;   // what each showed when the parameters were loaded
};
