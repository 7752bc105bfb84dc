// The logo program is offered for maintenance only, where it has no form.
#include "TablesFixture.h"

#include "model/tEcrPrg.h"
#include "programming/tables/tEcrPrgCrs3000Logo.h"

#include <QFileInfo>

namespace {
class Logo : public TablesFixture {};
} // namespace

TEST_F(Logo, MaintainingItCreatesItsTableAndSaysNotImplemented) {
  auto prg = tEcrFnct::New<tEcrPrgCrs3000Logo>(nullptr);
  prg->SetProgramID(QStringLiteral("Shop"));
  prg->Maintain();
  EXPECT_EQ(prompter.Texts(), QStringList{QStringLiteral("Not Implemented")});
  EXPECT_EQ(Rows(prg->GetDataBaseName(), QStringLiteral("Shop.EcrPrgCrs3000Logo")), 0);
  EXPECT_TRUE(prg->GetPrgCapSet() == tEcrPrgCapSet{tEcrPrgCaps::EcrPrgMaint});
}
