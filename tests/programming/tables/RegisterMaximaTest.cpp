// Every program a register sends and takes, through its whole transfer (its chain's tables
// with it), at the top of every field's place: all nines of the BCD digits, a byte's 255, a
// full text, every bit; and again with every two-byte number at the register's FF FF. What
// the register sends is stored whole and goes back byte for byte.
#include "PluFixture.h"
#include "RegisterMaxima.h"

#include "model/tEcr.h"
#include "platform/sys/Exception.h"


namespace {
class RegisterMaximaSweep : public PluFixture {};

const char* PassName(RegisterMaxima::Pass pass) { return pass == RegisterMaxima::Pass::Nines ? "nines" : "FF FF"; }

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
    for (const Pass pass : {Pass::Nines, Pass::FFFF}) {
      SCOPED_TRACE(it.key().toStdString() + " (" + it.value().toStdString() + "), " + PassName(pass));
      std::vector<QList<QVariantMap>> filled;
      const auto kept = [](tEcrPrg& table) {
        return RegisterMaxima::CarriedFields(table) + RegisterMaxima::CodedFields(table.ClassName(), Pass::Nines).keys();
      };
      for (tEcrPrg* table : chain) {
        RegisterMaxima::Fill(*table, pass);
        filled.push_back(RegisterMaxima::Rows(*table, kept(*table)));
      }
      QList<QByteArray> sent, again;
      try {
        sent = Send(head);
        QList<QByteArray> data;
        for (const QByteArray& block : sent) data << block.mid(2);
        Receive(head, data);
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
      }
      EXPECT_EQ(RegisterMaxima::BlocksDiffer(again, sent), "");
    }
  }
  EXPECT_GE(swept, 30);
}
