#pragma once
// A key caption's stored font as a QFont and back; the font's colour is kept apart.
#include "programming/framework/KbdEditRequest.h"

#include <QFont>

namespace KbdFont {
// The font at the given size in points (at least 1).
QFont ToQFont(const TKbdFont& font, int pointSize);
inline QFont ToQFont(const TKbdFont& font) { return ToQFont(font, font.size); }
// Name, size and style of a QFont; colour and character set stay those of `base`.
TKbdFont OfQFont(const QFont& font, const TKbdFont& base);
// The font a caption is shown in on a key of that inner size: the font itself, or smaller
// (down to 5 points) until every word fits the key's width and the wrapped lines its
// height, so that a caption is not cut at the key's edges.
QFont FittingCaption(const QFont& font, const QString& caption, QSize room);
} // namespace KbdFont
