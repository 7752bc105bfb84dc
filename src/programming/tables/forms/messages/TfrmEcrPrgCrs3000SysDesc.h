#pragma once
// The window of the sixty system descriptors: a list of "System Descriptor  1" ...
// "System Descriptor 60" and one edit ("Edit Current Descriptor") that shows and changes
// the descriptor of the entry chosen. Choosing an entry binds the edit to that entry's
// field ("Descriptor01" ... "Descriptor60"), after storing what was typed for the entry
// before; with no entry chosen the edit stays as it is.
#include "programming/framework/forms/TFrmEcrPrgMntCtrl.h"

class QLineEdit;
class QListWidget;

class TfrmEcrPrgCrs3000SysDesc : public TFrmEcrPrgMntCtrl {
  Q_OBJECT
public:
  explicit TfrmEcrPrgCrs3000SysDesc(QWidget* owner);

  QListWidget* lbxSysDescriptor;
  QLineEdit* edtDescriptor;

  void lbxSysDescriptorClick();
  // The field of the entry (from 1).
  static QString FieldOf(int entry);

protected:
  void Bind() override;
};
