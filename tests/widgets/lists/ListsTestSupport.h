#pragma once
// What the list box and grid tests share: a window that is shown and active (so focus and
// mouse behave as for a user), pictures of a control's client area, and finding the pixels
// that differ from a background.
#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QColor& color, std::ostream* os) { *os << color.name().toStdString(); }
inline void PrintTo(const QPoint& p, std::ostream* os) { *os << "(" << p.x() << ", " << p.y() << ")"; }

namespace liststest {

// A window of the given size; Show() puts it on screen and makes it active.
struct Form : QWidget {
  explicit Form(QSize size = QSize(500, 400)) { resize(size); }
  void Show() {
    show();
    activateWindow();
    if (!QTest::qWaitForWindowActive(this)) ADD_FAILURE() << "the test window did not become active";
  }
};

// The client area as drawn now.
inline QImage Shot(QWidget* client) { return client->grab().toImage(); }

// Rows (or columns) of rect holding a pixel other than background.
inline std::vector<int> InkRows(const QImage& image, const QRect& rect, const QColor& background) {
  std::vector<int> rows;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x)
      if (image.pixelColor(x, y) != background) {
        rows.push_back(y);
        break;
      }
  return rows;
}

inline std::vector<int> InkColumns(const QImage& image, const QRect& rect, const QColor& background) {
  std::vector<int> cols;
  for (int x = rect.left(); x <= rect.right(); ++x)
    for (int y = rect.top(); y <= rect.bottom(); ++y)
      if (image.pixelColor(x, y) != background) {
        cols.push_back(x);
        break;
      }
  return cols;
}

// The first row of each run of consecutive rows.
inline std::vector<int> BandStarts(const std::vector<int>& rows) {
  std::vector<int> starts;
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (i == 0 || rows[i] != rows[i - 1] + 1) starts.push_back(rows[i]);
  return starts;
}

// Whether rect holds a pixel that is clearly red (anti-aliased text included).
inline bool HasRed(const QImage& image, const QRect& rect) {
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() > 150 && c.green() < 120 && c.blue() < 120 && c.red() - c.green() > 80) return true;
    }
  return false;
}

} // namespace liststest
