#include "RptOverflow.h"

#include "reports/engine/RptFontMap.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <QStringList>

std::string RptOverflowing(const RptPageModel& model) {
  // Measured on a PDF device, as the PDF writer draws them.
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter device(&buffer);
  device.setResolution(1200);
  QStringList overflowing;
  for (const RptPage& page : model.pages)
    for (const RptItem& item : page.items) {
      QString text = item.text;
      while (text.endsWith(u' ')) text.chop(1);
      if (text.isEmpty()) continue;
      const double width = QFontMetricsF(RptQFont(item.font), &device).horizontalAdvance(text) * 72 / 1200;
      const double room = item.rectMm.width() * 72 / kRptMmPerInch;
      if (width > room) overflowing << QStringLiteral("%1: %2 > %3").arg(text).arg(width, 0, 'f', 1).arg(room, 0, 'f', 1);
    }
  overflowing.removeDuplicates();
  return overflowing.join(u'\n').toStdString();
}
