// The windows of the built program tables, opened over each table as its program names
// them: the maintenance window and, where the program has one, the detail window, whose
// controls must each find their field.
#include "FormsFixture.h"

#include "model/EcrForms.h"
#include "platform/sys/FormRegistry.h"
#include "platform/engine/TTable.h"
#include "programming/framework/PrgTextTransfer.h"
#include "programming/framework/TPrgDataSource.h"
#include "programming/framework/TPrgGridModel.h"
#include "programming/framework/forms/TFrmEcrPrgMntGrd.h"
#include "programming/tables/tEcrPrgCrs3000CondChains.h"
#include "programming/tables/tEcrPrgCrs3000DateTime.h"
#include "programming/tables/tEcrPrgCrs3000DiscCat.h"
#include "programming/tables/tEcrPrgCrs3000InvtItm.h"
#include "programming/framework/forms/TFrmEcrPrgCrs3000SplItmStkFm.h"
#include "programming/tables/tEcrPrgCrs3000ProductMix.h"
#include "programming/tables/tEcrPrgCrs3000SpItmStk.h"
#include "programming/tables/tEcrPrgCrs3000TareTable.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace {
using ProgramTableForms = FormsFixture;

template <class P>
std::unique_ptr<tEcrPrg> NewProgram() {
  return tEcrFnct::New<P>(nullptr);
}

TEST_F(ProgramTableForms, EachBuiltTableOpensItsWindowsOverItsOwnFields) {
  using Maker = std::unique_ptr<tEcrPrg> (*)();
  const Maker makers[] = {NewProgram<tEcrPrgCrs3000InvtItm>,  NewProgram<tEcrPrgCrs3000CondChains>, NewProgram<tEcrPrgCrs3000DateTime>,
                          NewProgram<tEcrPrgCrs3000DiscCat>,  NewProgram<tEcrPrgCrs3000ProductMix>, NewProgram<tEcrPrgCrs3000TareTable>,
                          NewProgram<tEcrPrgCrs3000SpItmStk>};
  for (const Maker make : makers) {
    std::unique_ptr<tEcrPrg> table = make();
    SCOPED_TRACE(table->GetPrgName().toStdString());
    TPrgDataSource shared(table->OpenTable());
    std::unique_ptr<TFrmEcrPrgMnt> form(TFrmEcrPrgMnt::CreateMnt(table->GetMaintFormClass(), nullptr, table.get(), shared));
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(FormRegistry::Has<PrgMaintRequest>(table->GetMaintFormClass()));
    EXPECT_EQ(form->windowTitle(), table->GetPrgName());
    if (const QString detail = table->GetDetailFormClass(); !detail.isEmpty()) {
      auto* grid = dynamic_cast<TFrmEcrPrgMntGrd*>(form.get());
      ASSERT_NE(grid, nullptr);
      shared.Edit();
      grid->btnDetail->click();
      ASSERT_NE(grid->DetailForm(), nullptr);
      EXPECT_FALSE(grid->DetailForm()->findChildren<QLineEdit*>().isEmpty());
    }
    form.reset();
    table->CloseTable();
  }
}

// A chain's table number is typed with at most three digits (tables up to 999) although the
// record holds four; a wider stored number (the register's FF FF, 65535) shows whole.
TEST_F(ProgramTableForms, ACondimentChainTakesTableNumbersOfThreeDigitsAndShowsAWiderOneWhole) {
  auto chains = tEcrFnct::New<tEcrPrgCrs3000CondChains>(nullptr);
  TPrgDataSource shared(chains->OpenTable());
  TTable& rows = shared.Table();
  rows.Append();
  rows.FieldByName(QStringLiteral("Chain")).SetAsInteger(1);
  rows.FieldByName(QStringLiteral("Table 02")).SetAsInteger(65535);
  rows.Post();
  shared.Reloaded();
  std::unique_ptr<TFrmEcrPrgMnt> detail(
      TFrmEcrPrgMnt::CreateMnt(QStringLiteral("TFrmEcrPrgCrs3000CondChainsFm"), nullptr, chains.get(), shared));
  ASSERT_NE(detail, nullptr);
  detail->show();
  const auto edit = [&](int table) { return detail->findChild<QLineEdit*>(QStringLiteral("edtTable%1").arg(table)); };
  for (int table = 3; table <= 16; ++table) EXPECT_EQ(edit(table)->maxLength(), 3) << table;
  EXPECT_EQ(edit(2)->text(), QStringLiteral("65535"));
  edit(1)->setFocus();
  edit(1)->selectAll();
  QTest::keyClicks(edit(1), QStringLiteral("1234"));
  EXPECT_EQ(edit(1)->text(), QStringLiteral("123"));
  detail.reset();
  chains->CloseTable();
}

// The discount categories' window is a navigator and a grid alone: the keys of the buttons
// it does not show (copy, export, import, print) do nothing there. Shown again, a button's
// key works.
TEST_F(ProgramTableForms, TheDiscountCategoryWindowTakesNoKeysOfTheButtonsItHides) {
  auto categories = tEcrFnct::New<tEcrPrgCrs3000DiscCat>(nullptr);
  TPrgDataSource shared(categories->OpenTable());
  shared.Table().Append();
  shared.Table().FieldByName(QStringLiteral("Number")).SetAsInteger(1);
  shared.Table().FieldByName(QStringLiteral("Description")).SetAsString(QStringLiteral("SENIOR"));
  shared.Table().Post();
  shared.Reloaded();
  int listings = 0;
  ScopedForm<PrgListingRequest> listing(
      [&listings](PrgListingRequest&) {
        ++listings;
        return EcrForms::FormOk;
      },
      categories->GetPrintFormClass());
  std::unique_ptr<TFrmEcrPrgMnt> form(TFrmEcrPrgMnt::CreateMnt(categories->GetMaintFormClass(), nullptr, categories.get(), shared));
  auto* grid = dynamic_cast<TFrmEcrPrgMntGrd*>(form.get());
  ASSERT_NE(grid, nullptr);
  Activate(grid);
  for (const Qt::Key key : {Qt::Key_Y, Qt::Key_E, Qt::Key_I, Qt::Key_R}) QTest::keyClick(grid, key, Qt::ControlModifier);
  EXPECT_EQ(prompter.Texts(), QStringList());
  EXPECT_EQ(listings, 0);
  EXPECT_EQ(shared.RecordCount(), 1);
  EXPECT_NE(shared.Table().State(), TDataSetState::Insert);
  EXPECT_FALSE(QFile::exists(PrgTextTransfer::ExportFile(*categories)));

  grid->btnExport->show();
  QTest::keyClick(grid, Qt::Key_E, Qt::ControlModifier);
  EXPECT_EQ(prompter.Texts(), QStringList{QStringLiteral("Data exported to ") + PrgTextTransfer::ExportFile(*categories)});
  form.reset();
  categories->CloseTable();
}

TEST_F(ProgramTableForms, TheStockEntryShowsNoPluNameWithoutAPluOfItsCode) {
  auto stock = tEcrFnct::New<tEcrPrgCrs3000SpItmStk>(nullptr);
  TPrgDataSource shared(stock->OpenTable());
  std::unique_ptr<TFrmEcrPrgMnt> form(
      TFrmEcrPrgMnt::CreateMnt(QStringLiteral("TFrmEcrPrgCrs3000SplItmStkFm"), nullptr, stock.get(), shared));
  auto* detail = dynamic_cast<TFrmEcrPrgCrs3000SplItmStkFm*>(form.get());
  ASSERT_NE(detail, nullptr);
  detail->lblDesc1->setText(QStringLiteral("stale"));
  detail->FormActivate(); // a driver without a PLU table
  EXPECT_EQ(detail->lblDesc1->text(), QString());
  EXPECT_EQ(detail->PluName(QStringLiteral("12x")), QString());
  EXPECT_EQ(detail->findChild<QLineEdit*>(QStringLiteral("edtStock"))->maxLength(), 4); // the window's own
  form.reset();
  stock->CloseTable();
}

// The cost is kept in thousandths: the grid shows what the detail form shows, for a
// stored row and for the row being edited alike.
TEST_F(ProgramTableForms, TheGridShowsACostToTheThousandthsItsFieldKeeps) {
  auto items = tEcrFnct::New<tEcrPrgCrs3000InvtItm>(nullptr);
  TTable& table = items->OpenTable();
  for (const auto& [number, cost] : {std::pair{1, 1.234}, std::pair{2, 2.5}}) {
    table.Append();
    table.FieldByName(QStringLiteral("Number")).SetAsInteger(number);
    table.FieldByName(QStringLiteral("Cost")).SetAsFloat(cost);
    table.Post();
  }
  TPrgDataSource shared(table);
  std::unique_ptr<TFrmEcrPrgMnt> form(TFrmEcrPrgMnt::CreateMnt(QStringLiteral("TFrmEcrPrgMntGrd"), nullptr, items.get(), shared));
  auto* grid = dynamic_cast<TFrmEcrPrgMntGrd*>(form.get());
  ASSERT_NE(grid, nullptr);
  int cost = 0;
  while (cost < table.FieldCount() && table.Fields(cost).FieldName() != QStringLiteral("Cost")) ++cost;
  ASSERT_LT(cost, table.FieldCount());
  const auto shown = [&](int row) { return grid->Model()->data(grid->Model()->index(row, cost)).toString(); };
  table.First();
  EXPECT_EQ(shown(0), QStringLiteral("1.234"));
  EXPECT_EQ(shown(1), QStringLiteral("2.500"));
  shared.Edit(); // the first row now shows from the shared cursor
  EXPECT_EQ(shown(0), QStringLiteral("1.234"));
  form.reset();
  items->CloseTable();
}
} // namespace
