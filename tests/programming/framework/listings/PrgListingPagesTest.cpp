// How the listings set their rows on the page: how many PLUs a landscape page holds and how
// many pages a large PLU file takes, the tax tables' labels down a column and their breaks
// in columns beside their numbers, the look-up's caption over its seven choices, and the
// employee and recipe blocks line by line. Every text keeps its size (none under 7 points)
// and fits its place.
#include "RptOverflow.h"
#include "RptPageLines.h"
#include "programming/framework/listings/PrgListings.h"
#include "programming/framework/listings/TFrmEcrPrgMntGrdQr.h"
#include "reports/engine/RptBand.h"
#include "reports/engine/RptMemoryRows.h"
#include "reports/engine/RptPdfWriter.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {
using Row = QList<std::pair<QString, RptValue>>;

const PrgListingSpec& Spec(const char* formClass) {
  const PrgListingSpec* spec = PrgListingSpecOf(QLatin1String(formClass));
  if (!spec) throw std::runtime_error(formClass);
  return *spec;
}

// The listing run over `count` copies of the row.
RptPageModel Printed(const PrgListingSpec& spec, const Row& row, int count = 1) {
  constexpr int kMostKept = 50; // rows of a listing kept as a PDF
  QStringList columns;
  QList<RptValue> values;
  for (const auto& [name, value] : row) {
    columns << name;
    values << value;
  }
  RptMemoryRows rows(columns);
  for (int n = 0; n < count; ++n) rows.Append(values);
  TFrmEcrPrgMntGrdQr form(spec);
  form.SetTable(&rows);
  std::optional<RptPageModel> model = form.Generate();
  if (!model) throw std::runtime_error("nothing printed");
  // TB_LISTINGS_PDF_DIR=folder keeps the listing there, to look at.
  if (const QString folder = qEnvironmentVariable("TB_LISTINGS_PDF_DIR");
      count <= kMostKept && !folder.isEmpty() && QDir().mkpath(folder))
    RptPdfWriter::Write(*model, QDir(folder).filePath(QLatin1String(spec.formClass) + QStringLiteral("-pages.pdf")));
  return *model;
}

int Count(const RptPage& page, const QString& element) {
  return int(std::count_if(page.items.begin(), page.items.end(), [&](const RptItem& item) { return item.element == element; }));
}

const RptItem* Item(const RptPage& page, const QString& element) {
  for (const RptItem& item : page.items)
    if (item.element == element) return &item;
  return nullptr;
}

RptValue I(int64_t value) { return RptValue::Integer(value); }
RptValue T(const char* text) { return RptValue::Text(QString::fromLatin1(text)); }
RptValue B(bool value) { return RptValue::Boolean(value); }

// A PLU whose every field holds as many digits as its register field takes.
Row WidestPlu() {
  Row row{{"PluCode", I(998999)}, {"Descriptor", T("SCONE WITH C")}, {"PriceHalo", RptValue::Money(-99999.99)}};
  for (const char* flag : {"Tax1", "Tax2", "Tax3", "Tax4", "ShftTyp1", "ShftTyp2", "ShftTyp3", "Negative", "Receipt",
                           "Deposit", "Memo", "Cndmnt", "NegInvt", "Kitchen", "Preset", "Inactive", "Disc", "PrintRed",
                           "Disp", "Journal", "CndmntTyp", "Scale", "NonAdd", "AutoGrill", "SpItmStk", "Promo"})
    row.append({QLatin1String(flag), B(true)});
  for (const char* two : {"Coupon1", "Coupon2", "Coupon3", "KggNum", "KvGroup", "PrdMxGrp1", "PrdMxGrp2", "KpGroup",
                          "SubGrp", "TareWgtTbl"})
    row.append({QLatin1String(two), I(99)});
  for (const char* three : {"CndmntTblChain", "RecipeNum", "MenuLkup"}) row.append({QLatin1String(three), I(999)});
  row.append({QStringLiteral("ShftTyp"), I(9)});
  row.append({QStringLiteral("KvColor"), I(9)});
  row.append({QStringLiteral("PieceCnt"), I(-999)});
  row.append({QStringLiteral("LinkPlu"), I(998999)});
  row.append({QStringLiteral("PluType"), T("BAKERY ITEMS 123")});
  return row;
}
} // namespace

// A landscape page holds at least eight PLUs, every value fits and keeps its type, and the
// pages a file needs follow from that: 2,000 PLUs take at most 250 pages.
TEST(PrgListingPages, ALandscapePageHoldsAtLeastEightPlus) {
  const PrgListingSpec& spec = Spec("TfrmEcrPrgCrs3000PluQr");
  const RptPageModel one = Printed(spec, WidestPlu(), 40);
  ASSERT_GE(one.PageCount(), 2);
  const int perPage = Count(one.pages[0], QStringLiteral("dbPluCode"));
  EXPECT_GE(perPage, 8);
  for (int p = 0; p + 1 < one.PageCount(); ++p) EXPECT_EQ(Count(one.pages[p], QStringLiteral("dbPluCode")), perPage) << p;
  EXPECT_EQ(RptOverflowing(one), "");
  EXPECT_EQ(RptPrintedUnder(one, 7), "");
  const RptItem* descriptor = Item(one.pages[0], QStringLiteral("dbDescriptor"));
  ASSERT_NE(descriptor, nullptr);
  EXPECT_EQ(descriptor->text, QStringLiteral("SCONE WITH C"));
  EXPECT_EQ(Item(one.pages[0], QStringLiteral("dbCndmntTyp"))->text, QStringLiteral("Chain"));

  const RptPageModel file = Printed(spec, WidestPlu(), 2000);
  EXPECT_EQ(file.PageCount(), (2000 + perPage - 1) / perPage);
  EXPECT_LE(file.PageCount(), 250);
}

// The nine values of a tax table stand down a column of labels wide enough for the longest,
// in the listing's own type; the 72 breaks follow in eight columns of nine, each beside its
// number, column c and line r holding break 9(c - 1) + r, under the bold heading "Break
// Number"; each table stands in a frame.
TEST(PrgListingPages, TheTaxTablesLabelsStandDownAColumnAndTheBreaksBesideTheirNumbers) {
  Row row{{"Number", I(2)}, {"Type", I(2)}, {"Tax Calc Second Num", I(3)}, {"Tax Calc First Num", I(4)},
          {"Max Non-Tax Amt", RptValue::Money(99.99)}, {"Tax Percent", RptValue::Float(99.999)},
          {"First Tax", RptValue::Money(99.99)}, {"Max Non Tax", RptValue::Money(99.99)}, {"Flag", I(1)}};
  for (int b = 1; b <= 72; ++b) row.append({QStringLiteral("Break %1").arg(b, 2, 10, QLatin1Char('0')), I(b * 100)});
  const RptPageModel model = Printed(Spec("TFrmEcrPrgCrs3000TaxTableQr"), row);
  EXPECT_EQ(RptOverflowing(model), "");
  EXPECT_EQ(RptPrintedUnder(model, kPrgListingFontPt), "") << "every text at the listing's size";
  const QList<QStringList> lines = RptPageLines(model.pages[0], {QStringLiteral("lbl"), QStringLiteral("db")});
  ASSERT_EQ(lines.size(), 9);
  const char* labels[] = {"Number", "Type", "Tax Calc Second Num", "Tax Calc First Num", "Max Non-Tax Amt",
                          "Tax Percent", "First Tax", "Max Non-Tax ", "Flag"};
  const RptPage& page = model.pages[0];
  // "Break Number" in bold over the first column of breaks, in a band above the table's.
  const RptItem* heading = Item(page, QStringLiteral("hdrBreakNumber"));
  const RptItem* first = Item(page, QStringLiteral("lblBreak01"));
  ASSERT_NE(heading, nullptr);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(heading->text, QStringLiteral("Break Number"));
  EXPECT_TRUE(heading->font.bold);
  EXPECT_DOUBLE_EQ(heading->rectMm.left(), first->rectMm.left());
  EXPECT_LE(heading->rectMm.bottom(), Item(page, QStringLiteral("lblNumber"))->rectMm.top());
  // The table's block is framed on every side, around all its captions and values.
  const auto frame = std::find_if(page.items.begin(), page.items.end(),
                                  [](const RptItem& item) { return item.element.isEmpty() && item.frame == RptFrameAll; });
  ASSERT_NE(frame, page.items.end());
  for (const RptItem& item : page.items) {
    if (item.element.startsWith(QLatin1String("lbl")) || item.element.startsWith(QLatin1String("db"))) {
      EXPECT_TRUE(frame->rectMm.contains(item.rectMm)) << item.element.toStdString();
    }
  }
  for (int r = 1; r <= 9; ++r) {
    SCOPED_TRACE(r);
    ASSERT_EQ(lines[r - 1].size(), 18);
    EXPECT_EQ(lines[r - 1][0], QLatin1String(labels[r - 1]));
    for (int c = 1; c <= 8; ++c) {
      const int b = 9 * (c - 1) + r;
      EXPECT_EQ(lines[r - 1][2 * c], QString::number(b));
      EXPECT_EQ(lines[r - 1][2 * c + 1], QString::number(b * 100));
    }
  }
}

// "Function/Menu#" stands over the seven choices' numbers, from the first to the last.
TEST(PrgListingPages, TheLookupsCaptionStandsOverItsSevenChoices) {
  Row row{{"PluCode", I(5)}, {"Descriptor", T("DRINKS")}, {"Manager Control", B(false)}, {"Lookup Type", I(1)}};
  for (int k = 1; k <= 7; ++k) row.append({QStringLiteral("Function/Menu Code%1").arg(k), I(k)});
  const RptPageModel model = Printed(Spec("TFrmEcrPrgCrs3000LkupQr"), row);
  const RptPage& page = model.pages[0];
  const RptItem* over = Item(page, QStringLiteral("overFunctionMenu#"));
  ASSERT_NE(over, nullptr);
  EXPECT_EQ(over->text, QStringLiteral("Function/Menu#"));
  const RptItem* first = Item(page, QStringLiteral("lblFunctionMenuCode1"));
  const RptItem* last = Item(page, QStringLiteral("lblFunctionMenuCode7"));
  ASSERT_TRUE(first && last);
  EXPECT_EQ(first->text, QStringLiteral("1"));
  EXPECT_DOUBLE_EQ(over->rectMm.left(), first->rectMm.left());
  EXPECT_DOUBLE_EQ(over->rectMm.right(), last->rectMm.right());
  EXPECT_LT(over->rectMm.bottom(), first->rectMm.top() + 0.01);
  EXPECT_EQ(RptOverflowing(model), "");
}

// Portrait, no title; the person, the four job codes, the four pay rates, then authority,
// cashier and the two entries, each line of pairs in reading order.
TEST(PrgListingPages, AnEmployeePrintsAsFourLinesOfPairs) {
  Row row{{"Number", I(12)},           {"Name", T("ROBERT")},     {"SS Num", RptValue::Float(9876543210.0)},
          {"Key", I(9999999999LL)},    {"Job Code1", I(5)},       {"Job Code2", I(6)},
          {"Job Code3", I(7)},         {"Job Code4", I(8)},       {"Pay Rate1", I(1)},
          {"Pay Rate2", I(2)},         {"Pay Rate3", I(3)},       {"Pay Rate4", I(4)},
          {"Authority Level", I(9)},   {"Cashier Code", I(99)},   {"Job Entry", B(true)},
          {"Tips Entry", B(false)}};
  const RptPageModel model = Printed(Spec("TfrmEcrPrgCrs3000EmployeeQr"), row);
  EXPECT_FALSE(model.setup.Landscape());
  const RptItem* title = Item(model.pages[0], QStringLiteral("QRSysTitle"));
  EXPECT_TRUE(!title || title->text.isEmpty());
  const QList<QStringList> lines = RptPageLines(model.pages[0], {QStringLiteral("lbl"), QStringLiteral("db")});
  EXPECT_EQ(lines, (QList<QStringList>{
                       {"Number", "12", "Name", "ROBERT", "SS Number", "9876543210", "Key", "9999999999"},
                       {"Job Code1", "5", "Job Code2", "6", "Job Code3", "7", "Job Code4", "8"},
                       {"Pay Rate1", "1", "Pay Rate2", "2", "Pay Rate3", "3", "Pay Rate4", "4"},
                       {"Authority Level", "9", "CSHR/SRVR Num", "99", "Job Entry", "Compulsory", "Tip Entry", "Optional"},
                   }));
  EXPECT_EQ(RptOverflowing(model), "");
}

// A recipe prints its first five ingredients, a line each for their links, numbers and counts.
TEST(PrgListingPages, ARecipePrintsFiveIngredientsALineForEachKind) {
  Row row{{"Number", I(3)}, {"Descriptor", T("PIZZA")}};
  for (int n = 1; n <= 10; ++n) {
    const QString two = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    row.append({QStringLiteral("Linked ") + two, B(n == 2)});
    row.append({QStringLiteral("InvtNum ") + two, I(100 + n)});
    row.append({QStringLiteral("Count ") + two, I(-n)});
  }
  const RptPageModel model = Printed(Spec("TFrmEcrPrgCrs3000RecipesQr"), row, 2);
  const QList<QStringList> lines = RptPageLines(model.pages[0], {QStringLiteral("lbl"), QStringLiteral("db")});
  const QList<QStringList> recipe{
      {"Number", "3", "Descriptor", "PIZZA"},
      {"Linked 01", "False", "Linked 02", "True", "Linked 03", "False", "Linked 04", "False", "Linked 05", "False"},
      {"InvtNum 01", "101", "InvtNum 02", "102", "InvtNum 03", "103", "InvtNum 04", "104", "InvtNum 05", "105"},
      {"Count 01", "-1", "Count 02", "-2", "Count 03", "-3", "Count 04", "-4", "Count 05", "-5"},
  };
  // Two rows of one number: one heading, then each row's ingredients.
  EXPECT_EQ(lines, recipe + recipe.mid(1));
  EXPECT_EQ(RptOverflowing(model), "");
}

// The recipes are grouped by number: a recipe's number and text head its ingredients in a
// group band of their own, which prints again for every recipe.
TEST(PrgListingPages, TheRecipesAreGroupedByNumber) {
  TFrmEcrPrgMntGrdQr form(Spec("TFrmEcrPrgCrs3000RecipesQr"));
  ASSERT_EQ(form.Groups().size(), 1u);
  const RptBand& group = *form.Groups()[0];
  for (const char* element : {"lblNumber", "dbNumber", "lblDescriptor", "dbDescriptor"}) {
    EXPECT_NE(group.FindElement(QLatin1String(element)), nullptr) << element;
    EXPECT_EQ(form.BandOf(RptBandKind::Detail)->FindElement(QLatin1String(element)), nullptr) << element;
  }
  RptMemoryRows rows({QStringLiteral("Number"), QStringLiteral("Descriptor")});
  rows.Append({I(3), T("PIZZA")});
  rows.Append({I(4), T("SOUP")});
  form.SetTable(&rows);
  std::optional<RptPageModel> model = form.Generate();
  ASSERT_TRUE(model);
  QStringList heads;
  for (const RptItem& item : model->pages[0].items)
    if (item.element == QLatin1String("dbNumber")) heads << item.text;
  EXPECT_EQ(heads, (QStringList{"3", "4"}));
}

// The time ranges' title stands over their captions, in the band the captions stand in, and
// so on every page; the date and the page number stand at the top of every page.
TEST(PrgListingPages, TheTimeRangesTitleStandsOverTheCaptionsOnEveryPage) {
  Row row;
  for (int p = 1; p <= 48; ++p) {
    const QString two = QStringLiteral("%1").arg(p, 2, 10, QLatin1Char('0'));
    row.append({QStringLiteral("Start Time ") + two, RptValue::Text(QStringLiteral("6:%1").arg(two))});
    row.append({QStringLiteral("End Time ") + two, RptValue::Text(QStringLiteral("7:%1").arg(two))});
  }
  const RptPageModel model = Printed(Spec("TFrmEcrPrgCrs3000TimeRangeQr"), row, 2);
  ASSERT_GE(model.PageCount(), 2);
  for (int p = 0; p < model.PageCount(); ++p) {
    SCOPED_TRACE(p);
    const RptPage& page = model.pages[p];
    const RptItem* title = Item(page, QStringLiteral("QRSysTitle"));
    const RptItem* date = Item(page, QStringLiteral("QRSysDate"));
    const RptItem* caption = Item(page, QStringLiteral("lblNumber"));
    ASSERT_NE(title, nullptr);
    ASSERT_NE(date, nullptr);
    ASSERT_NE(caption, nullptr);
    ASSERT_NE(Item(page, QStringLiteral("QRSysPage")), nullptr);
    EXPECT_EQ(title->text, QStringLiteral("Time Range"));
    EXPECT_GE(title->rectMm.top(), date->rectMm.bottom()) << "below the page's header";
    EXPECT_LE(title->rectMm.bottom(), caption->rectMm.top()) << "over the captions";
  }
  EXPECT_EQ(RptOverflowing(model), "");
}
