#pragma once
// The aligned grid's in-place editor: a line edit over the cell being edited that takes the
// cell's alignment, font and colour. It is bound to one cell while an edit runs and keeps the
// text the cell had when the edit began. While it is bound to no cell, typed characters are
// dropped. Enter ends the edit; Escape puts the kept text back and cancels it; Up, Down, Page
// Up and Page Down, and Left or Right at the end of the text, go to the grid.
#include "widgets/lists/core/AlignGridTypes.h"

#include <QLineEdit>

class TStringAlignGrid;

class TNewInplaceEdit : public QLineEdit {
  Q_OBJECT
public:
  explicit TNewInplaceEdit(TStringAlignGrid* grid, QWidget* parent);

  TMyAlign Alignment() const { return alignment_; }
  // A different alignment also selects the whole text.
  void SetAlignment(TMyAlign alignment);
  int BoundCol() const { return col_; }
  int BoundRow() const { return row_; }
  bool Bound() const { return col_ >= 0 && row_ >= 0; }
  void Bind(int col, int row) { col_ = col, row_ = row; }
  void Unbind() { col_ = row_ = -1; }
  bool Started() const { return started_; }
  void SetStarted(bool started) { started_ = started; }
  const QString& SavedText() const { return saved_; }
  void SetSavedText(const QString& text) { saved_ = text; }

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  bool GoesToGrid(const QKeyEvent& event) const;

  TStringAlignGrid* grid_;
  TMyAlign alignment_ = TMyAlign::alLeft;
  int col_ = -1, row_ = -1;
  bool started_ = false;
  QString saved_;
};
