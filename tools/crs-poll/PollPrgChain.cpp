#include "PollPrgChain.h"

#include "PollRun.h"

#include "model/tEcr.h"
#include "model/tEcrPrg.h"
#include "platform/engine/TTable.h"

PollPrgChain::PollPrgChain(const tEcr& driver, int code, bool send, const QString& programId) {
  const tEcrPrgCaps wanted = send ? tEcrPrgCaps::EcrPrgSend : tEcrPrgCaps::EcrPrgReceive;
  tEcrPrg* head = nullptr;
  for (int i = 1; i <= driver.PrgCount(); ++i) {
    tEcrPrg* prg = driver.Prg(i);
    if (!programId.isEmpty()) prg->SetProgramID(programId);
    if (!head && prg->GetPrgCode() == code && prg->GetPrgCapSet().Has(wanted)) head = prg;
  }
  if (!head)
    throw EPollSetup(QStringLiteral("The %1 driver has no program %2 that can be %3")
                         .arg(driver.ClassName())
                         .arg(code)
                         .arg(QLatin1String(send ? "sent" : "received")));
  // A chain names its next table by class; one the driver lacks ends it, and a chain that
  // comes back to a table already in it would never end.
  for (tEcrPrg* prg = head; prg && !chain_.contains(prg);) {
    chain_.append(prg);
    const TClass* next = prg->NextPrgClass();
    prg = next ? driver.FindPrgByClass(next->ClassName()) : nullptr;
  }
}

QStringList PollPrgChain::StoredLines() const {
  QStringList lines;
  for (tEcrPrg* prg : chain_) {
    const int rows = prg->OpenTable().RecordCount();
    prg->CloseTable();
    lines << QStringLiteral("Stored: %1, %2 row%3").arg(prg->LocalTableName()).arg(rows).arg(rows == 1 ? "" : "s");
  }
  return lines;
}
