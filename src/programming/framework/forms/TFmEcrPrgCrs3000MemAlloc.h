#pragma once
// The Memory Allocation windows: the one-record window of its layout, with a line above
// the fields that says whose memory allocation they are (MemAllocOrigin). Machines that
// share a Program ID share the table, so the window of one may show another register's
// values, or those of another ROM family; the line says so, and what a change does.
#include "programming/framework/forms/TFrmEcrPrgMntCtrl.h"
#include "programming/framework/forms/TPrgDeclaredForm.h"

class QLabel;

class TFmEcrPrgCrs3000MemAlloc : public TPrgDeclaredForm<TFrmEcrPrgMntCtrl> {
public:
  TFmEcrPrgCrs3000MemAlloc(QWidget* owner, PrgFormLayout layout);

  QLabel* lblOrigin = nullptr;

protected:
  void Bind() override;
};
