// The table grid: editing the active cell in place through its cell component's editor.
#include "widgets/table/TWdgTable.h"

#include "widgets/TWdgController.h"
#include "widgets/core/WdgCommandCodes.h"
#include "widgets/core/WdgGridCommands.h"
#include "widgets/table/TWdgBaseTableCell.h"
#include "widgets/table/TWdgTableClient.h"
#include "widgets/table/TWdgTableRedrawLock.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace {
// Clears the editing state however the end of an edit is left, also by an exception.
class EditEnd {
public:
  explicit EditEnd(std::function<void()> done) : done_(std::move(done)) {}
  ~EditEnd() { done_(); }
  EditEnd(const EditEnd&) = delete;
  EditEnd& operator=(const EditEnd&) = delete;

private:
  std::function<void()> done_;
};
} // namespace

QLineEdit* TWdgTable::Editor() const {
  return editingCell_ ? qobject_cast<QLineEdit*>(editingCell_->EditorControl()) : nullptr;
}

// The active cell inside its grid lines, or where OnSizeCellEditor puts it.
QRect TWdgTable::EditorRect() const {
  return pens_.NormalGrid.Inside(CellRect(activeRow_, activeCol_));
}

bool TWdgTable::FocusInEditor() const {
  const QWidget* editor = editingCell_ ? editingCell_->EditorControl() : nullptr;
  const QWidget* focus = QApplication::focusWidget();
  return editor && focus && (focus == editor || editor->isAncestorOf(focus));
}

bool TWdgTable::StartCellEdit() {
  if (IsEditing()) return true;
  if (!HasScrollableCell()) return false;
  const int row = activeRow_, col = activeCol_;
  bool allow = true;
  if (OnBeginEdit) OnBeginEdit(this, row, col, allow);
  if (!allow) return false;
  TWdgTableRedrawLock lock(*this);
  MakeVisible(false, row);
  MakeVisible(true, col);
  TWdgBaseTableCell* cell = CellComponent(row, col);
  if (!cell) return false;
  TWdgCellAttributes attrs;
  attrs.caFont = font();
  cell->CompleteAttributes(row, col, attrs);
  if (attrs.caAccess != otxNormal) return false;
  QRect rect = EditorRect();
  TWdgTblEditorStyle style = tesPlain;
  if (OnSizeCellEditor) OnSizeCellEditor(this, row, col, rect, style);
  DoEnteringColumn(col);
  DoEnteringRow(row);
  // A cell whose text has nowhere to be saved is not edited: what was typed would be lost.
  if (!GetCellData(row, col, cdpSave)) return false;
  const QString* data = GetCellData(row, col, cdpEdit);
  editingCell_ = cell;
  editorShown_ = false;
  mouse_ = MouseState::Normal;
  attrs.caColor = colors_.Editing;
  attrs.caFontColor = colors_.EditingText;
  cell->BeginEditor(row, col, data, style, attrs, rect);
  if (!cell->EditorControl()) {
    editingCell_ = nullptr;
    return false;
  }
  editorHadFocus_ = hasFocus();
  InvalidateCell(row, col);
  return true; // the editor shows when the lock ends
}

bool TWdgTable::StopCellEdit(bool save) {
  if (!IsEditing()) return true;
  TWdgBaseTableCell* cell = editingCell_;
  if (!cell->MayEndEdit(save)) return false;
  const int row = activeRow_, col = activeCol_;
  bool allow = true;
  if (OnEndEdit) OnEndEdit(this, cell, row, col, allow);
  if (!allow) return false;
  const QWidget* editor = cell->EditorControl();
  const QRect covered = editor ? editor->geometry() : QRect();
  const bool hadFocus = FocusInEditor() || hasFocus();
  TWdgTableRedrawLock lock(*this);
  // The focus comes back to the table before the editor goes, so it never passes elsewhere;
  // the editor, on its way out, no longer takes the focus that comes to the table.
  editorShown_ = false;
  if (hadFocus) setFocus(Qt::OtherFocusReason);
  EditEnd end([this, row, col] {
    editingCell_ = nullptr;
    editorShown_ = false;
    mouse_ = MouseState::Normal;
    if (!(options_ & otoAlwaysEditing)) InvalidateCell(row, col);
  });
  DoEnteringColumn(col);
  DoEnteringRow(row);
  // The application is asked where to save only when there is something to save.
  QString* data = save ? GetCellData(row, col, cdpSave) : nullptr;
  CollectInvalid(QRegion(covered));
  cell->EndEditor(save, data);
  editingCell_ = nullptr;
  if (OnDoneEdit) OnDoneEdit(this, row, col);
  return true;
}

// With the lock's start the editor goes out of sight and the table keeps its focus.
void TWdgTable::HideEditorForLock() {
  editorHadFocus_ = FocusInEditor();
  if (const QWidget* editor = editingCell_->EditorControl()) CollectInvalid(QRegion(editor->geometry()));
  // Hidden first in the table's state, so the focus stays with the table, not sent back to the
  // editor and, as the editor hides, on to the window's next control.
  editorShown_ = false;
  if (editorHadFocus_) setFocus(Qt::OtherFocusReason);
  editingCell_->HideEditor();
}

// With the lock's end the editor comes back at the active cell's present place, when that is
// on the screen, with the focus when the table has it.
void TWdgTable::ShowEditorAfterLock() {
  if (CellRect(activeRow_, activeCol_).isNull()) return;
  QRect rect = EditorRect();
  TWdgTblEditorStyle style = tesPlain;
  if (OnSizeCellEditor) OnSizeCellEditor(this, activeRow_, activeCol_, rect, style);
  editingCell_->PlaceEditor(rect);
  editorShown_ = true;
  if (hasFocus() || editorHadFocus_) {
    if (QWidget* editor = editingCell_->EditorControl()) editor->setFocus(Qt::OtherFocusReason);
  }
}

// Editing starts once the event that asked for it is over; a key that asked for it then
// reaches the new editor.
void TWdgTable::PostStartEdit(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
  QTimer::singleShot(0, this, [this, key, modifiers, text] {
    if (IsEditing()) return;
    if (!StartCellEdit()) {
      TWdgTableRedrawLock lock(*this);
      InvalidateCell(activeRow_, activeCol_);
      return;
    }
    if (key == 0) return;
    if (QLineEdit* editor = Editor()) editor->selectAll(); // the typed key replaces the text
    if (QWidget* editor = editingCell_->EditorControl()) {
      QKeyEvent typed(QEvent::KeyPress, key, modifiers, text);
      QApplication::sendEvent(editor, &typed);
    }
  });
}

TWdgCommandProcessor& TWdgTable::Commands() { return UsedController()->EntryCommands(); }

int TWdgTable::FilterKey(int key, Qt::KeyboardModifiers modifiers) {
  int result = 0;
  if (key == Qt::Key_Tab || key == Qt::Key_Backtab) result = options_ & otoTabToArrow ? 2 : 0;
  else if (key == Qt::Key_Return || key == Qt::Key_Enter) result = options_ & otoEnterToArrow ? 2 : 0;
  else if (key == Qt::Key_Escape) result = 2;
  const quint16 command = Commands().KeyToCommandIn({commandTable_}, key, modifiers);
  if (WdgIsGridNavigation(command) || command == ccWordLeft || command == ccWordRight) return 1;
  if (command == ccTableEdit) return 2;
  return result;
}

void TWdgTable::KeyFromEditor(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
  QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
  keyPressEvent(&event);
}

void TWdgTable::FocusNeighbour(bool next) {
  QWidget* w = this;
  do {
    w = next ? w->nextInFocusChain() : w->previousInFocusChain();
  } while (w != this && (isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus) ||
                         !w->isVisibleTo(window()) || !w->isEnabled()));
  if (w != this) w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}
