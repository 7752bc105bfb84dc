#include "programming/tables/SystemOptionsDefs.h"

PrgTableDef SystemOptionsDefs::Part(const PartConstants& c, std::vector<EcrColumn> columns, int variants) {
  const tEcrPrgCapSet caps =
      c.sendsItself ? tEcrPrgCapSet{tEcrPrgCaps::EcrPrgSend, tEcrPrgCaps::EcrPrgReceive, tEcrPrgCaps::EcrPrgMaint}
                    : tEcrPrgCapSet{tEcrPrgCaps::EcrPrgMaint};
  return PrgTableDef{
      .code = 1,
      .name = c.name,
      .caps = caps,
      .tableName = c.table,
      .recordsPerBlock = 1,
      .blockOffset = c.offset,
      .restSize = c.restSize,
      .initialRows = 1,
      .forms = {c.form, nullptr, nullptr},
      .nextClass = c.next,
      .countByte = c.countByte,
      .layout = EcrLayout{std::vector<int>(size_t(variants), c.recordSize), std::move(columns)},
  };
}
