#pragma once
// The base of the table's cell components. A cell component paints (and, in descendants,
// edits) every cell of a table that uses it: a column's default cell or the table's cell for
// its locked rows. It holds no per-cell state; the table hands it the cell's place, its
// resolved attributes and the application's data for each paint.
//
// Each use of the cell by its table (a column's default cell, the locked rows' cell) holds one
// link on it: the first link puts the cell into its table's list of linked cells, whose
// changes repaint the table, and the last one released takes it out and leaves the cell
// without a table. A cell that holds links belongs to its table: no other table takes it.
#include "widgets/TWdgCustomControl.h"
#include "widgets/table/TWdgCellAttributes.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <functional>

class QPainter;
class TWdgTable;

class TWdgBaseTableCell : public QObject {
  Q_OBJECT
public:
  // (cell, painter, cell rectangle, row, column, attributes, data, done): set done to paint the
  // cell alone.
  using OwnerDrawEvent = std::function<void(TWdgBaseTableCell*, QPainter&, const QRect&, int, int,
                                            const TWdgCellAttributes&, const QString*, bool&)>;

  explicit TWdgBaseTableCell(QObject* owner = nullptr);
  // Leaves its table first, so the table forgets every use of it.
  ~TWdgBaseTableCell() override;

  // The table's colour while TableColor is set; setting a colour clears TableColor.
  QColor Color() const;
  void SetColor(const QColor& color);
  bool TableColor() const { return tableColor_; }
  void SetTableColor(bool use);
  // The font and its text colour: the table's while TableFont is set. Setting either one
  // clears TableFont; the cell keeps the other as the table had it.
  QFont Font() const;
  void SetFont(const QFont& font);
  QColor FontColor() const;
  void SetFontColor(const QColor& color);
  bool TableFont() const { return tableFont_; }
  // Set: the table's font and text colour; cleared: the cell keeps them as its own.
  void SetTableFont(bool use);
  QColor TextHiColor() const { return textHiColor_; }
  void SetTextHiColor(const QColor& color);
  // The space kept free around the text is half the margin on every side.
  int Margin() const { return margin_; }
  void SetMargin(int margin); // a negative margin is ignored
  TWdgTblAccess Access() const { return access_; }
  void SetAccess(TWdgTblAccess access);
  TWdgTblAdjust Adjust() const { return adjust_; }
  void SetAdjust(TWdgTblAdjust adjust);
  TWdgTextStyle TextStyle() const { return textStyle_; }
  void SetTextStyle(TWdgTextStyle style);
  QString Hint() const { return hint_; }
  void SetHint(const QString& hint) { hint_ = hint; }
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool show) { showHint_ = show; }
  QString About() const { return QStringLiteral("v1.0"); }

  TWdgTable* Table() const { return table_; }
  // The table the cell works for. The previous table forgets every use of the cell; the cell
  // starts without links.
  void SetTable(TWdgTable* table);
  int LinkCount() const { return linkCount_; }
  void AddLink();
  void ReleaseLink();
  // Whether the table may use the cell: it holds no links, or only that table's.
  bool MayJoin(const TWdgTable* table) const { return linkCount_ == 0 || table_ == table; }
  // One more link for the table; a cell without links becomes the table's cell first.
  void Join(TWdgTable* table);
  // The table is going away: the cell forgets it without telling it.
  void TableGone();

  // Fills the record from the cell's own properties, lets the table refine it, then gives
  // the remaining defaults: normal access, centre-left alignment, the button colour.
  void CompleteAttributes(int row, int col, TWdgCellAttributes& attrs) const;
  // OnOwnerDraw first; PaintCell unless it painted the cell.
  void Paint(QPainter& painter, const QRect& rect, int row, int col,
             const TWdgCellAttributes& attrs, const QString* data) const;
  // Form scaling: the cell's own font grows or shrinks by m / d (a font taken from the table
  // follows the table's).
  virtual void ScaleBy(int m, int d);

  // In-place editing; the base cell edits nothing. The table starts an edit with BeginEditor
  // (the editor is made hidden), shows it with PlaceEditor once its redraw lock ends, hides
  // it with HideEditor during later locks, and ends it with EndEditor, which saves the value
  // into the data when asked and frees the editor.
  virtual QWidget* EditorControl() const { return nullptr; }
  virtual void HideEditor() {}
  virtual void PlaceEditor(const QRect&) {}
  virtual bool MayEndEdit(bool) const { return true; }
  virtual void ReadEditorValue(QString*) const {}
  virtual void BeginEditor(int row, int col, const QString* data, TWdgTblEditorStyle style,
                           const TWdgCellAttributes& attrs, const QRect& rect);
  virtual void EndEditor(bool save, QString* data);
  // What the key means to the table (its FilterKey); 0 without a table.
  int ClassifyKey(int key, Qt::KeyboardModifiers modifiers) const;

  // Questions to the table: 0 or false without one.
  int TableActiveCol() const;
  int TableActiveRow() const;
  int TableLockedCols() const;
  int TableLockedRows() const;
  bool TableTabToArrow() const;
  bool TableEnterToArrow() const;
  // Hands a key to the table as if it was pressed there.
  void SendKeyToTable(int key, Qt::KeyboardModifiers modifiers, const QString& text) const;

  OwnerDrawEvent OnOwnerDraw;
  // The editor's events, with the editor as the sender. A key handler that sets the key to 0
  // (the character to QChar()) takes it away from the editor.
  std::function<void(QObject*)> OnClick, OnDblClick, OnEnter, OnExit;
  std::function<void(QObject*, int&, TWdgShiftState)> OnKeyDown, OnKeyUp;
  std::function<void(QObject*, QChar&)> OnKeyPress;
  // (sender, button, keys and buttons held, x, y in the editor)
  std::function<void(QObject*, Qt::MouseButton, TWdgShiftState, int, int)> OnMouseDown, OnMouseUp;
  std::function<void(QObject*, TWdgShiftState, int, int)> OnMouseMove;

Q_SIGNALS:
  // A property that changes how the cells look has changed.
  void Changed();

protected:
  // The base fills the rectangle with the attributes' colour.
  virtual void PaintCell(QPainter& painter, const QRect& rect, int row, int col,
                         const TWdgCellAttributes& attrs, const QString* data) const;
  void DoChanged() { Q_EMIT Changed(); }
  // Passes the editor's mouse, key and focus events to the handlers above.
  void InstallEditorHandlers(QWidget* editor);

private:
  // Takes the table's font and text colour as the cell's own.
  void TakeTableFont();

  QColor color_;
  QFont font_;
  QColor fontColor_;
  QColor textHiColor_;
  int margin_ = 4;
  TWdgTblAccess access_ = otxDefault;
  TWdgTblAdjust adjust_ = otaDefault;
  TWdgTextStyle textStyle_ = tsFlat;
  QString hint_;
  bool showHint_ = false;
  bool tableColor_ = true;
  bool tableFont_ = true;
  TWdgTable* table_ = nullptr;
  int linkCount_ = 0;
};
