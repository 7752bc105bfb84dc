#pragma once
// The arrangement of the editor's small dialogs: their content above OK and Cancel at the
// right, the dialog as small as its content; OK accepts, Cancel rejects.
class QDialog;
class QPushButton;
class QWidget;

struct KbdOkCancel {
  QPushButton* ok;
  QPushButton* cancel;
};
// The buttons are named "BitBtnOK" and "BitBtnCancel".
KbdOkCancel LayOutOkCancel(QDialog& dialog, QWidget* content);
