/*
 * Lays out one kind of fixed-size register record as numeric fields at fixed offsets, with the
 * leftover gap bytes. The constructor marks which bytes a field holds and refuses overlaps.
 * Generate draws a raw number for each field, and Set replaces one from its printed text. Encode
 * turns a Record, a hash of raw numbers keyed by field name, into BCD bytes and fills the gaps
 * with random filler, and Decode reads the numbers back. Stored turns a raw number into the value
 * the table shows.
 */
#include "crs-synth/SynthRecordShape.h"

#include "crs-synth/SynthBcd.h"
#include "crs-synth/SynthErrors.h"
#include "crs-synth/SynthRandom.h"
#include "crs-synth/SynthValue.h"

#include <QRegularExpression>

SynthRecordShape::SynthRecordShape(int size, QList<SynthField> fields)
    : size_(size), fields_(std::move(fields)), held_(size, false) {
  for (const SynthField& field : fields_)
    for (int i = field.offset; i < field.offset + field.width; ++i) {
      // A field must lie wholly inside the record. For example, with size 10, a field at offset 8
      // of width 4 fails when i reaches 10.
      if (i >= size_ || held_[i]) throw SynthError(QStringLiteral("Field \"%1\" overlaps or leaves the record").arg(field.name));
      held_[i] = true;
    }
}

const SynthField& SynthRecordShape::Field(const QString& name) const {
  for (const SynthField& field : fields_)
    if (field.name == name) return field;
  // Set and other callers rely on this throw to reject unknown column names.
  throw SynthValueError(QStringLiteral("No column \"%1\" in this record").arg(name));
}

SynthRecordShape::Record SynthRecordShape::Generate(SynthRandom& random) const {
  Record record;
  for (const SynthField& field : fields_)
    record.insert(field.name, random.FieldValue(field.width, field.isSigned, field.digits));
  return record;
}

void SynthRecordShape::Set(Record& record, const QString& name, const QString& value) const {
  const SynthField& field = Field(name);
  qint64 raw = 0;
  if (field.kind == SynthField::Kind::Integer) {
    raw = SynthValue::Parse(SynthValue::Kind::Integer, value, name).number;
  } else if (field.kind == SynthField::Kind::Cents) {
    raw = SynthValue::Parse(SynthValue::Kind::Money, value, name).number;
  } else {
    static const QRegularExpression hours(QStringLiteral("^(\\d{1,7})(?:\\.(\\d{1,3}))?$"));
    const QRegularExpressionMatch m = hours.match(value);
    if (!m.hasMatch()) throw SynthValueError(QStringLiteral("%1 takes hours such as 102.505, not \"%2\"").arg(name, value));
    // Hours become thousandths. "102.5" pads its fraction to "500", giving 102500. "7" has an
    // empty fraction that pads to "000", giving 7000. The pattern takes no sign, so values set
    // here are never negative.
    raw = m.captured(1).toLongLong() * 1000 + m.captured(2).leftJustified(3, QLatin1Char('0')).toLongLong();
  }
  // The encoded bytes are discarded here, so a value that cannot fit is refused when it is set
  // rather than later in Encode.
  if (field.isSigned)
    SynthBcd::Signed(raw, field.width); // refuses what the field cannot hold
  else
    SynthBcd::Unsigned(raw, field.width);
  record.insert(name, raw);
}

QByteArray SynthRecordShape::Encode(const Record& record, SynthRandom& random) const {
  QByteArray bytes(size_, '\0');
  for (const SynthField& field : fields_) {
    // A field missing from the record reads as 0 from the QHash.
    const qint64 raw = record.value(field.name);
    bytes.replace(field.offset, field.width,
                  field.isSigned ? SynthBcd::Signed(raw, field.width) : SynthBcd::Unsigned(raw, field.width));
  }
  for (int i = 0; i < size_; ++i)
    if (!held_[i]) bytes[i] = char(1 + random.Below(255));
  return bytes;
}

// at is where this record starts inside a larger block of bytes.
SynthRecordShape::Record SynthRecordShape::Decode(const QByteArray& bytes, qsizetype at) const {
  Record record;
  for (const SynthField& field : fields_)
    record.insert(field.name, field.isSigned ? SynthBcd::ReadSigned(bytes, at + field.offset, field.width)
                                             : SynthBcd::ReadUnsigned(bytes, at + field.offset, field.width));
  return record;
}

SynthValue SynthRecordShape::Stored(const SynthField& field, qint64 raw) {
  switch (field.kind) {
  case SynthField::Kind::Integer: return SynthValue::Integer(raw);
  case SynthField::Kind::Cents: return SynthValue::Cents(raw);
  case SynthField::Kind::Thousandths: break;
  }
  // Shortest decimal text: 2.505, 2.5, 0, -99.95.
  const qint64 magnitude = raw < 0 ? -raw : raw;
  QString text = QString::number(magnitude / 1000);
  // For example, raw 1005 gives "1", and its fraction 5 is padded to "005", giving "1.005".
  if (const qint64 fraction = magnitude % 1000) {
    QString digits = QStringLiteral("%1").arg(fraction, 3, 10, QLatin1Char('0'));
    while (digits.endsWith(QLatin1Char('0'))) digits.chop(1);
    text += QLatin1Char('.') + digits;
  }
  return SynthValue::Text(raw < 0 ? QLatin1Char('-') + text : text);
}
