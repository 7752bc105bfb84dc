/*
 * Converts register records to table values and back. A layout holds columns, and each column has
 * a coding and a place (offset and width) in each of several record variants. Reserved columns
 * only claim bytes and have no field. The named columns keep their order, so values, field
 * definitions and field numbers all line up by position among the named columns. BCD numbers are
 * stored scaled: decoding divides the raw number by the column's scale, and encoding multiplies it
 * back and checks the sign and digit count. The constructor checks every variant, so a faulty
 * column table fails at construction with EAssertionFailed.
 */
#include "model/EcrLayout.h"

#include "model/EcrErrors.h"
#include "model/OddBcdField.h"
#include "model/ScaledDecimal.h"
#include "model/tEcrFnct.h"
#include "platform/engine/TTable.h"

#include <algorithm>
#include <utility>

namespace {
// Reserved columns are the only ones that have no field.
bool Named(const EcrColumn& column) { return column.coding != EcrCoding::Reserved; }
// Dates and times are carried as TDateTime day counts and written through the date-time setters.
bool Dated(const EcrColumn& column) { return column.coding == EcrCoding::Date || column.coding == EcrCoding::Time; }

// raw / scale: a whole number stays one, so counts and sizes keep their integer type.
QVariant Scaled(qint64 raw, int scale) {
  // Raw 1250 at scale 100 gives the double 12.5, and raw 1200 gives the int 12. A whole result
  // beyond the int range stays a qint64.
  if (scale == 1 || raw % scale == 0) {
    const qint64 whole = raw / scale;
    return whole == qint64(int(whole)) ? QVariant(int(whole)) : QVariant(whole);
  }
  return QVariant(double(raw) / scale);
}

// Scaled, straight into the field: the same value as SetValue(Scaled(raw, scale)) stores,
// without a variant in between.
void StoreScaledInto(TField& field, qint64 raw, int scale) {
  if (scale == 1 || raw % scale == 0) field.SetAsInteger(raw / scale);
  else field.SetAsFloat(double(raw) / scale);
}

QString FieldName(const EcrColumn& column) { return QString::fromLatin1(column.name); }

// value * scale as the whole number the field keeps, refused when the field's digits (one
// fewer when the last nibble is the sign) cannot hold it or it is negative without a sign.
// Two bytes of 65535, signed or not, are the register's FF FF; the number of a field whose
// bytes hold a digit nibble above 9 (OddBcdField) is those bytes.
qint64 Unscaled(const EcrColumn& column, const QVariant& value, int width) {
  // The value is turned into the column's raw whole number, so 12.5 at scale 100 becomes 1250.
  const qint64 raw = ScaledDecimal::FromValue(value, column.scale);
  const bool isSigned = column.coding != EcrCoding::Bcd;
  if (!isSigned && raw < 0)
    throw EFieldEncode(QStringLiteral("%1 is below 0, which field \"%2\" cannot hold").arg(raw).arg(FieldName(column)));
  // 65535 in two bytes passes even though its five digits exceed the three of a signed field or
  // the four of an unsigned one.
  if (raw == 65535 && width == 2) return raw;
  if (OddBcdField::Holds(raw, width, isSigned)) return raw;
  // Each byte holds two digits, less one nibble for a sign, so a 3-byte signed field holds 5
  // digits and refuses 123456.
  const int digits = isSigned ? 2 * width - 1 : 2 * width;
  if (ScaledDecimal::DigitCount(raw) > digits)
    throw EFieldEncode(
        QStringLiteral("%1 does not fit the %2 digits of field \"%3\"").arg(raw).arg(digits).arg(FieldName(column)));
  return raw;
}

QVariant Absent(const EcrColumn& column) {
  switch (column.coding) {
  case EcrCoding::Text:
  case EcrCoding::TermText: return QString();
  case EcrCoding::Bit: return false;
  case EcrCoding::Bytes: return QByteArray();
  case EcrCoding::Date:
  case EcrCoding::Time: return 0.0;
  default: return 0;
  }
}

// A single byte must lie inside the block.
void CheckByte(int at) {
  if (at < 0 || at >= kEcrBlockSize) throw ERangeError();
}

int ByteValue(const EcrColumn& column, const QVariant& value) {
  const qint64 n = value.toLongLong();
  if (n < 0 || n > 255)
    throw EFieldEncode(QStringLiteral("%1 is not a byte (0 to 255), which field \"%2\" is").arg(n).arg(FieldName(column)));
  return int(n);
}

QByteArray DecodeBytes(const EcrColumn& column, const TEcrBlock& buffer, int at, int width) {
  // The whole run must lie inside the block. A place narrower than the column's size is padded
  // with zero bytes: a 4-byte place of an 8-byte column gets four zeros.
  if (at < 0 || width < 0 || at + width > kEcrBlockSize) throw ERangeError();
  QByteArray bytes(reinterpret_cast<const char*>(buffer.data()) + at, width);
  if (bytes.size() < column.size) bytes.append(column.size - bytes.size(), '\0');
  return bytes;
}

// A null value leaves the record's bytes as they are.
void EncodeBytes(const QVariant& value, TEcrBlock& buffer, int at, int width) {
  if (at < 0 || width < 0 || at + width > kEcrBlockSize) throw ERangeError();
  // Bytes beyond the width are dropped, and a shorter value leaves the rest of the place as it
  // was.
  const QByteArray bytes = value.toByteArray();
  std::copy_n(reinterpret_cast<const quint8*>(bytes.constData()), std::min<qsizetype>(bytes.size(), width),
              buffer.begin() + at);
}
} // namespace

EcrLayout::EcrLayout(std::vector<int> recordSizes, std::vector<EcrColumn> columns)
    : recordSizes_(std::move(recordSizes)), columns_(std::move(columns)) {
  Check();
}

void EcrLayout::Check() const {
  for (int variant = 0; variant < VariantCount(); ++variant) {
    // There is one byte map per variant. A Bit column may fall on bytes already claimed, but no
    // other column may.
    std::vector<bool> used(size_t(recordSizes_[size_t(variant)]), false);
    for (const EcrColumn& column : columns_) {
      const QString name = column.name ? QString::fromLatin1(column.name) : QStringLiteral("(reserved)");
      // Places are indexed by variant number, so every column needs exactly one place per variant.
      if (int(column.places.size()) != VariantCount())
        throw EAssertionFailed(QStringLiteral("Column %1 has %2 places for %3 layouts")
                                   .arg(name).arg(column.places.size()).arg(VariantCount()));
      // A column needs a name exactly when it is not reserved.
      if (Named(column) != (column.name != nullptr))
        throw EAssertionFailed(QStringLiteral("Column %1: only reserved bytes go without a name").arg(name));
      const EcrPlace& place = column.places[size_t(variant)];
      // A column that is absent from a variant claims no bytes there.
      if (!place.Present()) continue;
      // Offset 10 with width 4 in a 12-byte record fails here, and so does a zero width.
      if (place.width <= 0 || place.offset + place.width > int(used.size()))
        throw EAssertionFailed(QStringLiteral("Column %1 leaves the %2-byte record of layout %3")
                                   .arg(name).arg(used.size()).arg(variant));
      for (int i = place.offset; i < place.offset + place.width; ++i) {
        if (used[size_t(i)] && column.coding != EcrCoding::Bit)
          throw EAssertionFailed(QStringLiteral("Column %1 overlaps byte %2 of layout %3").arg(name).arg(i).arg(variant));
        used[size_t(i)] = true;
      }
    }
  }
}

int EcrLayout::RecordSize(int variant) const {
  // Decode, Encode and the others call this only to check the variant number.
  if (variant < 0 || variant >= VariantCount()) throw ERangeError();
  return recordSizes_[size_t(variant)];
}

QList<TFieldDef> EcrLayout::FieldDefs() const {
  QList<TFieldDef> defs;
  for (const EcrColumn& column : columns_)
    if (Named(column)) defs.append({QString::fromLatin1(column.name), column.type, column.size});
  return defs;
}

QVariant EcrLayout::DecodeColumn(tEcrFnct& codecs, const EcrColumn& column, const TEcrBlock& buffer, int at,
                                 int width) const {
  switch (column.coding) {
  case EcrCoding::Text: return codecs.DecodeText(buffer, at, width);
  case EcrCoding::TermText: {
    const QString text = codecs.DecodeText(buffer, at, width);
    // The text is cut at the first NUL character; with none, the whole decoded text stays.
    return text.left(text.indexOf(QChar(0)) < 0 ? text.size() : text.indexOf(QChar(0)));
  }
  case EcrCoding::Bcd: return Scaled(codecs.DecodeBcd(buffer, at, width, false), column.scale);
  case EcrCoding::SignedBcd: return Scaled(codecs.DecodeBcd(buffer, at, width, true), column.scale);
  case EcrCoding::Bit: return codecs.GetBit(buffer, at, column.bit);
  case EcrCoding::Byte: CheckByte(at); return int(buffer[size_t(at)]);
  case EcrCoding::Bytes: return DecodeBytes(column, buffer, at, width);
  case EcrCoding::Date: return codecs.DecodeBcdDate(buffer, at, width, column.dateOrder).Days();
  case EcrCoding::Time: return codecs.DecodeBcdTime(buffer, at, width).Days();
  // A totaliser whose bytes do not decode as BCD gives a fixed number instead of failing:
  // 999999999 for money columns and 999999 otherwise.
  case EcrCoding::Totaliser:
    try {
      return Scaled(codecs.DecodeBcd(buffer, at, width, true), column.scale);
    } catch (const Exception&) {
      return column.type == TFieldType::Money ? qint64(999999999) : qint64(999999);
    }
  case EcrCoding::Reserved: break;
  }
  // Reserved columns give a null value.
  return {};
}

void EcrLayout::EncodeColumn(tEcrFnct& codecs, const EcrColumn& column, const QVariant& value, TEcrBlock& buffer,
                             int at, int width) const {
  switch (column.coding) {
  case EcrCoding::Text:
  case EcrCoding::TermText: codecs.EncodeText(buffer, at, width, value.toString()); break;
  // Unscaled checks the range and the digits before anything is written.
  case EcrCoding::Bcd: codecs.EncodeBcd(buffer, at, width, false, Unscaled(column, value, width)); break;
  case EcrCoding::SignedBcd:
  case EcrCoding::Totaliser: codecs.EncodeBcd(buffer, at, width, true, Unscaled(column, value, width)); break;
  case EcrCoding::Bit: codecs.SetBit(buffer, at, column.bit, value.toBool()); break;
  case EcrCoding::Byte:
    CheckByte(at);
    // ByteValue throws before the assignment, so a bad value leaves the buffer untouched.
    buffer[size_t(at)] = quint8(ByteValue(column, value));
    break;
  case EcrCoding::Bytes: EncodeBytes(value, buffer, at, width); break;
  case EcrCoding::Date: codecs.EncodeBcdDate(buffer, at, width, column.dateOrder, TDateTime(value.toDouble())); break;
  case EcrCoding::Time: codecs.EncodeBcdTime(buffer, at, width, TDateTime(value.toDouble())); break;
  case EcrCoding::Reserved: break;
  }
}

EcrLayout::Values EcrLayout::Decode(tEcrFnct& codecs, const TEcrBlock& buffer, int position, int variant) const {
  // Only the range check of the variant is needed here.
  RecordSize(variant);
  Values values;
  values.reserve(qsizetype(columns_.size()));
  for (const EcrColumn& column : columns_) {
    if (!Named(column)) continue;
    const EcrPlace& place = column.places[size_t(variant)];
    values.append(place.Present() ? DecodeColumn(codecs, column, buffer, position + place.offset, place.width)
                                  : Absent(column));
  }
  return values;
}

void EcrLayout::Encode(tEcrFnct& codecs, const Values& values, TEcrBlock& buffer, int position, int variant) const {
  RecordSize(variant);
  // Values missing at the end are passed on as a null QVariant.
  static const QVariant kMissing;
  qsizetype index = 0;
  for (const EcrColumn& column : columns_) {
    if (!Named(column)) continue;
    // The index counts named columns only, so values line up with FieldDefs.
    const QVariant& value = index < values.size() ? values.at(index) : kMissing;
    ++index;
    EncodePlaced(codecs, column, value, buffer, position, variant);
  }
}

void EcrLayout::EncodeField(tEcrFnct& codecs, const QString& name, const QVariant& value, TEcrBlock& buffer,
                            int position, int variant) const {
  RecordSize(variant);
  // Names compare without case, and the first matching named column is the one encoded.
  for (const EcrColumn& column : columns_)
    if (Named(column) && name.compare(QLatin1String(column.name), Qt::CaseInsensitive) == 0)
      return EncodePlaced(codecs, column, value, buffer, position, variant);
  throw EAssertionFailed(QStringLiteral("The record has no field \"%1\"").arg(name));
}

void EcrLayout::EncodePlaced(tEcrFnct& codecs, const EcrColumn& column, const QVariant& value, TEcrBlock& buffer,
                             int position, int variant) const {
  const EcrPlace& place = column.places[size_t(variant)];
  // A column that is absent from this variant writes nothing.
  if (!place.Present()) return;
  try {
    EncodeColumn(codecs, column, value, buffer, position + place.offset, place.width);
  } catch (const EFieldEncode&) {
    throw;
  } catch (const Exception& e) {
    throw EFieldEncode(QStringLiteral("Field \"%1\": %2").arg(FieldName(column), e.Message()));
  }
}

void EcrLayout::DecodeInto(TTable& table, tEcrFnct& codecs, const TEcrBlock& buffer, int position, int variant) const {
  // This looks up the field numbers on each call, while the other overload reuses them over a run
  // of records.
  DecodeInto(table, FieldNumbers(table), codecs, buffer, position, variant);
}

// Column by column, straight into the fields: a run of records makes no list of values.
void EcrLayout::DecodeInto(TTable& table, const std::vector<int>& fieldNumbers, tEcrFnct& codecs,
                           const TEcrBlock& buffer, int position, int variant) const {
  RecordSize(variant);
  // fieldNumbers must hold one index per named column in column order, as FieldNumbers builds it.
  // The iterator moves on even for absent places, so the alignment holds.
  auto number = fieldNumbers.begin();
  for (const EcrColumn& column : columns_) {
    if (!Named(column)) continue;
    TField& field = table.Fields(*number++);
    const EcrPlace& place = column.places[size_t(variant)];
    if (!place.Present()) continue; // the record has no such field: it stays empty
    const int at = position + place.offset;
    // BCD goes straight to the integer or float setters. Totalisers go through DecodeColumn to get
    // their fixed number on bad bytes.
    if (column.coding == EcrCoding::Bcd || column.coding == EcrCoding::SignedBcd) {
      StoreScaledInto(field, codecs.DecodeBcd(buffer, at, place.width, column.coding == EcrCoding::SignedBcd), column.scale);
      continue;
    }
    const QVariant value = DecodeColumn(codecs, column, buffer, at, place.width);
    // Day counts are set as date-times so that the field holds a date.
    if (Dated(column))
      field.SetAsDateTime(TDateTime(value.toDouble()));
    else
      field.SetValue(value);
  }
}

EcrLayout::Values EcrLayout::ReadRow(TTable& table) const { return ReadRow(table, FieldNumbers(table)); }

std::vector<int> EcrLayout::FieldNumbers(TTable& table) const {
  std::vector<int> numbers;
  for (const EcrColumn& column : columns_)
    if (Named(column)) numbers.push_back(table.FieldByName(QString::fromLatin1(column.name)).Index());
  return numbers;
}

EcrLayout::Values EcrLayout::ReadRow(TTable& table, const std::vector<int>& fieldNumbers) const {
  Values values;
  ReadRow(table, fieldNumbers, values);
  return values;
}

void EcrLayout::ReadRow(TTable& table, const std::vector<int>& fieldNumbers, Values& values) const {
  // The list is resized to the number of named columns and overwritten in place, so a caller may
  // reuse one list from row to row.
  values.resize(qsizetype(fieldNumbers.size()));
  QVariant* value = values.data();
  auto number = fieldNumbers.begin();
  for (const EcrColumn& column : columns_) {
    if (!Named(column)) continue;
    const TField& field = table.Fields(*number++);
    *value++ = Dated(column) ? QVariant(field.AsDateTime().Days()) : field.Value();
  }
}
