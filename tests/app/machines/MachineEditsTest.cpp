// Storing an edited machine over the record it was read from.
#include "MachinesFixture.h"

#include "app/machines/MachineEdits.h"
#include "model/MachineList.h"
#include "model/tEcr.h"
#include "model/tEcrPrg.h"
#include "platform/sys/TDateTime.h"

#include <gtest/gtest.h>

namespace {
// Each test starts from two stored machines, Alpha with store and machine numbers 1 and 1 and
// Bravo with 2 and 2, so every replacement can be checked against a neighbour record that must
// stay as it was.
class MachineEditsTest : public MachinesFixture {
protected:
  MachineEditsTest() {
    Store(*Machine(QStringLiteral("Alpha"), 1, 1));
    Store(*Machine(QStringLiteral("Bravo"), 2, 2));
  }
};
} // namespace

// ReplaceMachine takes the id the machine was read under plus the edited machine, so a rename
// removes the Alpha record and stores Alpha2 in its place; the list still holds two machines.
TEST_F(MachineEditsTest, ARenamedMachineReplacesItsOldRecord) {
  std::unique_ptr<tMachine> edited = FindMachine(QStringLiteral("Alpha"));
  edited->MachineId = QStringLiteral("Alpha2");
  edited->StoreNumber = 44;
  ASSERT_TRUE(MachineEdits::ReplaceMachine(QStringLiteral("Alpha"), *edited));
  EXPECT_EQ(Stored(QStringLiteral("Alpha")), nullptr);
  ASSERT_TRUE(Stored(QStringLiteral("Alpha2")));
  EXPECT_EQ(Stored(QStringLiteral("Alpha2"))->StoreNumber, 44);
  EXPECT_EQ(Stored(QStringLiteral("Bravo"))->StoreNumber, 2);
  QStringList ids;
  ListMachines(ids);
  EXPECT_EQ(ids.size(), 2);
}

TEST_F(MachineEditsTest, AMachineNoLongerStoredRewritesNoOtherRecord) {
  std::unique_ptr<tMachine> edited = FindMachine(QStringLiteral("Alpha"));
  ASSERT_TRUE(DeleteMachine(QStringLiteral("Alpha"))); // someone else deleted it meanwhile
  Stored(QStringLiteral("Bravo"));                     // the file's cursor rests on another record
  edited->StoreNumber = 44;
  // Replacing under an id no longer stored fails instead of writing over Bravo, the record the
  // file's cursor now rests on.
  EXPECT_FALSE(MachineEdits::ReplaceMachine(QStringLiteral("Alpha"), *edited));
  ASSERT_TRUE(Stored(QStringLiteral("Bravo")));
  EXPECT_EQ(Stored(QStringLiteral("Bravo"))->StoreNumber, 2);
  EXPECT_EQ(Stored(QStringLiteral("Alpha")), nullptr);
  QStringList ids;
  ListMachines(ids);
  EXPECT_EQ(ids, QStringList{QStringLiteral("Bravo")});
}

// With no records at all there is nothing to replace, so the call fails and adds nothing.
TEST_F(MachineEditsTest, AnEmptyFileTakesNoReplacement) {
  ASSERT_TRUE(DeleteMachine(QStringLiteral("Alpha")));
  ASSERT_TRUE(DeleteMachine(QStringLiteral("Bravo")));
  EXPECT_FALSE(MachineEdits::ReplaceMachine(QStringLiteral("Alpha"), *Machine(QStringLiteral("Alpha"))));
  QStringList ids;
  ListMachines(ids);
  EXPECT_TRUE(ids.isEmpty());
}

// The copy is a new register that was never sent or read anything: its programs keep their
// Program IDs and their stamps start as "Never"; the original keeps its own.
TEST_F(MachineEditsTest, ADuplicateKeepsTheProgramIdsAndStartsItsStampsAsNever) {
  std::unique_ptr<tMachine> original = Machine(QStringLiteral("Front"), 7, 3);
  const TDateTime sent = TDateTime::FromQDateTime(QDateTime(QDate(2026, 3, 2), QTime(22, 15)));
  const TDateTime saved = TDateTime::FromQDateTime(QDateTime(QDate(2026, 2, 27), QTime(9, 5)));
  tEcr& ecr = *original->Ecr();
  ASSERT_EQ(ecr.PrgCount(), 2);
  ecr.Prg(1)->SetProgramID(QStringLiteral("Bar"));
  ecr.Prg(2)->SetProgramID(QStringLiteral("Shop"));
  // Both programs get non-zero sent and saved stamps, so the copy's zero stamps below cannot be
  // left over from the original.
  for (int i = 1; i <= 2; ++i) {
    ecr.Prg(i)->SetLastSnt(sent);
    ecr.Prg(i)->SetLastSvd(saved);
  }
  // The copy has an empty MachineId and keeps the store and machine numbers; its ProgramID is
  // "Set" in front of the original's id, here "SetFront".
  const std::unique_ptr<tMachine> copy = MachineEdits::DuplicateOf(*original);
  EXPECT_EQ(copy->MachineId, QString());
  EXPECT_EQ(copy->StoreNumber, 7);
  EXPECT_EQ(copy->MachineNumber, 3);
  EXPECT_EQ(copy->ProgramID, QStringLiteral("SetFront"));
  ASSERT_NE(copy->Ecr(), nullptr);
  // The copy needs an ECR of its own, so resetting its stamps cannot touch the original's
  // programs.
  ASSERT_NE(copy->Ecr(), original->Ecr());
  ASSERT_EQ(copy->Ecr()->PrgCount(), 2);
  const QString ids[] = {QStringLiteral("Bar"), QStringLiteral("Shop")};
  for (int i = 1; i <= 2; ++i) {
    SCOPED_TRACE(i);
    const tEcrPrg& prg = *copy->Ecr()->Prg(i);
    EXPECT_EQ(prg.GetProgramID(), ids[i - 1]);
    // A zero stamp is what the rule above calls "Never".
    EXPECT_TRUE(prg.LastSnt().IsZero());
    EXPECT_TRUE(prg.LastSvd().IsZero());
    EXPECT_EQ(ecr.Prg(i)->LastSnt(), sent);
    EXPECT_EQ(ecr.Prg(i)->LastSvd(), saved);
  }
  // Making the duplicate leaves the original's id as it was.
  EXPECT_EQ(original->MachineId, QStringLiteral("Front"));
}
