/*
 * Describes the sub-group report's records (total, count and weight in signed BCD) and names each
 * row from the sub-group program's "Descriptor". RecordLayout hands out the one layout that
 * GroupLayout builds.
 */
#include "crs3000/tEcrRptCrs3000SubGroup.h"

#include "crs3000/Crs3000ClassDef.h"
#include "model/EcrLayout.h"
#include "platform/engine/TTable.h"

TB_DEFINE_CRS3000_RPT_CLASS(tEcrRptCrs3000SubGroup, tEcrRptCrs3000)

const EcrLayout& tEcrRptCrs3000SubGroup::GroupLayout() {
  using C = EcrCoding;
  using T = TFieldType;
  // Bytes 0–5 hold the total, 6–10 the count and 11–16 the weight, filling the 17 bytes exactly.
  // The one static layout serves every call and outlives each report.
  static const EcrLayout layout{{17},
                                {{"Total", T::Money, 0, C::SignedBcd, {{0, 6}}, 100},
                                 {"Count", T::Long, 0, C::SignedBcd, {{6, 5}}},
                                 {"Weight", T::Long, 0, C::SignedBcd, {{11, 6}}}}};
  return layout;
}

const EcrLayout* tEcrRptCrs3000SubGroup::RecordLayout() const { return &GroupLayout(); }

QList<TFieldDef> tEcrRptCrs3000SubGroup::LookUpFields() const {
  return {{QStringLiteral("Name"), TFieldType::Alpha, 12}};
}

void tEcrRptCrs3000SubGroup::FillLookUps(TTable& table, int recordNumber) {
  const QVariantList found =
      names_.FindFields(*this, QStringLiteral("tEcrPrgCrs3000SubGrp"), recordNumber, {QStringLiteral("Descriptor")});
  // A record number the sub-group program lacks gives an empty list, and so the name "Undefined".
  table.FieldByName(QStringLiteral("Name")).SetAsString(found.isEmpty() ? QStringLiteral("Undefined") : found[0].toString());
}
