#pragma once
// The font dialog of a key's caption: the font dialog with the caption's colour chosen
// among the sixteen basic colours, as a caption's font carries its colour.
#include "programming/framework/KbdEditRequest.h"

#include <QFontDialog>

class QComboBox;

class TKbdFontDialog : public QFontDialog {
  Q_OBJECT
public:
  TKbdFontDialog(const TKbdFont& font, QWidget* parent);
  // The font chosen, with its colour.
  TKbdFont Chosen() const;
  QComboBox* ColorBox;

private:
  TKbdFont base_;
};
