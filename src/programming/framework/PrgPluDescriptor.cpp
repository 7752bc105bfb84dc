/*
 * Finds the PLU program of the driver that owns a given program, then looks up a PLU's descriptor
 * in that program's table by PluCode. A missing program, driver, PLU program or matching row
 * yields nullptr or nullopt.
 */
#include "programming/framework/PrgPluDescriptor.h"

#include "model/tEcr.h"
#include "model/tEcrPrg.h"
#include "platform/engine/TTable.h"

tEcrPrg* PluProgramOf(const tEcrPrg* program) {
  const auto* driver = program ? dynamic_cast<const tEcr*>(program->Owner()) : nullptr;
  return driver ? driver->FindPrgByClass(QStringLiteral("tEcrPrgCrs3000PLU")) : nullptr;
}

std::optional<QString> PluDescriptor(const tEcrPrg* program, qint64 code) {
  tEcrPrg* plu = PluProgramOf(program);
  if (!plu) return std::nullopt;
  TTable& table = plu->OpenTable();
  if (!table.Locate({QStringLiteral("PluCode")}, {code})) return std::nullopt;
  return table.FieldByName(QStringLiteral("Descriptor")).AsString();
}
