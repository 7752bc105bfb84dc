#include "programming/tables/tEcrPrgCrs3000CondChains.h"

#include "crs3000/Crs3000ClassDef.h"
#include "programming/framework/PrgTableColumns.h"

#include <array>

TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000CondChains, tEcrPrgCrs3000Table)

using namespace PrgTableColumns;

namespace {
constexpr int kSlots = 16;

// "Table 01" ... "Table 16": two unsigned BCD bytes each. A slot the register sends as
// FF FF reads 65535, more than a short field holds, so the slots are long fields and such
// a slot goes back as FF FF.
std::vector<EcrColumn> Columns() {
  static const std::array<QByteArray, kSlots> names = [] {
    std::array<QByteArray, kSlots> made;
    for (int k = 1; k <= kSlots; ++k) made[size_t(k - 1)] = "Table " + QByteArray::number(k).rightJustified(2, '0');
    return made;
  }();
  std::vector<EcrColumn> columns{Local("Chain", TFieldType::Short)};
  for (int k = 1; k <= kSlots; ++k)
    columns.push_back(Bcd(names[size_t(k - 1)].constData(), TFieldType::Long, 2 * (k - 1), 2));
  return columns;
}
} // namespace

const PrgTableDef& tEcrPrgCrs3000CondChains::Definition() const {
  static const PrgTableDef def{
      .code = 28,
      .name = "Condiment Chains",
      .recordsPerBlock = 60,
      .initialRows = 0,
      .forms = {"TFrmEcrPrgMntGrd", "TFrmEcrPrgCrs3000CondChainsFm", "TFrmEcrPrgCrs3000CondChainsQr"},
      .numberField = "Chain",
      .layout = EcrLayout{{32}, Columns()},
      .indexes = {PrgTableIndexes::Primary("Chain")},
  };
  return def;
}
