// Machines sharing a Program ID share its memory allocation table: it goes only to the
// register it was received from or changed for, in that register's ROM family, and the
// send refuses it otherwise, saying why, before anything is written. The logon writes no
// table at all.
#include "TablesFixture.h"

#include "model/EcrForms.h"
#include "model/tEcr.h"
#include "model/tEcrPrgMaint.h"
#include "model/tMachine.h"
#include "platform/sys/FormRegistry.h"
#include "programming/framework/TPrgDataSource.h"
#include "programming/framework/tEcrPrgCrs3000MemAlloc.h"
#include "store/streaming/StreamRegistry.h"

namespace {
class MemAllocOrigin : public TablesFixture {
protected:
  // A machine of the ROM class whose programs all use the Program ID.
  static std::unique_ptr<tMachine> Machine(const char* id, const char* romClass, const QString& programId) {
    auto m = std::make_unique<tMachine>();
    m->MachineId = QLatin1String(id);
    m->SetEcr(tEcr::New(ClassByName(QLatin1String(romClass))));
    for (int i = 1; i <= m->Ecr()->PrgCount(); ++i) m->Ecr()->Prg(i)->SetProgramID(programId);
    return m;
  }
  static tEcrPrgCrs3000MemAlloc& Alloc(const tMachine& machine) {
    for (int i = 1; i <= machine.Ecr()->PrgCount(); ++i)
      if (auto* alloc = dynamic_cast<tEcrPrgCrs3000MemAlloc*>(machine.Ecr()->Prg(i))) return *alloc;
    throw std::runtime_error("no memory allocation program");
  }
  // The refusal of a send of the machine's memory allocation; "" when its block was written.
  QString Refusal(const tMachine& machine) {
    try {
      if (Send(Alloc(machine)).size() != 1) return QStringLiteral("no block");
      return QString();
    } catch (const EEncodeAborted& e) {
      EXPECT_TRUE(Blocks(dir.filePath(QStringLiteral("send.ecr"))).isEmpty()) << "nothing goes out";
      EXPECT_EQ(Alloc(machine).SendRefusal(), e.Message()) << "the send and the question before it agree";
      return e.Message();
    }
  }
  // The machine's Memory Allocation window, in which the user sets the PLU count (or
  // changes nothing, for a count of -1).
  static void EditInWindow(const tMachine& machine, int plus) {
    ScopedForm<PrgMaintRequest> window(
        [plus](PrgMaintRequest& request) {
          TTable& table = request.program.MaintLink()->DataSet();
          if (plus >= 0) {
            table.Edit();
            table.FieldByName(QStringLiteral("PLU")).SetAsInteger(plus);
            table.Post();
          }
          return 1;
        },
        QStringLiteral("TFmEcrPrgCrs3000MemAlloc"));
    Alloc(machine).Maintain();
  }
  static QString Other(const QString& set, const char* noted, const char* machine) {
    return QStringLiteral("Not sent: the memory allocation of Program ID \"%1\" is the one received from or changed "
                          "for %2, not for %3. A memory allocation re-divides the register's memory, so a register is "
                          "sent only its own: receive %3's from its register (Save a Program), or change it for %3, "
                          "first.")
        .arg(set, QLatin1String(noted), QLatin1String(machine));
  }
  static QString Unknown(const QString& set, const char* machine) {
    return QStringLiteral("Not sent: the memory allocation of Program ID \"%1\" was not received from %2 or changed "
                          "in its Memory Allocation window. A memory allocation re-divides the register's memory, so "
                          "a register is sent only its own: receive it from the register (Save a Program), or change "
                          "it for %2, first.")
        .arg(set, QLatin1String(machine));
  }
  // A Program ID no other test used: the settings file outlives each test's data folder.
  static QString NextSet() {
    static int sets = 0;
    return QStringLiteral("SHOP%1").arg(++sets);
  }
};
} // namespace

// Front (3.02, 2000 PLUs) and Back (3.04, 1000 PLUs) share a Program ID.
TEST_F(MemAllocOrigin, AMemoryAllocationGoesOnlyToTheRegisterItWasReceivedFrom) {
  const QString set = NextSet();
  const auto front = Machine("Front", "tEcrCrs3000V0302", set);
  const auto back = Machine("Back", "tEcrCrs3000V0304", set);
  Receive(Alloc(*back), {MemAllocRecord("03.04", 1000)});
  EXPECT_EQ(Refusal(*front), Other(set, "Back", "Front"));
  EXPECT_EQ(Refusal(*back), QString());

  Receive(Alloc(*front), {MemAllocRecord("03.02", 2000)});
  EXPECT_EQ(Refusal(*front), QString());
  EXPECT_EQ(Send(Alloc(*front)).first().mid(2, 7).toHex(' '), QByteArray("30 33 2e 30 32 20 00"))
      << "Front gets its own: \"03.02\", 2000 PLUs";
  EXPECT_EQ(Refusal(*back), Other(set, "Front", "Back"));
}

TEST_F(MemAllocOrigin, ATableNeverReceivedOrChangedGoesToNoRegister) {
  const QString set = NextSet();
  const auto front = Machine("Front", "tEcrCrs3000V0302", set);
  EXPECT_EQ(Refusal(*front), Unknown(set, "Front"));
}

// A change in a machine's own window makes the table that machine's when it held no
// other register's allocation; another register's stays that register's, whatever is
// changed in it, and a window closed without a change leaves it as it was.
TEST_F(MemAllocOrigin, AChangeInAMachinesWindowMakesOnlyAnAllocationOfNoOtherRegisterItsOwn) {
  const QString set = NextSet();
  const auto front = Machine("Front", "tEcrCrs3000V0302", set);
  const auto back = Machine("Back", "tEcrCrs3000V0304", set);
  EditInWindow(*front, 1500); // never received: the values are made for Front
  EXPECT_EQ(Refusal(*front), QString());
  EXPECT_EQ(Refusal(*back), Other(set, "Front", "Back"));

  Receive(Alloc(*back), {QByteArray::fromHex("00032e0004") + Hex("1000") + QByteArray(33, '\0')});
  EditInWindow(*front, -1);
  EXPECT_EQ(Refusal(*front), Other(set, "Back", "Front"));
  EditInWindow(*front, 1500);
  EXPECT_EQ(Refusal(*front), Other(set, "Back", "Front")) << "Back's allocation, changed, is still Back's";
  EXPECT_EQ(Refusal(*back), QString());
  EXPECT_EQ(Send(Alloc(*back)).first().mid(2, 7).toHex(' '), QByteArray("30 33 2e 30 34 15 00"))
      << "Back is sent its own, with the change";
  EditInWindow(*back, 1200);
  EXPECT_EQ(Refusal(*front), Other(set, "Back", "Front"));
  EXPECT_EQ(Refusal(*back), QString());
}

// A 4.02 register's allocation (37 bytes, 3000 PLUs) under the Program ID of a 3.02: a change
// in the 3.02's window neither makes it the 3.02's nor puts it into the 3.02's record.
TEST_F(MemAllocOrigin, AnAllocationOfAnotherRomFamilyIsNotMadeOwnByAChange) {
  const QString set = NextSet();
  const auto front = Machine("Front", "tEcrCrs3000V0302", set);
  const auto bar = Machine("Bar", "tEcrCrs3000V0402", set);
  const QByteArray v402 = QByteArray::fromHex("00042e0002") + Hex("3000") + QByteArray(30, '\0');
  Receive(Alloc(*bar), {v402});
  EditInWindow(*front, 2000);
  EXPECT_EQ(Refusal(*front), Other(set, "Bar", "Front"));
  EXPECT_EQ(Send(Alloc(*bar)).first().mid(2, 7).toHex(' '), QByteArray("30 34 2e 30 32 20 00"));

  // Front's own register answered with the 4.02 record: a change keeps it refused.
  Receive(Alloc(*front), {v402});
  EditInWindow(*front, 2000);
  EXPECT_EQ(Refusal(*front),
            QStringLiteral("Not sent: the memory allocation of Program ID \"%1\" has the record of ROMs 4.02 and 4.03, "
                           "and Front (ROM 3.02) takes the record of ROMs 3.02 to 3.05. Receive it from the register "
                           "again.")
                .arg(set));
}

// Rows changed other than by a receive or in a window (another program, a tool) are known
// to be no register's.
TEST_F(MemAllocOrigin, ATableChangedOutsideItsWindowGoesToNoRegister) {
  const QString set = NextSet();
  const auto back = Machine("Back", "tEcrCrs3000V0304", set);
  Receive(Alloc(*back), {MemAllocRecord("03.04", 1000)});
  Store(Alloc(*back), {{{"Rom Version", "03.04"}, {"PLU", 3000}}});
  EXPECT_EQ(Refusal(*back), Unknown(set, "Back"));
}

// A 3.02 machine whose register answered with a 4.02 record: the record is not sent back in
// the 3.02 layout.
TEST_F(MemAllocOrigin, ARecordOfAnotherRomFamilyIsRefused) {
  const QString set = NextSet();
  const auto front = Machine("Front", "tEcrCrs3000V0302", set);
  Receive(Alloc(*front), {MemAllocRecord("04.02", 3000, 37)});
  EXPECT_EQ(Refusal(*front),
            QStringLiteral("Not sent: the memory allocation of Program ID \"%1\" has the record of ROMs 4.02 and 4.03, "
                           "and Front (ROM 3.02) takes the record of ROMs 3.02 to 3.05. Receive it from the register "
                           "again.")
                .arg(set));
}

// The logon reads the register's record for its sizes and writes no table: the table set
// "Default" keeps what its own machine received.
TEST_F(MemAllocOrigin, TheLogonWritesNoTable) {
  const auto front = Machine("Front", "tEcrCrs3000V0302", QString());
  Receive(Alloc(*front), {MemAllocRecord("03.02", 2000)});
  auto bar = tEcr::New(ClassByName(QStringLiteral("tEcrCrs3000V0402")));
  auto logon = tEcrFnct::New<tEcrPrgCrs3000MemAlloc>(bar.get());
  Receive(*logon, {MemAllocRecord("04.02", 3000, 37)});
  EXPECT_EQ(logon->Received().value(0).toString(), QStringLiteral("04.02"));
  EXPECT_EQ(logon->Received().value(1).toInt(), 3000);
  const QList<QVariantMap> rows = RowsOf(Alloc(*front));
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].value("Rom Version").toString(), QStringLiteral("03.02"));
  EXPECT_EQ(rows[0].value("PLU").toInt(), 2000);
  EXPECT_EQ(Refusal(*front), QString());
}
