/*
 * Builds a list of 60 entries beside a group box holding one edit. Bind binds the edit to the
 * first descriptor's field and selects row 0. Each later selection change rebinds the same edit to
 * the chosen entry's field through the binder.
 */
#include "programming/tables/forms/messages/TfrmEcrPrgCrs3000SysDesc.h"

#include "programming/framework/forms/TFieldBinder.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace {
constexpr int kDescriptors = 60;
constexpr int kWidth = 8;
} // namespace

TfrmEcrPrgCrs3000SysDesc::TfrmEcrPrgCrs3000SysDesc(QWidget* owner)
    : TFrmEcrPrgMntCtrl(owner), lbxSysDescriptor(new QListWidget(Client())), edtDescriptor(new QLineEdit) {
  lbxSysDescriptor->setObjectName(QStringLiteral("lbxSysDescriptor"));
  lbxSysDescriptor->setSelectionMode(QAbstractItemView::SingleSelection);
  for (int n = 1; n <= kDescriptors; ++n)
    lbxSysDescriptor->addItem(QStringLiteral("System Descriptor %1").arg(n, 2, 10, QLatin1Char(' ')));
  edtDescriptor->setObjectName(QStringLiteral("edtDescriptor"));
  edtDescriptor->setMaxLength(kWidth);

  auto* box = new QGroupBox(QStringLiteral("Edit Current Descriptor"), Client());
  box->setObjectName(QStringLiteral("gbxEditDescriptor"));
  auto* row = new QHBoxLayout(box);
  auto* label = new QLabel(QStringLiteral("Descriptor"), box);
  label->setBuddy(edtDescriptor);
  row->addWidget(label);
  row->addWidget(edtDescriptor, 1);
  auto* rows = new QHBoxLayout(Client());
  rows->addWidget(lbxSysDescriptor, 1);
  rows->addWidget(box, 1, Qt::AlignTop);
  connect(lbxSysDescriptor, &QListWidget::itemSelectionChanged, this, [this] { Guarded([this] { lbxSysDescriptorClick(); }); });
}

QString TfrmEcrPrgCrs3000SysDesc::FieldOf(int entry) {
  // Entry 7 gives "Descriptor07"; entry 60 gives "Descriptor60".
  return QStringLiteral("Descriptor%1").arg(entry, 2, 10, QLatin1Char('0'));
}

void TfrmEcrPrgCrs3000SysDesc::Bind() {
  TFrmEcrPrgMntCtrl::Bind();
  Binder().Bind(edtDescriptor, FieldOf(1), {}, kWidth);
  lbxSysDescriptor->setCurrentRow(0);
  // The explicit call binds and focuses the edit whether or not selecting row 0 emitted a
  // selection change.
  lbxSysDescriptorClick();
}

void TfrmEcrPrgCrs3000SysDesc::lbxSysDescriptorClick() {
  const int row = lbxSysDescriptor->currentRow();
  // Nothing is done when there is no current row or no selection. Otherwise row 59 maps to entry
  // 60, "Descriptor60".
  if (row < 0 || lbxSysDescriptor->selectedItems().isEmpty()) return;
  Binder().Rebind(edtDescriptor, FieldOf(row + 1));
  edtDescriptor->setFocus();
}
