#pragma once
// A font the aligned grid (and the list box's bar) owns: a typeface with its text colour,
// and a Modified flag set by every change. Each change is reported to the owner, which
// repaints. Copies made with CopyFrom report to their own owner, not to the source's.
#include <QColor>
#include <QFont>
#include <functional>

class TMyFont {
public:
  TMyFont() = default;
  TMyFont(const QFont& font, const QColor& color) : font_(font), color_(color) {}
  TMyFont(const TMyFont&) = delete;
  TMyFont& operator=(const TMyFont&) = delete;

  const QFont& Font() const { return font_; }
  const QColor& Color() const { return color_; }
  bool Modified() const { return modified_; }

  void SetColor(const QColor& color);
  void SetFont(const QFont& font);
  void SetName(const QString& family);
  void SetSize(int points);
  void SetBold(bool bold);
  void SetItalic(bool italic);
  void SetUnderline(bool underline);
  // Takes typeface and colour of another font; one change report.
  void CopyFrom(const TMyFont& other) { Assign(other.font_, other.color_); }
  void Assign(const QFont& font, const QColor& color);

  // Called after every change; the owner sets it.
  std::function<void()> OnChange;

private:
  void Changed();
  // Changes one attribute of the typeface.
  template <class Arg, class Value>
  void Edit(void (QFont::*set)(Arg), const Value& value) {
    QFont font = font_;
    (font.*set)(value);
    SetFont(font);
  }

  QFont font_;
  QColor color_{Qt::black};
  bool modified_ = false;
};
