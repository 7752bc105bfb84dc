/*
 * Runs the in-place edit of a string cell. BeginEditor builds a hidden line editor in the table's
 * client area and styles it from the cell's attributes. PlaceEditor shows it at a rectangle, and
 * HideEditor parks it at an empty one. EndEditor optionally saves its text, then schedules its
 * deletion. The editor is held through a QPointer, so the later steps return without acting once
 * it is gone.
 */
#include "widgets/table/TWdgTCString.h"

#include "widgets/table/TWdgTCStringEdit.h"
#include "widgets/table/TWdgTable.h"

TWdgTCString::TWdgTCString(QObject* owner) : TWdgTCBaseString(owner) {}

// The editor may still exist if the cell goes while editing; a cleared QPointer yields null, which
// delete ignores.
TWdgTCString::~TWdgTCString() { delete editor_.data(); }

void TWdgTCString::SetMaxLength(int length) {
  // Negative lengths are ignored.
  if (length < 0 || length == maxLength_) return;
  maxLength_ = length;
  DoChanged();
}

TWdgTCStringEdit* TWdgTCString::CreateEditControl(QWidget* parent) {
  return new TWdgTCStringEdit(*this, Table(), parent);
}

QWidget* TWdgTCString::EditorControl() const { return editor_.data(); }

void TWdgTCString::BeginEditor(int, int, const QString* data, TWdgTblEditorStyle style,
                               const TWdgCellAttributes& attrs, const QRect& rect) {
  // Without a table there is no client to parent the editor on, so no edit begins.
  if (!Table()) return;
  TWdgTCStringEdit* editor = CreateEditControl(Table()->Client());
  editor_ = editor;
  // Stays hidden until PlaceEditor shows it at its final rectangle.
  editor->hide();
  editor->setText(data ? *data : QString());
  QPalette p = editor->palette();
  p.setColor(QPalette::Base, attrs.caColor);
  p.setColor(QPalette::Text, attrs.caFontColor);
  editor->setPalette(p);
  editor->setFont(attrs.caFont);
  editor->setGeometry(rect);
  editor->setFocusPolicy(Qt::ClickFocus); // no tab stop of its own
  editor->setMaxLength(maxLength_);
  editor->setToolTip(ShowHint() ? Hint() : QString());
  editor->setFrame(style != tesPlain);
  InstallEditorHandlers(editor);
  // The editor is the connection's context, so the lambda is dropped when the editor is destroyed.
  QObject::connect(editor, &QLineEdit::textChanged, editor, [this, editor] {
    if (OnChange) OnChange(editor);
  });
  // Last, as a new maximum length drops the selection: what is typed first replaces the text.
  editor->selectAll();
}

void TWdgTCString::HideEditor() {
  if (!editor_) return;
  editor_->hide();
  editor_->setGeometry(0, 0, 0, 0);
}

void TWdgTCString::PlaceEditor(const QRect& rect) {
  if (!editor_) return;
  editor_->setGeometry(rect);
  editor_->show();
  editor_->update();
}

void TWdgTCString::ReadEditorValue(QString* data) const {
  // Leaves data untouched when there is no editor or no target.
  if (data && editor_) *data = SavedText(editor_->text());
}

void TWdgTCString::EndEditor(bool save, QString* data) {
  // The text is read before the pointer is cleared below.
  if (save) ReadEditorValue(data);
  if (!editor_) return;
  // The edit may end inside one of the editor's own key handlers: it goes once they are done.
  editor_->hide();
  editor_->deleteLater();
  editor_ = nullptr;
}
