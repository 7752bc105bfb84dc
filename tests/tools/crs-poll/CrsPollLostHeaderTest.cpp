// A report whose poll header is lost on the line, poll after poll, for every report family:
// the register leaves out the first block of its answer (the blocks that follow still count
// down to 0, so the read looks whole). The poll fails with the reason, nothing is stored
// and the register's report is not cleared, also in reset mode; the next poll, whole, is
// stored and cleared.
#include "CrsPollFixture.h"

#include "SynthCheck.h"
#include "crs-sim/SimFault.h"
#include "crs-synth/Synthesiser.h"
#include "platform/engine/TSession.h"

#include <ostream>

namespace {
struct LostHeaderAnswer {
  const char* report; // the synthesiser's name
  int records;
  SynthCountByte countByte = SynthCountByte::Zero;
};

struct LostHeaderCase {
  const char* name;
  const char* rom;
  int code;
  QList<LostHeaderAnswer> answers; // the report, then the sub-reports it reads
  int sub = 0;           // the sub-report bits (--sub)
  int lostIn = 1;        // the read (D0) whose header is lost: 1 the report's, 2 its first sub-report's
  const char* entry = nullptr; // the journal's entries, and no end mark: its blocks hold items alone
};

void PrintTo(const LostHeaderCase& c, std::ostream* out) { *out << c.name; }

class CrsPollLostHeader : public CrsPollCli, public testing::WithParamInterface<LostHeaderCase> {
protected:
  QList<SynthAnswer> SetAnswers() {
    QList<SynthAnswer> made;
    for (const LostHeaderAnswer& a : GetParam().answers) {
      SynthRequest request;
      request.report = QLatin1String(a.report);
      request.records = a.records;
      request.reset = true;
      request.seed = 9;
      request.countByte = a.countByte;
      request.jobNames = NewJobCodeNames();
      if (QLatin1String(a.report) == QLatin1String("majgroup")) request.names = NewMajorGroupNames();
      if (GetParam().entry) {
        request.overrides << SynthOverride::Parse(QLatin1String(GetParam().entry));
        request.cutting.markers = SynthJournal::Markers::None;
      }
      made << Synthesiser::Synthesise(request);
      sim.SetReport(made.last().code, Bodies(made.last().blocks));
    }
    return made;
  }
  // With the data folder the poll is decoded and stored; without it the blocks only pass.
  PollResult Poll(bool stored = true) {
    const LostHeaderCase& c = GetParam();
    QStringList arguments{"--rom", QLatin1String(c.rom), "--report", QString::number(c.code), "--mode", "reset",
                          "--sub", QString::number(c.sub)};
    if (stored) arguments << QStringLiteral("--data") << data;
    return Run(arguments);
  }
  QStringList Clears() const { return Sent().filter(QStringLiteral("CMD B0")); }
  qint64 StoredPolls() const { return DataRows(data, QStringLiteral("SELECT COUNT(*) FROM \"AllPolls\"")).value(0).value(0).toLongLong(); }

  QString data = dir.filePath(QStringLiteral("data"));
};

TEST_P(CrsPollLostHeader, ThePollFailsStoresNothingAndIsNotClearedUntilAWholeOneCame) {
  const LostHeaderCase& c = GetParam();
  const QList<SynthAnswer> answers = SetAnswers();
  for (int poll = 1; poll <= 2; ++poll) {
    SCOPED_TRACE(poll);
    // The register counts its reads from its start: each failed poll made lostIn of them.
    sim.AddFault(SimFault::Parse(QStringLiteral("skip:cmd=D0,n=%1,frame=1").arg(poll * c.lostIn)));
    sim.ClearTranscript();
    const PollResult lost = Poll();
    EXPECT_EQ(lost.exitCode, 1) << lost.out.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lost.err.contains(QStringLiteral("Poll Header Mismatch, got: "))) << lost.err.toStdString();
    EXPECT_TRUE(lost.out.contains(QStringLiteral("End: Failed")));
    EXPECT_EQ(Clears(), QStringList());
    EXPECT_EQ(StoredPolls(), 0);
  }

  sim.ClearTranscript();
  const PollResult whole = Poll();
  ASSERT_EQ(whole.exitCode, 0) << whole.err.toStdString() << whole.out.join(QLatin1Char('\n')).toStdString();
  const QByteArray clear = QStringLiteral("B0 %1").arg(c.code, 2, 16, QLatin1Char('0')).toUpper().toLatin1();
  EXPECT_EQ(Clears(), QStringList{Cmd(clear.constData())});
  // A report saved and taken back again in a failed poll used up its Poll Id.
  qint64 first = DataRows(data, QStringLiteral("SELECT MIN(\"Poll Id\") FROM \"AllPolls\"")).value(0).value(0).toLongLong();
  qint64 polls = 0;
  for (const SynthAnswer& answer : answers) {
    EXPECT_EQ(SynthCheck::Differences(TSession::Default().DatabaseForFolder(data), answer.expectations, first + polls),
              QStringList());
    polls += SynthCheck::PollCount(answer.expectations);
  }
  TSession::Default().CloseAll();
  EXPECT_EQ(StoredPolls(), polls);
}

// A read that only moves blocks clears the register in reset mode all the same, so it
// must not take a record block for the header either.
TEST_P(CrsPollLostHeader, WithoutADataFolderTheReadFailsAndIsNotClearedUntilAWholeOneCame) {
  const LostHeaderCase& c = GetParam();
  SetAnswers();
  sim.AddFault(SimFault::Parse(QStringLiteral("skip:cmd=D0,n=%1,frame=1").arg(c.lostIn)));
  const PollResult lost = Poll(false);
  EXPECT_EQ(lost.exitCode, 1) << lost.out.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(lost.err.contains(QStringLiteral("Poll Header Mismatch, got: "))) << lost.err.toStdString();
  EXPECT_EQ(Clears(), QStringList());

  sim.ClearTranscript();
  const PollResult whole = Poll(false);
  ASSERT_EQ(whole.exitCode, 0) << whole.err.toStdString() << whole.out.join(QLatin1Char('\n')).toStdString();
  const QByteArray clear = QStringLiteral("B0 %1").arg(c.code, 2, 16, QLatin1Char('0')).toUpper().toLatin1();
  EXPECT_EQ(Clears(), QStringList{Cmd(clear.constData())});
}

const LostHeaderCase kLostHeaderCases[] = {
    {"coupon", "3.02", 44, {{"coupon", 200}}},
    {"cashier", "3.02", 34, {{"cashier", 5}}},
    {"dayshift", "4.02", 60, {{"dayshift", 3}}},
    {"financial", "3.04", 33, {{"fncl303", 1}}},
    {"journal", "3.02", 96, {{"ej", 250}}},
    {"plu", "3.02", 38, {{"plu", 300}}},
    {"majorgroup", "3.02", 42, {{"majgroup", 45}}},
    {"subgroup", "2.20", 41, {{"subgroup", 200}}},
    {"inventory", "3.02", 47, {{"invt", 101}}},
    {"specialitemstock", "3.05", 61, {{"spcitmstk", 300}}},
    {"openorders", "3.04", 66, {{"opnordtrk3", 125}}},
    {"productmix", "3.02", 43, {{"prodmix", 30}}},
    {"productprojection", "3.02", 49, {{"prdprjsun", 12}}},
    {"saleslabour", "3.02", 45, {{"saleslabor", 150}}},
    {"timeperiod", "3.02", 35, {{"timeperiod", 100}}},
    {"timeperiodgroup", "3.02", 35, {{"timeperiod", 50}, {"tpgrp", 20}}, 1, 2},
    {"timekeeping", "3.02", 81, {{"timekeeping", 90}}},
    {"clockpunches", "3.04", 81, {{"timekeeping", 20}, {"clkpnchs", 330}}, 1, 2},
    {"clockpunchescounted64", "3.04", 81, {{"timekeeping", 20}, {"clkpnchs", 330, SynthCountByte::LowByte}}, 1, 2},
    // A first data block of one record, whose count byte is 1 as a header's.
    {"clockpunchesofone", "3.04", 81, {{"timekeeping", 20}, {"clkpnchs", 1}}, 1, 2},
    {"journalofoneentry", "3.02", 96, {{"ej", 1}}},
    // One entry of 32 characters: a data block of 36 bytes counted 1, as long as a header.
    {"journalofoneheaderlongentry", "3.02", 96, {{"ej", 1}}, 0, 1, "Entry=BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB"},
    {"inventoryofone", "3.02", 47, {{"invt", 1}}},
    {"productmixofone", "3.02", 43, {{"prodmix", 1}}},
    {"financialfncl224", "2.25", 33, {{"fncl224", 1}}},
};

INSTANTIATE_TEST_SUITE_P(Families, CrsPollLostHeader, testing::ValuesIn(kLostHeaderCases),
                         [](const testing::TestParamInfo<LostHeaderCase>& param) { return std::string(param.param.name); });
} // namespace
