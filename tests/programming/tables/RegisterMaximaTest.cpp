// Every program a register sends and takes, through its whole transfer (its chain's tables
// with it), at the top of every field's place as far as the register holds it: all nines
// of the BCD digits, a byte's 255, a full text, every bit; again with every two-byte
// number at the register's FF FF and every one-byte unsigned number at its FF; and again
// with every BCD number, of every width, at bytes whose digit nibbles are above 9. What
// the register sends is stored whole, comes back through the program's own export and
// import unchanged, and goes back byte for byte.
#include "PluFixture.h"
#include "RegisterMaxima.h"

#include "model/tEcr.h"
#include "platform/sys/Exception.h"
#include "programming/framework/PrgTextTransfer.h"


namespace {
class RegisterMaximaSweep : public PluFixture {
protected:
  // Each table of the transfer exported and imported again; the first refusal, "" for none.
  std::string ExportImport(const std::vector<tEcrPrg*>& chain) {
    for (tEcrPrg* table : chain) {
      if (RegisterMaxima::CarriedFields(*table).isEmpty()) continue;
      PrgExportTable(*table);
      prompter.shown.clear();
      if (!PrgImportTable(*table)) return (table->ClassName() + QStringLiteral(": ") + prompter.Texts().value(0)).toStdString();
    }
    return {};
  }
};

} // namespace

TEST_F(RegisterMaximaSweep, EveryProgramGoesBackByteForByteAtItsFieldsMaxima) {
  using RegisterMaxima::Pass;
  const QHash<QString, QString> drivers = RegisterMaxima::DriverOfEachProgram();
  int swept = 0;
  for (auto it = drivers.cbegin(); it != drivers.cend(); ++it) {
    const std::unique_ptr<tMachine> m = NewMachine(NextMachineId(), it.value().toLatin1().constData());
    tEcr& driver = *m->Ecr();
    RegisterMaxima::Allocate(driver);
    tEcrPrg& head = *driver.FindPrgByClass(it.key());
    const tEcrPrgCapSet caps = head.GetPrgCapSet();
    if (!caps.Has(tEcrPrgCaps::EcrPrgSend) || !caps.Has(tEcrPrgCaps::EcrPrgReceive)) continue;
    ++swept;
    const std::vector<tEcrPrg*> chain = RegisterMaxima::Chain(head);
    for (const Pass pass : {Pass::Nines, Pass::FFFF, Pass::Odd}) {
      SCOPED_TRACE(it.key().toStdString() + " (" + it.value().toStdString() + "), " + RegisterMaxima::PassName(pass));
      std::vector<QList<QVariantMap>> filled;
      const auto kept = [](tEcrPrg& table) {
        return RegisterMaxima::CarriedFields(table) + RegisterMaxima::CodedFields(table.ClassName(), Pass::Nines).keys();
      };
      for (tEcrPrg* table : chain) {
        RegisterMaxima::Fill(*table, pass);
        filled.push_back(RegisterMaxima::Rows(*table, kept(*table)));
      }
      QList<QByteArray> sent, again;
      std::vector<QList<QVariantMap>> received, imported;
      try {
        sent = Send(head);
        QList<QByteArray> data;
        for (const QByteArray& block : sent) data << block.mid(2);
        Receive(head, data);
        for (tEcrPrg* table : chain) received.push_back(RowsOf(*table));
        EXPECT_EQ(ExportImport(chain), "");
        for (tEcrPrg* table : chain) imported.push_back(RowsOf(*table));
        again = Send(head);
      } catch (const std::exception& e) {
        ADD_FAILURE() << ExceptionMessage(e).toStdString();
        continue;
      }
      EXPECT_FALSE(sent.isEmpty());
      for (size_t t = 0; t < chain.size(); ++t) {
        if (RegisterMaxima::CarriedFields(*chain[t]).isEmpty()) continue;
        EXPECT_EQ(RegisterMaxima::RowsDiffer(RegisterMaxima::Rows(*chain[t], kept(*chain[t])), filled[t]), "")
            << chain[t]->ClassName().toStdString();
        EXPECT_EQ(RegisterMaxima::RowsDiffer(imported[t], received[t]), "")
            << chain[t]->ClassName().toStdString() << " after its export and import";
      }
      EXPECT_EQ(RegisterMaxima::BlocksDiffer(again, sent), "");
    }
  }
  EXPECT_GE(swept, 30);
}
