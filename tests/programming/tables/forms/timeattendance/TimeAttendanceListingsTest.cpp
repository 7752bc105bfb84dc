// The listings of the time-and-attendance tables and the recipes, printed from the
// programs' own tables: every text on the paper and in its place, the flags by their
// meaning, the first five ingredients of a recipe.
#include "model/ModelFixture.h"
#include "RptOverflow.h"

#include "platform/engine/TTable.h"
#include "programming/framework/listings/PrgListing.h"
#include "store/streaming/StreamRegistry.h"

namespace {
QString ElementText(const RptPage& page, const QString& element) {
  for (const RptItem& item : page.items)
    if (item.element == element) return item.text;
  return QStringLiteral("(no %1)").arg(element);
}

class TimeAttendanceListings : public ModelFixture {
protected:
  std::unique_ptr<tEcr> driver = tEcr::New(ClassByName(QStringLiteral("tEcrCrs3000V0302")));
  tEcrPrg& Prg(const char* cls) const { return *driver->FindPrgByClass(QLatin1String(cls)); }
  // The first page of the program's listing, its texts checked against the paper.
  RptPage FirstPage(const char* cls) {
    Prg(cls).OpenTable(); // made and filled with its fixed rows when new
    const std::unique_ptr<PrgListingRun> run = PrgListingOf(Prg(cls));
    EXPECT_NE(run, nullptr);
    if (!run) return {};
    const std::optional<RptPageModel> model = run->Generate();
    EXPECT_TRUE(model);
    if (!model) return {};
    EXPECT_EQ(RptOverflowing(*model), "");
    const QRectF paper = model->setup.PrintableMm();
    for (const RptPage& page : model->pages)
      for (const RptItem& item : page.items) EXPECT_LE(item.rectMm.right(), paper.right() + 0.01) << item.element.toStdString();
    Prg(cls).CloseTable();
    return model->pages.value(0);
  }
};
} // namespace

TEST_F(TimeAttendanceListings, EachTableListsItsNewRows) {
  EXPECT_EQ(ElementText(FirstPage("tEcrPrgCrs3000JobCodes"), QStringLiteral("dbDescriptor")), "0000000000");
  EXPECT_EQ(ElementText(FirstPage("tEcrPrgCrs3000PayRates"), QStringLiteral("QRSysTitle")), "Pay Rates");
  const RptPage levels = FirstPage("tEcrPrgCrs3000AuthLvls");
  EXPECT_EQ(ElementText(levels, QStringLiteral("QRSysTitle")), "Authority Levels");
  EXPECT_EQ(ElementText(levels, QStringLiteral("dbMgr")), "Disallowed");
  EXPECT_EQ(ElementText(levels, QStringLiteral("dbGuestNoEntry")), "Not Enforced");
  EXPECT_EQ(ElementText(levels, QStringLiteral("lblTblNoTrnsfrInRMode")), "TblNoTransfrInRMode");
}

TEST_F(TimeAttendanceListings, ARecipeListsItsFirstFiveIngredients) {
  TTable& table = Prg("tEcrPrgCrs3000Recipes").OpenTable();
  table.Append();
  table.FieldByName(QStringLiteral("Number")).SetAsInteger(1);
  table.FieldByName(QStringLiteral("Descriptor")).SetAsString(QStringLiteral("CAKE"));
  table.FieldByName(QStringLiteral("InvtNum 05")).SetAsInteger(125);
  table.FieldByName(QStringLiteral("InvtNum 06")).SetAsInteger(126);
  table.Post();
  Prg("tEcrPrgCrs3000Recipes").CloseTable();
  const RptPage page = FirstPage("tEcrPrgCrs3000Recipes");
  EXPECT_EQ(ElementText(page, QStringLiteral("dbDescriptor")), "CAKE");
  EXPECT_EQ(ElementText(page, QStringLiteral("dbInvtNum05")), "125");
  EXPECT_EQ(ElementText(page, QStringLiteral("dbInvtNum06")), "(no dbInvtNum06)");
}
