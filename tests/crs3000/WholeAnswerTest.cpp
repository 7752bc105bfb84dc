// An answer is saved only when it is whole. A register answer whose first block (the poll
// header) was lost on the line reads, block by block, like a shorter answer of the same
// report: each decoder refuses it at its first block, and nothing of it is stored. A
// record block whose count byte gives another count than it holds is refused too.
#include "model/ModelFixture.h"

#include "SynthDecoding.h"
#include "model/ERecMismatch.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TSession.h"

#include <ostream>

namespace {
struct Family {
  const char* report; // the synthesiser's name
  const char* rom;    // a driver class that lists the decoder, or one whose report is a follow-up
  const char* decoder;
  int records;
};

// One answer of each report family, with one record block or more.
const Family kFamilies[] = {
    {"coupon", "tEcrCrs3000V0302", "tEcrRptCrs3000Coupon", 200},
    {"clkpnchs", "tEcrCrs3000V0304", "tEcrRptCrs3000ClkPnchs", 330},
    {"cashier", "tEcrCrs3000V0302", "tEcrRptCrs3000Cashier", 5},
    {"dayshift303", "tEcrCrs3000V0305", "tEcrRptCrs3000DayShift303", 4},
    {"fncl303", "tEcrCrs3000V0304", "tEcrRptCrs3000Fncl303", 1},
    {"ej", "tEcrCrs3000V0302", "tEcrRptCrs3000Ej", 250},
    {"plu", "tEcrCrs3000V0302", "tEcrRptCrs3000PLU", 300},
    {"majgroup", "tEcrCrs3000V0226", "tEcrRptCrs3000MajorGroup", 45},
    {"subgroup", "tEcrCrs3000V0220", "tEcrRptCrs3000SubGroup", 200},
    {"invt", "tEcrCrs3000V0302", "tEcrRptCrs3000Invt", 101},
    {"spcitmstk", "tEcrCrs3000V0305", "tEcrRptCrs3000SpcItmStk", 300},
    {"opnordtrk1", "tEcrCrs3000V0302", "tEcrRptCrs3000OpnOrdTrk1", 130},
    {"opnordtrk3", "tEcrCrs3000V0304", "tEcrRptCrs3000OpnOrdTrk3", 125},
    {"timeperiod", "tEcrCrs3000V0302", "tEcrRptCrs3000TimePeriod", 100},
    {"tpgrp", "tEcrCrs3000V0302", "tEcrRptCrs3000TpGrp", 20},
    {"saleslabor", "tEcrCrs3000V0302", "tEcrRptCrs3000SalesLabor", 150},
    {"prdprjsun", "tEcrCrs3000V0302", "tEcrRptCrs3000PrdPrjSun", 12},
    {"prodmix", "tEcrCrs3000V0302", "tEcrRptCrs3000ProductMix", 30},
    {"timekeeping", "tEcrCrs3000V0302", "tEcrRptCrs3000TimeKeeping", 90},
};

void PrintTo(const Family& f, std::ostream* out) { *out << f.report; }

class WholeAnswer : public CrsFixture, public testing::WithParamInterface<Family> {
protected:
  SynthAnswer Answer() const {
    SynthRequest request;
    request.report = QLatin1String(GetParam().report);
    request.records = GetParam().records;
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
  SynthAnswer answer = Answer();
  ASSERT_GE(answer.blocks.size(), 2) << "a header and a record block";
  answer.blocks.removeFirst();
  const QString error = Save(answer);
  EXPECT_TRUE(error.startsWith(QStringLiteral("Poll Header Mismatch, got: "))) << error.toStdString();
  EXPECT_TRUE(error.endsWith(QStringLiteral("  expecting: 36 bytes, 1 record"))) << error.toStdString();
  EXPECT_EQ(PollIds(), QList<qint64>());
  EXPECT_EQ(ReportRows(), 0);
}

// The same answer whole is saved, so the refusal above is the lost header's alone.
TEST_P(WholeAnswer, TheWholeAnswerIsSaved) {
  EXPECT_EQ(Save(Answer()), QString());
  EXPECT_EQ(PollIds().size(), SynthCheck::PollCount(Answer().expectations));
}

INSTANTIATE_TEST_SUITE_P(Reports, WholeAnswer, testing::ValuesIn(kFamilies),
                         [](const testing::TestParamInfo<Family>& param) { return std::string(param.param.report); });

using WholeAnswerBlocks = CrsFixture;

// A stored frame whose count byte says `records`.
QByteArray Counted(QByteArray frame, int records) {
  frame[3] = char(records);
  return frame;
}

QByteArray CouponHeader(int records) {
  return Counted(Framed(QByteArray::fromHex("00 58 01 03 04 26 00 0C 12 34 07 42") + QByteArray(24, '\0'), 2), records);
}

// Coupon records: a total of 6 bytes and a count of 5, all zero.
QByteArray CouponRecords(int count, int announced, int number) {
  return Counted(Framed(QByteArray(11 * count, '\0'), number), announced);
}

// The header's count byte and size; a record block's count byte against the records it holds.
TEST_F(WholeAnswerBlocks, ACountByteThatDisagreesWithTheBlockIsRefused) {
  const struct {
    const char* name;
    QList<QByteArray> blocks;
    const char* error; // empty: saved
  } cases[] = {
      {"counts given", {CouponHeader(1), CouponRecords(3, 3, 1)}, ""},
      {"no counts given", {CouponHeader(0), CouponRecords(3, 0, 1)}, ""},
      {"a record block one short of its count", {CouponHeader(1), CouponRecords(3, 4, 1)},
       "Block Record Count Mismatch, got: 3 records  expecting: 4"},
      {"a header that says two records", {CouponHeader(2), CouponRecords(3, 3, 1)},
       "Poll Header Mismatch, got: 36 bytes, 2 records  expecting: 36 bytes, 1 record"},
      {"a header one byte too long", {Framed(QByteArray(37, '\0'), 2), CouponRecords(3, 3, 1)},
       "Poll Header Mismatch, got: 37 bytes, 0 records  expecting: 36 bytes, 1 record"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = WorkFile(QStringLiteral("coupon.ecr"), c.blocks);
    const SynthDecoding::DriverReport decoder = SynthDecoding::ForRom("tEcrCrs3000V0302", "tEcrRptCrs3000Coupon");
    const qsizetype before = PollIds().size();
    QString error;
    try {
      QFile file(path);
      decoder.report->ReadBlockFile(file);
    } catch (const ERecMismatch& e) {
      error = e.Message();
    }
    EXPECT_EQ(error, QLatin1String(c.error));
    EXPECT_EQ(PollIds().size(), before + (error.isEmpty() ? 1 : 0));
  }
}
} // namespace
