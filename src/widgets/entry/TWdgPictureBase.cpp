/*
 * Keeps a picture field's edit string in step with its TWdgPictureMask: each accepted change of
 * picture, length or text merges the plain text into the mask again and calls Refresh. The mask's
 * right-justify and real flags, the options and the caret are fitted to the subtype, and the
 * numeric class hands caret placement to the base field. A visit's editing starts with
 * PrepareEditString and ends in focusOutEvent, which reformats the string only if it was prepared.
 * Non-numeric values are checked in CheckField and moved to and from raw bytes in TransferValue,
 * both ending in the base class.
 */
#include "widgets/entry/TWdgPictureBase.h"

#include "widgets/values/WdgValueBytes.h"

#include "platform/sys/Cp1252.h"

namespace {
using S = TWdgDataSubtype;

// The options a picture field of the subtype cannot keep.
TWdgEntryFieldOptions PictureRefusedOptions(S subtype, bool allPlaceholders) {
  using O = TWdgEntryFieldOptions;
  // A String whose picture is all placeholders keeps every option; with literals it loses right
  // justification and trimming, as SetPicture also does.
  switch (subtype) {
  case S::String:
    return allPlaceholders ? O() : O(efoRightJustify) | efoTrimBlanks;
  case S::Char:
  case S::Boolean:
  case S::YesNo:
    return O(efoCaretToEnd) | efoForceInsert | efoTrimBlanks | efoRightJustify | efoStripLiterals;
  case S::Date:
  case S::Time:
    return O(efoTrimBlanks) | efoRightJustify | efoStripLiterals;
  default:  // the numbers
    return O(efoTrimBlanks) | efoStripLiterals;
  }
}
} // namespace

TWdgPictureBase::TWdgPictureBase(QWidget* parent) : TWdgBaseEntryField(parent) {
  // Starts as a String picture field holding the empty text merged into the picture.
  SetDataTypeCode(DataTypeCodeOf(TWdgFieldClass::Picture, S::String));
  editString_ = MergeText(QString());
  Refresh();
}

void TWdgPictureBase::SetPicture(const QString& picture) {
  if (picture.isEmpty()) return;
  // The plain text is taken before the mask changes, since stripping afterwards would use the new
  // picture's positions.
  const QString plain = StrippedText();
  mask_.SetPicture(picture);
  ApplyMaskFlags();
  // Literals between the entry positions leave nothing to trim or justify.
  if (!mask_.AllPlaceholders())
    SetOptions(Options() & ~(TWdgEntryFieldOptions(efoTrimBlanks) | efoRightJustify));
  editString_ = MergeText(plain.trimmed());
  Refresh();
}

void TWdgPictureBase::SetMaxLength(int length) {
  const QString plain = StrippedText();
  // An unchanged length, or one the mask refuses, leaves the text alone; the plain text is taken
  // first for the same reason as in SetPicture.
  if (length == MaxLength() || !mask_.SetMaxLength(length)) return;
  // A longer edit string is cut, e.g. 10 characters at length 8 keep the first 8; otherwise the
  // plain text is merged into the mask again.
  editString_ = editString_.size() > length ? editString_.left(length) : MergeText(plain.trimmed());
  Refresh();
}

void TWdgPictureBase::ApplyMaskFlags() {
  mask_.SetRightJustify(Options().testFlag(efoRightJustify));
  const bool real = IsRealSubtype(Subtype());
  mask_.SetRealField(real);
  // A picture with a point fixes the decimals itself.
  if (real && Picture().contains(u'.')) decimalPlaces_ = 0;
}

void TWdgPictureBase::OptionsChanged() { ApplyMaskFlags(); }

void TWdgPictureBase::DataTypeChanged() {
  ApplyMaskFlags();
  SetOptions(Options());
}

TWdgEntryFieldOptions TWdgPictureBase::AdjustOptions(TWdgEntryFieldOptions options) const {
  // Whatever is asked, the subtype's refused options are removed; a Date field, for example,
  // always loses efoTrimBlanks, efoRightJustify and efoStripLiterals.
  return options & ~PictureRefusedOptions(Subtype(), mask_.AllPlaceholders());
}

void TWdgPictureBase::SetEditText(const QString& text) {
  editString_ = MergeText(text);
  Refresh();
}

void TWdgPictureBase::SetPadChar(QChar pad) {
  if (pad == padChar_) return;
  padChar_ = pad;
  Refresh();
}

void TWdgPictureBase::SetPasswordChar(QChar c) {
  if (c == passwordChar_) return;
  passwordChar_ = c;
  Refresh();
}

QString TWdgPictureBase::GetDisplayString() const {
  const QString shown = TWdgBaseEntryField::GetDisplayString();
  // An uninitialized field without focus shows MaxLength blanks, so neither pad nor password
  // characters appear.
  if (uninitialized_ && !hasFocus_) return QString(MaxLength(), u' ');
  return mask_.DisplayText(shown, padChar_, passwordChar_, Options().testFlag(efoPasswordMode));
}

void TWdgPictureBase::SetCaretPosition(int position) {
  if (IsNumericClass() || !hasFocus_) return;
  // A negative position is raised to 0 before the mask moves it onto an entry position.
  setCursorPosition(mask_.AllowedCaretPosition(qMax(0, position)));
  ScrollToCaret(true);
}

void TWdgPictureBase::PlaceCaret() {
  // Numeric fields use the base placement; others go home, or with efoCaretToEnd to the end the
  // mask finds in the edit string.
  if (IsNumericClass()) return TWdgBaseEntryField::PlaceCaret();
  setCursorPosition(Options().testFlag(efoCaretToEnd) ? mask_.CaretEndPosition(editString_)
                                                      : mask_.HomePosition());
}

void TWdgPictureBase::PrepareEditString() {
  if (editPrepared_) return;
  // The flag holds the mask's answer, so a prepare that reports false is tried again on the next
  // command.
  editPrepared_ = mask_.PrepareEditString(editString_);
  Refresh();
}

void TWdgPictureBase::BeforeCheck() {
  // Digits typed around the point are put against it before the value is checked.
  if (!IsNumericClass() && Modified() && mask_.DecimalPointPosition() >= 0)
    editString_ = mask_.FixDecimalPoint(editString_);
}

void TWdgPictureBase::focusOutEvent(QFocusEvent* event) {
  BeforeCheck();
  TWdgBaseEntryField::focusOutEvent(event);
  // When the form is being left, or nothing was prepared this visit, the edit string keeps its
  // current form.
  if (leftForm_ || !editPrepared_) return;
  // Cleared first so that the next visit prepares again.
  editPrepared_ = false;
  editString_ = mask_.ReformatAfterEdit(editString_);
  Refresh();
}

// ---- values

int TWdgPictureBase::StringPlaces() const {
  // Without efoStripLiterals the literals are part of the value, so a picture of 6 with two
  // literals gives 6 places, and 4 with it.
  if (!Options().testFlag(efoStripLiterals)) return MaxLength();
  int places = 0;
  for (int at = 0; at < MaxLength(); ++at) places += mask_.IsEntryPosition(at) ? 1 : 0;
  return places;
}

TWdgValueFormat TWdgPictureBase::ValueFormat() const {
  TWdgValueFormat format = TWdgBaseEntryField::ValueFormat();
  format.picture = Picture();
  // The format points at the mask's own settings, so it stays valid only as long as this field
  // does.
  format.settings = &mask_.Settings();
  return format;
}

QChar TWdgPictureBase::FirstEntryChar() const {
  // Char, Boolean and YesNo read the first entry position; an edit string with none gives a blank.
  for (int at = 0; at < editString_.size(); ++at)
    if (mask_.IsEntryPosition(at)) return editString_.at(at);
  return u' ';
}

int32_t TWdgPictureBase::DateOrTimeValue() const {
  const TWdgIntlSup& settings = mask_.Settings();
  // -1 marks an empty field; CheckField treats any negative from a non-empty text as no date or
  // time.
  if (IsEmpty()) return -1;
  return Subtype() == S::Date ? settings.DateTextToDayNumber(Picture(), editString_, Epoch())
                              : settings.TimeTextToSeconds(Picture(), editString_);
}

int TWdgPictureBase::CheckField() {
  int code = 0;
  const S subtype = Subtype();
  if (subtype == S::Date || subtype == S::Time) {
    const int32_t value = DateOrTimeValue();
    // An empty date or time passes; a parsed one is compared with the limits as a day number or
    // seconds.
    if (value < 0 && !IsEmpty()) code = subtype == S::Date ? 259 : 260;
    else if (value >= 0 && (value < RangeLoRecord().Int32() || value > RangeHiRecord().Int32())) code = 256;
  } else if (subtype == S::Char && !(RangeLoRecord() == RangeHiRecord())) {
    // Equal limits (the default blank to blank) leave every character in range.
    const uint8_t c = uint8_t(Cp1252::FromChar(FirstEntryChar()));
    // The character is compared by its Cp1252 code against the one-byte limits.
    if (c < RangeLoRecord().Char() || c > RangeHiRecord().Char()) code = 256;
  }
  // The code found here, 0 when everything passed, goes through RunUserValidation, whose result is
  // returned.
  return RunUserValidation(code);
}

int TWdgPictureBase::TransferValue(QByteArray& buffer, TransferDirection direction) {
  const S subtype = Subtype();
  const TWdgIntlSup& settings = mask_.Settings();
  if (direction == kRead) {
    switch (subtype) {
    case S::String: {
      // Literals are stripped first, then blanks trimmed, and StringValueBytes sizes the text to
      // DataSize.
      QString text = Options().testFlag(efoStripLiterals) ? StrippedText() : editString_;
      if (Options().testFlag(efoTrimBlanks)) text = text.trimmed();
      buffer = StringValueBytes(text, DataSize());
      break;
    }
    case S::Char: buffer = QByteArray(1, Cp1252::FromChar(FirstEntryChar())); break;
    // Only an upper-cased first entry character equal to the settings' true character reads as
    // true; any other reads as false.
    case S::Boolean: buffer = BoolValueBytes(FirstEntryChar().toUpper() == settings.TrueChar()); break;
    case S::YesNo: buffer = BoolValueBytes(FirstEntryChar().toUpper() == settings.YesChar()); break;
    case S::Date:
    case S::Time: buffer = IntValueBytes(subtype, DateOrTimeValue()); break;
    // Numeric subtypes leave the buffer untouched here.
    default: break;
    }
  } else if (direction == kWrite) {
    switch (subtype) {
    case S::String: editString_ = MergeText(StringFromValueBytes(buffer)); break;
    // An empty buffer writes the character for code 0.
    case S::Char: editString_ = MergeText(QString(Cp1252::ToChar(uint8_t(buffer.isEmpty() ? 0 : buffer.at(0))))); break;
    case S::Boolean:
      editString_ = MergeText(BoolFromValueBytes(buffer) ? settings.TrueChar() : settings.FalseChar());
      break;
    case S::YesNo: editString_ = MergeText(BoolFromValueBytes(buffer) ? settings.YesChar() : settings.NoChar()); break;
    // Date and time text is built from the picture itself, so it replaces the edit string without
    // MergeText.
    case S::Date: editString_ = settings.DayNumberToDateText(Picture(), IntFromValueBytes(subtype, buffer), false); break;
    case S::Time: editString_ = settings.SecondsToTimeText(Picture(), IntFromValueBytes(subtype, buffer), false); break;
    default: break;
    }
    // Only writing repaints; reading leaves the display as it is.
    Refresh();
  }
  // Both directions end in the base class with the buffer as filled here.
  return TWdgBaseEntryField::TransferValue(buffer, direction);
}
