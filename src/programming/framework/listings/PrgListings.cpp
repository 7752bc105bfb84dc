#include "programming/framework/listings/PrgListings.h"

namespace {
constexpr RptAlign R = RptAlign::Right;

const PrgListingColumn kCondChains[] = {
    {"Chain", nullptr, 44, R},
    {"Table %1", "Table%1", 54, R, 16, 2},
};
const PrgListingColumn kDiscCat[] = {{"Number", nullptr, 60, R}, {"Description", nullptr, 130}};
const PrgListingColumn kDrwAsn[] = {{"Number", nullptr, 60, R}, {"Drawer", nullptr, 60, R}};
const PrgListingColumn kInvtItm[] = {
    {"Number", nullptr, 55, R},
    {"Descriptor", nullptr, 125},
    {"FCTR", "FTCR", 65, R},
    {"Unit Desc", nullptr, 70},
    // The cost is kept in thousandths.
    {"Cost", nullptr, 85, R, 1, 0, nullptr, nullptr, "$###,###,##0.000"},
    {"Recipe Unit", nullptr, 80},
    {"Scale", nullptr, 95, RptAlign::Left, 1, 0, "Scale", "Manual Entry"},
    {"Actual Invt", nullptr, 80, RptAlign::Left, 1, 0, "Entered", "Calculated"},
};
const PrgListingColumn kKpgDesc[] = {{"Number", nullptr, 60, R}, {"Description", nullptr, 130}};
const PrgListingColumn kProductMix[] = {
    {"Number", nullptr, 60, R},
    {"Descriptor", nullptr, 130},
    {"Piece Count/Unit", nullptr, 120, R},
    {"Unit Descriptor", nullptr, 120},
};
const PrgListingColumn kMajGrp[] = {
    {"Number", nullptr, 60, R}, {"Descriptor", nullptr, 100}, {"Time Period Print", nullptr, 110}};
const PrgListingColumn kSubGrp[] = {
    {"Number", nullptr, 60, R}, {"Descriptor", nullptr, 100}, {"Major Group %1", nullptr, 95, R, 3}};
const PrgListingColumn kSpItmStk[] = {
    {"Number", nullptr, 60, R}, {"PLU Code", nullptr, 100, R}, {"Stock", nullptr, 100, R}, {"Out", nullptr, 60}};
// A look-up's seven choices print under their numbers.
const PrgListingColumn kLkup[] = {
    {"PluCode", nullptr, 70, R},          {"Descriptor", nullptr, 100},
    {"Manager Control", nullptr, 120},    {"Lookup Type", nullptr, 90, R},
    {"Function/Menu Code%1", "%1", 60, R, 7},
};
#define TB_YES_NO(field, caption) {field, caption, 45, RptAlign::Left, 1, 0, "Yes", "No"}
// Every field of a PLU after its caption: the field's display label where the PLU table
// gives one, else its name. "Tax2" to "Tax4" are the table's own names.
const PrgListingColumn kPlu[] = {
    {"PluCode", "Plu Code", 60, R},       {"Descriptor", nullptr, 100},         {"PriceHalo", nullptr, 60, R},
    {"Tax%1", nullptr, 45, RptAlign::Left, 4, 0, "Yes", "No"},          {"Coupon%1", nullptr, 30, R, 3},      {"ShftTyp%1", nullptr, 45, RptAlign::Left, 3, 0, "Yes", "No"},
    {"ShftTyp", nullptr, 30, R},          TB_YES_NO("Negative", nullptr),       {"KggNum", "Kgg Num", 30, R},
    TB_YES_NO("Receipt", nullptr),        TB_YES_NO("Deposit", nullptr),        TB_YES_NO("Memo", nullptr),
    TB_YES_NO("Cndmnt", nullptr),         TB_YES_NO("NegInvt", nullptr),        TB_YES_NO("Kitchen", nullptr),
    TB_YES_NO("Preset", nullptr),         TB_YES_NO("Inactive", nullptr),       {"KvColor", "Kv Color", 30, R},
    {"LinkPlu", "Link PLU", 60, R},       {"CndmntTblChain", nullptr, 40, R},   TB_YES_NO("Disc", nullptr),
    TB_YES_NO("PrintRed", "Print Red"),   {"PieceCnt", "Piece Count", 40, R},   TB_YES_NO("Disp", nullptr),
    {"KvGroup", "Kv Group", 30, R},       {"PluType", "PLU Type", 100},         {"PrdMxGrp%1", nullptr, 30, R, 2},
    TB_YES_NO("Journal", nullptr),        {"KpGroup", "Kp Group", 30, R},       {"RecipeNum", "Recipe Num", 40, R},
    {"CndmntTyp", nullptr, 45, RptAlign::Left, 1, 0, "Chain", "Table"},         {"SubGrp", "Sub Group", 30, R},
    {"MenuLkup", "Menu Lkup", 40, R},     TB_YES_NO("Scale", nullptr),          TB_YES_NO("NonAdd", nullptr),
    TB_YES_NO("AutoGrill", nullptr),      TB_YES_NO("SpItmStk", "Sp Itm Stk"),  TB_YES_NO("Promo", nullptr),
    {"TareWgtTbl", "Tare Wgt Tbl", 30, R},
};
#undef TB_YES_NO
const PrgListingColumn kTareTbl[] = {{"Number", nullptr, 60, R}, {"Descriptor", nullptr, 100}, {"Weight", nullptr, 90, R}};
const PrgListingColumn kTimeActivate[] = {
    {"Number", nullptr, 60, R},  {"Function Code", nullptr, 95, R}, {"Start Time", nullptr, 90},
    {"Stop Time", nullptr, 90},  {"Every", nullptr, 55, R},         {"Sunday", nullptr, 70},
    {"Monday", nullptr, 72},     {"Tuesday", nullptr, 75},          {"Wednesday", nullptr, 80},
    {"Thursday", nullptr, 78},   {"Friday", nullptr, 62},           {"Saturday", nullptr, 75},
};

const PrgListingSpec kListings[] = {
    // Seventeen columns across the landscape page, close together.
    {"TFrmEcrPrgCrs3000CondChainsQr", "Condimant Chains", kCondChains, true, false, PrgListingHeader::PageHeader,
     PrgListingShape::Columns, 2},
    {"TFrmEcrPrgCrs3000DiscCatQr", "Discount Category", kDiscCat},
    {"TFrmEcrPrgCrs3000DrwAsnQr", "Drawer Assignment", kDrwAsn},
    {"TFrmEcrPrgCrs3000InvtItmQr", "Inventory Item", kInvtItm},
    {"TFrmEcrPrgCrs3000KPGDescQr", "KPG Descriptor", kKpgDesc},
    {"TFrmEcrPrgCrs3000ProductMixQr", "Product Mix", kProductMix},
    {"TFrmEcrPrgCrs3000MajGrpQr", "Major Group", kMajGrp},
    {"TFrmEcrPrgCrs3000SubGrpQr", "Sub Group", kSubGrp},
    {"TFrmEcrPrgCrs3000SpItmStkQr", "Special Item Stock", kSpItmStk},
    {"TFrmEcrPrgCrs3000TareTblQr", "Tare Table", kTareTbl},
    // Twelve columns across the landscape page, a little closer than usual.
    {"TFrmEcrPrgCrs3000TimeActivateQr", "Time Activate", kTimeActivate, true, false, PrgListingHeader::PageHeader,
     PrgListingShape::Columns, 4},
    {"TFrmEcrPrgCrs3000LkupQr", "Lookup", kLkup, true},
    // The PLU listing has no title of its own; its fields are caption and value pairs,
    // five to a line, a block for each PLU.
    {"TfrmEcrPrgCrs3000PluQr", "", kPlu, true, false, PrgListingHeader::PageHeader, PrgListingShape::Pairs, 8, 5, 95},
};
} // namespace

const PrgListingSpec* PrgListingSpecOf(const QString& formClass) {
  for (const PrgListingSpec& spec : kListings)
    if (formClass == QLatin1String(spec.formClass)) return &spec;
  return nullptr;
}

QStringList PrgListingClassNames() {
  QStringList names;
  for (const PrgListingSpec& spec : kListings) names << QString::fromLatin1(spec.formClass);
  return names;
}
