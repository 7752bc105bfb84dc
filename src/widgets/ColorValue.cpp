#include "widgets/ColorValue.h"

#include <QGuiApplication>

namespace ColorValue {
namespace {
constexpr qint64 kSystemFlag = 0x80000000;

// The system colours by number, as the palette roles that play their part.
std::optional<SystemColor> Role(int number) {
  using P = QPalette;
  switch (number) {
  case 0: return SystemColor{P::Active, P::Mid};              // scroll bar
  case 1: return SystemColor{P::Active, P::Window};           // desktop
  case 2: return SystemColor{P::Active, P::Highlight};        // active caption
  case 3: return SystemColor{P::Inactive, P::Window};         // inactive caption
  case 4: return SystemColor{P::Active, P::Window};           // menu
  case 5: return SystemColor{P::Active, P::Base};             // window
  case 6: return SystemColor{P::Active, P::Shadow};           // window frame
  case 7: return SystemColor{P::Active, P::WindowText};       // menu text
  case 8: return SystemColor{P::Active, P::Text};             // window text
  case 9: return SystemColor{P::Active, P::HighlightedText};  // caption text
  case 10: return SystemColor{P::Active, P::Window};          // active border
  case 11: return SystemColor{P::Inactive, P::Window};        // inactive border
  case 12: return SystemColor{P::Active, P::Dark};            // application workspace
  case 13: return SystemColor{P::Active, P::Highlight};       // highlight
  case 14: return SystemColor{P::Active, P::HighlightedText}; // highlighted text
  case 15: return SystemColor{P::Active, P::Button};          // button face
  case 16: return SystemColor{P::Active, P::Dark};            // button shadow
  case 17: return SystemColor{P::Disabled, P::Text};          // grey text
  case 18: return SystemColor{P::Active, P::ButtonText};      // button text
  case 19: return SystemColor{P::Inactive, P::WindowText};    // inactive caption text
  case 20: return SystemColor{P::Active, P::Light};           // button highlight
  case 21: return SystemColor{P::Active, P::Shadow};          // dark 3-D shadow
  case 22: return SystemColor{P::Active, P::Midlight};        // 3-D light
  case 23: return SystemColor{P::Active, P::ToolTipText};     // tooltip text
  case 24: return SystemColor{P::Active, P::ToolTipBase};     // tooltip background
  case 26: return SystemColor{P::Active, P::Link};            // hot light
  case 27: return SystemColor{P::Active, P::Highlight};       // active caption gradient
  case 28: return SystemColor{P::Inactive, P::Window};        // inactive caption gradient
  case 29: return SystemColor{P::Active, P::Highlight};       // menu highlight
  case 30: return SystemColor{P::Active, P::Window};          // menu bar
  default: return std::nullopt;
  }
}
} // namespace

std::optional<SystemColor> SystemRole(qint64 value) {
  if ((value & 0xFF000000) != kSystemFlag) return std::nullopt;
  return Role(int(value & 0xFFFFFF));
}

QColor ToColor(qint64 value) {
  if ((value & 0xFF000000) == kSystemFlag) {
    const std::optional<SystemColor> system = SystemRole(value);
    // A number no system colour carries shows as black, as the system shows it.
    if (!system) return QColor(Qt::black);
    return QGuiApplication::palette().color(system->group, system->role);
  }
  // 0x02: the nearest palette colour, which is the colour itself; other top bytes are not
  // part of the colour.
  return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

qint64 OfColor(const QColor& color) {
  const QColor rgb = color.toRgb();
  return qint64(rgb.red()) | (qint64(rgb.green()) << 8) | (qint64(rgb.blue()) << 16);
}
} // namespace ColorValue
