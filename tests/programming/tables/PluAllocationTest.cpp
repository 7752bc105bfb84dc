// The register's PLU memory against the PLU table: a send refuses the rows past it, and a
// transfer whose look-ups no longer fit after the PLUs, naming them, before any block is
// written. The PLU memory is the logon's in a session, else the machine's own memory
// allocation; unknown, it is not checked.
#include "PluFixture.h"

#include "crs3000/tEcrCrs3000.h"
#include "programming/framework/PrgFieldLimits.h"
#include "programming/framework/PrgTextTransfer.h"
#include "programming/tables/plu/PluTableCheck.h"
#include "programming/tables/plu/tEcrPrgCrs3000PLU.h"

namespace {
class PluAllocationSend : public PluFixture {
protected:
  // The machine's memory allocation, received from its register.
  void Allocate(qint64 plus) { Receive(Prg("tEcrPrgCrs3000MemAllocV302"), {MemAllocRecord("03.02", plus)}); }
  // What the logon of a session read.
  void LoggedOn(qint64 plus) {
    auto& driver = dynamic_cast<tEcrCrs3000&>(*machine->Ecr());
    driver.EcrSizes.Set(0, QStringLiteral("03.02"));
    driver.EcrSizes.Set(1, plus);
  }
  // The refusal of a send of the program; "" when its blocks were written.
  QString Refusal(tEcrPrg& prg) {
    try {
      Send(prg);
      return QString();
    } catch (const EEncodeAborted& e) {
      EXPECT_TRUE(Blocks(dir.filePath(QStringLiteral("send.ecr"))).isEmpty()) << "nothing goes out";
      return e.Message();
    }
  }
  QString Holds(qint64 plus) const {
    return QStringLiteral("Nothing was sent. The register of %1 holds %2 PLUs (its memory allocation)")
        .arg(machine->MachineId)
        .arg(plus);
  }
};
} // namespace

TEST_F(PluAllocationSend, RowsPastTheRegistersPluMemoryAreRefusedByNumber) {
  Allocate(2000);
  Store(Plu(), {PluRow(1, 11, "COFFEE"), PluRow(2000, 12, "MILK"), PluRow(2001, 22, "TEA"), PluRow(9999, 33, "CAKE")});
  const QString expected = Holds(2000) + QStringLiteral("; these rows lie past them, at Memory Number 2001 (PLU 22 "
                                                        "\"TEA\"), 9999 (PLU 33 \"CAKE\"). Renumber by PLU, or delete "
                                                        "those rows.");
  EXPECT_EQ(Refusal(Plu()), expected);
  EXPECT_EQ(Refusal(Replace()), expected) << "a PLU Replace goes into the same memory";
}

// The look-ups follow the last PLU in the same memory.
TEST_F(PluAllocationSend, LookUpsThatNoLongerFitAfterThePlusAreRefused) {
  Allocate(40);
  Store(Plu(), {PluRow(1, 11), PluRow(39, 12)});
  Store(Lkup(), {LkupRow(1)});
  EXPECT_EQ(Refusal(Plu()), QString());
  Store(Lkup(), {LkupRow(2)});
  EXPECT_EQ(Refusal(Plu()), Holds(40) + QStringLiteral("; the PLUs up to Memory Number 39 and the 2 look-ups after "
                                                       "them need 41. Renumber by PLU, or delete PLUs or look-ups."));
}

// Many rows past the memory: the first eight are named, the others counted.
TEST_F(PluAllocationSend, ManyRowsPastTheMemoryAreCounted) {
  Allocate(1);
  QList<QVariantMap> rows;
  for (int i = 1; i <= 11; ++i) rows << PluRow(i, 100 + i, "X");
  Store(Plu(), rows);
  const QString refusal = Refusal(Plu());
  EXPECT_TRUE(refusal.contains(QStringLiteral("at Memory Number 2 (PLU 102 \"X\"), ")));
  EXPECT_TRUE(refusal.contains(QStringLiteral("9 (PLU 109 \"X\"), and 2 more. ")));
}

// In a session the register's own logon decides, whatever the table says.
TEST_F(PluAllocationSend, TheLogonsPluMemoryComesFirst) {
  Allocate(2000);
  Store(Plu(), {PluRow(1, 11, "COFFEE"), PluRow(1500, 22, "TEA")});
  EXPECT_EQ(Refusal(Plu()), QString());
  LoggedOn(1000);
  EXPECT_EQ(Refusal(Plu()), Holds(1000) + QStringLiteral("; these rows lie past them, at Memory Number 1500 (PLU 22 "
                                                         "\"TEA\"). Renumber by PLU, or delete those rows."));
}

// Without a memory allocation of the machine's own (none received, or another register's)
// the memory is not known and nothing is refused for it.
TEST_F(PluAllocationSend, AnUnknownPluMemoryRefusesNothing) {
  Store(Plu(), {PluRow(9999, 11)});
  EXPECT_EQ(Refusal(Plu()), QString());
  const std::unique_ptr<tMachine> other = NewMachine(NextMachineId());
  for (int i = 1; i <= other->Ecr()->PrgCount(); ++i) other->Ecr()->Prg(i)->SetProgramID(machine->MachineId);
  Receive(*other->Ecr()->FindPrgByClass(QStringLiteral("tEcrPrgCrs3000MemAllocV302")), {MemAllocRecord("03.02", 100)});
  EXPECT_EQ(Refusal(Plu()), QString()) << "the other register's memory is not this one's";
}

// A PLU's coupon typed names one of the coupons of the register's memory allocation (bytes
// 13-14 of the 3.02 record: 50 coupons); coupon 98 names none, and the windows' limits refuse
// it. The record carries it, so the send, an import of the table's own export and Verify take
// it, as they take what a register sent.
TEST_F(PluAllocationSend, ACouponPastTheRegistersCouponsIsRefusedOnlyWhereTyped) {
  QByteArray record = MemAllocRecord("03.02", 2000);
  record.replace(13, 2, Hex("00 50"));
  Receive(Prg("tEcrPrgCrs3000MemAllocV302"), {record});
  Store(Plu(), {PluRow(1, 11, "COFFEE")});
  TTable& table = Plu().OpenTable();
  PluTableCheck::FillBlanks(table, PrgFieldLimits(Plu(), PrgFieldLimits::Scope::Register));
  table.First();
  table.Edit();
  table.FieldByName(QStringLiteral("Coupon2")).SetAsInteger(98);
  table.Post();
  EXPECT_EQ(PrgFieldLimits(Plu(), PrgFieldLimits::Scope::Typed).Refusal(table.FieldByName(QStringLiteral("Coupon2"))),
            QStringLiteral("Max Value is 50, the coupons of the register's memory allocation"));
  const std::optional<QString> problem =
      PluTableCheck::Verify(table, PrgFieldLimits(Plu(), PrgFieldLimits::Scope::Register), ::PluAllocation::Of(Plu()));
  Plu().CloseTable();
  EXPECT_EQ(problem.value_or(QString()), QString());
  EXPECT_EQ(Refusal(Plu()), QString());
  PrgExportTable(Plu());
  prompter.shown.clear();
  EXPECT_TRUE(PrgImportTable(Plu())) << prompter.Texts().join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(RowsOf(Plu()).value(0).value("Coupon2"), 98);
}
