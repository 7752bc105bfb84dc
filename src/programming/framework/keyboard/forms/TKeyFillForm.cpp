/*
 * Wraps one range box in an OK/Cancel dialog. Reset and Range pass straight through to the box, so
 * the editor resets it to the grid's size before each exec.
 */
#include "programming/framework/keyboard/forms/TKeyFillForm.h"

#include "programming/framework/keyboard/forms/KbdOkCancel.h"
#include "programming/framework/keyboard/forms/TKbdRangeBox.h"

TKeyFillForm::TKeyFillForm(QWidget* parent)
    : QDialog(parent), Cells(new TKbdRangeBox(tr("Select Grid Cells To Fill With"), this)) {
  setObjectName(QStringLiteral("KeyFillForm"));
  setWindowTitle(tr("Fill With Key"));
  const KbdOkCancel buttons = LayOutOkCancel(*this, Cells);
  BitBtnOK = buttons.ok;
  BitBtnCancel = buttons.cancel;
}

void TKeyFillForm::Reset(int columns, int rows) { Cells->Reset(columns, rows); }

KbdRange TKeyFillForm::Range() const { return Cells->Range(); }
