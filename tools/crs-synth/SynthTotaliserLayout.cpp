/*
 * Builds the byte layout of totaliser records from a list of runs. Each run adds a Total and/or a
 * Count part, one per member, or filler bytes for gaps and for counts that are not stored.
 * columns_ maps a column name to its part, and tableOrder_ lists columns with each run's Count
 * before its Total. Generate, Set, Encode and Decode treat every part as signed BCD. AddTo reads a
 * record into a row in table order and turns totals into cents.
 */
#include "crs-synth/SynthTotaliserLayout.h"

#include "crs-synth/SynthBcd.h"
#include "crs-synth/SynthErrors.h"
#include "crs-synth/SynthRandom.h"

namespace {
// Drawn counts keep to nine digits, whatever the field holds (the largest values fill it).
constexpr int kCountDigits = 9;
} // namespace

SynthTotaliserLayout::SynthTotaliserLayout(const QList<SynthTotaliserRun>& runs) {
  for (const SynthTotaliserRun& run : runs) {
    if (run.flags & SynthTotaliserRun::kGap) {
      // A gap run takes up totalWidth bytes of filler and adds no column.
      filler_.append({size_, run.totalWidth});
      size_ += run.totalWidth;
    } else if (run.members == 0) {
      AddRun(run, run.prefix);
    } else {
      for (int n = 1; n <= run.members; ++n)
        AddRun(run, run.prefix + QStringLiteral("%1").arg(n, run.digits, 10, QLatin1Char('0')));
    }
  }
}

void SynthTotaliserLayout::AddRun(const SynthTotaliserRun& run, const QString& name) {
  const bool bare = run.flags & SynthTotaliserRun::kBare;
  const auto add = [&](const QString& suffix, int width, bool total) {
    // A bare run uses the name alone, so a bare run with both a total and a count would add the
    // same column twice and be refused.
    const QString column = bare ? name : name + suffix;
    if (columns_.contains(column)) throw SynthError(QStringLiteral("Column \"%1\" twice in a layout").arg(column));
    columns_.insert(column, int(parts_.size()));
    // Only totals carry the run's scale; counts always use 1.
    parts_.append({column, size_, width, total, total ? run.totalScale : 1});
    size_ += width;
  };
  QStringList order;
  if (run.totalWidth) {
    add(QStringLiteral(" Total"), run.totalWidth, true);
    order << parts_.last().column;
  }
  // A count that is not stored still takes up its bytes, as filler.
  if (run.countWidth && (run.flags & SynthTotaliserRun::kCountUnstored)) {
    filler_.append({size_, run.countWidth});
    size_ += run.countWidth;
  } else if (run.countWidth) {
    add(QStringLiteral(" Count"), run.countWidth, false);
    // The count goes first in the table even though the total comes first in the bytes.
    order.prepend(parts_.last().column);
  }
  tableOrder_ << order;
}

QStringList SynthTotaliserLayout::Columns() const { return tableOrder_; }

const SynthTotaliserLayout::Part& SynthTotaliserLayout::PartOf(const QString& column) const {
  const auto it = columns_.find(column);
  if (it == columns_.end()) throw SynthValueError(QStringLiteral("No column \"%1\" in this record").arg(column));
  return parts_[*it];
}

int SynthTotaliserLayout::OffsetOf(const QString& column) const { return PartOf(column).offset; }

SynthTotaliserLayout::Record SynthTotaliserLayout::Generate(SynthRandom& random) const {
  Record record;
  for (const Part& part : parts_)
    record.insert(part.column, random.FieldValue(part.width, true, part.total ? 2 * part.width - 1 : kCountDigits));
  return record;
}

void SynthTotaliserLayout::Set(Record& record, const QString& column, const QString& value) const {
  const Part& part = PartOf(column);
  qint64 raw = 0;
  if (part.total) {
    const qint64 cents = SynthValue::Parse(SynthValue::Kind::Money, value, column).number;
    // With scale 1 the field holds whole units. "12.00" is 1200 cents and stores 12, while "12.50"
    // is refused. Any other scale stores the cents as they are.
    if (part.scale == 1 && cents % 100)
      throw SynthValueError(QStringLiteral("%1 holds whole units, not \"%2\"").arg(column, value));
    raw = part.scale == 1 ? cents / 100 : cents;
  } else {
    raw = SynthValue::Parse(SynthValue::Kind::Integer, value, column).number;
  }
  // The encoding is used only to check the range; its bytes are discarded.
  SynthBcd::Signed(raw, part.width); // refuses what the field cannot hold
  record.insert(column, raw);
}

QByteArray SynthTotaliserLayout::Encode(const Record& record, SynthRandom& random) const {
  QByteArray bytes(size_, '\0');
  for (const Part& part : parts_) bytes.replace(part.offset, part.width, SynthBcd::Signed(record.value(part.column), part.width));
  for (const auto& [offset, width] : filler_)
    for (int i = 0; i < width; ++i) bytes[offset + i] = char(1 + random.Below(255));
  return bytes;
}

SynthTotaliserLayout::Record SynthTotaliserLayout::Decode(const QByteArray& bytes, qsizetype at) const {
  Record record;
  for (const Part& part : parts_) record.insert(part.column, SynthBcd::ReadSigned(bytes, at + part.offset, part.width));
  return record;
}

void SynthTotaliserLayout::AddTo(SynthRow& row, const Record& record) const {
  for (const QString& column : tableOrder_) {
    const Part& part = PartOf(column);
    const qint64 raw = record.value(column);
    // This reverses Set: a scale-1 total is multiplied by 100 to give cents.
    row.Add(column, part.total ? SynthValue::Cents(part.scale == 1 ? raw * 100 : raw) : SynthValue::Integer(raw));
  }
}
