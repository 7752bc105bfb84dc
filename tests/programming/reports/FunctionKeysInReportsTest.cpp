// The cashier report's lines take their captions from the register's function keys: after
// the function keys were received from the register, a line names its key by the received
// text, and a key received without a text by its number.
#include "model/ModelFixture.h"

#include "model/tEcr.h"
#include "model/tEcrPrg.h"
#include "reports/RptCshrLines.h"
#include "reports/RptLineChain.h"
#include "reports/RptLineProgramTables.h"
#include "reports/engine/RptReport.h"
#include "store/streaming/StreamRegistry.h"

#include <QFile>

namespace {
class FunctionKeysInReports : public ModelFixture {};

// Five blocks of 27-byte keys, all of type 0 but "Void" (31) and "Refund" (35) renamed;
// "Trans Void" (36) is of type 10, which carries no text.
QList<QByteArray> KeyBlocks() {
  QList<QByteArray> blocks;
  for (int b = 0; b < 5; ++b) {
    QByteArray data((b < 4 ? 70 : 20) * 27, '\0');
    if (b == 0) {
      data.replace(31 * 27, 15, QByteArray("\x02\x00\x00" "ERROR VOID  ", 15));
      data.replace(35 * 27, 15, QByteArray("\x02\x01\x00" "RETURN      ", 15));
      data[36 * 27] = 10;
    }
    blocks << Framed(data, b + 1);
  }
  return blocks;
}
} // namespace

TEST_F(FunctionKeysInReports, TheCashierReportNamesItsKeyLinesByTheReceivedFunctionKeys) {
  const std::unique_ptr<tEcr> driver = tEcr::New(ClassByName(QStringLiteral("tEcrCrs3000V0302")));
  tEcrPrg* keys = driver->FindPrgByClass(QStringLiteral("tEcrPrgCrs3000FnctKys"));
  ASSERT_NE(keys, nullptr);
  QFile file(WorkFile(QStringLiteral("receive.ecr"), KeyBlocks()));
  keys->ReadBlockFile(file);

  ASSERT_GT(driver->RptCount(), 0);
  RptLineProgramTables programs;
  programs.Bind(*driver->Rpt(1), false);
  QList<RptLineSpec> lines;
  for (const RptLineSpec& line : RptCshrLines::Cashier())
    if (line.source == RptCaptionSource::FunctionKey && (line.number == 31 || line.number == 35 || line.number == 36))
      lines << line;
  ASSERT_EQ(lines.size(), 3);
  RptReport report;
  RptBand& top = report.AddBand(RptBandKind::Detail, lines.first().band, 20);
  const RptLineChain chain(report, top, lines, RptLineLayout{});
  chain.SetCaptions(programs.Programs());
  QMap<int, QString> captions;
  for (int i = 0; i < lines.size(); ++i)
    captions.insert(lines[i].number,
                    chain.BandOf(i).FindElement(RptLineChain::CaptionName(lines[i].band))->Caption().trimmed());
  EXPECT_EQ(captions.value(31), QStringLiteral("ERROR VOID"));
  EXPECT_EQ(captions.value(35), QStringLiteral("RETURN"));
  EXPECT_EQ(captions.value(36), QStringLiteral("36"));
}
