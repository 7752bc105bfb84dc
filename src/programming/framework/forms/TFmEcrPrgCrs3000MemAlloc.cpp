/*
 * Puts the origin line above the fields of the declared one-record window, after the base has
 * bound them.
 */
#include "programming/framework/forms/TFmEcrPrgCrs3000MemAlloc.h"

#include "platform/engine/TTable.h"
#include "programming/framework/MemAllocOrigin.h"
#include "programming/framework/tEcrPrgCrs3000MemAlloc.h"

#include <QBoxLayout>
#include <QLabel>

TFmEcrPrgCrs3000MemAlloc::TFmEcrPrgCrs3000MemAlloc(QWidget* owner, PrgFormLayout layout)
    : TPrgDeclaredForm<TFrmEcrPrgMntCtrl>(owner, std::move(layout)) {}

void TFmEcrPrgCrs3000MemAlloc::Bind() {
  TPrgDeclaredForm<TFrmEcrPrgMntCtrl>::Bind();
  lblOrigin = new QLabel(this);
  lblOrigin->setObjectName(QStringLiteral("lblOrigin"));
  lblOrigin->setWordWrap(true);
  // Index 0 puts the line first in the window's box layout.
  static_cast<QBoxLayout*>(layout())->insertWidget(0, lblOrigin);
  auto* program = dynamic_cast<tEcrPrgCrs3000MemAlloc*>(EcrPrg);
  // Without a memory-allocation program or an open table, the line is hidden and nothing is looked
  // up.
  if (!program || !tblToUse->Active()) return lblOrigin->hide();
  // Guarded shows a failed lookup as a message, and the line keeps no text.
  Guarded([&] { lblOrigin->setText(MemAllocOrigin::Whose(*program, *tblToUse)); });
}
