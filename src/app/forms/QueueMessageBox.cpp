/*
 * Both calls build a non-modal warning box titled with the program's name, which deletes itself on
 * close and is returned while still open.
 */
#include "app/forms/QueueMessageBox.h"

#include "app/forms/AboveNewWindows.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

namespace {
QMessageBox* ShowMessageBox(const QString& text, QWidget* parent) {
  auto* box = new QMessageBox(QMessageBox::Warning, QApplication::applicationName(), text, QMessageBox::Ok, parent);
  box->setObjectName(QStringLiteral("QueueMessageBox"));
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setModal(false);
  box->show();
  return box;
}
} // namespace

QMessageBox* ShowQueueMessage(const QString& text) { return ShowMessageBox(text, QApplication::activeWindow()); }

QMessageBox* ShowStartMessage(const QString& text, QWidget* over) {
  // The QPointer turns null once the box has closed and freed itself, and a new box is built then;
  // a box that is still visible takes the new text after a blank line.
  static QPointer<QMessageBox> open;
  if (open && open->isVisible()) {
    open->setText(open->text() + QStringLiteral("\n\n") + text);
    return open;
  }
  open = ShowMessageBox(text, over);
  KeepAboveNewWindows(*open);
  return open;
}
