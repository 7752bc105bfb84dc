/*
 * Paints a print plan in order: the empty-cell frames, then the outline, then each key, which is
 * pictured or filled and captioned, then framed. Draw takes the resolution from the painter's
 * device before planning. Print wraps Draw between begin and end, and aborts the printer job if
 * drawing throws.
 */
#include "programming/framework/keyboard/forms/KbdPrintout.h"

#include "programming/framework/keyboard/forms/KbdFont.h"
#include "programming/framework/keyboard/forms/KbdPrintError.h"
#include "widgets/ColorValue.h"

#include <QPainter>
#include <QPrinter>

namespace KbdPrintout {
namespace {
// A frame one pixel wide inside the rectangle.
void Frame(QPainter& painter, const KbdPrintRect& r, const QColor& colour) {
  // A rectangle from top 10 to bottom 20 gets its bottom strip at y 19, inside the rectangle.
  const int w = r.right - r.left;
  const int h = r.bottom - r.top;
  painter.fillRect(QRect(r.left, r.top, w, 1), colour);
  painter.fillRect(QRect(r.left, r.bottom - 1, w, 1), colour);
  painter.fillRect(QRect(r.left, r.top, 1, h), colour);
  painter.fillRect(QRect(r.right - 1, r.top, 1, h), colour);
}

void Caption(QPainter& painter, const KbdPrintKey& key) {
  const QRect area = key.rect.ToRect();
  painter.setFont(KbdFont::ToQFont(key.props.font));
  painter.setPen(ColorValue::ToColor(key.props.font.colour));
  painter.setBackgroundMode(Qt::TransparentMode);
  // Measures the caption wrapped to the key's width; PlaceCaption uses the height to choose one
  // centred line or wrapped text.
  const QRect wrapped = painter.boundingRect(area, Qt::AlignHCenter | Qt::TextWordWrap, key.props.title);
  const auto place = KbdPrintGeometry::PlaceCaption(wrapped.height(), key.props.font.size, key.lines);
  if (place.oneLine)
    painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, key.props.title);
  else
    painter.drawText(area.adjusted(0, place.offset, 0, 0), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, key.props.title);
}
} // namespace

void Paint(QPainter& painter, const KbdPrintPlan& plan, bool grids) {
  for (const KbdPrintRect& cell : plan.emptyCells) Frame(painter, cell, Qt::black);
  if (plan.outline) Frame(painter, *plan.outline, Qt::black);
  for (const KbdPrintKey& key : plan.keys) {
    const QColor colour = ColorValue::ToColor(key.props.colour);
    // A picture is stretched over the whole key and replaces both fill and caption; a key flagged
    // with a picture but with a null image gets the colour and caption instead.
    if (key.props.hasPicture && !key.props.picture.isNull()) {
      painter.drawImage(key.rect.ToRect(), key.props.picture);
    } else {
      painter.fillRect(key.rect.ToRect(), colour);
      Caption(painter, key);
    }
    // Without grids, the frame takes the key's own colour and so blends into the fill.
    Frame(painter, key.rect, grids ? QColor(Qt::black) : colour);
  }
}

void Draw(QPainter& painter, const KbdPad& pad, KbdPrintSetup setup) {
  // `setup` is taken by value, so its resolution can be overwritten with the device's own.
  setup.dpiX = painter.device()->logicalDpiX();
  setup.dpiY = painter.device()->logicalDpiY();
  Paint(painter, KbdPrintGeometry::Plan(pad, setup), setup.grids);
}

void Print(QPrinter& printer, const KbdPad& pad, const KbdPrintSetup& setup) {
  QPainter painter;
  if (!painter.begin(&printer)) throw EKbdPrint(QStringLiteral("The printer could not start the printout."));
  try {
    Draw(painter, pad, setup);
  } catch (...) {
    printer.abort();
    throw;
  }
  if (!painter.end()) throw EKbdPrint(QStringLiteral("The printer did not finish the printout."));
}
} // namespace KbdPrintout
