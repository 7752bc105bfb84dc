/*
 * Defines program 23's 29-byte record and its two indexes, and supplies the texts that forms show
 * for its two flags. Definition holds the layout and indexes. Texts holds the display choices,
 * which FieldTexts passes on.
 */
#include "programming/tables/tEcrPrgCrs3000InvtItm.h"

#include "crs3000/Crs3000ClassDef.h"
#include "programming/framework/PrgTableColumns.h"

TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000InvtItm, tEcrPrgCrs3000Table)

using namespace PrgTableColumns;

namespace {
TIndexDef ByDescriptor() {
  // A second index on the name, case-insensitive, so that finding an item by its descriptor
  // ignores case.
  TIndexDef index{QStringLiteral("Descriptor"), {QStringLiteral("Descriptor")}};
  index.caseInsensitive = true;
  return index;
}
} // namespace

// The cost travels in thousandths.
const PrgTableDef& tEcrPrgCrs3000InvtItm::Definition() const {
  // The cost is five signed BCD bytes at 19 scaled by 1000, so 1.25 travels as 1250. Both flags
  // share byte 28, at bits 0 and 1.
  static const PrgTableDef def{
      .code = 23,
      .name = "Inventory Item",
      .recordsPerBlock = 65,
      .initialRows = 0,
      .forms = {"TFrmEcrPrgMntGrd", "TfrmEcrPrgCrs3000InvtItmFm", "TFrmEcrPrgCrs3000InvtItmQr"},
      .numberField = "Number",
      .layout = EcrLayout{{29},
                          {Local("Number", TFieldType::Short), Text("Descriptor", 0, 12),
                           SignedBcd("FCTR", TFieldType::Long, 12, 3), Text("Unit Desc", 15, 4),
                           SignedBcd("Cost", TFieldType::Money, 19, 5, 1000), Text("Recipe Unit", 24, 4),
                           Flag("Scale", 28, 0), Flag("Actual Invt", 28, 1)}},
      .indexes = {PrgTableIndexes::Primary("Number"), ByDescriptor()},
  };
  return def;
}

PrgDisplayList tEcrPrgCrs3000InvtItm::Texts(const QString& field) {
  // Field names match regardless of case; any field other than these two gets an empty list.
  if (field.compare(QLatin1String("Scale"), Qt::CaseInsensitive) == 0)
    return PrgDisplayList::Booleans(QStringLiteral("Manual Entry"), QStringLiteral("Scale"));
  if (field.compare(QLatin1String("Actual Invt"), Qt::CaseInsensitive) == 0)
    return PrgDisplayList::Booleans(QStringLiteral("Calculated"), QStringLiteral("Entered"));
  return {};
}
