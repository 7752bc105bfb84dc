#pragma once
// The maintenance window of the Function Keys program: the catalogue's keys by title.
// OK (or a double click) opens the editor of the chosen key's pattern over the program's
// table; the list stays open for the next key and closes with Cancel. Export, Import and
// Print act on the whole function-key table.
#include "programming/framework/forms/TFrmEcrPrgMntCtrl.h"

class QListWidget;
class TdmEcrPrgCrs3000FnctKys;

class TfrmEcrPrgCrs3000FuncKeysPickList : public TFrmEcrPrgMntCtrl {
  Q_OBJECT
public:
  explicit TfrmEcrPrgCrs3000FuncKeysPickList(QWidget* owner);

  QListWidget* lbxKeys;
  TdmEcrPrgCrs3000FnctKys* Catalogue() const { return catalogue_; }

  void btnOKClick() override;
  void lbxKeysDblClick() { btnOKClick(); }

private:
  TdmEcrPrgCrs3000FnctKys* catalogue_;
};
