#pragma once
// A background brush the aligned grid owns: colour and fill style, and a Modified flag set
// by every change, which is reported to the owner (the grid repaints).
#include <QBrush>
#include <QColor>
#include <functional>

class TMyBrush {
public:
  TMyBrush() = default;
  TMyBrush(const QColor& color, Qt::BrushStyle style) : color_(color), style_(style) {}
  TMyBrush(const TMyBrush&) = delete;
  TMyBrush& operator=(const TMyBrush&) = delete;

  const QColor& Color() const { return color_; }
  Qt::BrushStyle Style() const { return style_; }
  bool Modified() const { return modified_; }
  QBrush Brush() const { return QBrush(color_, style_); }

  void SetColor(const QColor& color);
  void SetStyle(Qt::BrushStyle style);

  std::function<void()> OnChange;

private:
  void Changed();

  QColor color_{Qt::white};
  Qt::BrushStyle style_ = Qt::SolidPattern;
  bool modified_ = false;
};
