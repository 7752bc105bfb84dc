#include "widgets/ColorValue.h"

namespace ColorValue {
QColor ToColor(qint64 value) { return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF)); }

qint64 OfColor(const QColor& color) {
  const QColor rgb = color.toRgb();
  return qint64(rgb.red()) | (qint64(rgb.green()) << 8) | (qint64(rgb.blue()) << 16);
}
} // namespace ColorValue
