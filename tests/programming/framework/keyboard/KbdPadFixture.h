#pragma once
// The Keyboard program's pad (10 x 12 cells of 50 x 42 pixels) and a few ways to fill it.
#include "programming/framework/keyboard/KbdPad.h"

#include <QString>

namespace KbdPadFixture {
inline KbdPad KeyboardPad() { return KbdPad(10, 12, QSize(50, 42)); }

inline TButtonProps Key(int type, const QString& title = QStringLiteral("Key"), int keyIndex = 0, qint64 colour = 0xC0C0C0) {
  TButtonProps props;
  props.buttonType = type;
  props.title = title;
  props.keyIndex = keyIndex;
  props.colour = colour;
  props.font.size = 10;
  return props;
}

// A level's cells, every one "Unused" without a button.
inline QList<TKbdCell> EmptyLevel(int count = 120) {
  QList<TKbdCell> cells;
  for (int n = 0; n < count; ++n) cells.append(TKbdCell{QStringLiteral("Undefined"), TButtonProps{}});
  return cells;
}
} // namespace KbdPadFixture
