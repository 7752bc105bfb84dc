#pragma once
// The maintenance window of the Function Keys program: the catalogue's keys by title.
// A click selects a title; OK (the default button, which Enter in the list presses) or a
// double click on it opens the editor of the chosen key's pattern over the program's
// table, and the list stays open for the next key (with no title selected they open
// nothing). Cancel or the window's close button closes the list.
// Export, Import and Print act on the whole function-key table.
#include "programming/framework/forms/TFrmEcrPrgMntCtrl.h"

class QListWidget;
class TdmEcrPrgCrs3000FnctKys;

class TfrmEcrPrgCrs3000FuncKeysPickList : public TFrmEcrPrgMntCtrl {
  Q_OBJECT
public:
  explicit TfrmEcrPrgCrs3000FuncKeysPickList(QWidget* owner);

  QListWidget* lbxKeys;
  TdmEcrPrgCrs3000FnctKys* Catalogue() const { return catalogue_; }

  // Opens the selected key's editor; nothing without a selected title.
  void lbxKeysDblClick();
  // As a double click: the list stays open.
  void btnOKClick() override;

private:
  TdmEcrPrgCrs3000FnctKys* catalogue_;
};
