/*
 * Grabs the form's image before the print dialog opens, then, if the user accepts, draws it from
 * the page's top-left, as large as fits with its aspect ratio.
 */
#include "model/forms/FormImagePrint.h"

#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

void PrintFormImage(QWidget& form) {
  const QPixmap image = form.grab();
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, &form);
  if (dialog.exec() != QDialog::Accepted) return;
  QPainter painter(&printer);
  const QRect page = painter.viewport();
  const QSize size = image.size().scaled(page.size(), Qt::KeepAspectRatio);
  // The viewport shrinks to the scaled size and the window takes the image's pixels, so an 800 by
  // 600 image on a 4000 by 5000 page fills 4000 by 3000.
  painter.setViewport(page.x(), page.y(), size.width(), size.height());
  painter.setWindow(image.rect());
  painter.drawPixmap(0, 0, image);
}
