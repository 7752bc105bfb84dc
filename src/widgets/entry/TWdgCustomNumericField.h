#pragma once
// An entry field for integer and real numbers, edited like a pocket calculator: digits are appended at
// the right, the text is shown flush right with the caret at the right edge, and the value is
// checked against its range when the user leaves the field. A picture without a point takes
// no separator, and a separator typed stops the typing: the digits typed after it are
// refused until the user does anything else (another key, a click, leaving); a paste then is
// refused too, and so is a paste of a text with a separator in it, whole.
#include "widgets/core/TWdgNumericEntryBuffer.h"
#include "widgets/entry/TWdgPictureBase.h"
#include "widgets/values/TWdgFieldValue.h"
#include "widgets/values/TWdgRealFieldValue.h"

// Stored as a number: a number no type has is refused where it is set.
enum TNumericDataType : int {
  nftLongInt,
  nftWord,
  nftInteger,
  nftByte,
  nftShortInt,
  nftReal,
  nftExtended,
  nftDouble,
  nftSingle,
  nftComp,
};

class TWdgCustomNumericField : public TWdgPictureBase {
  Q_OBJECT
public:
  explicit TWdgCustomNumericField(QWidget* parent = nullptr);

  TNumericDataType DataType() const { return dataType_; }
  // Brings the type's picture, its default range and its initial value.
  void SetDataType(TNumericDataType type);
  bool IsRealType() const { return IsRealSubtype(Subtype()); }
  void SetDecimalPlaces(int places) override;

  const QString& PictureMask() const { return Picture(); }
  void SetPictureMask(const QString& mask);
  void SetPicture(const QString& picture) override;

  // Equal limits give the type's default range; a limit the type cannot hold raises
  // EInvalidRangeValue. The integer limits of a real type are taken as reals.
  void SetRange(int32_t low, int32_t high);
  void SetRealRange(long double low, long double high);
  int32_t RangeLo() const { return RangeLoRecord().Int32(); }
  int32_t RangeHi() const { return RangeHiRecord().Int32(); }
  long double RealRangeLo() const { return RangeLoRecord().Real(Subtype()); }
  long double RealRangeHi() const { return RangeHiRecord().Real(Subtype()); }

  // A value the type cannot hold raises EInvalidRangeValue; one outside the range but within
  // the type is shown, so that the check reports it, unless the picture cannot show it whole:
  // it is then taken into the range, never shown cut.
  void SetIntValue(int32_t value) override;

  // The same for a real type: 0 and the code in LastError when the check fails. On an
  // integer type both raise EInvalidDataType.
  long double GetRealValue();
  void SetRealValue(long double value);

  // Steps the value by `delta` within the range; past an end with `wrap` to the other end.
  void IncreaseValue(bool wrap, double delta);

  // The settings of another numeric field: type, size, border, colour, the error and
  // highlight colours, options, pad character, picture, range, margin, the uninitialized
  // state and the zero display. Another kind of control raises EAssignError.
  void Assign(const TWdgCustomControl& source) override;

  const TWdgNumericEntryBuffer& Buffer() const { return buffer_; }

protected:
  void EditCommand(quint16 code, QChar typed, const QString& pasted) override;
  int CheckField() override;
  int TransferValue(QByteArray& buffer, TransferDirection direction) override;
  QString GetDisplayString() const override;
  void PlaceCaret() override;
  bool IsNumericClass() const override { return true; }
  bool HoldsNumber() const override { return true; }
  TWdgEntryFieldOptions AdjustOptions(TWdgEntryFieldOptions options) const override;
  void Restore() override;
  void WindowCreated() override;

  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

private:
  // The checks of the text against the range records.
  TWdgFieldValue IntValue() const;
  TWdgRealFieldValue RealValue() const;
  QChar DecimalChar() const { return Mask().Settings().DecimalChar(); }
  QString RealText(long double value) const;
  void WriteText(const QString& text);
  void RebuildEditString();
  // ".", ",", and the regional decimal and thousands characters.
  bool IsSeparator(QChar c) const;
  void TypeChar(QChar c, bool hadSelection, bool& changed);
  void ClearEntry(bool& changed);

  TNumericDataType dataType_ = nftLongInt;
  TWdgNumericEntryBuffer buffer_;
  bool separatorStop_ = false; // a separator was refused, and only characters typed since
};
