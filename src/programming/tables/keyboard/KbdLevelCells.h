#pragma once
// One level of a keyboard table as the keyboard editor edits it, and back: the level's
// rows become one cell per key position (1-120, row by row on the editor's 10 x 12 grid)
// over the key list of the table's register (KbdKeyList), and the cells the editor hands
// back are written into the level's rows.
//
// To a cell: the key's entry in the key list; the caption is the row's "Title", or the
// key's name when it has none, and the one-character text 0x01 stands for an empty
// caption; the look (button type, colour, font, picture) as the row keeps it. A position
// the level has no row for shows a free key, as a new table has it.
//
// Back: each cell goes to the row of its level and key number, which is added when the
// level lacks it; no other level is touched, and the level is written in one
// transaction. A cell without a key (index -1) becomes "Inactive" (function 12); an empty
// caption is stored as 0x01, and the key's own name as no caption when the row had none,
// so that a level opened and closed unchanged keeps its rows as they were. A picture is
// stored as a bitmap; one the editor hands back unchanged keeps its stored bytes.
#include "programming/framework/KbdEditRequest.h"
#include "programming/tables/keyboard/KbdKeyList.h"

#include <QByteArray>
#include <QImage>
#include <array>

class TTable;
class tEcrPrgCrs3000KbdTable;

class KbdLevelCells {
public:
  static constexpr int kColumns = 10;
  static constexpr int kRows = 12;

  // Reads the level (1-5; ERangeError for another) from the table, the program's open
  // table; a row being edited there is posted first.
  KbdLevelCells(tEcrPrgCrs3000KbdTable& program, TTable& table, int level);

  // Reads the level, asks the keyboard editor (KbdEditRequest) to edit it, and writes
  // back what the editor hands back as it closes (it has no cancel).
  static void Edit(tEcrPrgCrs3000KbdTable& program, TTable& table, int level);

  const KbdKeyList& Keys() const { return keys_; }
  const QList<TKbdCell>& Cells() const { return cells_; }
  // The editor's request: the grid of 0.75 x 0.625 inch keys, the key names, the cells.
  KbdEditRequest Request() const;
  // Writes the cells (one per key position, in order) into the level's rows.
  void Store(const QList<TKbdCell>& cells);

private:
  // What a position held when the level was read.
  struct Loaded {
    bool titleNull = true;
    QImage picture;
    QByteArray pictureBytes; // empty: none stored
  };

  void Load();
  void StoreCell(int keyNumber, const TKbdCell& cell);
  QByteArray PictureBytes(int keyNumber, const QImage& picture) const;

  tEcrPrgCrs3000KbdTable& program_;
  TTable& table_;
  int level_;
  KbdKeyList keys_;
  QList<TKbdCell> cells_;
  std::array<Loaded, 120> loaded_{};
};
