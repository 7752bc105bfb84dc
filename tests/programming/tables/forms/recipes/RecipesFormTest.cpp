// The recipe's detail window: the ingredient rows with their types, numbers and names,
// the two finder boxes in step, and what OK and Next store.
#include "ShownDateTimes.h"
#include "model/ModelFixture.h"

#include "platform/engine/TTable.h"
#include "programming/framework/TPrgDataSource.h"
#include "programming/framework/forms/ProgrammingForms.h"
#include "programming/tables/forms/TableWindows.h"
#include "programming/tables/forms/recipes/TFrmEcrPrgCrs3000RecipesFm.h"
#include "store/streaming/StreamRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
// An ingredient row stored with Linked false shows item kInvt, and one with Linked true shows
// kRecipe.
constexpr int kInvt = 0, kRecipe = 1; // the type box's items

class RecipesFm : public ModelFixture {
protected:
  RecipesFm() {
    RegisterTableWindows();
    RegisterProgrammingForms();
    // Both programs come from one ROM's driver, so the window can look an item's name up in the
    // inventory program next to the recipes.
    driver = tEcr::New(ClassByName(QStringLiteral("tEcrCrs3000V0302")));
    recipes = driver->FindPrgByClass(QStringLiteral("tEcrPrgCrs3000Recipes"));
    items = driver->FindPrgByClass(QStringLiteral("tEcrPrgCrs3000InvtItm"));
    // Item 5 (BUTTER) and recipe 5 (DOUGH) share a number, so a row shows the right name only if
    // it is looked up by its own type.
    Add(*items, {{1, "FLOUR"}, {2, "SUGAR"}, {5, "BUTTER"}});
    // Recipe 1 takes item 2 and recipe 5; recipe 5 is the dough.
    Add(*recipes, {{1, "CAKE"}, {5, "DOUGH"}});
    // Row 1 of recipe 1 is item 2 with count 3. Row 3 is recipe 5 with count 1.
    Set(1, 1, false, 2, 3);
    Set(1, 3, true, 5, 1);
  }
  ~RecipesFm() override {
    form.reset();
    source.reset();
    // Each of the driver's programs is closed, not only the two used here.
    for (int i = 1; i <= driver->PrgCount(); ++i) driver->Prg(i)->CloseTable();
  }
  static void Add(tEcrPrg& prg, const QList<std::pair<int, const char*>>& rows) {
    TTable& table = prg.OpenTable();
    for (const auto& [number, name] : rows) {
      // Each row is appended and posted on its own, so every number is a separate record.
      table.Append();
      table.FieldByName(QStringLiteral("Number")).SetAsInteger(number);
      table.FieldByName(QStringLiteral("Descriptor")).SetAsString(QLatin1String(name));
      table.Post();
    }
    prg.CloseTable();
  }
  void Set(int recipe, int n, bool linked, int number, int count) {
    TTable& table = recipes->OpenTable();
    // A fatal assertion in a void helper returns from Set only; the test itself carries on.
    ASSERT_TRUE(table.FindKey({recipe}));
    table.Edit();
    // The row goes into the field name as two digits: n 3 gives "Linked 03", and n 10 gives
    // "Linked 10".
    table.FieldByName(QStringLiteral("Linked %1").arg(n, 2, 10, QLatin1Char('0'))).SetAsBoolean(linked);
    table.FieldByName(QStringLiteral("InvtNum %1").arg(n, 2, 10, QLatin1Char('0'))).SetAsInteger(number);
    table.FieldByName(QStringLiteral("Count %1").arg(n, 2, 10, QLatin1Char('0'))).SetAsInteger(count);
    table.Post();
    recipes->CloseTable();
  }
  // The window on recipe 1, shown and active.
  TFrmEcrPrgCrs3000RecipesFm* Show() {
    source = std::make_unique<TPrgDataSource>(recipes->OpenTable());
    form.reset(TFrmEcrPrgMnt::CreateMnt(recipes->GetDetailFormClass(), nullptr, recipes, *source));
    auto* detail = dynamic_cast<TFrmEcrPrgCrs3000RecipesFm*>(form.get());
    detail->show();
    detail->activateWindow();
    (void)QTest::qWaitForWindowActive(detail);
    QApplication::processEvents();
    return detail;
  }
  QStringList Names() const {
    QStringList names;
    for (const QLabel* label : detail()->lblDesc) names << label->text();
    return names;
  }
  // Casts the window again on each call, so it gives null once form has been reset.
  TFrmEcrPrgCrs3000RecipesFm* detail() const { return dynamic_cast<TFrmEcrPrgCrs3000RecipesFm*>(form.get()); }
  QVariant Stored(int recipe, const QString& field) {
    TTable check(source->Table().DatabaseName(), source->Table().TableName());
    check.Open();
    // EXPECT rather than ASSERT, because a fatal assertion cannot return from a method that
    // returns a value.
    EXPECT_TRUE(check.FindKey({recipe}));
    return check.FieldByName(field).Value();
  }

  std::unique_ptr<tEcr> driver;
  tEcrPrg* recipes = nullptr;
  tEcrPrg* items = nullptr;
  std::unique_ptr<TPrgDataSource> source;
  std::unique_ptr<TFrmEcrPrgMnt> form;
};
} // namespace

TEST_F(RecipesFm, EachRowShowsTheNameOfItsOwnKindOfIngredient) {
  auto* fm = Show();
  EXPECT_EQ(fm->windowTitle(), "Recipes");
  EXPECT_EQ(fm->edtNum[0]->text(), "2");
  EXPECT_EQ(fm->cbxType[0]->currentIndex(), kInvt);
  EXPECT_EQ(fm->cbxType[2]->currentIndex(), kRecipe);
  EXPECT_EQ(fm->edtNum[2]->text(), "5");
  // Row 3 shows DOUGH, recipe 5, not BUTTER, item 5. Rows 2 and 4 hold number 0 and show no name.
  EXPECT_EQ(Names().mid(0, 4), (QStringList{"SUGAR", "", "DOUGH", ""}));
  // The recipe being edited is still the current row.
  EXPECT_EQ(source->Table().FieldByName(QStringLiteral("Number")).AsInteger(), 1);
  EXPECT_EQ(fm->lblNumber->text(), "1");
}

// Releasing a key in any number edit looks every row up again, still by its own type.
TEST_F(RecipesFm, TypingANumberLooksEveryRowUpByItsOwnType) {
  auto* fm = Show();
  fm->edtNum[1]->setFocus();
  QTest::keyClicks(fm->edtNum[1], QStringLiteral("1"));
  // Row 2 now shows FLOUR, item 1, while row 3 is still looked up as a recipe.
  EXPECT_EQ(Names().mid(0, 3), (QStringList{"SUGAR", "FLOUR", "DOUGH"}));
  fm->cbxType[1]->setCurrentIndex(kRecipe);
  // End changes no text, but its release starts the lookup again, now by the recipe type: recipe 1
  // is CAKE.
  QTest::keyClick(fm->edtNum[1], Qt::Key_End);
  EXPECT_EQ(Names()[1], "CAKE");
}

TEST_F(RecipesFm, AnEntryThatIsNotAWholeNumberUpTo999BecomesZeroOnKeyRelease) {
  auto* fm = Show();
  // Each key is checked on its own release: the "-" alone is no number.
  for (const auto& [typed, kept] : {std::pair{"1200", "0"}, {"abc", "0"}, {"-4", "4"}, {"999", "999"}}) {
    SCOPED_TRACE(typed);
    fm->edtNum[3]->clear();
    fm->edtNum[3]->setFocus();
    QTest::keyClicks(fm->edtNum[3], QLatin1String(typed));
    EXPECT_EQ(fm->edtNum[3]->text(), kept);
  }
  fm->edtNum[0]->setFocus();
  fm->edtNum[0]->selectAll();
  // Deleting the whole text leaves no number, so the edit becomes 0 and row 1 shows no name.
  QTest::keyClick(fm->edtNum[0], Qt::Key_Delete);
  EXPECT_EQ(fm->edtNum[0]->text(), "0");
  EXPECT_EQ(Names()[0], "");
}

// An ingredient's number is whole: a separator stops its typing under a comma or a point,
// so "12,75" holds 12 (never 75, nor 1275), and a separator typed over the number selected
// keeps it; OK stores what the edit holds.
TEST_F(RecipesFm, ASeparatorStopsAnIngredientNumbersTyping) {
  // Under either locale, either separator stops the typing. ",5" and ".5" typed over the selected
  // "2" leave that 2 in place.
  const struct {
    QLocale locale;
    const char* typed;
    int held;
  } cases[] = {
      {QLocale(QLocale::German, QLocale::Germany), "12,75", 12},
      {QLocale(QLocale::German, QLocale::Germany), "12.75", 12},
      {QLocale(QLocale::English, QLocale::UnitedStates), "12,75", 12},
      {QLocale(QLocale::English, QLocale::UnitedStates), "12.75", 12},
      {QLocale(QLocale::German, QLocale::Germany), ",5", 2},
      {QLocale(QLocale::English, QLocale::UnitedStates), ".5", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale.name().toStdString() + " " + c.typed);
    // The region holds only for this case, so each case's window is made under its own locale.
    const ScopedProgramRegion region(c.locale);
    auto* fm = Show();
    fm->edtNum[0]->setFocus();
    fm->edtNum[0]->selectAll();
    QTest::keyClicks(fm->edtNum[0], QLatin1String(c.typed));
    EXPECT_EQ(fm->edtNum[0]->text(), QString::number(c.held));
    fm->btnOK->click();
    EXPECT_EQ(Stored(1, QStringLiteral("InvtNum 01")).toInt(), c.held);
    // The window and source are dropped and the table closed, and row 1 is set back to item 2, so
    // every case starts from the same row.
    form.reset();
    source.reset();
    recipes->CloseTable();
    Set(1, 1, false, 2, 3);
  }
}

TEST_F(RecipesFm, TheTwoFinderBoxesShowTheSameItem) {
  auto* fm = Show();
  // Four entries: "Not Assigned" at index 0, then the three items, so index 3 is BUTTER, item 5.
  ASSERT_EQ(fm->cbxNumList->count(), 4);
  EXPECT_EQ(fm->cbxDescList->itemText(0), "Not Assigned");
  fm->cbxNumList->setCurrentIndex(3);
  EXPECT_EQ(fm->cbxDescList->currentText(), "BUTTER");
  fm->cbxDescList->setCurrentIndex(0);
  EXPECT_EQ(fm->cbxNumList->currentText(), "0");
  EXPECT_EQ(Stored(1, QStringLiteral("InvtNum 01")).toInt(), 2); // the finder changes nothing
}

TEST_F(RecipesFm, OkStoresTheNumbersTypesAndQuantitiesOfAllTenRows) {
  auto* fm = Show();
  // Row 10 becomes recipe 5. Row 3 becomes an item and keeps its number 5.
  fm->cbxType[9]->setCurrentIndex(kRecipe);
  fm->edtNum[9]->setText(QStringLiteral("5"));
  fm->cbxType[2]->setCurrentIndex(kInvt);
  fm->edtCount[9]->setFocus();
  // A count takes a minus sign, unlike an ingredient number, so -3 is stored whole.
  QTest::keyClicks(fm->edtCount[9], QStringLiteral("-3"));
  fm->btnOK->click();
  EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.Texts().join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(Stored(1, QStringLiteral("Linked 10")).toBool());
  EXPECT_EQ(Stored(1, QStringLiteral("InvtNum 10")).toInt(), 5);
  EXPECT_EQ(Stored(1, QStringLiteral("Count 10")).toInt(), -3);
  EXPECT_FALSE(Stored(1, QStringLiteral("Linked 03")).toBool());
  EXPECT_EQ(Stored(1, QStringLiteral("InvtNum 03")).toInt(), 5);
  // Row 1 was not touched, so OK stores its item 2 unchanged.
  EXPECT_EQ(Stored(1, QStringLiteral("InvtNum 01")).toInt(), 2);
  EXPECT_EQ(fm->edtCount[0]->maxLength(), 4); // the window's own
}

// Next stores the rows as OK does, then shows the next recipe's.
TEST_F(RecipesFm, NextStoresTheRowsAndShowsTheNextRecipes) {
  auto* fm = Show();
  fm->edtNum[4]->setText(QStringLiteral("1"));
  // Next first stores row 5's number for recipe 1, then moves to recipe 5, whose rows were never
  // set and so show 0.
  fm->NextButtonClick();
  EXPECT_EQ(Stored(1, QStringLiteral("InvtNum 05")).toInt(), 1);
  EXPECT_EQ(fm->lblNumber->text(), "5");
  EXPECT_EQ(fm->edtNum[4]->text(), "0");
  EXPECT_EQ(fm->edtNum[0]->text(), "0");
}
