#pragma once
// An entry field with a picture mask: each position of the text is a placeholder the user
// types into or a literal shown unchanged. The plain text is merged into the picture for
// showing and stripped out of it again for reading. Besides numbers (the numeric field) a
// picture field holds a String, Char, Boolean, YesNo, Date or Time value: a date or time by
// its picture's letters (see TWdgIntlSup), the others through the picture's entry positions.
#include "widgets/core/TWdgPictureMask.h"
#include "widgets/entry/TWdgBaseEntryField.h"

class TWdgPictureBase : public TWdgBaseEntryField {
  Q_OBJECT
public:
  explicit TWdgPictureBase(QWidget* parent = nullptr);

  const QString& Picture() const { return mask_.Picture(); }
  // An empty picture leaves the old one. The plain text is kept across the change. A picture
  // with literals or semi-literals ends the options efoTrimBlanks and efoRightJustify.
  virtual void SetPicture(const QString& picture);
  int MaxLength() const override { return mask_.MaxLength(); }
  // Taken when it differs, lies in 1..255 and is not below the picture's length; a longer
  // text is cut to it.
  void SetMaxLength(int length);
  const TWdgPictureMask& Mask() const { return mask_; }

  // The plain text merged into the picture, and taken out of an edit string again.
  QString MergeText(const QString& text) const { return mask_.MergeText(text); }
  QString StripText(const QString& editString) const { return mask_.StripText(editString); }
  QString StrippedText() const { return StripText(editString_); }
  void SetEditText(const QString& text);

  // Shown in the entry positions that hold a blank.
  QChar PadChar() const { return padChar_; }
  void SetPadChar(QChar pad);
  QChar PasswordChar() const { return passwordChar_; }
  void SetPasswordChar(QChar c);

  int HomePosition() const override { return mask_.HomePosition(); }
  int LastPlaceholder() const { return mask_.LastPlaceholder(); }
  // The caret stays on entry positions: below the home position at home, past the last
  // placeholder just after it, on a literal at the nearest entry position to its left.
  // A numeric field keeps its caret at the right edge and ignores this.
  virtual void SetCaretPosition(int position);

protected:
  // Before the first editing command of a visit: the currency text and the separators leave
  // the edit string so that digits can be typed over their positions. Put back on leaving.
  void PrepareEditString();
  bool EditPrepared() const { return editPrepared_; }
  void PlaceCaret() override;

  void focusOutEvent(QFocusEvent* event) override;

  bool IsEmpty() const override { return mask_.IsEmpty(editString_); }
  QString GetStrippedText() const override { return StrippedText(); }
  QString GetDisplayString() const override;
  TWdgEntryFieldOptions AdjustOptions(TWdgEntryFieldOptions options) const override;
  void OptionsChanged() override;
  void DataTypeChanged() override;
  void BeforeCheck() override;
  // The value of a String, Char, Boolean, YesNo, Date or Time picture field.
  int TransferValue(QByteArray& buffer, TransferDirection direction) override;
  // The check of those: 259 for no date, 260 for no time, 256 outside the range.
  int CheckField() override;
  // A String's places: with efoStripLiterals only the entry positions.
  int StringPlaces() const override;
  TWdgValueFormat ValueFormat() const override;
  void SetNumericClass(bool numeric) { mask_.SetNumericClass(numeric); }

private:
  // The picture's mode for the value: right justified, real.
  void ApplyMaskFlags();
  int32_t DateOrTimeValue() const;
  QChar FirstEntryChar() const;

  TWdgPictureMask mask_;
  bool editPrepared_ = false;
  QChar padChar_ = u' ';
  QChar passwordChar_ = u'*';
};
