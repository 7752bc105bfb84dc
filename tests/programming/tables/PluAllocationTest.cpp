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

// The look-ups share the memory with the PLUs. They follow the last PLU while they fit
// there; those that would not go into the first places below it that no PLU holds, as many
// as must. More PLUs and look-ups than the memory holds are refused.
TEST_F(PluAllocationSend, LookUpsThatDoNotFitAfterThePlusGoIntoFreePlacesBelowThem) {
  Allocate(40);
  Store(Plu(), {PluRow(1, 11), PluRow(39, 12)});
  const QList<qint64> free(36, 0);
  const struct {
    int lookups;
    QList<qint64> codes;
  } cases[] = {
      {1, QList<qint64>{11} + free + QList<qint64>{0, 12, 999001}},
      {2, QList<qint64>{11, 999001} + free + QList<qint64>{12, 999002}},
      {3, QList<qint64>{11, 999001, 999002} + free.mid(1) + QList<qint64>{12, 999003}},
  };
  for (const auto& c : cases) {
    Empty(Lkup());
    QList<QVariantMap> lookups;
    for (int n = 1; n <= c.lookups; ++n) lookups << LkupRow(n);
    Store(Lkup(), lookups);
    const QList<QByteArray> blocks = Send(Plu());
    ASSERT_EQ(blocks.size(), 1) << c.lookups;
    EXPECT_EQ(Codes(blocks[0]), c.codes) << c.lookups;
  }
  Allocate(4);
  Empty(Plu());
  Store(Plu(), {PluRow(1, 11), PluRow(3, 12)});
  EXPECT_EQ(Refusal(Plu()), Holds(4) + QStringLiteral("; the 2 PLUs and the 3 look-ups need 5. Delete PLUs or look-ups."));
}

// A register whose memory is full keeps its look-ups among its PLUs, and a record it never
// used as a zero one: the table it sent is verified and goes back whole, the look-ups in
// the free places, no PLU moved.
TEST_F(PluAllocationSend, AFullMemoryAsTheRegisterSentItIsVerifiedAndSentBack) {
  Allocate(40);
  QByteArray records;
  QList<qint64> codes;
  for (int place = 1; place <= 40; ++place) {
    const qint64 code = place == 10 ? 0 : place == 20 ? 999001 : place == 30 ? 999002 : 100 + place;
    records += code == 0 ? QByteArray(50, '\0') : code > 999000 ? Bcd(code, 3) + QByteArray(47, '\0') : PluRecord(code);
    codes << code;
  }
  Receive(Plu(), {records});
  ASSERT_EQ(RowsOf(Plu()).size(), 37);
  ASSERT_EQ(RowsOf(Lkup()).size(), 2);
  TTable& table = Plu().OpenTable();
  const std::optional<QString> problem =
      PluTableCheck::Verify(table, PrgFieldLimits(Plu(), PrgFieldLimits::Scope::Register), ::PluAllocation::Of(Plu()));
  Plu().CloseTable();
  EXPECT_EQ(problem.value_or(QString()).toStdString(), "");
  const QList<QByteArray> blocks = Send(Plu());
  ASSERT_EQ(blocks.size(), 1);
  EXPECT_EQ(quint8(blocks[0][1]), 40);
  // The look-ups take the first free places: the unused record's and the first look-up's.
  codes[9] = 999001;
  codes[19] = 999002;
  codes[29] = 0;
  EXPECT_EQ(Codes(blocks[0]), codes);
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
