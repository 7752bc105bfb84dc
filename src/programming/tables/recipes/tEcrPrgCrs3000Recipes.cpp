#include "programming/tables/recipes/tEcrPrgCrs3000Recipes.h"

#include "crs3000/Crs3000ClassDef.h"
#include "programming/framework/PrgTableColumns.h"

#include <array>

TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000Recipes, tEcrPrgCrs3000Table)

using namespace PrgTableColumns;

namespace {
constexpr int kFirstIngredient = 12;
constexpr int kIngredientSize = 5;

QString Numbered(const char* name, int n) {
  return QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(n, 2, 10, QLatin1Char('0'));
}

// "Linked nn", "InvtNum nn", "Count nn" of each ingredient, kept for the layout, which
// holds pointers to its names.
const char* IngredientField(int n, int which) {
  static const auto names = [] {
    std::array<QByteArray, 3 * tEcrPrgCrs3000Recipes::kIngredients> list;
    for (int i = 1; i <= tEcrPrgCrs3000Recipes::kIngredients; ++i) {
      list[size_t(3 * (i - 1))] = tEcrPrgCrs3000Recipes::LinkedField(i).toLatin1();
      list[size_t(3 * (i - 1) + 1)] = tEcrPrgCrs3000Recipes::InvtNumField(i).toLatin1();
      list[size_t(3 * (i - 1) + 2)] = tEcrPrgCrs3000Recipes::CountField(i).toLatin1();
    }
    return list;
  }();
  return names[size_t(3 * (n - 1) + which)].constData();
}
} // namespace

QString tEcrPrgCrs3000Recipes::LinkedField(int n) { return Numbered("Linked", n); }
QString tEcrPrgCrs3000Recipes::InvtNumField(int n) { return Numbered("InvtNum", n); }
QString tEcrPrgCrs3000Recipes::CountField(int n) { return Numbered("Count", n); }

// An ingredient's number has four digits and a register's FF FF reads as 65535, more than
// a short field holds: the numbers are kept in long fields.
const PrgTableDef& tEcrPrgCrs3000Recipes::Definition() const {
  static const PrgTableDef def = [] {
    std::vector<EcrColumn> c{Local("Number", TFieldType::Short), Text("Descriptor", 0, 12)};
    for (int n = 1; n <= kIngredients; ++n) {
      const int at = kFirstIngredient + kIngredientSize * (n - 1);
      c.push_back(Flag(IngredientField(n, 0), at, 0));
      c.push_back(Bcd(IngredientField(n, 1), TFieldType::Long, at + 1, 2));
      c.push_back(SignedBcd(IngredientField(n, 2), TFieldType::Long, at + 3, 2));
    }
    return PrgTableDef{
        .code = 22,
        .name = "Recipes",
        .tableName = "EcrPrgCrs3000Recipes",
        .recordsPerBlock = 30,
        .initialRows = 0,
        .forms = {"TFrmEcrPrgMntGrd", "TFrmEcrPrgCrs3000RecipesFm", "TFrmEcrPrgCrs3000RecipesQr"},
        .numberField = "Number",
        .layout = EcrLayout{{62}, std::move(c)},
        .indexes = {PrgTableIndexes::Primary("Number")},
    };
  }();
  return def;
}
