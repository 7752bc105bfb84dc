// The PLU Replace send that a renumbering makes due, for every machine that sends the
// renumbered table: a PLU send is refused while it is due and writes no block; the replace
// runs and clears it, for its own machine, only once the register took it.
#include "PluFixture.h"

#include "programming/tables/plu/PluMemoryNumbers.h"
#include "programming/tables/plu/PluReplaceState.h"
#include "programming/tables/plu/tEcrPrgCrs3000PLU.h"
#include "store/settings/SettingsFile.h"
#include "store/settings/TUtRegIni.h"

namespace {
class PluReplace : public PluFixture {
protected:
  PluReplace() {
    Store(Plu(), {PluRow(1, 11), PluRow(2, 22)});
    Store(Lkup(), {LkupRow(3)});
  }
  // The message of the refused send, "" when it was sent.
  QString Refusal(tEcrPrg& prg) {
    try {
      Send(prg);
      return QString();
    } catch (const EPluReplaceDue& e) {
      return e.Message();
    }
  }
  static const QString kRefused;
};
const QString PluReplace::kRefused = QStringLiteral("PLU Replace send must be done before a PLU send.");
} // namespace

TEST_F(PluReplace, AfterARenumberingOnlyTheReplaceGoesUntilTheRegisterTookIt) {
  EXPECT_EQ(Refusal(Plu()), QString());
  PluReplaceState::MarkDue(Plu());
  EXPECT_EQ(Refusal(Plu()), kRefused);
  qint32 count = -1;
  EXPECT_TRUE(Blocks(dir.filePath(QStringLiteral("send.ecr")), &count).isEmpty());
  EXPECT_EQ(count, 0);
  EXPECT_EQ(Refusal(Plu()), kRefused) << "every send checks";

  // The replace sends the PLUs and the look-ups; until the register has taken them, the
  // replace is still due.
  const QList<QByteArray> blocks = Send(Replace());
  ASSERT_EQ(blocks.size(), 1);
  EXPECT_EQ(Codes(blocks[0]), (QList<qint64>{11, 22, 999003}));
  EXPECT_TRUE(PluReplaceState::Due(Plu()));
  EXPECT_EQ(Refusal(Plu()), kRefused);

  Replace().SendSucceeded();
  EXPECT_FALSE(PluReplaceState::Due(Plu()));
  EXPECT_EQ(Refusal(Plu()), QString());
}

TEST_F(PluReplace, AReplaceThatIsNotDueRunsAndLeavesItNotDue) {
  EXPECT_EQ(Send(Replace()).size(), 1);
  Replace().SendSucceeded();
  EXPECT_FALSE(PluReplaceState::Due(Plu()));
  EXPECT_EQ(Refusal(Plu()), QString());
}

TEST_F(PluReplace, OneMachinesReplaceNeverLetsAnotherSkipItsCheck) {
  const std::unique_ptr<tMachine> other = NewMachine(NextMachineId());
  tEcrPrg& otherPlu = *other->Ecr()->FindPrgByClass(QStringLiteral("tEcrPrgCrs3000PLU"));
  tEcrPrg& otherReplace = *other->Ecr()->FindPrgByClass(QStringLiteral("tEcrPrgCrs3000PLUReplace"));
  Store(otherPlu, {PluRow(1, 11)});

  PluReplaceState::MarkDue(otherPlu);
  EXPECT_EQ(Refusal(Plu()), QString()) << "M1 is not due";
  EXPECT_EQ(Refusal(otherPlu), kRefused);

  PluReplaceState::MarkDue(Plu());
  Replace().SendSucceeded(); // M1's replace
  EXPECT_EQ(Refusal(Plu()), QString());
  EXPECT_EQ(Refusal(otherPlu), kRefused) << "M2 still due";
  otherReplace.SendSucceeded();
  EXPECT_EQ(Refusal(otherPlu), QString());
}

// Machines sharing a Program ID send one PLU table: its renumbering makes the replace due
// for each of them, also for a machine that comes to share it afterwards, and each one's
// replace clears it for that machine alone.
TEST_F(PluReplace, ARenumberedTableNeedsTheReplaceOnEveryMachineThatSendsIt) {
  auto sharing = [&] {
    std::unique_ptr<tMachine> m = NewMachine(NextMachineId());
    for (int i = 1; i <= m->Ecr()->PrgCount(); ++i) m->Ecr()->Prg(i)->SetProgramID(machine->MachineId);
    return m;
  };
  const std::unique_ptr<tMachine> back = sharing();
  tEcrPrg& backPlu = *back->Ecr()->FindPrgByClass(QStringLiteral("tEcrPrgCrs3000PLU"));
  tEcrPrg& backReplace = *back->Ecr()->FindPrgByClass(QStringLiteral("tEcrPrgCrs3000PLUReplace"));

  PluReplaceState::MarkDue(Plu()); // renumbered in this machine's window
  EXPECT_EQ(Refusal(backPlu), kRefused);
  const std::unique_ptr<tMachine> later = sharing();
  tEcrPrg& laterPlu = *later->Ecr()->FindPrgByClass(QStringLiteral("tEcrPrgCrs3000PLU"));
  EXPECT_TRUE(PluReplaceState::Due(laterPlu));

  backReplace.SendSucceeded();
  EXPECT_EQ(Refusal(backPlu), QString());
  EXPECT_EQ(Refusal(Plu()), kRefused) << "the machine that renumbered still owes its register the replace";
  EXPECT_TRUE(PluReplaceState::Due(laterPlu));
  Replace().SendSucceeded();
  EXPECT_EQ(Refusal(Plu()), QString());

  PluReplaceState::MarkDue(backPlu); // renumbered again, in the other machine's window
  EXPECT_EQ(Refusal(Plu()), kRefused);
  EXPECT_EQ(Refusal(backPlu), kRefused);
}

// The replace and the PLU send are one transfer of the same tables: a replace whose own
// row was left on another Program ID sends the PLU program's PLUs (and the look-ups after
// them) and clears the due replace of that table, so the PLU send goes afterwards.
TEST_F(PluReplace, TheReplaceSendsThePluProgramsTablesWhateverItsOwnProgramId) {
  const std::unique_ptr<tMachine> shop = NewMachine(NextMachineId());
  auto program = [&](const char* cls) -> tEcrPrg& { return *shop->Ecr()->FindPrgByClass(QLatin1String(cls)); };
  tEcrPrg& plu = program("tEcrPrgCrs3000PLU");
  tEcrPrg& replace = program("tEcrPrgCrs3000PLUReplace");
  const QString shared = shop->MachineId + QStringLiteral("-shared");
  plu.SetProgramID(shared);
  program("tEcrPrgCrs3000Lkup").SetProgramID(shared);
  Store(plu, {PluRow(1, 33), PluRow(2, 44)});
  Store(program("tEcrPrgCrs3000Lkup"), {LkupRow(7)});
  PluReplaceState::MarkDue(plu);
  ASSERT_EQ(replace.ProgramID(), shop->MachineId);

  const QList<QByteArray> blocks = Send(replace);
  ASSERT_EQ(blocks.size(), 1);
  EXPECT_EQ(Codes(blocks[0]), (QList<qint64>{33, 44, 999007}));
  replace.SendSucceeded();
  EXPECT_FALSE(PluReplaceState::Due(plu));
  EXPECT_EQ(Refusal(plu), QString());
}

// A settings file of the single key: every machine is due until its own replace went.
TEST_F(PluReplace, TheOldSingleKeyMakesEveryMachineDueUntilItsOwnReplace) {
  OpenSettingsFile(QStringLiteral("PLUReplace"))->WriteBoolean(QStringLiteral("MustSendReplace"), true);
  const std::unique_ptr<tMachine> other = NewMachine(NextMachineId());
  tEcrPrg& otherPlu = *other->Ecr()->FindPrgByClass(QStringLiteral("tEcrPrgCrs3000PLU"));
  EXPECT_TRUE(PluReplaceState::Due(Plu()));
  EXPECT_TRUE(PluReplaceState::Due(otherPlu));
  Replace().SendSucceeded();
  EXPECT_FALSE(PluReplaceState::Due(Plu()));
  EXPECT_TRUE(PluReplaceState::Due(otherPlu));
}

// Reading program names (lists, captions, progress lines) has nothing to do with the check.
TEST_F(PluReplace, ReadingTheProgramsNameDoesNotSkipTheCheck) {
  PluReplaceState::MarkDue(Plu());
  EXPECT_EQ(Refusal(Plu()), kRefused);
  (void)Plu().GetPrgName();
  (void)Lkup().GetPrgName();
  EXPECT_EQ(Refusal(Plu()), kRefused);
}

// Renumber by PLU as the PLU window does it: the replace marked due, then the places
// following the codes; no negative place is left behind, and this machine (no machine of
// another Program ID) must send the PLU Replace before its next PLU send.
TEST_F(PluReplace, RenumberingByCodeGivesThePlacesInCodeOrderAndMakesTheReplaceDue) {
  Empty(Plu());
  Store(Plu(), {PluRow(1, 500), PluRow(2, 20), PluRow(7, 3)});
  const std::unique_ptr<tMachine> other = NewMachine(NextMachineId());
  tEcrPrg& otherPlu = *other->Ecr()->FindPrgByClass(QStringLiteral("tEcrPrgCrs3000PLU"));

  PluReplaceState::MarkDue(Plu());
  PluMemoryNumbers::Renumber(Plu().OpenTable());
  Plu().CloseTable();
  QList<QPair<int, int>> places;
  for (const QVariantMap& row : RowsOf(Plu())) places.append({row.value("Memory Number").toInt(), row.value("PluCode").toInt()});
  EXPECT_EQ(places, (QList<QPair<int, int>>{{1, 3}, {2, 20}, {3, 500}}));
  EXPECT_TRUE(PluReplaceState::Due(Plu()));
  EXPECT_FALSE(PluReplaceState::Due(otherPlu));
  EXPECT_EQ(Refusal(Plu()), kRefused);
}
