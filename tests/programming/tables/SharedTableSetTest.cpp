// A table set shared by registers of two ROM families: a table one family's program made is
// still only its made rows to the other's, though the other's would have filled a field the
// first leaves empty (the authority levels' "MessageEdit", which only 3.04 to 3.05 carry).
#include "PluFixture.h"

#include "model/tEcr.h"
#include "platform/engine/TTable.h"

namespace {
class SharedTableSet : public PluFixture {
protected:
  // A 3.04 machine using this machine's table set.
  std::unique_ptr<tMachine> Sharing() const {
    std::unique_ptr<tMachine> m = NewMachine(NextMachineId(), "tEcrCrs3000V0304");
    for (int i = 1; i <= m->Ecr()->PrgCount(); ++i) m->Ecr()->Prg(i)->SetProgramID(machine->MachineId);
    return m;
  }
};
} // namespace

TEST_F(SharedTableSet, RowsMadeByTheOtherFamilysProgramAreMadeRowsToBoth) {
  const std::unique_ptr<tMachine> back = Sharing();
  tEcrPrg& front = Prg("tEcrPrgCrs3000AuthLvls");
  tEcrPrg& back304 = *back->Ecr()->FindPrgByClass(QStringLiteral("tEcrPrgCrs3000AuthLvls304"));
  using Rows = tEcrPrg::TableRows;
  EXPECT_EQ(front.HeldRows(), Rows::Made) << "made and pre-filled by the 3.02 program";
  EXPECT_EQ(back304.HeldRows(), Rows::Made);

  TTable& table = front.OpenTable(); // a level named in its window
  table.Edit();
  table.FieldByName(QStringLiteral("Descriptor")).SetAsString(QStringLiteral("MANAGER"));
  table.Post();
  front.CloseTable();
  EXPECT_EQ(back304.HeldRows(), Rows::Own);
  EXPECT_EQ(front.HeldRows(), Rows::Own);
}
