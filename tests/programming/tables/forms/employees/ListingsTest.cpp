// The employee and condiment table listings printed from the programs' own tables: the
// values beside or under their captions, the two entry flags as "Compulsory" and "Optional", and
// "Done " and "Yes" for a condiment table's flags.
#include "EmployeesFormsFixture.h"

#include "programming/framework/listings/PrgListing.h"
#include "reports/engine/RptPageModel.h"

#include <algorithm>

namespace {
// The texts of the page's values ("db..." elements) of the first row's block, line by line,
// each line left to right.
QStringList FirstBlock(const RptPage& page) {
  QList<const RptItem*> items;
  for (const RptItem& item : page.items)
    if (item.element.startsWith(QLatin1String("db"))) items << &item;
  std::sort(items.begin(), items.end(), [](const RptItem* a, const RptItem* b) {
    return qFuzzyCompare(a->rectMm.top(), b->rectMm.top()) ? a->rectMm.left() < b->rectMm.left()
                                                            : a->rectMm.top() < b->rectMm.top();
  });
  QStringList texts;
  for (const RptItem* item : items) {
    // The block ends where a field is met a second time.
    if (std::any_of(items.begin(), items.begin() + texts.size(),
                    [&](const RptItem* earlier) { return earlier->element == item->element; }))
      break;
    texts << item->text.trimmed();
  }
  return texts;
}

class Listings : public EmployeesFormsFixture {
protected:
  Listings() { UseRom(QStringLiteral("3.02")); }
  QStringList Printed(tEcrPrg& program) {
    const std::unique_ptr<PrgListingRun> run = PrgListingOf(program);
    EXPECT_NE(run, nullptr);
    if (!run) return {};
    const std::optional<RptPageModel> model = run->Generate();
    EXPECT_TRUE(model);
    if (!model || model->pages.isEmpty()) return {};
    if (const QString pdfs = qEnvironmentVariable("TB_FORM_SHOTS"); !pdfs.isEmpty())
      WritePrgListingPdf(program, pdfs + QLatin1Char('/') + program.ClassName() + QStringLiteral(".pdf"));
    return FirstBlock(model->pages[0]);
  }
};
} // namespace

TEST_F(Listings, AnEmployeePrintsItsFieldsAndTheEntryTexts) {
  tEcrPrg& employees = Program("tEcrPrgCrs3000Employee");
  Store(employees, {{{"Number", 1}, {"Name", "ANN"}, {"SS Num", 987654321.0}, {"Key", 9876543210LL},
                     {"Job Code1", 5}, {"Pay Rate1", 2}, {"Job Code2", 0}, {"Pay Rate2", 0}, {"Job Code3", 12},
                     {"Pay Rate3", 0}, {"Job Code4", 0}, {"Pay Rate4", 50}, {"Authority Level", 3},
                     {"Cashier Code", 7}, {"Job Entry", true}, {"Tips Entry", false}}});
  // The person, the job codes, the pay rates, then authority, cashier and the entries.
  EXPECT_EQ(Printed(employees), (QStringList{"1", "ANN", "987654321", "9876543210", "5", "0", "12", "0", "2", "0", "0",
                                            "50", "3", "7", "Compulsory", "Optional"}));
}

TEST_F(Listings, ACondimentTablePrintsItsFlagsAndPlus) {
  tEcrPrg& tables = Program("tEcrPrgCrs3000CondTables");
  QVariantMap row{{"Table", 1}, {"Count", 5}, {"Done", true}, {"Mult", true}};
  for (int i = 1; i <= 13; ++i) row.insert(QStringLiteral("PLU %1").arg(i, 2, 10, QLatin1Char('0')), i == 7 ? 123456 : 0);
  Store(tables, {row});
  EXPECT_EQ(Printed(tables), (QStringList{"1", "5", "Done", "Yes", "0", "0", "0", "0", "0", "0", "123456", "0", "0", "0",
                                         "0", "0", "0"}));
}
