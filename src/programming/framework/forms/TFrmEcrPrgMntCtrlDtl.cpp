/*
 * Puts previous and next buttons in a row above the inherited layout's contents. The buttons and
 * Ctrl+N and Ctrl+P all go to Move, which commits the current record and steps the shared data
 * source.
 */
#include "programming/framework/forms/TFrmEcrPrgMntCtrlDtl.h"

#include "platform/engine/TTable.h"
#include "programming/framework/TPrgDataSource.h"
#include "programming/framework/forms/TPrgNavButton.h"

#include <QBoxLayout>
#include <QPushButton>

TFrmEcrPrgMntCtrlDtl::TFrmEcrPrgMntCtrlDtl(QWidget* owner)
    : TFrmEcrPrgMntCtrl(owner),
      NextButton(new TPrgNavButton(TPrgNavButton::Direction::Next, this)),
      PrevButton(new TPrgNavButton(TPrgNavButton::Direction::Prev, this)) {
  NextButton->setObjectName(QStringLiteral("NextButton"));
  PrevButton->setObjectName(QStringLiteral("PrevButton"));
  auto* top = new QHBoxLayout;
  top->addStretch(1);
  top->addWidget(PrevButton);
  top->addWidget(NextButton);
  // Inserting at index 0 places the row above the client and the button row. The cast assumes the
  // inherited layout is a box layout.
  static_cast<QBoxLayout*>(layout())->insertLayout(0, top);
  btnExport->hide();
  btnImport->hide();
  connect(NextButton, &QAbstractButton::clicked, this, [this] { Guarded([this] { NextButtonClick(); }); });
  connect(PrevButton, &QAbstractButton::clicked, this, [this] { Guarded([this] { PrevButtonClick(); }); });
  AddShortcut("Next1", "Ctrl+N", [this] { NextButtonClick(); });
  AddShortcut("Prev1", "Ctrl+P", [this] { PrevButtonClick(); });
}

void TFrmEcrPrgMntCtrlDtl::NextButtonClick() { Move(true); }
void TFrmEcrPrgMntCtrlDtl::PrevButtonClick() { Move(false); }

void TFrmEcrPrgMntCtrlDtl::Move(bool forward) {
  // Move stops here when the typed date or time is refused or AcceptRecord turns the record down,
  // which leaves that record in edit mode.
  if (!TypingTaken() || !AcceptRecord()) return;
  dtsToUse->Post();
  if (forward) dtsToUse->Next();
  else dtsToUse->Prior();
  // Edit reopens the record just reached so it can be changed at once, and FormActivate then runs
  // again for it.
  dtsToUse->Edit();
  FormActivate();
}
