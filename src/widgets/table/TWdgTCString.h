#pragma once
// The editable string cell: paints its data as text and edits it in place with a frameless
// line editor that holds at most MaxLength characters and opens with its text selected, so
// that what is typed replaces it. The table opens and closes the editor; the cell makes it,
// fills it, places it and saves its text.
#include "widgets/table/TWdgTCBaseString.h"

#include <QPointer>
#include <functional>

class TWdgTCStringEdit;

class TWdgTCString : public TWdgTCBaseString {
  Q_OBJECT
public:
  explicit TWdgTCString(QObject* owner = nullptr);
  ~TWdgTCString() override;

  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int length);
  // Moves to the next cell once the text has reached MaxLength.
  bool AutoAdvanceChar() const { return autoAdvanceChar_; }
  void SetAutoAdvanceChar(bool on) { autoAdvanceChar_ = on; }
  // Left at the start of the text, or Right at its end (or with all of it selected), leaves
  // the cell for its neighbour.
  bool AutoAdvanceLeftRight() const { return autoAdvanceLeftRight_; }
  void SetAutoAdvanceLeftRight(bool on) { autoAdvanceLeftRight_ = on; }
  // The editor's text changed.
  std::function<void(TWdgTCStringEdit*)> OnChange;

  // The text as it is saved: the editor's text cut to MaxLength.
  QString SavedText(const QString& editorText) const { return editorText.left(maxLength_); }

  QWidget* EditorControl() const override;
  void HideEditor() override;
  void PlaceEditor(const QRect& rect) override;
  void ReadEditorValue(QString* data) const override;
  void BeginEditor(int row, int col, const QString* data, TWdgTblEditorStyle style,
                   const TWdgCellAttributes& attrs, const QRect& rect) override;
  void EndEditor(bool save, QString* data) override;

protected:
  // Makes the editor, a child of the parent.
  virtual TWdgTCStringEdit* CreateEditControl(QWidget* parent);

private:
  int maxLength_ = 0;
  bool autoAdvanceChar_ = false;
  bool autoAdvanceLeftRight_ = false;
  QPointer<TWdgTCStringEdit> editor_;
};
