// The cashier report prints a major group's line only where the register's print control
// says so: after the system options were received from the register, the report reads the
// print control table of the machine's ROM family.
#include "model/ModelFixture.h"

#include "model/tEcr.h"
#include "model/tEcrPrg.h"
#include "reports/RptLineProgramTables.h"
#include "store/streaming/StreamRegistry.h"

#include <QFile>

namespace {
class PrintControlInReports : public ModelFixture {};

// A system options record from new tables but for the print-control bytes of groups 1, 3
// and 20 (record bytes 36 and 38).
QByteArray Record(int size) {
  QByteArray record(size, '\0');
  record.replace(7, 3, "000");
  record[21] = 0x0C;
  if (size > 63) record[70] = 0x0C;
  record[36] = 0x05;
  record[38] = 0x08;
  return record;
}
} // namespace

TEST_F(PrintControlInReports, TheCashierReportPrintsTheGroupsTheReceivedPrintControlNames) {
  const struct {
    const char* rom;
    int size;
  } cases[] = {{"tEcrCrs3000V0302", 213}, {"tEcrCrs3000V0221", 63}, {"tEcrCrs3000V0304", 213}, {"tEcrCrs3000V0402", 213}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rom);
    const std::unique_ptr<tEcr> driver = tEcr::New(ClassByName(QString::fromLatin1(c.rom)));
    for (int i = 1; i <= driver->PrgCount(); ++i) driver->Prg(i)->SetProgramID(QString::fromLatin1(c.rom));
    tEcrPrg* head = nullptr;
    for (int i = 1; i <= driver->PrgCount() && !head; ++i)
      if (driver->Prg(i)->GetPrgCode() == 1 && driver->Prg(i)->GetPrgCapSet().Has(tEcrPrgCaps::EcrPrgReceive))
        head = driver->Prg(i);
    ASSERT_NE(head, nullptr);
    QFile file(WorkFile(QStringLiteral("receive.ecr"), {Framed(Record(c.size))}));
    head->ReadBlockFile(file);

    ASSERT_GT(driver->RptCount(), 0);
    RptLineProgramTables programs;
    programs.Bind(*driver->Rpt(1), true);
    EXPECT_EQ(programs.GroupPrints(1), std::optional<bool>(true));
    EXPECT_EQ(programs.GroupPrints(2), std::optional<bool>(false));
    EXPECT_EQ(programs.GroupPrints(3), std::optional<bool>(true));
    EXPECT_EQ(programs.GroupPrints(19), std::optional<bool>(false));
    EXPECT_EQ(programs.GroupPrints(20), std::optional<bool>(true));
  }
}
