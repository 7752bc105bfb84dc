#pragma once
// One level of the register keyboard as the keyboard layout form hands it to the graphical
// keyboard editor and takes it back. The editor knows nothing of tables or registers: it
// works on the names of a key list and on one cell per key position, row by row.
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

// A key caption's font. Colours are stored colour values (red in the low byte; the top
// byte may ask for a palette or a system colour), kept as the integers they are.
struct TKbdFont {
  QString name = QStringLiteral("Arial");
  int size = 8; // points
  qint64 colour = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  int charset = 0;
  bool operator==(const TKbdFont&) const = default;
};

// One key cell as the form and the editor exchange it.
struct TButtonProps {
  // 0 Single, 1 Dual Horizontal, 2 Dual Vertical, 3 Quad, 4 Triple Horizontal;
  // -1: no button starts in this cell.
  int buttonType = -1;
  int keyIndex = -1; // index of the cell's key in the key list; -1 no key
  QString title;
  qint64 colour = 0;
  TKbdFont font;
  QImage picture; // shown instead of the caption; may be null
  bool hasPicture = false;
  bool operator==(const TButtonProps&) const = default;
};

// An entry of the button list: the key's name and its cell.
struct TKbdCell {
  QString name;
  TButtonProps props;
  bool operator==(const TKbdCell&) const = default;
};

// Asks the keyboard editor to edit one level. The editor has no cancel: when it closes,
// `buttons` holds one entry per cell (columns x rows, row by row), rewritten from the keys
// on the pad.
struct KbdEditRequest {
  static constexpr const char* kForm = "TKeyboard";
  int columns = 10;
  int rows = 12;
  double keyWidth = 0.75; // inches
  double keyHeight = 0.625;
  double gapX = 0.03;
  double gapY = 0.03;
  double margin = 0;
  QStringList keyNames; // the key list's names, in its order (key indexes point here)
  QList<TKbdCell> buttons;
};
