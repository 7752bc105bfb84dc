/*
 * Builds a right-aligned row with a default OK button, which Enter presses and which runs `ok`,
 * and a Cancel marked by WdgMarkCancel that rejects the dialog. The caller puts the returned
 * layout into the dialog.
 */
#include "widgets/WdgOkCancelRow.h"

#include "widgets/WdgCancelButton.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

QHBoxLayout* WdgOkCancelRow(QDialog& dialog, std::function<void()> ok) {
  auto* okButton = new QPushButton(QStringLiteral("OK"), &dialog);
  okButton->setObjectName(QStringLiteral("btnOK"));
  okButton->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
  cancel->setObjectName(QStringLiteral("btnCancel"));
  WdgMarkCancel(*cancel);
  // With the dialog as context, the connection goes when the dialog goes.
  QObject::connect(okButton, &QPushButton::clicked, &dialog, std::move(ok));
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(okButton);
  row->addWidget(cancel);
  return row;
}
