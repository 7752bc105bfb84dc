#pragma once
// The single-line entry control the picture and numeric fields derive from. Keys become
// editing commands through the controller's command tables; the descendant's EditCommand
// changes the text. The field checks its value when the user leaves it for another control of
// the same window, and takes the focus back (before the error box shows) when the check fails.
// It draws itself: its border, its text in runs (control characters in their own colour),
// the selection and its caret; its height follows its font while AutoSize is on.
#include "widgets/TWdgCustomControlEx.h"
#include "widgets/core/WdgMisc.h"
#include "widgets/values/TWdgRangeRecord.h"
#include "widgets/values/WdgDataTypes.h"
#include "widgets/values/WdgRangeText.h"

#include <QByteArray>
#include <QColor>
#include <QFlags>
#include <QPointer>
#include <functional>

class QMenu;
class QPainter;
class QTimer;
class TWdgCaretPair;
class TWdgEfColors;
class TWdgController;

enum TWdgEntryFieldOption {
  efoArrowIncDec = 0x1,
  efoCaretToEnd = 0x2,
  efoForceInsert = 0x4,
  efoForceOvertype = 0x8,
  efoInputRequired = 0x10,
  efoPasswordMode = 0x20,
  efoReadOnly = 0x40,
  efoRightAlign = 0x80,
  efoRightJustify = 0x100,
  efoSoftValidation = 0x200,
  efoStripLiterals = 0x400,
  efoTrimBlanks = 0x800,
};
Q_DECLARE_FLAGS(TWdgEntryFieldOptions, TWdgEntryFieldOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TWdgEntryFieldOptions)

// When a number field holding its "zero" value shows blanks instead, while it has no focus.
enum TZeroDisplay { zdShow, zdHide, zdHideUntilModified };

class TWdgBaseEntryField : public TWdgCustomControlEx {
  Q_OBJECT
public:
  // Codes a command can carry besides the command tables' own.
  enum SpecialCommand : quint16 {
    kSelectAll = 248,
    kTypedChar = 249,
    kMousePress = 250,
    kMouseDrag = 251,
    kDoubleClick = 253,
  };
  // Directions of TransferValue.
  enum TransferDirection { kSizeOnly = 0, kRead = 1, kWrite = 2 };

  explicit TWdgBaseEntryField(QWidget* parent = nullptr);
  ~TWdgBaseEntryField() override;

  TWdgEntryFieldOptions Options() const { return options_; }
  void SetOptions(TWdgEntryFieldOptions options);
  bool IsReadOnly() const { return options_.testFlag(efoReadOnly); }

  // 0, or the code of the last check: 256 out of range, 257 not valid for the type, 258
  // required, 259 no date, 260 no time; negative codes are the program's own.
  int LastError() const { return lastError_; }
  bool Modified() const { return modified_; }
  bool EverModified() const { return everModified_; }
  // What a window sets: true marks the text as changed by the user (and changed since the
  // value was set); false clears only the first mark.
  void SetModified(bool modified);
  // Marked by a failed check under soft validation: painted in the error colours.
  bool Invalid() const { return invalid_; }
  bool InsertMode() const { return insert_; }

  TZeroDisplay ZeroDisplay() const { return zeroDisplay_; }
  void SetZeroDisplay(TZeroDisplay display);
  double ZeroDisplayValue() const { return zeroDisplayValue_; }
  void SetZeroDisplayValue(double value);
  // Pixels between the border and the text; values below 2 are ignored.
  int TextMargin() const { return textMargin_; }
  void SetTextMargin(int margin);
  // Shows blanks until the field first has the focus and is changed.
  bool Uninitialized() const { return uninitialized_; }
  void SetUninitialized(bool uninitialized);

  // The height follows the font: the font's height and eight pixels. A height set by hand
  // turns it off.
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool on);
  void AdjustHeight();
  TWdgBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TWdgBorderStyle style);
  // The colour of control characters in the text (shown as the letter 64 codes above).
  QColor ControlCharColor() const { return controlCharColor_; }
  void SetControlCharColor(const QColor& color);
  // Decimals of a real value when the picture has no '.'.
  int DecimalPlaces() const { return decimalPlaces_; }
  virtual void SetDecimalPlaces(int places);
  // The row of the text in the client area (TopTextMargin).
  int TextTop() const;

  // The base year of two-digit years: the field's own, or when that is 0 what OnGetEpoch
  // gives, else the controller's.
  int Epoch() const;
  int OwnEpoch() const { return epoch_; }
  void SetEpoch(int epoch) { epoch_ = epoch; }

  // The field's check. A hidden or disabled field is valid. On failure the field takes the
  // focus back and the error is reported once through the controller, unless `soft` and the
  // field has soft validation, which only marks it.
  bool Validate(bool soft = false);
  // The check a dialog's accept runs on each field: a failing field gets the focus and the
  // error box, whether or not it has the focus now. False when the field fails.
  bool ValidateForAccept();
  // The check without the focus protocol; with `report` a failure is reported (no refocus,
  // and the pending-error state of the controller stays as it was).
  virtual int CheckValue(bool report);

  // Runs a command as a key bound to it would: refused with a beep on a read-only field
  // when it would change the text.
  void DoCommand(quint16 code, QChar typed = QChar(), const QString& pasted = QString());

  // Back to the text the field had when the focus arrived.
  virtual void Restore();
  // The selected text, control characters as they are in the edit string.
  void CopyToClipboard();
  void PasteFromClipboard();
  // The field's own context menu, made for one showing (the caller owns it).
  QMenu* CreateDefaultMenu();

  // Colours of the disabled field, of a field marked invalid, and of the selected text.
  TWdgEfColors& EFColors() const { return *colors_; }
  // The insert caret (a vertical line) and the overwrite caret (a block); the field's insert
  // mode picks the one drawn.
  TWdgCaretPair& Carets() const { return *carets_; }
  // Whether the caret is drawn now (it blinks while the field has the focus).
  bool CaretOn() const { return caretOn_; }

  // The text shown, and text put in from outside: it goes in as a paste over the whole text,
  // so the field takes only what it can hold.
  QString text() const { return shown_; }
  void setText(const QString& text);
  // The selection and the caret in the text shown.
  QString selectedText() const { return shown_.mid(selStart_, selEnd_ - selStart_); }
  bool hasSelectedText() const { return selEnd_ > selStart_; }
  int SelStart() const { return selStart_; }
  int SelEnd() const { return selEnd_; }
  void selectAll();
  void deselect();
  int cursorPosition() const { return caretPos_; }
  void setCursorPosition(int position);
  // Flush right for numbers, and for other text with efoRightAlign while it fits.
  Qt::Alignment alignment() const;
  // The first position of the text drawn at the left.
  int FirstVisible() const { return firstVisible_; }
  // The first position a caret may take (after a picture's leading literals).
  virtual int HomePosition() const { return 0; }
  // Whether efoRightAlign has the text drawn flush right now: only while it fits.
  bool RightAlignedNow() const { return rightAlignedNow_; }

  // The value (8 data types and more; see WdgValueBytes.h for the bytes of each).
  int DataTypeCode() const { return dataTypeCode_; }
  TWdgDataSubtype Subtype() const { return SubtypeOfCode(dataTypeCode_); }
  int DataSize() const;
  // The check of the text (without the required test) and, when it passes, the value's
  // bytes; the check's code, 0 when read. Never raises for bad contents.
  int GetValue(QByteArray& buffer);
  // Writes the value (its DataSize bytes) into the text; ignored while OnUserValidation runs.
  void SetValue(const QByteArray& buffer);
  // A text as the value: String as it stands, Boolean and YesNo true when it starts with the
  // true or yes letter, other types as a range text (EEntryFieldError "Value is not valid for
  // this field type" when it is none; the field is then unchanged).
  void SetValueFromString(const QString& text);
  // The integer subtypes only (EInvalidDataType otherwise): the check's code in LastError and
  // 0 when it fails.
  virtual int32_t GetIntValue();
  virtual void SetIntValue(int32_t value);

  // The range limits as records, as their texts, and as the stored form of a window's
  // resource ("RangeHigh", "RangeLow": ten bytes each).
  const TWdgRangeRecord& RangeLoRecord() const { return rangeLo_; }
  const TWdgRangeRecord& RangeHiRecord() const { return rangeHi_; }
  void SetRangeRecords(const TWdgRangeRecord& low, const TWdgRangeRecord& high);
  QString RangeLoText() const;
  QString RangeHiText() const;
  // A text that is no limit of the subtype raises EInvalidRangeValue; the old limit stays.
  void SetRangeLoText(const QString& text);
  void SetRangeHiText(const QString& text);
  QByteArray RangeHigh() const { return rangeHi_.Bytes(); }
  QByteArray RangeLow() const { return rangeLo_.Bytes(); }
  // Exactly ten bytes (EWdgException otherwise); a subtype without a range keeps none.
  void SetRangeHigh(const QByteArray& bytes);
  void SetRangeLow(const QByteArray& bytes);
  // Whether the stored form holds ranges: not for String, Boolean and YesNo.
  bool StoresRange() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  std::function<void(QObject*)> OnChange;
  std::function<void(QObject*, int, const QString&)> OnError;
  std::function<void(QObject*, int&)> OnGetEpoch;
  std::function<void(QObject*, quint16)> OnUserCommand;
  std::function<void(QObject*, int&)> OnUserValidation;

protected:
  // The descendant changes its text for the command.
  virtual void EditCommand(quint16 code, QChar typed, const QString& pasted) = 0;
  // The descendant's own check of its text: an error code, 0 when good.
  virtual int CheckField() = 0;
  // Moves the value between the buffer and the text (kRead, kWrite); returns DataSize. The
  // descendant converts, then calls this base, which finishes a write.
  virtual int TransferValue(QByteArray& buffer, TransferDirection direction);
  // The text as edited, one character a position.
  const QString& EditString() const { return editString_; }
  void SetEditString(const QString& text) { editString_ = text; }
  // What the field shows of the edit string.
  virtual QString GetDisplayString() const;
  // The options the kind of field allows, out of those asked for.
  virtual TWdgEntryFieldOptions AdjustOptions(TWdgEntryFieldOptions options) const;
  virtual bool IsEmpty() const;
  virtual void PlaceCaret();
  // Numeric fields select all or nothing, their caret stays at the right edge.
  virtual bool IsNumericClass() const { return false; }
  // The value is a number (the zero display applies), and the text without its picture.
  virtual bool HoldsNumber() const { return false; }
  virtual QString GetStrippedText() const { return editString_; }
  // The places of the field and, for a String value, those its value takes.
  virtual int MaxLength() const { return 15; }
  virtual int StringPlaces() const { return MaxLength(); }
  // What the range texts depend on.
  virtual TWdgValueFormat ValueFormat() const;
  // After the range records changed.
  virtual void RangeChanged() {}
  // After the options, or the data type, changed.
  virtual void OptionsChanged() {}
  virtual void DataTypeChanged() {}
  // Before the text is checked (Validate, CheckValue).
  virtual void BeforeCheck() {}
  // Once, the moment the field is made ready: before it is first shown, or before its value is
  // first written, read or checked, or a command first runs, whichever comes first. A required
  // field of a character, an answer or a number (Char to Comp) starts uninitialized: blank
  // until the user gives it a value.
  virtual void WindowCreated();
  // Runs WindowCreated unless it has run.
  void MakeReady();

  void SetDataTypeCode(int code) {
    dataTypeCode_ = code;
    DataTypeChanged();
  }
  // Both records set to the subtype's default range.
  void SetDefaultRange();
  // The value a new field starts with, written.
  void SetInitialValue();
  // After a write: the caret placed, the whole text selected when focused, no longer marked
  // invalid when not, the modified marks cleared.
  void FinishWrite();

  // Shows the edit string again, keeping the selection.
  void Refresh();
  void SetSelection(int start, int end);
  bool HasSelection() const { return hasSelectedText(); }
  void MarkModified();
  void SetInsertMode(bool insert);
  // Where the caret stands: after the text, or on the last character for a block.
  void PositionCaret();
  void ClearModified();
  void DoOnChange();
  void Beep() const;
  int RunUserValidation(int code);
  bool AutoAdvance(bool forward, bool typedChar);
  bool MoveToNext();
  bool MoveToPrevious();
  // Keeps the caret in view; true when the first position shown changed.
  bool ScrollToCaret(bool adjust);
  // The client area: inside the border.
  QRect ClientRect() const;

  // True while the field's text is written by a value setter, read by a value getter, or
  // checked by the field itself.
  bool settingValue_ = false;
  bool gettingValue_ = false;
  bool validating_ = false;
  bool inUserValidation_ = false;
  // The focus left for another window, or an error report is taking it back.
  bool leftForm_ = false;
  bool hasFocus_ = false;
  bool insert_ = true;
  bool uninitialized_ = false;
  int lastError_ = 0;
  int decimalPlaces_ = 0;
  QString editString_;

  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;

private:
  // The error of the present text: 258 for a required field left empty, else the field's check.
  int FieldError();
  void ReportError();
  std::function<void(QWidget*, int, const QString&)> FieldOnError();
  QWidget* FocusTarget(const QFocusEvent* event) const;
  void SaveForRestore();
  void ShowColors();
  // The width of the text shown between two positions, in pixels.
  int TextWidth(int from, int to) const;
  int AutoHeight() const;
  void PaintText(QPainter& painter, const QRect& client);
  void PaintRun(QPainter& painter, int& x, int baseline, int from, int to, const QColor& text,
                const QColor& back, bool opaque);
  void UpdateRightAligned();

  TWdgEntryFieldOptions options_;
  TWdgEfColors* colors_;
  TWdgCaretPair* carets_;
  QTimer* blink_;
  bool caretOn_ = false;
  bool modified_ = false;
  bool everModified_ = false;
  bool invalid_ = false;
  bool notHandedOff_ = false;
  bool mouseFocus_ = false;
  bool skipExitCheck_ = false;
  bool errorReported_ = false;
  bool selectedAtExit_ = false;
  bool hasSavedText_ = false;
  bool autoSize_ = true;
  bool madeReady_ = false;
  bool adjustingHeight_ = false;
  bool rightAlignedNow_ = false;
  QString savedText_;
  QString shown_;
  int caretPos_ = 0;
  int selStart_ = 0;
  int selEnd_ = 0;
  int firstVisible_ = 0;
  TZeroDisplay zeroDisplay_ = zdShow;
  double zeroDisplayValue_ = 0.0;
  int textMargin_ = 2;
  TWdgBorderStyle borderStyle_ = TWdgBorderStyle::Single;
  QColor controlCharColor_ = Qt::red;
  int epoch_ = 0;
  int dataTypeCode_ = 0;
  TWdgRangeRecord rangeLo_;
  TWdgRangeRecord rangeHi_;
};
