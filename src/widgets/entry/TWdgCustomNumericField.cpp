#include "widgets/entry/TWdgCustomNumericField.h"

#include "widgets/TWdgController.h"
#include "widgets/core/WdgCommandCodes.h"
#include "widgets/core/WdgControlErrors.h"
#include "widgets/core/WdgExceptions.h"
#include "widgets/entry/TWdgEfColors.h"
#include "widgets/values/WdgValueBytes.h"

#include <QFocusEvent>

#include <algorithm>
#include <cmath>

namespace {
struct NumericType {
  TNumericDataType type;
  TWdgDataSubtype subtype;
  const char* picture;
};

constexpr NumericType kNumericTypes[] = {
    {nftLongInt, TWdgDataSubtype::LongInt, "iiiiiiiiii"},
    {nftWord, TWdgDataSubtype::Word, "99999"},
    {nftInteger, TWdgDataSubtype::SmallInt, "iiiiii"},
    {nftByte, TWdgDataSubtype::Byte, "999"},
    {nftShortInt, TWdgDataSubtype::ShortInt, "iiii"},
    {nftReal, TWdgDataSubtype::Real, "##########"},
    {nftExtended, TWdgDataSubtype::Extended, "##########"},
    {nftDouble, TWdgDataSubtype::Double, "##########"},
    {nftSingle, TWdgDataSubtype::Single, "##########"},
    {nftComp, TWdgDataSubtype::Comp, "iiiiiiiiii"},
};

const NumericType& NumericTypeEntry(TNumericDataType type) {
  for (const NumericType& entry : kNumericTypes)
    if (entry.type == type) return entry;
  throw EWdgException(LibraryString(WdgText::kInvalidParameter));
}

bool IsNumericExtendCommand(quint16 code) {
  return code == ccExtendEnd || code == ccExtendHome || code == ccExtendLeft ||
         code == ccExtendRight || code == ccExtWordLeft || code == ccExtWordRight;
}
} // namespace

TWdgCustomNumericField::TWdgCustomNumericField(QWidget* parent)
    : TWdgPictureBase(parent), buffer_(QStringLiteral("##########")) {
  SetNumericClass(true);
  SetDataTypeCode(DataTypeCodeOf(TWdgFieldClass::Numeric, TWdgDataSubtype::LongInt));
  SetOptions(Options());
  SetPicture(QStringLiteral("##########"));
  SetDefaultRange();
  SetInitialValue();
}

TWdgEntryFieldOptions TWdgCustomNumericField::AdjustOptions(TWdgEntryFieldOptions options) const {
  // Digits are always appended at the right edge: no caret placing, insert forcing,
  // justifying or alignment of the picture field's kind.
  return options & ~TWdgEntryFieldOptions(efoCaretToEnd | efoForceInsert | efoTrimBlanks |
                                          efoRightJustify | efoStripLiterals | efoRightAlign);
}

void TWdgCustomNumericField::WindowCreated() {
  TWdgPictureBase::WindowCreated();
  // Limits stored equal (both zero, say) stand for none: the type's own range.
  if (RangeLoRecord() == RangeHiRecord()) SetDefaultRange();
  // The field starts from 0, or from the end of its range nearest to 0 when 0 lies outside.
  SetInitialValue();
}

// ---- type, picture and range

void TWdgCustomNumericField::SetDataType(TNumericDataType type) {
  const NumericType& entry = NumericTypeEntry(type);
  if (type == dataType_) return;
  dataType_ = type;
  decimalPlaces_ = 0;
  SetDataTypeCode(DataTypeCodeOf(TWdgFieldClass::Numeric, entry.subtype));
  SetDefaultRange();
  SetPicture(QString::fromLatin1(entry.picture));
  SetInitialValue();
}

void TWdgCustomNumericField::SetDecimalPlaces(int places) {
  TWdgPictureBase::SetDecimalPlaces(places);
  buffer_.SetPicture(Picture(), decimalPlaces_);
}

void TWdgCustomNumericField::SetPictureMask(const QString& mask) {
  if (mask.isEmpty() || mask == Picture()) return;
  // A picture fixes the decimals of a real number with its '.', or with nothing at all.
  if (IsRealType() && mask.contains(u'.') && (mask.contains(u'9') || mask.contains(u'i')))
    throw EInvalidPictureMask(mask);
  SetPicture(mask);
}

void TWdgCustomNumericField::SetPicture(const QString& picture) {
  if (picture.isEmpty()) return;
  TWdgPictureBase::SetPicture(picture);
  buffer_.SetPicture(Picture(), decimalPlaces_);
}

TWdgFieldValue TWdgCustomNumericField::IntValue() const {
  TWdgFieldValue value(Subtype(), Picture());
  value.SetLimits(RangeLoRecord().Int32(), RangeHiRecord().Int32());
  return value;
}

TWdgRealFieldValue TWdgCustomNumericField::RealValue() const {
  TWdgRealFieldValue value(Subtype());
  value.SetLimits(RealRangeLo(), RealRangeHi());
  return value;
}

void TWdgCustomNumericField::SetRange(int32_t low, int32_t high) {
  if (IsRealType()) return SetRealRange(low, high);
  TWdgFieldValue value = IntValue();
  value.SetRange(low, high);
  SetRangeRecords(TWdgRangeRecord::FromInt32(value.RangeLo()), TWdgRangeRecord::FromInt32(value.RangeHi()));
}

void TWdgCustomNumericField::SetRealRange(long double low, long double high) {
  if (!IsRealType()) throw EInvalidDataType();
  TWdgRealFieldValue value = RealValue();
  value.SetRange(low, high);
  TWdgRangeRecord lowRecord, highRecord;
  TWdgRangeRecord::FromReal(Subtype(), value.RangeLo(), lowRecord);
  TWdgRangeRecord::FromReal(Subtype(), value.RangeHi(), highRecord);
  SetRangeRecords(lowRecord, highRecord);
}

// ---- values

QString TWdgCustomNumericField::RealText(long double value) const {
  return TWdgRealFieldValue::ValueText(value, buffer_.Digits().decimals, decimalPlaces_ != 0);
}

int TWdgCustomNumericField::CheckField() {
  int code = 0;
  QString canonical;
  if (IsRealType()) {
    long double value = 0;
    code = RealValue().Check(StrippedText(), DecimalChar(), value);
    if (code == 0) canonical = RealText(value);
  } else {
    TWdgFieldValue value = IntValue();
    value.SetText(StrippedText());
    const int32_t read = value.GetIntValue();
    code = value.LastError();
    if (code == 0) {
      value.SetIntValue(read);
      canonical = value.Text();
    }
  }
  if (code == 0 && hasFocus_ && !gettingValue_) {
    // The text takes its canonical form.
    editString_ = MergeText(canonical);
    Refresh();
  }
  return RunUserValidation(code);
}

int TWdgCustomNumericField::TransferValue(QByteArray& buffer, TransferDirection direction) {
  const TWdgDataSubtype subtype = Subtype();
  if (direction == kRead) {
    if (IsRealType()) {
      long double value = 0;
      if (!RealValue().Read(StrippedText(), DecimalChar(), value)) value = 0;
      buffer = RealValueBytes(subtype, value);
    } else {
      int32_t value = 0;
      if (!FieldTextToInt(StrippedText(), RadixOfPicture(Picture()), value)) value = 0;
      buffer = IntValueBytes(subtype, value);
    }
  } else if (direction == kWrite) {
    if (IsRealType()) {
      WriteText(RealText(RealFromValueBytes(subtype, buffer)));
    } else {
      TWdgFieldValue value = IntValue();
      value.SetIntValue(IntFromValueBytes(subtype, buffer));
      WriteText(value.Text());
    }
  }
  return TWdgBaseEntryField::TransferValue(buffer, direction);
}

void TWdgCustomNumericField::WriteText(const QString& text) {
  editString_ = MergeText(text);
  if (!validating_ && hasFocus_) buffer_.LoadEntryBuffer(StrippedText(), DecimalChar());
  Refresh();
}

void TWdgCustomNumericField::SetIntValue(int32_t value) {
  if (IsRealType()) throw EInvalidDataType();
  TWdgFieldValue checked = IntValue();
  checked.SetIntValue(value);  // a value the type cannot hold is refused, never cut
  // A value the picture cannot show whole is never shown cut: it is taken into the range.
  if (!Mask().NumberFits(checked.Text())) value = qBound(RangeLo(), value, RangeHi());
  SetValue(IntValueBytes(Subtype(), value));
}

long double TWdgCustomNumericField::GetRealValue() {
  if (!IsRealType()) throw EInvalidDataType();
  QByteArray buffer;
  lastError_ = GetValue(buffer);
  return lastError_ == 0 ? RealFromValueBytes(Subtype(), buffer) : 0;
}

void TWdgCustomNumericField::SetRealValue(long double value) {
  if (!IsRealType()) throw EInvalidDataType();
  if (!Mask().NumberFits(RealText(value))) value = qBound(RealRangeLo(), value, RealRangeHi());
  SetValue(RealValueBytes(Subtype(), value));
}

void TWdgCustomNumericField::IncreaseValue(bool wrap, double delta) {
  if (!hasFocus_) return;
  long double value = 0;
  if (IsRealType()) {
    if (!RealValue().Read(StrippedText(), DecimalChar(), value)) return;
  } else {
    int32_t read = 0;
    if (!FieldTextToInt(StrippedText(), RadixOfPicture(Picture()), read)) return;
    // Integer types step by the whole part of the delta.
    value = read;
    delta = std::trunc(delta);
  }
  const long double low = RealRangeLo(), high = RealRangeHi();
  if (delta < 0 && value <= low) {
    if (!wrap) return;
    value = high;
  } else if (delta > 0 && value >= high) {
    if (!wrap) return;
    value = low;
  } else {
    value += delta;
  }
  value = qBound(low, value, high);
  QByteArray bytes = IsRealType() ? RealValueBytes(Subtype(), value) : IntValueBytes(Subtype(), int32_t(value));
  TransferValue(bytes, kWrite);
  buffer_.LoadEntryBuffer(StrippedText(), DecimalChar());
  MarkModified();
}

void TWdgCustomNumericField::Assign(const TWdgCustomControl& source) {
  const auto* other = qobject_cast<const TWdgCustomNumericField*>(&source);
  if (!other) return TWdgPictureBase::Assign(source);
  SetDataType(other->DataType());
  SetAutoSize(other->AutoSize());
  SetBorderStyle(other->BorderStyle());
  QPalette colors = palette();
  colors.setColor(QPalette::Base, other->palette().color(QPalette::Base));
  setPalette(colors);
  EFColors().Error().Assign(other->EFColors().Error());
  EFColors().Highlight().Assign(other->EFColors().Highlight());
  SetOptions(other->Options());
  SetPadChar(other->PadChar());
  SetPictureMask(other->PictureMask());
  SetRangeHiText(other->RangeHiText());
  SetRangeLoText(other->RangeLoText());
  SetTextMargin(other->TextMargin());
  SetUninitialized(other->Uninitialized());
  SetZeroDisplay(other->ZeroDisplay());
  SetZeroDisplayValue(other->ZeroDisplayValue());
}

// ---- editing

void TWdgCustomNumericField::RebuildEditString() {
  editString_ = buffer_.RebuildEditString(MergeText(buffer_.EditText()), HomePosition(),
                                          LastPlaceholder());
}

void TWdgCustomNumericField::ClearEntry(bool& changed) {
  buffer_.ClearEntry();
  deselect();
  changed = true;
}

bool TWdgCustomNumericField::IsSeparator(QChar c) const {
  return c == u'.' || c == u',' || c == DecimalChar() || c == Mask().Settings().CommaChar();
}

void TWdgCustomNumericField::TypeChar(QChar c, bool hadSelection, bool& changed) {
  using Typed = TWdgNumericEntryBuffer::Typed;
  // In a whole number a separator stops the typing: it is refused, and so are the digits
  // typed after it ("1.2" would poll register 12), until the user does anything else.
  if (separatorStop_ && c.isDigit()) return Beep();
  if (!buffer_.HasPoint() && IsSeparator(c)) {
    separatorStop_ = true;
    return Beep();
  }
  // A character replaces the selection only when it is taken: a refused one changes nothing.
  TWdgNumericEntryBuffer trial = buffer_;
  if (hadSelection && c.unicode() > 31) trial.ClearEntry();
  const Typed typed = trial.TypeChar(c, DecimalChar());
  switch (typed) {
  case Typed::Changed:
  case Typed::ChangedFull:
    buffer_ = trial;
    changed = true;
    separatorStop_ = false;
    if (typed == Typed::ChangedFull) {
      // Shown and marked before the focus may move on (and the text be checked).
      RebuildEditString();
      MarkModified();
      Refresh();
      changed = false;
      AutoAdvance(true, true);
    }
    break;
  case Typed::Refused: Beep(); break;
  case Typed::NoRoom:
    if (!AutoAdvance(true, true)) Beep();
    break;
  }
}

void TWdgCustomNumericField::EditCommand(quint16 code, QChar typed, const QString& pasted) {
  const bool hadSelection = HasSelection();
  bool changed = false;
  bool keepSelection = false;
  if (code != kTypedChar && !(code == ccPaste && separatorStop_)) separatorStop_ = false;
  switch (code) {
  case ccBack:
  case ccDel:
    if (hadSelection) ClearEntry(changed);
    else changed = buffer_.RemoveLast();
    break;
  case ccCopy: CopyToClipboard(); break;
  case ccCut:
  case ccDelWord:
    if (hadSelection) ClearEntry(changed);
    break;
  case ccDelLine: ClearEntry(changed); break;
  case ccDec: IncreaseValue(true, -1.0); break;
  case ccInc: IncreaseValue(true, 1.0); break;
  case ccDown:
  case ccUp: {
    const bool down = code == ccDown;
    if (UsedController()->EntryOptions().testFlag(efoAutoAdvanceUpDown)) down ? MoveToNext() : MoveToPrevious();
    else if (Options().testFlag(efoArrowIncDec) && !IsReadOnly()) IncreaseValue(true, down ? -1.0 : 1.0);
    else AutoAdvance(down, false);
    break;
  }
  case ccIns: SetInsertMode(!insert_); break;
  case ccLeft:
  case ccWordLeft: AutoAdvance(false, false); break;
  case ccRight:
  case ccWordRight: AutoAdvance(true, false); break;
  case ccPaste: {
    // Digits pasted where a separator was just refused would join the number too, and so
    // would the digits of a text with a separator in it, pasted into a whole number ("2.6"
    // is no 26): such a paste is refused whole.
    const bool separated = std::any_of(pasted.cbegin(), pasted.cend(), [this](QChar c) { return IsSeparator(c); });
    if (separatorStop_ || (separated && !buffer_.HasPoint())) {
      Beep();
      keepSelection = true;
      break;
    }
    // A paste replaces the selection only when something of it is taken.
    TWdgNumericEntryBuffer trial = buffer_;
    if (hadSelection) trial.ClearEntry();
    if (trial.Paste(pasted, DecimalChar())) {
      buffer_ = trial;
      changed = true;
    }
    keepSelection = !changed;
    break;
  }
  case ccRestore:
    TWdgPictureBase::Restore();
    buffer_.LoadEntryBuffer(StrippedText(), DecimalChar());
    keepSelection = true;
    break;
  case kTypedChar:
    TypeChar(typed, hadSelection, changed);
    keepSelection = !changed;  // a refused character leaves everything as it was
    break;
  case kMousePress:
    SetSelection(0, 0);
    break;
  case kDoubleClick:
  case kSelectAll:
    selectAll();
    keepSelection = true;
    break;
  default:
    if (IsNumericExtendCommand(code)) {
      selectAll();
      keepSelection = true;
    }
    break;
  }
  if (!keepSelection && hasFocus()) SetSelection(0, 0);
  if (changed) {
    RebuildEditString();
    MarkModified();
  }
  Refresh();
}

void TWdgCustomNumericField::Restore() { EditCommand(ccRestore, QChar(), QString()); }

// ---- display and focus

QString TWdgCustomNumericField::GetDisplayString() const {
  QString shown = TWdgPictureBase::GetDisplayString();
  if (Picture().contains(u'p')) {
    // Negatives in parentheses.
    if (shown.contains(u'-')) {
      shown.replace(u'-', u'(');
      shown.append(u')');
    }
  } else if (Picture().contains(u'g') && shown.contains(u'-')) {
    shown.remove(u'-');  // a trailing minus
    shown.append(u'-');
  }
  return shown.trimmed();
}

void TWdgCustomNumericField::PlaceCaret() {
  // The caret stays at the right edge; a whole selection stays.
  if (!hasSelectedText()) setCursorPosition(int(text().size()));
}

void TWdgCustomNumericField::focusInEvent(QFocusEvent* event) {
  TWdgPictureBase::focusInEvent(event);
  buffer_.LoadEntryBuffer(StrippedText(), DecimalChar());
  PlaceCaret();
}

void TWdgCustomNumericField::focusOutEvent(QFocusEvent* event) {
  // The field's own menu, or another window for a while, is no leaving: a stop holds.
  if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
    separatorStop_ = false;
  TWdgPictureBase::focusOutEvent(event);
  if (!leftForm_) buffer_.ClearEntry();
}
