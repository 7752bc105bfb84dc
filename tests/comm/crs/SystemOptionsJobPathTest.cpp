// Register program 1, the system options, the way a job's actions take it through the
// protocol module of a 3.02 machine against the simulated register: PROGRAM RECEIVE fills
// the five tables of the chain from the one block, PROGRAM SEND builds the block from all
// five again, edits included. A block of the wrong size fails the job and changes no table.
#include "ProtoFixture.h"

#include "SystemOptionsBlocks.h"

#include "comm/actions/tActnPrgRec.h"
#include "comm/actions/tActnPrgSnd.h"
#include "model/EcrErrors.h"
#include "model/tEcrPrg.h"
#include "platform/engine/TTable.h"

namespace {
using SystemOptionsBlocks::Family;

const char* const kChain[] = {"tEcrPrgCrs3000SystemOptions", "tEcrPrgCrs3000TrnsCtrl", "tEcrPrgCrs3000PrntCtrl",
                              "tEcrPrgCrs3000TaxCtrl", "tEcrPrgCrs3000MiscCtrl"};

class SystemOptionsJobPath : public ProtoFixture {
protected:
  SystemOptionsJobPath() { sim.SetProgram(1, {SystemOptionsBlocks::Held(Family::Base)}); }

  tEcrPrg& Part(const char* cls) const {
    tEcrPrg* prg = machine.Ecr()->FindPrgByClass(QString::fromLatin1(cls));
    if (!prg) throw EAssertionFailed(QString::fromLatin1(cls) + QStringLiteral(" is not in the driver"));
    return *prg;
  }
  tEcrPrg& Head() const { return Part(kChain[0]); }
  QVariant Field(const char* cls, const char* field) const {
    const QVariant value = Part(cls).OpenTable().FieldByName(QString::fromLatin1(field)).Value();
    Part(cls).CloseTable();
    return value;
  }
  void Edit(const char* cls, const char* field, const QVariant& value) const {
    TTable& table = Part(cls).OpenTable();
    table.Edit();
    table.FieldByName(QString::fromLatin1(field)).SetValue(value);
    table.Post();
    Part(cls).CloseTable();
  }
  int Rows(const char* cls) const {
    const int rows = Part(cls).OpenTable().RecordCount();
    Part(cls).CloseTable();
    return rows;
  }
};
} // namespace

TEST_F(SystemOptionsJobPath, TheReceiveFillsEveryPartAndTheSendTakesTheirEdits) {
  ASSERT_EQ(PerformPrg<tActnPrgRec>(Head()), MpmSuccessfull) << Lines().join('\n').toStdString();
  EXPECT_EQ(Field("tEcrPrgCrs3000SystemOptions", "Currency Mark").toString(), "USD");
  EXPECT_DOUBLE_EQ(Field("tEcrPrgCrs3000TrnsCtrl", "Csh in Drwr Lmt").toDouble(), 1234.56);
  EXPECT_TRUE(Field("tEcrPrgCrs3000PrntCtrl", "Prnt MGrp 09").toBool());
  EXPECT_EQ(Field("tEcrPrgCrs3000TaxCtrl", "Tax Rounding Factor").toInt(), 25);
  EXPECT_TRUE(Field("tEcrPrgCrs3000MiscCtrl", "Accept Debit Pymt").toBool()) << "a 3.02 record carries it";

  Edit("tEcrPrgCrs3000PrntCtrl", "Num of KP Line Feed", 7);
  Edit("tEcrPrgCrs3000MiscCtrl", "Accept Debit Pymt", false);
  sim.ClearTranscript();
  ASSERT_EQ(PerformPrg<tActnPrgSnd>(Head()), MpmSuccessfull) << Lines().join('\n').toStdString();
  // 7 line feeds at record byte 47; of the misc flags at record byte 71, bit 2 cleared.
  QByteArray expected = SystemOptionsBlocks::Sent(Family::Base, 0x03);
  expected[2 + 47] = 0x07;
  ASSERT_EQ(sim.Program(1).size(), 1);
  EXPECT_EQ(sim.Program(1).first().toHex(' '), expected.toHex(' '));
  EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(SystemOptionsJobPath, AMisSizedBlockFailsTheJobAndEveryTableKeepsItsRow) {
  ASSERT_EQ(PerformPrg<tActnPrgRec>(Head()), MpmSuccessfull) << Lines().join('\n').toStdString();
  Edit("tEcrPrgCrs3000SystemOptions", "Reg Num", 42);
  Edit("tEcrPrgCrs3000TaxCtrl", "Tax Rounding Factor", 5);
  Edit("tEcrPrgCrs3000MiscCtrl", "Training Cashier", 9);
  sim.SetProgram(1, {SystemOptionsBlocks::Held(Family::Base).chopped(1)});
  progress.Clear();
  EXPECT_EQ(PerformPrg<tActnPrgRec>(Head()), MpmFailed);
  EXPECT_TRUE(Lines().contains(T + "Block Size Mismatch, got: 16  expecting: 17")) << Lines().join('\n').toStdString();
  for (const char* cls : kChain) EXPECT_EQ(Rows(cls), 1) << cls;
  EXPECT_EQ(Field("tEcrPrgCrs3000SystemOptions", "Reg Num").toInt(), 42);
  EXPECT_EQ(Field("tEcrPrgCrs3000TaxCtrl", "Tax Rounding Factor").toInt(), 5);
  EXPECT_EQ(Field("tEcrPrgCrs3000MiscCtrl", "Training Cashier").toInt(), 9);
  EXPECT_TRUE(prompter.shown.isEmpty());
}
