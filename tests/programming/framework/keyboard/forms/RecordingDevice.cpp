/*
 * Records QPainter output as a list of Painted entries instead of pixels. The engine keeps the
 * latest brush and pen from state updates; each rectangle fill records the brush colour, each
 * image or pixmap its target rect, and each text item its start point and pen colour. The device
 * owns one engine and reports a page at kDpi, so recorded coordinates are device pixels.
 */
#include "RecordingDevice.h"

#include <climits>

void RecordingEngine::updateState(const QPaintEngineState& state) {
  // Only brush and pen changes are tracked; the draw calls below read whichever was set last.
  if (state.state() & QPaintEngine::DirtyBrush) brush_ = state.brush();
  if (state.state() & QPaintEngine::DirtyPen) pen_ = state.pen();
}

void RecordingEngine::drawRects(const QRect* rects, int count) {
  for (int n = 0; n < count; ++n) painted << Painted{Painted::Fill, rects[n], brush_.color(), {}};
}

void RecordingEngine::drawRects(const QRectF* rects, int count) {
  for (int n = 0; n < count; ++n) painted << Painted{Painted::Fill, rects[n].toRect(), brush_.color(), {}};
}

void RecordingEngine::drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) {
  painted << Painted{Painted::Picture, r.toRect(), {}, {}};
}

void RecordingEngine::drawImage(const QRectF& r, const QImage&, const QRectF&, Qt::ImageConversionFlags) {
  painted << Painted{Painted::Picture, r.toRect(), {}, {}};
}

void RecordingEngine::drawTextItem(const QPointF& p, const QTextItem& item) {
  painted << Painted{Painted::Text, QRect(p.toPoint(), QSize()), pen_.color(), item.text()};
}

QList<QRect> RecordingDevice::Fills(const QColor& colour) const {
  QList<QRect> rects;
  for (const ::Painted& p : engine_->painted)
    if (p.kind == ::Painted::Fill && p.colour == colour) rects << p.rect;
  return rects;
}

int RecordingDevice::metric(PaintDeviceMetric metric) const {
  switch (metric) {
  // 17 × 600 / 2 = 5100 px wide and 11 × 600 = 6600 px high, an 8.5 × 11 inch page.
  case PdmWidth: return 17 * kDpi / 2;
  case PdmHeight: return 11 * kDpi;
  case PdmWidthMM: return 216;
  case PdmHeightMM: return 279;
  case PdmNumColors: return INT_MAX;
  case PdmDepth: return 32;
  case PdmDpiX:
  case PdmDpiY:
  case PdmPhysicalDpiX:
  case PdmPhysicalDpiY: return kDpi;
  case PdmDevicePixelRatio: return 1;
  case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
  default: return 0;
  }
}
