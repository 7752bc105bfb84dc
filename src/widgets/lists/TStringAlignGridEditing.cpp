// The aligned grid's in-place editing: when the editor may show, the edit events, and the
// editor's state around the focus.
//
// The grid and its editor report the start and end of edits to the grid as queued calls on
// the GUI thread (a cell change's OnAfterEdit so arrives after the move). Each edit ends
// exactly once: the editor is unbound when Enter or Escape ends it, so that moving on later
// does not report it again.
#include "widgets/lists/TStringAlignGrid.h"

#include "widgets/lists/TNewInplaceEdit.h"

#include <QApplication>

namespace {
Qt::Alignment EditorAlignment(TMyAlign alignment) {
  switch (alignment) {
  case TMyAlign::alRight: return Qt::AlignRight | Qt::AlignVCenter;
  case TMyAlign::alCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
  case TMyAlign::alLeft: break;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}
} // namespace

bool TStringAlignGrid::Contains(QWidget* widget) const { return widget && (widget == this || isAncestorOf(widget)); }

void TStringAlignGrid::Post(std::function<void()> message) {
  QMetaObject::invokeMethod(this, std::move(message), Qt::QueuedConnection);
}

void TStringAlignGrid::SetEditorMode(bool on) {
  editorMode_ = on;
  if (on) UpdateEdit();
  else HideEditor();
}

void TStringAlignGrid::StartEdit() {
  editorMode_ = true;
  UpdateEdit();
}

// Whether the editor may show on the current cell; when it may, binds it there and begins
// the edit of that cell if it has not begun.
bool TStringAlignGrid::CanEditShow() {
  const bool base = (options_ & goEditing) && !(options_ & goRowSelect) && editorMode_ &&
                    ((options_ & goAlwaysShowEditor) || Contains(window()->focusWidget()));
  if (editor_->BoundCol() != col_ || editor_->BoundRow() != row_) {
    if (editor_->Bound()) {
      const int col = editor_->BoundCol(), row = editor_->BoundRow();
      Post([this, col, row] { EditDone(col, row); });
    }
    editor_->SetStarted(false);
  }
  if (!base || !model_.CellEditable(col_, row_)) {
    editor_->Unbind();
    HideEditor();
    editorMode_ = false;
    return false;
  }
  editor_->SetAlignment(model_.CellAlignment(col_, row_));
  const TMyFont& font = model_.CellFont(col_, row_);
  editor_->setFont(font.Font());
  QPalette colors = editor_->palette();
  colors.setColor(QPalette::Base, model_.CellBrush(col_, row_).Color());
  colors.setColor(QPalette::Text, font.Color());
  editor_->setPalette(colors);
  editor_->Bind(col_, row_);
  if (!editor_->Started()) {
    if (OnBeforeEdit) OnBeforeEdit(this, col_, row_);
    editInProgress_ = true;
    editor_->SetStarted(true);
    editor_->SetSavedText(model_.Cell(col_, row_));
  }
  return true;
}

void TStringAlignGrid::UpdateEdit() {
  const bool shown = editor_->isVisible();
  const int boundCol = editor_->BoundCol(), boundRow = editor_->BoundRow();
  if (!CanEditShow()) return;
  const bool moved = boundCol != col_ || boundRow != row_;
  if (!shown || moved) {
    editor_->setText(model_.Cell(col_, row_));
    editor_->setAlignment(EditorAlignment(editor_->Alignment()));
    editor_->selectAll();
  }
  PlaceEditor();
  editor_->show();
  editor_->setFocus();
  viewport()->update();
}

void TStringAlignGrid::PlaceEditor() {
  if (!editor_->Bound()) return;
  const QRect cell = CellRect(editor_->BoundCol(), editor_->BoundRow());
  if (cell.isEmpty()) editor_->setGeometry(-cell.width() - 10, -10, 1, 1); // scrolled out of view
  else editor_->setGeometry(cell);
}

void TStringAlignGrid::HideEditor() {
  if (!editor_->isVisible()) return;
  if (editor_->hasFocus()) setFocus();
  editor_->hide();
  viewport()->update();
}

void TStringAlignGrid::EditDone(int col, int row) {
  editInProgress_ = false;
  if (col >= 0 && row >= 0 && OnAfterEdit) OnAfterEdit(this, col, row);
}

void TStringAlignGrid::EditorTextEdited(const QString& text) {
  if (editor_->Bound()) model_.SetCell(editor_->BoundCol(), editor_->BoundRow(), text);
}

void TStringAlignGrid::EditorEntered() {
  const int col = editor_->BoundCol(), row = editor_->BoundRow();
  Post([this, col, row] { EditEntered(col, row); });
  editor_->Unbind();
  editor_->SetStarted(false);
  SetEditorMode(false);
}

void TStringAlignGrid::EditEntered(int col, int row) {
  EditDone(col, row);
  if (AutoEditNextCell) {
    int nextCol = col_, nextRow = row_;
    NextEditableCell(nextCol, nextRow);
    if (nextCol >= 0 && nextRow >= 0) {
      editor_->Unbind();
      FocusCell(nextCol, nextRow, true);
      StartEdit();
      return;
    }
  }
  if (options_ & goAlwaysShowEditor) StartEdit();
}

void TStringAlignGrid::EditorCancelled() {
  const int col = editor_->BoundCol(), row = editor_->BoundRow();
  editor_->setText(editor_->SavedText());
  model_.SetCell(col, row, editor_->SavedText());
  Post([this, col, row] { EditCancelled(col, row); });
  editor_->Unbind();
  editor_->SetStarted(false);
  SetEditorMode(false);
}

void TStringAlignGrid::EditCancelled(int col, int row) {
  editInProgress_ = false;
  if (col >= 0 && row >= 0 && OnCancelEdit) OnCancelEdit(this, col, row);
  if (options_ & goAlwaysShowEditor) StartEdit();
}

void TStringAlignGrid::EndEdit(bool cancel) {
  if (!editor_->Bound()) return;
  if (cancel) {
    EditorCancelled();
    return;
  }
  const int col = editor_->BoundCol(), row = editor_->BoundRow();
  editor_->Unbind();
  editor_->SetStarted(false);
  HideEditor();
  EditDone(col, row);
}

// Leaving the grid with the editor shown ends the edit at once and remembers the editor's
// selection; coming back shows the editor again (with goAlwaysShowEditor) as it was.
void TStringAlignGrid::FocusChanged(QWidget* old, QWidget* now) {
  const bool leaving = Contains(old) && now && !Contains(now);
  const bool entering = !Contains(old) && Contains(now);
  if (leaving && editor_->isVisible()) {
    restoreEditor_ = true;
    restoreStart_ = editor_->hasSelectedText() ? editor_->selectionStart() : editor_->cursorPosition();
    restoreLength_ = int(editor_->selectedText().size());
    EndEdit(false);
    if (editInProgress_) setFocus();
  }
  if (entering && (options_ & goAlwaysShowEditor) && !editor_->isVisible()) {
    const bool restore = restoreEditor_;
    const int start = restoreStart_, length = restoreLength_;
    restoreEditor_ = false;
    Post([this, restore, start, length] {
      StartEdit();
      if (restore && editor_->isVisible()) editor_->setSelection(start, length);
    });
  }
  viewport()->update();
}

void TStringAlignGrid::Loaded() {
  store_.Loaded();
  HideEditor();
  editInProgress_ = false;
  restoreEditor_ = options_.testFlag(goAlwaysShowEditor);
}
