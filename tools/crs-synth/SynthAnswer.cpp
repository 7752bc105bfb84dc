#include "crs-synth/SynthAnswer.h"

#include "crs-synth/SynthErrors.h"
#include "crs-synth/SynthFrame.h"

SynthAnswerBuilder::SynthAnswerBuilder(int code, const SynthPollHeader& header, SynthCountByte countByte)
    : code_(code), countByte_(countByte), headerData_(header.Data()) {
  expectations_ << QStringLiteral("header\t") + header.Row().Format();
}

void SynthAnswerBuilder::SetHeaderRow(const SynthRow& row) { expectations_[0] = QStringLiteral("header\t") + row.Format(); }

void SynthAnswerBuilder::AddBlock(const QByteArray& data, int records) { blocks_.append({data, records}); }

void SynthAnswerBuilder::AddTable(const QString& table, const QString& className, const QString& reportName,
                                  int pollOffset, const QList<SynthRow>& rows) {
  expectations_ << QStringLiteral("table\t%1\tclass=%2\treport=%3\tpoll=+%4\trows=%5")
                       .arg(table, className, reportName)
                       .arg(pollOffset)
                       .arg(rows.size());
  for (const SynthRow& row : rows) expectations_ << QStringLiteral("row\t") + row.Format();
}

SynthAnswer SynthAnswerBuilder::Finish() const {
  const int total = int(blocks_.size()) + 1;
  // Numbers run from total - 1 down to 0 in one byte, so 256 blocks at most: the header and 255
  // data blocks.
  if (total > 256) throw SynthValueError(QStringLiteral("An answer of %1 blocks cannot be numbered in one byte").arg(total));
  SynthAnswer answer;
  answer.code = code_;
  answer.expectations = expectations_;
  // The record count byte is one byte; decoders count by length.
  answer.blocks << SynthFrame::Stored(quint8(total - 1), 1, headerData_);
  for (qsizetype k = 0; k < blocks_.size(); ++k) {
    const auto& [data, records] = blocks_[k];
    // Under 256 records the byte is the count itself. From 256 on it is 0, or the low byte with
    // LowByte: 300 records give 44.
    const int count = records < 256 || countByte_ == SynthCountByte::LowByte ? records % 256 : 0;
    // With 2 data blocks the header is 2 and the data blocks are 1 and 0.
    answer.blocks << SynthFrame::Stored(quint8(total - 2 - k), quint8(count), data);
  }
  return answer;
}
