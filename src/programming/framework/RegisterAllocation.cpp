#include "programming/framework/RegisterAllocation.h"

#include "crs3000/tEcrCrs3000.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TSession.h"
#include "platform/engine/TTable.h"
#include "programming/framework/tEcrPrgCrs3000MemAlloc.h"

namespace {
tEcrPrgCrs3000MemAlloc* MemAllocOf(const tEcr& driver) {
  for (int i = 1; i <= driver.PrgCount(); ++i)
    if (auto* alloc = dynamic_cast<tEcrPrgCrs3000MemAlloc*>(driver.Prg(i))) return alloc;
  return nullptr;
}
} // namespace

namespace RegisterAllocation {
std::optional<qint64> Count(const tEcrPrg& program, const QString& field) {
  const auto* driver = dynamic_cast<const tEcrCrs3000*>(program.Owner());
  if (!driver) return std::nullopt;
  if (!driver->EcrSizes.IsEmpty()) return driver->EcrSizes.Count(field);
  tEcrPrgCrs3000MemAlloc* alloc = MemAllocOf(*driver);
  // A machine that never had a memory allocation is not given a made-up one here.
  if (!alloc || !TSession::Default().Database(alloc->GetDataBaseName()).TableExists(alloc->LocalTableName()))
    return std::nullopt;
  if (!alloc->SendRefusal().isEmpty()) return std::nullopt;
  // A cursor of its own: a window holding the memory allocation open is left alone.
  TTable table(alloc->GetDataBaseName(), alloc->LocalTableName());
  table.Open();
  if (table.IsEmpty()) return std::nullopt;
  return table.FieldByName(field).AsInteger();
}
} // namespace RegisterAllocation
