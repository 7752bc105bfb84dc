/*
 * Reads allocation counts from the logon sizes held by the program's owner, reached by a dynamic
 * cast to the CRS 3000 driver.
 */
#include "programming/tables/pricing/RegisterSizes.h"

#include "crs3000/tEcrCrs3000.h"
#include "model/tEcrFnct.h"

int RegisterSizes::Count(const tEcrFnct& program, const char* field) {
  const auto* driver = dynamic_cast<const tEcrCrs3000*>(program.Owner());
  return driver ? driver->EcrSizes.Count(QString::fromLatin1(field)) : 0;
}

std::optional<int> RegisterSizes::Allocated(const tEcrFnct& program, const char* field) {
  const auto* driver = dynamic_cast<const tEcrCrs3000*>(program.Owner());
  // An empty size list counts as no logon yet: Allocated then gives nullopt where Count gives 0.
  if (!driver || driver->EcrSizes.IsEmpty()) return std::nullopt;
  return driver->EcrSizes.Count(QString::fromLatin1(field));
}
