// The coupon listing on the machine's own tables: a coupon prints as caption and value
// pairs, five to a line, its links' numbers, quantities and types each on a line of
// their own; an empty table still prints the title; the 27-byte coupons print on the same
// listing, nothing where their table has no field.
#include "PluFormsFixture.h"

#include "reports/RptPageLines.h"
#include "programming/framework/listings/PrgListing.h"

namespace {
QString S(const char* text) { return QString::fromLatin1(text); }

QList<QStringList> Lines(const RptPage& page, const char* prefix) { return RptPageLines(page, {S(prefix)}); }

QString TitleOf(const RptPage& page) {
  for (const RptItem& item : page.items)
    if (item.element == QLatin1String("QRSysTitle")) return item.text;
  return {};
}

class CouponListing : public PluFormsFixture {
protected:
  std::optional<RptPageModel> Listing(tEcrPrg& program) {
    const std::unique_ptr<PrgListingRun> run = PrgListingOf(program);
    if (!run) return std::nullopt;
    return run->Generate();
  }
};
} // namespace

TEST_F(CouponListing, ACouponPrintsItsFieldsFiveToALine) {
  tEcrPrg& coupons = Program("tEcrPrgCrs3000Coupon");
  QVariantMap row{{S("Number"), 7},     {S("CLU"), 4321},      {S("Descriptor"), S("FREE TEA")}, {S("Price/Halo"), 0},
                  {S("StartMonth"), 6}, {S("StartDay"), 15},   {S("StartYear"), 1},         {S("EndMonth"), 0},
                  {S("EndDay"), 0},     {S("EndYear"), 0},     {S("Tax1"), true},            {S("Net"), true},
                  {S("Repeat"), 2},     {S("AllAny"), 1},      {S("Discount"), 12.5},        {S("DC1"), 100},
                  {S("ReqQty1"), 3},    {S("PluDc1"), 1},      {S("DC2"), 5},                {S("PluDc2"), 2}};
  for (const char* flag : {"Tax2", "Tax3", "Tax4", "Compulsory CLU", "Preset", "Manager", "Exclusive", "Inactive",
                           "Replace Price", "Display Qty"})
    row.insert(S(flag), false);
  for (int link = 1; link <= 5; ++link)
    for (const char* field : {"DC%1", "ReqQty%1", "PluDc%1"}) {
      const QString name = S(field).arg(link);
      if (!row.contains(name)) row.insert(name, 0);
    }
  Store(coupons, {row});
  const std::optional<RptPageModel> model = Listing(coupons);
  ASSERT_TRUE(model);
  ASSERT_EQ(model->PageCount(), 1);
  EXPECT_TRUE(model->setup.Landscape());
  const QList<QStringList> lines = Lines(model->pages[0], "db");
  ASSERT_EQ(lines.size(), 8);
  EXPECT_EQ(lines[0].mid(0, 3), QStringList({"7", "4321", "FREE TEA"}));
  EXPECT_EQ(lines[0].last(), S("6"));                           // start month
  EXPECT_EQ(lines[1], QStringList({"15", "1", "0", "0", "0"})); // start day and year, no end
  EXPECT_EQ(lines[2], QStringList({"True", "False", "False", "False", "False"}));
  EXPECT_EQ(lines[3], QStringList({"False", "False", "True", "False", "False"})); // Net
  EXPECT_EQ(lines[4].mid(2), QStringList({"2", "1", "12.5"}));
  EXPECT_EQ(lines[5], QStringList({"100", "5", "0", "0", "0"}));
  EXPECT_EQ(lines[6], QStringList({"3", "0", "0", "0", "0"}));
  EXPECT_EQ(lines[7], QStringList({"1", "2", "0", "0", "0"}));
  EXPECT_EQ(Lines(model->pages[0], "lbl").value(5), QStringList({"DC1", "DC2", "DC3", "DC4", "DC5"}));
}

TEST_F(CouponListing, AnEmptyCouponTableStillPrintsTheTitle) {
  for (const char* rom : {"3.02", "2.24"}) {
    SCOPED_TRACE(rom);
    UseRom(S(rom));
    tEcrPrg* coupons = nullptr;
    for (int i = 1; i <= driver->PrgCount(); ++i)
      if (driver->Prg(i)->GetPrgCode() == 19) coupons = driver->Prg(i);
    ASSERT_NE(coupons, nullptr);
    coupons->OpenTable(); // as the grid the listing is printed from has
    const std::optional<RptPageModel> model = Listing(*coupons);
    ASSERT_TRUE(model);
    ASSERT_EQ(model->PageCount(), 1);
    EXPECT_EQ(TitleOf(model->pages[0]), S("Coupon"));
    EXPECT_TRUE(Lines(model->pages[0], "db").isEmpty());
    coupons->CloseTable();
  }
}

// The 27-byte coupon prints on the coupon listing: its ten fields with their values, the
// fields its table does not have with nothing.
TEST_F(CouponListing, A27ByteCouponPrintsOnTheCouponListingNothingWhereItHasNoField) {
  UseRom(S("2.24"));
  tEcrPrg& coupons = Program("tEcrPrgCrs3000Coupon224");
  EXPECT_EQ(coupons.GetPrintFormClass(), S("TFrmEcrPrgCrs3000CouponQr"));
  Store(coupons, {{{S("Number"), 3}, {S("Descriptor"), S("HALF OFF")}, {S("Price/Halo"), 12.34}, {S("Tax1"), false},
                   {S("Tax2"), true}, {S("Tax3"), false}, {S("Tax4"), false}, {S("Preset"), true}, {S("Manager"), false},
                   {S("Net"), true}}});
  const std::optional<RptPageModel> model = Listing(coupons);
  ASSERT_TRUE(model);
  const RptPage& page = model->pages[0];
  EXPECT_EQ(Lines(page, "lbl").value(0), QStringList({"Number", "CLU", "Descriptor", "Price/Halo", "Start Month"}));
  const auto value = [&page](const char* field) {
    for (const RptItem& item : page.items)
      if (item.element == QLatin1String("db") + S(field).remove(u' ').remove(u'/')) return item.text;
    return QString();
  };
  const std::pair<const char*, const char*> values[] = {
      {"Number", "3"},   {"Descriptor", "HALF OFF"}, {"Tax1", "False"},     {"Tax2", "True"},   {"Preset", "True"},
      {"Net", "True"},   {"CLU", ""},                {"StartMonth", ""},    {"Exclusive", ""},  {"DC1", ""},
      {"PluDc5", ""}};
  for (const auto& [field, text] : values) EXPECT_EQ(value(field), S(text)) << field;
}
