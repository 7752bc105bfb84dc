#pragma once
// A paint device of 600 pixels an inch that keeps what is painted on it: filled
// rectangles with their colour, stretched pictures and texts, in device pixels.
#include <QColor>
#include <QImage>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <memory>

struct Painted {
  enum Kind { Fill, Picture, Text };
  Kind kind;
  QRect rect;     // fills and pictures
  QColor colour;  // fills: the brush; texts: the pen
  QString text;   // texts
};

class RecordingEngine : public QPaintEngine {
public:
  RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState& state) override;
  void drawRects(const QRect* rects, int count) override;
  void drawRects(const QRectF* rects, int count) override;
  void drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF& source) override;
  void drawImage(const QRectF& r, const QImage& image, const QRectF& source, Qt::ImageConversionFlags flags) override;
  void drawTextItem(const QPointF& p, const QTextItem& item) override;
  void drawPath(const QPainterPath&) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  Type type() const override { return QPaintEngine::User; }

  QList<Painted> painted;

private:
  QBrush brush_;
  QPen pen_;
};

class RecordingDevice : public QPaintDevice {
public:
  static constexpr int kDpi = 600;
  QPaintEngine* paintEngine() const override { return engine_.get(); }
  const QList<Painted>& Drawn() const { return engine_->painted; }
  // The filled rectangles of one colour.
  QList<QRect> Fills(const QColor& colour) const;

protected:
  int metric(PaintDeviceMetric metric) const override;

private:
  std::unique_ptr<RecordingEngine> engine_ = std::make_unique<RecordingEngine>();
};
