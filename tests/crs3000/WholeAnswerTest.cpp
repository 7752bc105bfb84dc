// An answer is saved only when it is whole. A register answer whose first block (the poll
// header) was lost on the line reads, block by block, like a shorter answer of the same
// report: its first block is a block of records, which every decoder tells from a header by
// the records' shape (a count byte above 1, or as many of the report's records as the count
// byte gives), and nothing of it is stored. A header is told by that alone: one of another
// length than the fields it holds is stored, fields past its end reading as zero, and a
// record block is never refused for its count byte.
#include "model/ModelFixture.h"

#include "EveryReportClass.h"
#include "SynthDecoding.h"
#include "TestSupport.h"
#include "model/ERecMismatch.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TSession.h"
#include "platform/sys/TDateTime.h"

#include <QDate>
#include <QFile>

namespace {
using TestSupport::Hex;
const QString kNotAHeader = QStringLiteral("  expecting: the poll header, not a block of records");

class WholeAnswer : public CrsFixture, public testing::WithParamInterface<ReportClass> {
protected:
  // records: -1 for the report's default, a block and one record more.
  SynthAnswer Answer(int records = -1) const {
    SynthRequest request;
    request.report = QLatin1String(GetParam().report);
    request.records = records;
    request.seed = 3;
    return Synthesiser::Synthesise(request);
  }

  // Saves the answer with the family's decoder; the message of the error it raised, or
  // empty when it saved.
  QString Save(const SynthAnswer& answer) {
    const SynthDecoding::DriverReport decoder = SynthDecoding::ForRom(GetParam().rom, GetParam().decoder);
    table_ = decoder.report->GetTableName();
    try {
      SynthDecoding::Save(*decoder.report, answer, dir.filePath(QStringLiteral("answer.ecr")));
    } catch (const ERecMismatch& e) {
      return e.Message();
    }
    return QString();
  }

  // The rows of the decoder's table; 0 when the save made none.
  qint64 ReportRows() const {
    const QString alias = QString::fromLatin1(EngineConfig::kDataAlias);
    return TSession::Default().Database(alias).TableExists(table_) ? Rows(alias, table_) : 0;
  }

private:
  QString table_;
};

TEST_P(WholeAnswer, AnAnswerWithoutItsPollHeaderIsRefusedAndNothingIsStored) {
  // A first data block of many records, and one of a single record (count byte 1, as a
  // header's): the journal's of one entry.
  for (const int records : {-1, 1}) {
    SCOPED_TRACE(records);
    SynthAnswer answer = Answer(records);
    ASSERT_GE(answer.blocks.size(), 2) << "a header and a record block";
    answer.blocks.removeFirst();
    const QString error = Save(answer);
    EXPECT_TRUE(error.startsWith(QStringLiteral("Poll Header Mismatch, got: "))) << error.toStdString();
    EXPECT_TRUE(error.endsWith(kNotAHeader)) << error.toStdString();
    EXPECT_EQ(PollIds(), QList<qint64>());
    EXPECT_EQ(ReportRows(), 0);
  }
}

// The same answer whole is saved, so the refusal above is the lost header's alone.
TEST_P(WholeAnswer, TheWholeAnswerIsSaved) {
  for (const int records : {-1, 1}) {
    SCOPED_TRACE(records);
    const qsizetype before = PollIds().size();
    EXPECT_EQ(Save(Answer(records)), QString());
    EXPECT_EQ(PollIds().size() - before, SynthCheck::PollCount(Answer(records).expectations));
  }
}

INSTANTIATE_TEST_SUITE_P(Reports, WholeAnswer, testing::ValuesIn(kEveryReportClass),
                         [](const testing::TestParamInfo<ReportClass>& param) { return std::string(param.param.report); });

class WholeAnswerBlocks : public CrsFixture {
protected:
  // Saves the blocks with the decoder of the class (for a 3.02 register); the message of the
  // error it raised, or empty when it saved.
  QString Save(const char* decoderClass, const QList<QByteArray>& blocks) {
    const SynthDecoding::DriverReport decoder = SynthDecoding::ForRom("tEcrCrs3000V0302", decoderClass);
    QFile file(WorkFile(QStringLiteral("answer%1.ecr").arg(++saves_), blocks));
    try {
      decoder.report->ReadBlockFile(file);
    } catch (const ERecMismatch& e) {
      return e.Message();
    }
    return QString();
  }

private:
  int saves_ = 0;
};

// A stored frame of the data whose count byte says `records`.
QByteArray CountedBlock(const QByteArray& data, int records, int number = 0) {
  QByteArray frame = Framed(data, number);
  frame[3] = char(records);
  return frame;
}

// A poll header: poll type "Z", area 2, 31 December 2089, Z counter -123, misc info 4711,
// 255 and 42, then 24 characters of misc data.
const QByteArray kFullHeaderFields = Hex("00 5A 02 12 31 89 12 3D 47 11 FF 42") + "ABCDEFGHIJKLMNOPQRSTUVWX";
QByteArray FirstHeader(int records = 1, int size = 36) {
  return CountedBlock((kFullHeaderFields + Hex("01 02 03 04")).left(size), records);
}

// Zero records: coupon 11 bytes, inventory 35, clock punch 6.
QByteArray ZeroRecords(int size, int count, int announced) {
  return CountedBlock(QByteArray(size * count, '\0'), announced);
}

QString RefusedAsRecords(int bytes, int records) {
  return QStringLiteral("Poll Header Mismatch, got: %1 bytes, %2 records").arg(bytes).arg(records) + kNotAHeader;
}

// The first block is the header unless it is shaped as records of the report: a count byte
// above 1, or the data as many records as the count byte gives (one byte: 0 from 256 records
// up). Where a header's length is that of one record the two meet, and the answer is refused.
// A record block is never refused for its count byte alone.
TEST_F(WholeAnswerBlocks, TheFirstBlockIsTheHeaderUnlessItIsShapedAsRecords) {
  const char* coupon = "tEcrRptCrs3000Coupon";
  const char* inventory = "tEcrRptCrs3000Invt";
  const char* punches = "tEcrRptCrs3000ClkPnchs";
  const struct {
    const char* name;
    const char* decoder;
    QList<QByteArray> blocks;
    QString error; // empty: saved
  } cases[] = {
      {"counts given", coupon, {FirstHeader(1), ZeroRecords(11, 3, 3)}, ""},
      {"no counts given", coupon, {FirstHeader(0), ZeroRecords(11, 3, 0)}, ""},
      {"a record block whose count byte says another number", coupon, {FirstHeader(1), ZeroRecords(11, 3, 4)}, ""},
      {"a record block whose count byte says none", coupon, {FirstHeader(1), ZeroRecords(11, 180, 0)}, ""},
      {"a header of 37 bytes", coupon, {FirstHeader(0, 37), ZeroRecords(11, 3, 3)}, ""},
      {"a header of 35 bytes", coupon, {FirstHeader(1, 35), ZeroRecords(11, 3, 3)}, ""},
      {"a header of 11 bytes counted 0", coupon, {FirstHeader(0, 11), ZeroRecords(11, 3, 3)}, ""},
      {"a header whose count byte says two records", coupon, {FirstHeader(2), ZeroRecords(11, 3, 3)},
       RefusedAsRecords(36, 2)},
      {"one record first", coupon, {ZeroRecords(11, 1, 1), ZeroRecords(11, 3, 3)}, RefusedAsRecords(11, 1)},
      {"three records first", coupon, {ZeroRecords(11, 3, 3)}, RefusedAsRecords(33, 3)},
      {"a header of 11 bytes counted 1", coupon, {FirstHeader(1, 11), ZeroRecords(11, 3, 3)}, RefusedAsRecords(11, 1)},
      {"an empty first block", coupon, {CountedBlock(QByteArray(), 0), ZeroRecords(11, 3, 3)}, RefusedAsRecords(0, 0)},
      // The inventory record is as long as a 35-byte header.
      {"an inventory header of 35 bytes counted 1", inventory, {FirstHeader(1, 35), ZeroRecords(35, 2, 2)},
       RefusedAsRecords(35, 1)},
      {"an inventory header of 35 bytes counted 0", inventory, {FirstHeader(0, 35), ZeroRecords(35, 2, 2)}, ""},
      {"an inventory header of 36 bytes", inventory, {FirstHeader(1), ZeroRecords(35, 2, 2)}, ""},
      {"320 clock punches first, counted 0", punches, {ZeroRecords(6, 320, 0)}, RefusedAsRecords(1920, 0)},
      {"320 clock punches first, counted 64", punches, {ZeroRecords(6, 320, 64)}, RefusedAsRecords(1920, 64)},
      {"256 clock punches first, counted 0", punches, {ZeroRecords(6, 256, 0), ZeroRecords(6, 4, 4)},
       RefusedAsRecords(1536, 0)},
      {"a clock punch header of 36 bytes", punches, {FirstHeader(1), ZeroRecords(6, 320, 64), ZeroRecords(6, 8, 8)},
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const qsizetype before = PollIds().size();
    const QString error = Save(c.decoder, c.blocks);
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(PollIds().size(), before + (error.isEmpty() ? 1 : 0));
  }
}

QVariantList StoredHeaderOf(qint64 pollId) {
  TQuery query(QString::fromLatin1(EngineConfig::kDataAlias));
  query.Exec(QStringLiteral("SELECT \"Poll Type\", \"Polled Area\", \"Ecr Date\", \"Z Counter\", \"Misc Info 1\", "
                            "\"Misc Info 2\", \"Misc Info 3\", \"Misc Data 1\" FROM \"AllPolls\" WHERE \"Poll Id\" = ?"),
             {pollId});
  QVariantList row;
  if (query.Next())
    for (int i = 0; i < 8; ++i) row << query.Value(i);
  return row;
}

// A header of any length is decoded: fields past the end of a shorter one read as zero
// bytes (not as the frame's closing bytes), bytes past the fields of a longer one are not
// read. The financial report's six polls each carry it.
TEST_F(WholeAnswerBlocks, AHeaderOfAnyLengthIsStoredWithItsFieldsZeroPastItsEnd) {
  const double dec31of2089 = TDateTime::FromDate(QDate(2089, 12, 31)).Days();
  const QString misc = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWX");
  const struct {
    int size;
    QVariantList stored;
  } headers[] = {
      {36, {"Z", "AREA 2", dec31of2089, -123, 4711, 255, 42, misc}},
      {40, {"Z", "AREA 2", dec31of2089, -123, 4711, 255, 42, misc}},
      {35, {"Z", "AREA 2", dec31of2089, -123, 4711, 255, 42, misc.left(23) + QChar(0)}},
      // Month 12, day 0 (the 1st), year 00; no Z counter or misc bytes.
      {4, {"Z", "AREA 2", TDateTime::FromDate(QDate(2000, 12, 1)).Days(), 0, 0, 0, 0, QString(24, QChar(0))}},
  };
  const struct {
    const char* decoder;
    QByteArray data;
    int polls;
  } reports[] = {{"tEcrRptCrs3000Financial", CountedBlock(QByteArray(1296, '\0'), 1), 6},
                 {"tEcrRptCrs3000PLU", CountedBlock(QByteArray(2 * 39, '\0'), 2), 1}};
  for (const auto& report : reports)
    for (const auto& header : headers) {
      SCOPED_TRACE(QStringLiteral("%1, %2 bytes").arg(QLatin1String(report.decoder)).arg(header.size).toStdString());
      const qsizetype before = PollIds().size();
      ASSERT_EQ(Save(report.decoder, {FirstHeader(1, header.size), report.data}), QString());
      const QList<qint64> polls = PollIds().mid(before);
      ASSERT_EQ(polls.size(), report.polls);
      for (const qint64 poll : polls) EXPECT_EQ(StoredHeaderOf(poll), header.stored) << poll;
    }
}
} // namespace
