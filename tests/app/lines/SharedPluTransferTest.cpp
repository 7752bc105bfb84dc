// A machine whose PLUs and look-ups live under a Program ID shared with other shops, sent
// as a user does it: "Send > A Program" of the main window, PLU Replace first (a renumbering
// made it due), then PLU as the next program offered, through the communication windows to
// the simulated register. The register's PLU file ends holding the shared PLUs and look-ups,
// written out here by hand.
#include "WindowFixture.h"

#include "app/TMainActivation.h"
#include "app/TdmEffector.h"
#include "app/forms/TfrmMainMenu.h"
#include "comm/jobs/HisStatus.h"
#include "comm/jobs/tHistory.h"
#include "comm/jobs/tHistoryEvent.h"
#include "model/MachineList.h"
#include "model/forms/TfmEcrPrgOpts.h"
#include "model/tEcr.h"
#include "model/tEcrPrg.h"
#include "model/tEcrSelection.h"
#include "model/tMachine.h"
#include "model/tMachineSelection.h"
#include "platform/engine/TTable.h"
#include "programming/tables/plu/PluReplaceState.h"
#include "widgets/table/TWdgTable.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {
const QString kShared = QStringLiteral("Shared");

// A PLU record: the code, shift type 0, the descriptor, the price (signed BCD in cents),
// the flag and group bytes 0, the piece count 0 with the plus nibble, the rest 0.
QByteArray PluRecord(const char* code, const char* descriptor, const char* price) {
  return QByteArray(code, 3) + QByteArray(1, '\0') + QByteArray(descriptor, 12) + QByteArray(price, 4) +
         QByteArray(11, '\0') + QByteArray("\x00\x0C", 2) + QByteArray(17, '\0');
}

// Block 0 as the register keeps it: PLU 11 "COFFEE" at 1.25, PLU 22 "TEA" at 0.90, then
// look-up 3 "DRINKS" (999003), a look-up of PLUs (type 1) offering 11 and 22.
QList<QByteArray> SharedPluFile() {
  const QByteArray lookup = QByteArray("\x99\x90\x03\x00" "DRINKS      " "\x00\x01" "\x00\x00\x11" "\x00\x00\x22", 24) +
                            QByteArray(26, '\0');
  return {QByteArray("\x00\x03", 2) + PluRecord("\x00\x00\x11", "COFFEE      ", "\x00\x00\x12\x5C") +
          PluRecord("\x00\x00\x22", "TEA         ", "\x00\x00\x09\x0C") + lookup};
}

class SharedPluTransfer : public WindowFixture {
protected:
  SharedPluTransfer() {
    AddRegister(QStringLiteral("Front"));
    machine = FindMachine(QStringLiteral("Front"));
    machine->ProgramID = QStringLiteral("Front");
    for (int i = 1; i <= machine->Ecr()->PrgCount(); ++i) machine->Ecr()->Prg(i)->SetProgramID(machine->ProgramID);
  }

  tEcrPrg& Program(const QString& name) const {
    for (int i = 1; i <= machine->Ecr()->PrgCount(); ++i)
      if (machine->Ecr()->Prg(i)->GetPrgName() == name) return *machine->Ecr()->Prg(i);
    throw std::runtime_error(name.toStdString());
  }
  int Row(const QString& name) const {
    for (int i = 1; i <= machine->Ecr()->PrgCount(); ++i)
      if (machine->Ecr()->Prg(i)->GetPrgName() == name) return i;
    return 0;
  }

  // The shared tables: two PLUs and a look-up of them; a renumbering made the replace due.
  void FillSharedTables() {
    tEcrPrg& plu = Program(QStringLiteral("PLU"));
    ASSERT_EQ(plu.GetProgramID(), kShared);
    TTable& plus = plu.OpenTable();
    const struct {
      int code;
      const char* descriptor;
      double price;
    } items[] = {{11, "COFFEE", 1.25}, {22, "TEA", 0.90}};
    int place = 0;
    for (const auto& item : items) {
      plus.Append();
      plus.FieldByName(QStringLiteral("Memory Number")).SetAsInteger(++place);
      plus.FieldByName(QStringLiteral("PluCode")).SetAsInteger(item.code);
      plus.FieldByName(QStringLiteral("Descriptor")).SetAsString(QString::fromLatin1(item.descriptor));
      plus.FieldByName(QStringLiteral("PriceHalo")).SetAsFloat(item.price);
      plus.Post();
    }
    plu.CloseTable();
    tEcrPrg& lookups = Program(QStringLiteral("Lookups"));
    ASSERT_EQ(lookups.GetProgramID(), kShared);
    TTable& lkup = lookups.OpenTable();
    lkup.Append();
    lkup.FieldByName(QStringLiteral("PluCode")).SetAsInteger(3);
    lkup.FieldByName(QStringLiteral("Descriptor")).SetAsString(QStringLiteral("DRINKS"));
    lkup.FieldByName(QStringLiteral("Lookup Type")).SetAsInteger(1);
    lkup.FieldByName(QStringLiteral("Function/Menu Code1")).SetAsInteger(11);
    lkup.FieldByName(QStringLiteral("Function/Menu Code2")).SetAsInteger(22);
    lkup.Post();
    lookups.CloseTable();
    PluReplaceState::MarkDue(plu);
  }

  // "Send > A Program" of the main window for the machine: PLU Replace, then PLU as the
  // next program the session offers, then no more. Each job ends "Successful".
  void SendReplaceThenPlu() {
    ScopedForm<MachineListRequest> machines([](MachineListRequest& r) {
      r.selection.Chosen = FindMachine(QStringLiteral("Front"));
      return EcrForms::FormOk;
    });
    QStringList choices{QStringLiteral("PLU Replace"), QStringLiteral("PLU")};
    ScopedForm<PrgSelectRequest> programs([&](PrgSelectRequest& r) {
      if (choices.isEmpty()) return 0;
      EXPECT_TRUE(r.selection.Offered().contains(choices.first()));
      r.selection.Chosen = QStringList{choices.takeFirst()};
      return EcrForms::FormOk;
    });
    TdmEffector effector;
    TMainActivation activation;
    TfrmMainMenu window(effector, activation);
    window.findChild<QAction*>(QStringLiteral("mnuSendAPrg"))->trigger();
    ASSERT_TRUE(RunUntilIdle(30000));
    EXPECT_TRUE(choices.isEmpty());

    const auto jobs = Ended();
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0]->Status, HisStatus::Successful);
    EXPECT_EQ(jobs[1]->Status, HisStatus::Successful) << prompter.Texts().join('|').toStdString();
    const auto rows = LogRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_FALSE(rows[0].entry.contains(QStringLiteral("PLU Replace send must be done"))) << rows[0].entry.toStdString();
  }

  std::unique_ptr<tMachine> machine;
};

// Types into the grid as a user does, one key at a time: the first key opens the cell's
// editor, which takes the rest.
void Type(const QString& text) {
  for (QChar ch : text) QTest::keyClicks(QApplication::focusWidget(), QString(ch));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  QApplication::processEvents();
}

void ShowActive(QWidget& form) {
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
}

// The user shares the PLUs in Edit ECR, typing the shared Program ID into the PLU row alone:
// the look-ups and the replace move with it, and the window says so. The replace and the PLU
// send then give the register the shared PLUs.
TEST_F(SharedPluTransfer, TheReplaceAndThePluSendGiveTheRegisterThePlusTypedIntoEditEcr) {
  {
    TfmEcrPrgOpts form(*machine->Ecr(), machine->ProgramID);
    ShowActive(form);
    QLabel* note = form.findChild<QLabel*>(QStringLiteral("lblProgramIdNote"));
    ASSERT_NE(note, nullptr);
    EXPECT_FALSE(note->isVisible());
    form.Table()->setFocus();
    form.Table()->SetActiveRow(Row(QStringLiteral("PLU")));
    form.Table()->SetActiveCol(1);
    Type(kShared);
    for (const char* name : {"PLU", "Lookups", "PLU Replace"}) {
      EXPECT_EQ(form.IdText(Row(QLatin1String(name))), kShared) << name;
      EXPECT_EQ(Program(QLatin1String(name)).GetProgramID(), kShared) << name;
    }
    EXPECT_EQ(form.IdText(Row(QStringLiteral("Tax Tables"))), QStringLiteral("Front")) << "the others keep theirs";
    EXPECT_TRUE(note->isVisible());
    for (const char* name : {"PLU", "Lookups", "PLU Replace", "\"Shared\""})
      EXPECT_TRUE(note->text().contains(QLatin1String(name))) << note->text().toStdString();
    form.accept();
  }
  UpdateMachine(*machine);
  FillSharedTables();

  SendReplaceThenPlu();
  EXPECT_EQ(sim.Program(11), SharedPluFile());
  EXPECT_FALSE(PluReplaceState::Due(Program(QStringLiteral("PLU"))));
}

// Edit ECR: a Program ID typed into any one of the three rows moves the three; one typed into
// another program's row moves that row alone and says nothing.
TEST_F(SharedPluTransfer, EditEcrKeepsThePluLookupsAndReplaceRowsOnOneProgramId) {
  TfmEcrPrgOpts form(*machine->Ecr(), machine->ProgramID);
  ShowActive(form);
  QLabel* note = form.findChild<QLabel*>(QStringLiteral("lblProgramIdNote"));
  ASSERT_NE(note, nullptr);
  const auto type = [&](const char* row, const QString& id) {
    form.Table()->setFocus();
    form.Table()->SetActiveRow(Row(QLatin1String(row)));
    form.Table()->SetActiveCol(1);
    Type(id);
  };
  type("Tax Tables", QStringLiteral("Taxes"));
  EXPECT_EQ(Program(QStringLiteral("Tax Tables")).GetProgramID(), QStringLiteral("Taxes"));
  EXPECT_EQ(Program(QStringLiteral("PLU")).GetProgramID(), QStringLiteral("Front"));
  EXPECT_FALSE(note->isVisible());

  for (const char* edited : {"PLU Replace", "Lookups"}) {
    const QString id = QStringLiteral("Set-") + QLatin1String(edited).left(3);
    type(edited, id);
    for (const char* name : {"PLU", "Lookups", "PLU Replace"}) {
      EXPECT_EQ(form.IdText(Row(QLatin1String(name))), id) << edited << " moved " << name;
      EXPECT_EQ(Program(QLatin1String(name)).GetProgramID(), id) << edited << " moved " << name;
    }
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->text().contains(id)) << note->text().toStdString();
  }
  EXPECT_EQ(Program(QStringLiteral("Tax Tables")).GetProgramID(), QStringLiteral("Taxes"));
  EXPECT_EQ(Program(QStringLiteral("PLU Sale")).GetProgramID(), QStringLiteral("Front"));
  form.accept();
}

// A machine stored with PLU and Lookups on the shared Program ID and PLU Replace left on
// the machine's own: the replace sends what the PLU send sends (the PLU row decides), so the
// register's PLU file is not emptied and the PLU send is let through afterwards.
TEST_F(SharedPluTransfer, AStoredReplaceRowOfItsOwnStillSendsTheSharedPlus) {
  Program(QStringLiteral("PLU")).SetProgramID(kShared);
  Program(QStringLiteral("Lookups")).SetProgramID(kShared);
  UpdateMachine(*machine);
  FillSharedTables();

  SendReplaceThenPlu();
  EXPECT_EQ(sim.Program(10), SharedPluFile()) << "the replace took the shared tables";
  EXPECT_EQ(sim.Program(11), SharedPluFile());
}
} // namespace
