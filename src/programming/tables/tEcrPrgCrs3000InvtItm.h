#pragma once
// Register program 23, the inventory items that recipes draw on: a name, the quantity of
// the stock unit, the unit's name, the cost in thousandths, the recipe unit and two flags.
// The recipe form and the inventory report look items up here by "Number".
#include "programming/framework/tEcrPrgCrs3000Table.h"

class tEcrPrgCrs3000InvtItm : public tEcrPrgCrs3000Table {
  TB_OBJECT(tEcrPrgCrs3000InvtItm)

public:
  explicit tEcrPrgCrs3000InvtItm(TBlank blank) : tEcrPrgCrs3000Table(blank) {}
  const PrgTableDef& Definition() const override;
  // "Scale" shows as "Scale" or "Manual Entry", "Actual Invt" as "Entered" or "Calculated".
  PrgDisplayList FieldTexts(const QString& field) const override { return Texts(field); }
  static PrgDisplayList Texts(const QString& field);
};
