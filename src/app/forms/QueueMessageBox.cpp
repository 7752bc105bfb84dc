#include "app/forms/QueueMessageBox.h"

#include <QApplication>
#include <QMessageBox>

QMessageBox* ShowQueueMessage(const QString& text) {
  auto* box = new QMessageBox(QMessageBox::Warning, QApplication::applicationName(), text, QMessageBox::Ok,
                              QApplication::activeWindow());
  box->setObjectName(QStringLiteral("QueueMessageBox"));
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setModal(false);
  box->show();
  return box;
}
