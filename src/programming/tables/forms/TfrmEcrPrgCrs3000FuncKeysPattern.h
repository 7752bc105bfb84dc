#pragma once
// The parameter editor of a function-key pattern declared as data (FnKeyPatterns): its
// check boxes, amount and number edits and radio groups are made from the pattern and
// loaded from, and stored into, the columns of the key's parameter image. An edit with
// a limit shows "Max Value is" the limit when it is left above it and becomes "0"; OK
// checks every limit again and stays open when one corrected a value.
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

  void LoadParams() override;
  bool StoreParams() override;

protected:
  void Bind() override;

private:
  QWidget* MakeControl(const FnKeyControl& control);
  // Checks an edit's limit: out of range, says so and sets the edit to "0".
  bool CheckLimit(const FnKeyControl& control, QLineEdit& edit);
  QButtonGroup* Group(qsizetype index) const;

  // What the control shows now: checked, text or chosen item.
  QVariant Shown(qsizetype index) const;

  const FnKeyPattern& spec_;
  QList<QWidget*> controls_; // one for each of the pattern's controls
  QList<QVariant> loaded_;   // what each showed when the parameters were loaded
};
