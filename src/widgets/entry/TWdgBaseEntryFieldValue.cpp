// An entry field's value: its data type and size, reading and writing it as bytes or from a
// text, its two-digit-year epoch, and its range limits as records, texts and stored bytes.
#include "widgets/entry/TWdgBaseEntryField.h"

#include "widgets/TWdgController.h"
#include "widgets/core/WdgExceptions.h"
#include "widgets/values/WdgValueBytes.h"

namespace {
using S = TWdgDataSubtype;
} // namespace

// The field's own epoch comes first and an OnGetEpoch handler may change it; a result of 0 falls
// back to the controller's epoch, so a field with epoch_ 0 and no handler uses the controller's
// value.
int TWdgBaseEntryField::Epoch() const {
  int epoch = epoch_;
  if (OnGetEpoch) OnGetEpoch(const_cast<TWdgBaseEntryField*>(this), epoch);
  if (epoch == 0) epoch = UsedController()->Epoch();
  return epoch;
}

int TWdgBaseEntryField::DataSize() const { return DataSizeOf(Subtype(), StringPlaces()); }

// Bundles subtype, decimals, maximum length and epoch, the format that every text conversion of a
// value or range limit in this file goes through.
TWdgValueFormat TWdgBaseEntryField::ValueFormat() const {
  TWdgValueFormat format;
  format.subtype = Subtype();
  format.decimalPlaces = decimalPlaces_;
  format.maxLength = MaxLength();
  format.epoch = Epoch();
  return format;
}

// ---- reading and writing

int TWdgBaseEntryField::GetValue(QByteArray& buffer) {
  // The field is checked before anything is read: a nonzero code is returned with the buffer
  // untouched. gettingValue_ is raised around both the check and the transfer so that they behave
  // as a read rather than an edit.
  MakeReady();
  gettingValue_ = true;
  const int code = CheckField();
  gettingValue_ = false;
  if (code != 0) return code;
  CheckSubtype(int(Subtype()));
  gettingValue_ = true;
  TransferValue(buffer, kRead);
  gettingValue_ = false;
  return 0;
}

void TWdgBaseEntryField::SetValue(const QByteArray& buffer) {
  // Ignored while user validation runs; the copy is needed because TransferValue takes a non-const
  // buffer.
  if (inUserValidation_) return;
  MakeReady();
  CheckSubtype(int(Subtype()));
  settingValue_ = true;
  QByteArray value = buffer;
  TransferValue(value, kWrite);
  settingValue_ = false;
}

int TWdgBaseEntryField::TransferValue(QByteArray&, TransferDirection direction) {
  // Writes made during validation skip the caret and selection handling; both directions report
  // the subtype's byte size.
  if (direction == kWrite && !validating_) FinishWrite();
  return DataSize();
}

void TWdgBaseEntryField::FinishWrite() {
  // Cleared so that the next focus-in counts as a new visit instead of restoring the selection
  // held at exit.
  leftForm_ = false;
  if (hasFocus_) {
    PlaceCaret();
    ScrollToCaret(true);
    // A write that comes during a read leaves the selection alone.
    if (!gettingValue_) selectAll();
  } else {
    invalid_ = false;
  }
  ClearModified();
  update();
}

void TWdgBaseEntryField::SetValueFromString(const QString& text) {
  if (inUserValidation_) return;
  const S subtype = Subtype();
  const TWdgIntlSup& settings = *ValueFormat().settings;
  // Strings are cut to 255 characters; for the Boolean kinds only the upper-cased first character
  // counts, and empty text gives false.
  if (subtype == S::String) return SetValue(StringValueBytes(text.left(255), DataSize()));
  if (subtype == S::Boolean || subtype == S::YesNo) {
    const QChar first = text.isEmpty() ? QChar() : text.at(0).toUpper();
    return SetValue(BoolValueBytes(!first.isNull() && (first == settings.TrueChar() || first == settings.YesChar())));
  }
  // Every other subtype is parsed as a range value; text that cannot be parsed throws and leaves
  // the value unchanged.
  TWdgRangeRecord record;
  if (!TextToRangeValue(ValueFormat(), text, record))
    throw EEntryFieldError(LibraryString(WdgText::kNotValidForType));
  SetValue(ValueBytesOfRecord(subtype, record, DataSize()));
}

int32_t TWdgBaseEntryField::GetIntValue() {
  if (!IsIntegerSubtype(Subtype())) throw EInvalidDataType();
  QByteArray buffer;
  lastError_ = GetValue(buffer);
  // On an error the result is 0 and the code is kept in lastError_, so a 0 is ambiguous until
  // lastError_ is checked.
  return lastError_ == 0 ? IntFromValueBytes(Subtype(), buffer) : 0;
}

void TWdgBaseEntryField::SetIntValue(int32_t value) {
  if (!IsIntegerSubtype(Subtype())) throw EInvalidDataType();
  SetValue(IntValueBytes(Subtype(), value));
}

// ---- range

bool TWdgBaseEntryField::StoresRange() const { return HasRange(Subtype()); }

void TWdgBaseEntryField::SetRangeRecords(const TWdgRangeRecord& low, const TWdgRangeRecord& high) {
  // A subtype without a range stores empty records; RangeChanged runs in either case.
  rangeLo_ = StoresRange() ? low : TWdgRangeRecord();
  rangeHi_ = StoresRange() ? high : TWdgRangeRecord();
  RangeChanged();
}

void TWdgBaseEntryField::SetDefaultRange() {
  TWdgRangeRecord low, high;
  DefaultRange(Subtype(), low, high);
  SetRangeRecords(low, high);
}

void TWdgBaseEntryField::SetInitialValue() {
  // Calls TransferValue directly, so neither the user-validation guard nor CheckSubtype applies
  // here.
  QByteArray value = InitialValueBytes(Subtype(), rangeLo_, rangeHi_, DataSize());
  TransferValue(value, kWrite);
}

QString TWdgBaseEntryField::RangeLoText() const { return RangeValueToText(ValueFormat(), rangeLo_); }
QString TWdgBaseEntryField::RangeHiText() const { return RangeValueToText(ValueFormat(), rangeHi_); }

void TWdgBaseEntryField::SetRangeLoText(const QString& text) {
  TWdgRangeRecord record;
  // Bad text throws before either limit is touched.
  if (!TextToRangeValue(ValueFormat(), text, record)) throw EInvalidRangeValue(Subtype());
  SetRangeRecords(record, rangeHi_);
}

void TWdgBaseEntryField::SetRangeHiText(const QString& text) {
  TWdgRangeRecord record;
  if (!TextToRangeValue(ValueFormat(), text, record)) throw EInvalidRangeValue(Subtype());
  SetRangeRecords(rangeLo_, record);
}

void TWdgBaseEntryField::SetRangeHigh(const QByteArray& bytes) {
  // The other limit is kept as stored.
  SetRangeRecords(rangeLo_, TWdgRangeRecord::FromBytes(bytes));
}

void TWdgBaseEntryField::SetRangeLow(const QByteArray& bytes) {
  SetRangeRecords(TWdgRangeRecord::FromBytes(bytes), rangeHi_);
}
