/*
 * Registers the recipe detail window under its class name, with a factory that builds it for the
 * given owner.
 */
#include "programming/tables/forms/recipes/RecipesForms.h"

#include "programming/tables/forms/recipes/TFrmEcrPrgCrs3000RecipesFm.h"

void RegisterRecipesForms() {
  TFrmEcrPrgMnt::RegisterClass(QStringLiteral("TFrmEcrPrgCrs3000RecipesFm"),
                               [](QWidget* owner) -> TFrmEcrPrgMnt* { return new TFrmEcrPrgCrs3000RecipesFm(owner); });
}
