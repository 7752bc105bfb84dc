/*
 * Checks a page model's texts against their places as a PDF would render them. One shared walk
 * measures each non-blank text on a 1200 dpi PDF device and hands a check the text's width, its
 * room and its font's line height, all in points. The overflow check lists texts wider than their
 * room, and the size check scales the font by room over width. The overlap check builds each
 * text's drawn box and compares every pair on a page. Each check joins its lines once duplicates
 * are removed.
 */
#include "RptOverflow.h"

#include "reports/engine/RptFontMap.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <QStringList>

#include <algorithm>
#include <functional>

namespace {
// Points per millimetre: 72 points to the inch, divided by the millimetres in an inch.
constexpr double kPtPerMm = 72 / kRptMmPerInch;

// Every text of the model with the width it needs and the room it has, in points, measured
// on a PDF device as the PDF writer draws them, and the height of its font's line.
void ForEachText(const RptPageModel& model,
                 const std::function<void(int page, const RptItem&, double width, double room, double height)>& visit) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter device(&buffer);
  // Metrics come in device pixels at this resolution, and times 72 over 1200 gives points; 600
  // pixels are 36 pt.
  device.setResolution(1200);
  for (int page = 0; page < model.PageCount(); ++page)
    for (const RptItem& item : model.pages[page].items) {
      QString text = item.text;
      while (text.endsWith(u' ')) text.chop(1);
      // Trailing blanks are cut before measuring, so padding never counts as width and a text of
      // only blanks is skipped.
      if (text.isEmpty()) continue;
      const QFontMetricsF metrics(RptQFont(item.font), &device);
      const double width = metrics.horizontalAdvance(text) * 72 / 1200;
      visit(page, item, width, item.rectMm.width() * kPtPerMm, (metrics.ascent() + metrics.descent()) * 72 / 1200);
    }
}

std::string Joined(QStringList lines) {
  // Identical lines, such as the same text on several pages, are reported once.
  lines.removeDuplicates();
  return lines.join(u'\n').toStdString();
}
} // namespace

std::string RptOverflowing(const RptPageModel& model) {
  QStringList overflowing;
  ForEachText(model, [&](int, const RptItem& item, double width, double room, double) {
    if (width > room) overflowing << QStringLiteral("%1: %2 > %3").arg(item.text).arg(width, 0, 'f', 1).arg(room, 0, 'f', 1);
  });
  return Joined(overflowing);
}

std::string RptPrintedUnder(const RptPageModel& model, double pointSize) {
  QStringList small;
  ForEachText(model, [&](int, const RptItem& item, double width, double room, double) {
    // A text that fits keeps its size. A text 80 pt wide in 40 pt of room at 10 pt prints at 10 ×
    // 0.5 = 5 pt.
    const double printed = item.font.pointSize * std::min(1.0, room / width);
    if (printed < pointSize) small << QStringLiteral("%1: %2 pt").arg(item.text).arg(printed, 0, 'f', 1);
  });
  return Joined(small);
}

std::string RptOverlapping(const RptPageModel& model) {
  struct Drawn {
    int page;
    QString text;
    QRectF box;  // points
  };
  QList<Drawn> drawn;
  ForEachText(model, [&](int page, const RptItem& item, double width, double room, double height) {
    const double inked = std::min(width, room);  // a text too wide is drawn smaller, to fit
    const double left = item.rectMm.left() * kPtPerMm;
    // Left-aligned text starts at the place's left edge and right-aligned text ends at its right
    // edge. Any other text is centred in the slack, so 30 pt of ink in 50 pt of room starts 10 pt
    // in.
    const double x = item.align == RptAlign::Left    ? left
                     : item.align == RptAlign::Right ? left + room - inked
                                                     : left + (room - inked) / 2;
    drawn.append({page, item.text.simplified(), QRectF(x, item.rectMm.top() * kPtPerMm, inked, height)});
  });
  QStringList overlapping;
  // Each pair is compared once (j after i) and only within one page; the report numbers pages from
  // 1.
  for (qsizetype i = 0; i < drawn.size(); ++i)
    for (qsizetype j = i + 1; j < drawn.size(); ++j)
      if (drawn[i].page == drawn[j].page && drawn[i].box.intersects(drawn[j].box))
        overlapping << QStringLiteral("page %1: %2 / %3").arg(drawn[i].page + 1).arg(drawn[i].text, drawn[j].text);
  return Joined(overlapping);
}
