// The report decoders name their lines from the register's own program tables: a product
// mix poll read after the product mix program was received from the register shows the
// group names the register holds, and "Undefined" for a group the program lacks.
#include "ProtoFixture.h"

#include "ProgramBlocks.h"

#include "model/tEcrPrg.h"
#include "model/tEcrRpt.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TQuery.h"

namespace {
// A product mix record of 12 periods, every figure 0: pieces, then a total and a count a
// period, each signed BCD with the sign nibble C.
QByteArray EmptyProductMixRecord() {
  QByteArray record("\x00\x00\x0C", 3);
  for (int period = 0; period < 12; ++period) record += QByteArray("\x00\x00\x00\x00\x00\x0C", 6).repeated(2);
  return record;
}

class ProgramNamesInReports : public ProtoFixture {};
} // namespace

TEST_F(ProgramNamesInReports, AProductMixPollShowsTheNamesOfTheReceivedProductMixProgram) {
  sim.SetProgram(18, {QByteArray("\x00\x02", 2) + ProgramBlocks::Coffee() + ProgramBlocks::Tea(QByteArray("\x00\x01\x2C", 3))});
  tEcrPrg* program = Driver().FindPrgByClass(QStringLiteral("tEcrPrgCrs3000ProductMix"));
  ASSERT_NE(program, nullptr);
  ASSERT_EQ(Run([&] { module->ReceivePrg(*program); }), MpmSuccessfull);

  // The poll's header block, then one block of three groups.
  const QByteArray header = QByteArray("\x00\x00", 2) + QByteArray::fromHex("00580103042600 0C12340742") + QByteArray(24, '\0');
  sim.SetReport(43, {header, QByteArray("\x00\x03", 2) + EmptyProductMixRecord().repeated(3)});
  tEcrRpt* report = Driver().FindRptByClass(QStringLiteral("tEcrRptCrs3000ProductMix"));
  ASSERT_NE(report, nullptr);
  report->SetIntParam(3, 1);
  report->SetIntParam(4, 24);
  ASSERT_EQ(Run([&] { module->PollRpt(*report); }), MpmSuccessfull) << Lines().join('\n').toStdString();

  TQuery query(QString::fromLatin1(EngineConfig::kDataAlias));
  query.Exec(QStringLiteral("SELECT \"Name\" FROM \"tEcrRptCrs3000ProdMix\" ORDER BY \"Memory Number\""), {});
  QStringList names;
  while (query.Next()) names << query.Value(0).toString().trimmed();
  EXPECT_EQ(names, QStringList({"COFFEE", "TEA", "Undefined"}));
}
