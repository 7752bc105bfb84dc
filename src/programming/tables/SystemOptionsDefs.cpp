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
      // The register holds one record: a second row (an import can add one) would go out as
      // a second, partly zero record, so the send refuses a table of more rows than that.
      .lastBlock = 1,
      .blockOffset = c.offset,
      .restSize = c.restSize,
      .initialRows = 1,
      .heldRecords = 1,
      .forms = {c.form, nullptr, nullptr},
      .nextClass = c.next,
      .countByte = c.countByte,
      .layout = EcrLayout{std::vector<int>(size_t(variants), c.recordSize), std::move(columns)},
  };
}
