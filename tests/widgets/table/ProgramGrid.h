#pragma once
// A test stand-in for the Program-ID editor's grid: a heading row, the program names in the
// locked first column, then Program ID (editable, 20 characters), Last Sent and Last Saved.
// It records every data request, and drives the grid's mouse in its client area.
#include "widgets/table/TWdgTCColHead.h"
#include "widgets/table/TWdgTCString.h"
#include "widgets/table/TWdgTable.h"

#include <QImage>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <vector>

struct Program {
  QString name, id, sent, saved;
};

struct DataRequest {
  int row, col;
  TWdgCellDataPurpose purpose;
};

class ProgramGrid : public QWidget {
public:
  explicit ProgramGrid(int programs, QSize size = QSize(780, 400));

  // Sets the programs and the row limit as the form does.
  void SetPrograms(int count);
  int SavesAfter(size_t from) const;
  QRect CellRect(int row, int col) const; // in the client area
  QPoint At(int row, int col) const { return CellRect(row, col).center(); }
  // What the grid shows of the cell's text (the application's data for painting).
  QString Shown(int row, int col) const;
  std::pair<int, int> Active() const { return {table->ActiveRow(), table->ActiveCol()}; }
  // The Program ID of the program in the row.
  QString Id(int row) const { return programs[size_t(row - 1)].id; }
  void ShowActive();
  // The client area as painted now, and the colour of a pixel inside the cell away from its
  // text and its frame.
  QImage Shot() const;
  QColor ColourIn(int row, int col) const;
  // Sends the key to whatever has the focus.
  static void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier);
  static void Type(const QString& text);

  // The mouse in the client area: a click, a move without a button (the cursor follows),
  // and a drag made of press, moves with the left button held and release.
  void Click(QPoint at, Qt::KeyboardModifiers mods = {});
  void Hover(QPoint at);
  void Press(QPoint at, Qt::KeyboardModifiers mods = {});
  void DragTo(QPoint at, Qt::KeyboardModifiers mods = {});
  void Release(QPoint at, Qt::KeyboardModifiers mods = {});

  TWdgTable* table;
  TWdgTCColHead* head;
  TWdgTCString* cell;
  QPushButton* after;
  std::vector<Program> programs;
  std::vector<DataRequest> requests;
  QString scratch;
  bool sentEditable = false; // Last Sent saves too
};
