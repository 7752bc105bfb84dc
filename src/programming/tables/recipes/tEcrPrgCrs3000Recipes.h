#pragma once
// Register program 22, the inventory recipes: a 12-character name and ten ingredients a
// recipe, each an inventory item or another recipe ("Linked nn"), given by its number
// ("InvtNum nn") with a quantity ("Count nn"). A recipe's number is its place, 30
// recipes a block.
#include "programming/framework/tEcrPrgCrs3000Table.h"

class tEcrPrgCrs3000Recipes : public tEcrPrgCrs3000Table {
  TB_OBJECT(tEcrPrgCrs3000Recipes)

public:
  static constexpr int kIngredients = 10;
  // "Linked nn", "InvtNum nn" and "Count nn" of ingredient n (1..10).
  static QString LinkedField(int n);
  static QString InvtNumField(int n);
  static QString CountField(int n);

  explicit tEcrPrgCrs3000Recipes(TBlank blank) : tEcrPrgCrs3000Table(blank) {}
  const PrgTableDef& Definition() const override;
};
