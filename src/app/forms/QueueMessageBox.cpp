#include "app/forms/QueueMessageBox.h"

#include "app/forms/AboveNewWindows.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

QMessageBox* ShowQueueMessage(const QString& text) {
  auto* box = new QMessageBox(QMessageBox::Warning, QApplication::applicationName(), text, QMessageBox::Ok,
                              QApplication::activeWindow());
  box->setObjectName(QStringLiteral("QueueMessageBox"));
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setModal(false);
  box->show();
  return box;
}

QMessageBox* ShowStartMessage(const QString& text) {
  static QPointer<QMessageBox> open;
  if (open && open->isVisible()) {
    open->setText(open->text() + QStringLiteral("\n\n") + text);
    return open;
  }
  open = ShowQueueMessage(text);
  KeepAboveNewWindows(*open);
  return open;
}
