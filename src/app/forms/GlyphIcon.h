#pragma once
// The pictures of the shell's big buttons: the style's standard pictures, kept in the program
// at the sizes the buttons show them (32 pixels, and 64 where a screen is of double density).
// Asking the style builds every size it has of a picture, and finding out each file's format
// loads every image-format plugin; a start then spent a sixth of its work on six pictures.
#include <QIcon>
#include <QStyle>

// The button picture for the glyph; the style's own for a glyph the program keeps none of.
QIcon GlyphIcon(const QStyle& style, QStyle::StandardPixmap glyph);
