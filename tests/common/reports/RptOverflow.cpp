#include "RptOverflow.h"

#include "reports/engine/RptFontMap.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <QStringList>

#include <algorithm>
#include <functional>

namespace {
// Every text of the model with the width it needs and the room it has, in points, measured
// on a PDF device as the PDF writer draws them.
void ForEachText(const RptPageModel& model, const std::function<void(const RptItem&, double, double)>& visit) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter device(&buffer);
  device.setResolution(1200);
  for (const RptPage& page : model.pages)
    for (const RptItem& item : page.items) {
      QString text = item.text;
      while (text.endsWith(u' ')) text.chop(1);
      if (text.isEmpty()) continue;
      const double width = QFontMetricsF(RptQFont(item.font), &device).horizontalAdvance(text) * 72 / 1200;
      visit(item, width, item.rectMm.width() * 72 / kRptMmPerInch);
    }
}

std::string Joined(QStringList lines) {
  lines.removeDuplicates();
  return lines.join(u'\n').toStdString();
}
} // namespace

std::string RptOverflowing(const RptPageModel& model) {
  QStringList overflowing;
  ForEachText(model, [&](const RptItem& item, double width, double room) {
    if (width > room) overflowing << QStringLiteral("%1: %2 > %3").arg(item.text).arg(width, 0, 'f', 1).arg(room, 0, 'f', 1);
  });
  return Joined(overflowing);
}

std::string RptPrintedUnder(const RptPageModel& model, double pointSize) {
  QStringList small;
  ForEachText(model, [&](const RptItem& item, double width, double room) {
    const double printed = item.font.pointSize * std::min(1.0, room / width);
    if (printed < pointSize) small << QStringLiteral("%1: %2 pt").arg(item.text).arg(printed, 0, 'f', 1);
  });
  return Joined(small);
}
