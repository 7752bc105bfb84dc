/*
 * Walks the wrapped rows one line at a time: line_ counts from 1 to lines_ within the current row,
 * and only stepping past the last line moves to the next row. Field fills the line number into
 * names holding "%1" before reading.
 */
#include "programming/framework/listings/PrgListingLines.h"

#include "programming/framework/listings/PrgListingSpec.h"

#include <algorithm>

PrgListingLines::PrgListingLines(int linesPerRow, QHash<QString, int> digits)
    : lines_(std::max(1, linesPerRow)), digits_(std::move(digits)) {}

void PrgListingLines::Rewind() {
  line_ = 1;
  if (rows_) rows_->Rewind();
}

bool PrgListingLines::AtEnd() const { return !rows_ || rows_->AtEnd(); }

void PrgListingLines::Next() {
  if (!rows_ || rows_->AtEnd()) return;
  if (++line_ <= lines_) return;
  line_ = 1;
  rows_->Next();
}

void PrgListingLines::Prior() {
  if (!rows_) return;
  if (!rows_->AtEnd() && --line_ >= 1) return;
  rows_->Prior();
  line_ = lines_;
}

RptValue PrgListingLines::Field(const QString& name) const {
  if (IsLineNumber(name)) return RptValue::Integer(line_);
  if (!rows_) return {};
  return rows_->Field(PrgListingLineField(name, line_, digits_.value(name)));
}
