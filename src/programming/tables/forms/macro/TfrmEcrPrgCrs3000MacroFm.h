#pragma once
// The detail window of one macro: the user builds the macro by clicking the keys of a
// keyboard picture of 120 keys (12 rows of 10, numbered from the top left) in the order
// the register is to play them. The list shows the keystrokes in order, at most 27;
// "Remove Last" drops the last one and "Clear List" all of them.
//
// The list and the row's keystroke fields are kept the same at every step (a click also
// stores its key in the row), so that the window may show the row again whenever it is
// activated or the row changes without losing a key clicked. A macro ends at its first
// 0: the list shows the keys before it, and OK stores them followed by zeros. Cancel drops
// every change of the row.
#include "programming/framework/forms/TFrmEcrPrgMntCtrlDtl.h"

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class TfrmEcrPrgCrs3000MacroFm : public TFrmEcrPrgMntCtrlDtl {
  Q_OBJECT
public:
  static constexpr int kKeys = 120;

  explicit TfrmEcrPrgCrs3000MacroFm(QWidget* owner);

  QLineEdit* edtMacro = nullptr;
  QListWidget* lstKeys = nullptr;
  QPushButton* btnRemove = nullptr;
  QPushButton* btnClear = nullptr;
  QGroupBox* grpKeyboard = nullptr;
  // The key button of a key position (1-120).
  QPushButton* KeyButton(int key) const;

  void FormActivate() override;
  bool AcceptRecord() override;
  void KeyClick(int key);
  void btnRemoveClick();
  void btnClearClick();

protected:
  void Bind() override;

private:
  QWidget* Keyboard();
  void LoadList();
  void SetKeystroke(int k, int key);
};
