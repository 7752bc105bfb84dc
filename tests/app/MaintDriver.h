#pragma once
// A register driver with one program, "Counted", whose maintenance only counts how often
// it was opened; a machine with it is stored by StoreMaintMachine.
#include "model/tEcr.h"
#include "model/tEcrPrg.h"
#include "model/tMachine.h"

class tAppTestPrg final : public tEcrPrg {
  TB_OBJECT(tAppTestPrg)
public:
  explicit tAppTestPrg(TBlank blank) : tEcrPrg(blank) {}
  QString GetPrgName() const override { return QStringLiteral("Counted"); }
  void Maintain() override {
    ++maintained;
    if (editedAt.Days() != 0) SetLastSvd(editedAt); // as an edit in the window stamps it
    const auto* driver = dynamic_cast<const tEcr*>(Owner());
    const auto* machine = driver ? dynamic_cast<const tMachine*>(driver->Owner()) : nullptr;
    maintainedFor = machine ? machine->MachineId : QString();
  }
  static inline int maintained = 0;
  static inline TDateTime editedAt;
  // The machine whose driver the maintained program was under.
  static inline QString maintainedFor;
};

class tAppTestEcr final : public tEcr {
  TB_OBJECT(tAppTestEcr)
public:
  explicit tAppTestEcr(TBlank blank) : tEcr(blank) {}
  void Create(TObject* owner) override;
  QString GetModelName() const override { return QStringLiteral("Counted"); }
};

void StoreMaintMachine(const QString& id);
