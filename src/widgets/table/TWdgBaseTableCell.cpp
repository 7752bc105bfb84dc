/*
 * Keeps the look shared by all cells a table paints with this component, and its links to that
 * table. Colour and font follow the table while TableColor or TableFont is set; every property
 * change emits Changed. SetTable, Join, AddLink and ReleaseLink keep linkCount_ and table_ in step
 * with the table's own lists. For painting, CompleteAttributes builds the record first and Paint
 * then uses it; questions to the table answer 0 or false without one.
 */
#include "widgets/table/TWdgBaseTableCell.h"

#include "widgets/core/WdgMulDiv.h"
#include "widgets/table/TWdgCellEditorFilter.h"
#include "widgets/table/TWdgTable.h"

#include <QApplication>
#include <QPainter>

// Defaults come from the application palette and font: button colour, window text colour and the
// light colour for highlighted text.
TWdgBaseTableCell::TWdgBaseTableCell(QObject* owner)
    : QObject(owner), color_(QApplication::palette().color(QPalette::Button)),
      font_(QApplication::font()), fontColor_(QApplication::palette().color(QPalette::WindowText)),
      textHiColor_(QApplication::palette().color(QPalette::Light)) {}

TWdgBaseTableCell::~TWdgBaseTableCell() { SetTable(nullptr); }

QColor TWdgBaseTableCell::Color() const { return tableColor_ && table_ ? table_->Color() : color_; }

void TWdgBaseTableCell::SetColor(const QColor& color) {
  tableColor_ = false;
  if (color == color_) return;
  color_ = color;
  DoChanged();
}

void TWdgBaseTableCell::SetTableColor(bool use) {
  if (use == tableColor_) return;
  tableColor_ = use;
  // Copies the table's colour into the cell, so clearing TableColor later keeps the colour the
  // table had when it was set.
  if (use && table_) color_ = table_->Color();
  DoChanged();
}

QFont TWdgBaseTableCell::Font() const { return tableFont_ && table_ ? table_->font() : font_; }

void TWdgBaseTableCell::TakeTableFont() {
  if (!table_) return;
  font_ = table_->font();
  fontColor_ = table_->FontColor();
}

void TWdgBaseTableCell::SetFont(const QFont& font) {
  // Copies the table's font and colour first, so the value not being set stays as the table had
  // it.
  if (tableFont_) TakeTableFont();
  font_ = font;
  tableFont_ = false;
  DoChanged();
}

QColor TWdgBaseTableCell::FontColor() const {
  return tableFont_ && table_ ? table_->FontColor() : fontColor_;
}

void TWdgBaseTableCell::SetFontColor(const QColor& color) {
  if (tableFont_) TakeTableFont();
  fontColor_ = color;
  tableFont_ = false;
  DoChanged();
}

void TWdgBaseTableCell::SetTableFont(bool use) {
  if (use == tableFont_) return;
  // The table's font and colour are copied either way, so clearing the flag leaves the cell
  // looking as it did.
  TakeTableFont();
  tableFont_ = use;
  DoChanged();
}

void TWdgBaseTableCell::SetTextHiColor(const QColor& color) {
  if (color == textHiColor_) return;
  textHiColor_ = color;
  DoChanged();
}

void TWdgBaseTableCell::SetMargin(int margin) {
  if (margin < 0 || margin == margin_) return;
  margin_ = margin;
  DoChanged();
}

void TWdgBaseTableCell::SetAccess(TWdgTblAccess access) {
  if (access == access_) return;
  access_ = access;
  DoChanged();
}

void TWdgBaseTableCell::SetAdjust(TWdgTblAdjust adjust) {
  if (adjust == adjust_) return;
  adjust_ = adjust;
  DoChanged();
}

void TWdgBaseTableCell::SetTextStyle(TWdgTextStyle style) {
  if (style == textStyle_) return;
  textStyle_ = style;
  DoChanged();
}

void TWdgBaseTableCell::ScaleBy(int m, int d) {
  // A font taken from the table is never scaled here. The point size is scaled when it is set,
  // else the pixel size; a font with neither stays as it is.
  if (m == d || tableFont_) return;
  if (font_.pointSize() > 0) font_.setPointSize(WdgMulDiv(font_.pointSize(), m, d));
  else if (font_.pixelSize() > 0) font_.setPixelSize(WdgMulDiv(font_.pixelSize(), m, d));
}

// ---- links --------------------------------------------------------------------------------

void TWdgBaseTableCell::SetTable(TWdgTable* table) {
  if (table == table_) return;
  // The old table is told before table_ changes, and linkCount_ is reset because links held on the
  // old table do not carry over.
  if (table_) table_->CellLeaving(this);
  table_ = table;
  linkCount_ = 0;
  if (table) table->CellAttached(this);
}

void TWdgBaseTableCell::AddLink() {
  // Only the first link registers the cell with its table; later ones just count.
  if (linkCount_ == 0 && table_) table_->LinkCell(this);
  ++linkCount_;
}

void TWdgBaseTableCell::Join(TWdgTable* table) {
  // A cell without links is moved to the table before the link is counted, so the new link lands
  // on that table.
  if (linkCount_ == 0) SetTable(table);
  AddLink();
}

void TWdgBaseTableCell::ReleaseLink() {
  // Releasing with no links does nothing; the last release unlinks the cell and leaves it without
  // a table.
  if (linkCount_ == 0) return;
  if (--linkCount_ > 0) return;
  if (table_) table_->UnlinkCell(this);
  table_ = nullptr;
}

void TWdgBaseTableCell::TableGone() {
  // Unlike SetTable, this makes no call to the table, which is going away.
  table_ = nullptr;
  linkCount_ = 0;
}

// ---- painting -----------------------------------------------------------------------------

void TWdgBaseTableCell::CompleteAttributes(int row, int col, TWdgCellAttributes& attrs) const {
  attrs.caAccess = access_;
  attrs.caAdjust = adjust_;
  attrs.caColor = Color();
  attrs.caFont = Font();
  attrs.caFontColor = FontColor();
  attrs.caFontHiColor = textHiColor_;
  attrs.caTextStyle = textStyle_;
  // The order matters: the table refines the cell's own values, and only what is still a default
  // after that gets the fallbacks below.
  if (table_) table_->ResolveCellAttributes(row, col, attrs);
  if (attrs.caAccess == otxDefault) attrs.caAccess = otxNormal;
  if (attrs.caAdjust == otaDefault) attrs.caAdjust = otaCenterLeft;
  if (!attrs.caColor.isValid()) attrs.caColor = QApplication::palette().color(QPalette::Button);
}

void TWdgBaseTableCell::Paint(QPainter& painter, const QRect& rect, int row, int col,
                              const TWdgCellAttributes& attrs, const QString* data) const {
  bool done = false;
  // OnOwnerDraw takes a non-const cell, hence the cast; done starts false, so a handler that
  // leaves it unset still gets PaintCell afterwards.
  if (OnOwnerDraw)
    OnOwnerDraw(const_cast<TWdgBaseTableCell*>(this), painter, rect, row, col, attrs, data, done);
  if (!done) PaintCell(painter, rect, row, col, attrs, data);
}

void TWdgBaseTableCell::PaintCell(QPainter& painter, const QRect& rect, int, int,
                                  const TWdgCellAttributes& attrs, const QString*) const {
  painter.fillRect(rect, attrs.caColor);
}

// ---- editing and questions to the table ---------------------------------------------------

void TWdgBaseTableCell::BeginEditor(int, int, const QString*, TWdgTblEditorStyle,
                                    const TWdgCellAttributes&, const QRect&) {}

void TWdgBaseTableCell::EndEditor(bool, QString*) {}

void TWdgBaseTableCell::InstallEditorHandlers(QWidget* editor) {
  // The filter is parented to the editor, so it is freed along with the editor.
  new TWdgCellEditorFilter(*this, *editor);
}

int TWdgBaseTableCell::ClassifyKey(int key, Qt::KeyboardModifiers modifiers) const {
  return table_ ? table_->FilterKey(key, modifiers) : 0;
}

int TWdgBaseTableCell::TableActiveCol() const { return table_ ? table_->ActiveCol() : 0; }
int TWdgBaseTableCell::TableActiveRow() const { return table_ ? table_->ActiveRow() : 0; }
int TWdgBaseTableCell::TableLockedCols() const { return table_ ? table_->LockedCols() : 0; }
int TWdgBaseTableCell::TableLockedRows() const { return table_ ? table_->LockedRows() : 0; }

bool TWdgBaseTableCell::TableTabToArrow() const {
  return table_ && table_->Options().testFlag(otoTabToArrow);
}

bool TWdgBaseTableCell::TableEnterToArrow() const {
  return table_ && table_->Options().testFlag(otoEnterToArrow);
}

void TWdgBaseTableCell::SendKeyToTable(int key, Qt::KeyboardModifiers modifiers,
                                       const QString& text) const {
  if (table_) table_->KeyFromEditor(key, modifiers, text);
}
