/*
 * Stacks a content widget above a right-aligned OK and Cancel row. The layout parents every widget
 * it gets to the dialog, so the dialog owns them.
 */
#include "programming/framework/keyboard/forms/KbdOkCancel.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

KbdOkCancel LayOutOkCancel(QDialog& dialog, QWidget* content) {
  auto* ok = new QPushButton(QDialog::tr("OK"));
  auto* cancel = new QPushButton(QDialog::tr("Cancel"));
  ok->setObjectName(QStringLiteral("BitBtnOK"));
  ok->setDefault(true);
  cancel->setObjectName(QStringLiteral("BitBtnCancel"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(content);
  layout->addLayout(buttons);
  // SetFixedSize pins the dialog to its layout's size hint, so it cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  return {ok, cancel};
}
