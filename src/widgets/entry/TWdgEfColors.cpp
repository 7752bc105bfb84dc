/*
 * Holds an entry field's disabled, error and highlight colour pairs and re-emits each pair's
 * Changed as its own single Changed signal.
 */
#include "widgets/entry/TWdgEfColors.h"

TWdgEfColors::TWdgEfColors(const QPalette& palette, QObject* parent)
    : QObject(parent), disabled_(TWdgColors::Disabled, palette),
      error_(TWdgColors::Error, palette), highlight_(TWdgColors::Highlight, palette) {
  // Each pair gets its own connection, so a change to any one reaches the listeners.
  for (TWdgColors* pair : {&disabled_, &error_, &highlight_})
    connect(pair, &TWdgColors::Changed, this, &TWdgEfColors::Changed);
}

void TWdgEfColors::Assign(const TWdgEfColors& source) {
  disabled_.Assign(source.disabled_);
  error_.Assign(source.error_);
  highlight_.Assign(source.highlight_);
}
