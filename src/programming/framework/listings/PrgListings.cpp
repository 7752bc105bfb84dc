#include "programming/framework/listings/PrgListings.h"

namespace {
constexpr RptAlign R = RptAlign::Right;
constexpr int kTimeRangeLines = 48; // the register's most time periods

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
const PrgListingColumn kRptDesc[] = {{"Number", nullptr, 60, R}, {"Descriptor", nullptr, 100}};
const PrgListingColumn kErrMsg[] = {{"Number", nullptr, 60, R}, {"Descriptor", nullptr, 190}};
const PrgListingColumn kAprMsg[] = {{"Number", nullptr, 60, R}, {"Descriptor", nullptr, 260}};
// A macro's number and its 27 keystrokes, four lines of seven pairs.
const PrgListingColumn kMacro[] = {{"Macro", nullptr, 30, R}, {"Macro%1", nullptr, 30, R, 27, 2}};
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
// A look-up's seven choices print under their numbers, with one caption over the seven.
const PrgListingColumn kLkup[] = {
    {"PluCode", nullptr, 70, R},
    {"Descriptor", nullptr, 100},
    {"Manager Control", nullptr, 120},
    {"Lookup Type", nullptr, 90, R},
    {"Function/Menu Code%1", "%1", 60, R, 7, 0, nullptr, nullptr, nullptr, "Function/Menu#"},
};
#define TB_YES_NO(field, caption) {field, caption, 22, RptAlign::Left, 1, 0, "Yes", "No"}
// Every field of a PLU after its caption: the field's display label where the PLU table
// gives one, else its name. "Tax2" to "Tax4" are the table's own names. The pairs follow
// one another along the lines in smaller type, so that a landscape page holds nine PLUs;
// each value has the room of the most digits its register field holds.
const PrgListingColumn kPlu[] = {
    {"PluCode", "Plu Code", 44, R},       {"Descriptor", nullptr, 96},          {"PriceHalo", nullptr, 74, R},
    {"Tax%1", nullptr, 22, RptAlign::Left, 4, 0, "Yes", "No"},          {"Coupon%1", nullptr, 16, R, 3},      {"ShftTyp%1", nullptr, 22, RptAlign::Left, 3, 0, "Yes", "No"},
    {"ShftTyp", nullptr, 10, R},          TB_YES_NO("Negative", nullptr),       {"KggNum", "Kgg Num", 16, R},
    TB_YES_NO("Receipt", nullptr),        TB_YES_NO("Deposit", nullptr),        TB_YES_NO("Memo", nullptr),
    TB_YES_NO("Cndmnt", nullptr),         TB_YES_NO("NegInvt", nullptr),        TB_YES_NO("Kitchen", nullptr),
    TB_YES_NO("Preset", nullptr),         TB_YES_NO("Inactive", nullptr),       {"KvColor", "Kv Color", 10, R},
    {"LinkPlu", "Link PLU", 44, R},       {"CndmntTblChain", nullptr, 24, R},   TB_YES_NO("Disc", nullptr),
    TB_YES_NO("PrintRed", "Print Red"),   {"PieceCnt", "Piece Count", 28, R},   TB_YES_NO("Disp", nullptr),
    {"KvGroup", "Kv Group", 16, R},       {"PluType", "PLU Type", 110},         {"PrdMxGrp%1", nullptr, 16, R, 2},
    TB_YES_NO("Journal", nullptr),        {"KpGroup", "Kp Group", 16, R},       {"RecipeNum", "Recipe Num", 24, R},
    {"CndmntTyp", nullptr, 34, RptAlign::Left, 1, 0, "Chain", "Table"},         {"SubGrp", "Sub Group", 16, R},
    {"MenuLkup", "Menu Lkup", 24, R},     TB_YES_NO("Scale", nullptr),          TB_YES_NO("NonAdd", nullptr),
    TB_YES_NO("AutoGrill", nullptr),      TB_YES_NO("SpItmStk", "Sp Itm Stk"),  TB_YES_NO("Promo", nullptr),
    {"TareWgtTbl", "Tare Wgt Tbl", 16, R},
};
#undef TB_YES_NO
const PrgListingColumn kTareTbl[] = {{"Number", nullptr, 60, R}, {"Descriptor", nullptr, 100}, {"Weight", nullptr, 90, R}};
const PrgListingColumn kTimeActivate[] = {
    {"Number", nullptr, 60, R},  {"Function Code", nullptr, 95, R}, {"Start Time", nullptr, 90},
    {"Stop Time", nullptr, 90},  {"Every", nullptr, 55, R},         {"Sunday", nullptr, 70},
    {"Monday", nullptr, 72},     {"Tuesday", nullptr, 75},          {"Wednesday", nullptr, 80},
    {"Thursday", nullptr, 78},   {"Friday", nullptr, 62},           {"Saturday", nullptr, 75},
};
const PrgListingColumn kPolling[] = {
    {"Number", nullptr, 40, R},         {"Descriptor", nullptr, 125},      {"Time", nullptr, 90},
    {"Print", nullptr, 50},             {"Disabled", nullptr, 50},         {"Financial", nullptr, 30, R},
    {"Time Period", nullptr, 30, R},    {"Cashier", nullptr, 30, R},       {"PLU", nullptr, 30, R},
    {"Sub Group", nullptr, 30, R},      {"Major Group", nullptr, 30, R},   {"Product Mix", nullptr, 30, R},
    {"Coupon", nullptr, 30, R},         {"Sales and Labor", nullptr, 30, R}, {"Day Shift", nullptr, 30, R},
};
const PrgListingColumn kPriceSchedule[] = {
    {"Number", nullptr, 40, R},   {"Disabled", nullptr, 50},  {"Start", nullptr, 90},    {"Stop", nullptr, 90},
    {"Start Time", nullptr, 90},  {"Stop Time", nullptr, 90}, {"Sunday", nullptr, 50},   {"Monday", nullptr, 50},
    {"Tuesday", nullptr, 50},     {"Wednesday", nullptr, 50}, {"Thursday", nullptr, 50}, {"Friday", nullptr, 50},
    {"Saturday", nullptr, 50},
};
const PrgListingColumn kPriceTable[] = {{"Number", nullptr, 60, R}, {"Price Level %1", nullptr, 95, R, 8}};
// The one row of the time periods prints as a line for each period.
const PrgListingColumn kTimeRange[] = {
    {"%1", "Number", 60, R}, {"Start Time %1", "Start Time", 100, RptAlign::Left, 1, 2},
    {"End Time %1", "End Time", 100, RptAlign::Left, 1, 2}};
// An employee's fields after their captions: the person, the job codes, the pay rates,
// then the authority and the entry flags, a line each.
const PrgListingColumn kEmployee[] = {
    {"Number", nullptr, 45, R},
    {"Name", nullptr, 100},
    {"SS Num", "SS Number", 86, R},
    {"Key", nullptr, 86, R},
    {"Job Code%1", nullptr, 30, R, 4, 0, nullptr, nullptr, nullptr, nullptr, true},
    {"Pay Rate%1", nullptr, 30, R, 4, 0, nullptr, nullptr, nullptr, nullptr, true},
    {"Authority Level", nullptr, 24, R, 1, 0, nullptr, nullptr, nullptr, nullptr, true},
    {"Cashier Code", "CSHR/SRVR Num", 40, R},
    {"Job Entry", nullptr, 80, RptAlign::Left, 1, 0, "Compulsory", "Optional"},
    {"Tips Entry", "Tip Entry", 80, RptAlign::Left, 1, 0, "Compulsory", "Optional"},
};
const PrgListingColumn kCondTables[] = {
    {"Table", nullptr, 40, R},
    {"Count", nullptr, 40, R},
    {"Done", nullptr, 50, RptAlign::Left, 1, 0, "Done ", "Not Done"},
    {"Mult", nullptr, 35, RptAlign::Left, 1, 0, "Yes", "No"},
    {"Plu %1", nullptr, 45, R, 13, 2},
};
const PrgListingColumn kJobCodes[] = {{"Number", nullptr, 60, R}, {"Descriptor", nullptr, 100}};
const PrgListingColumn kPayRates[] = {{"Number", nullptr, 60, R}, {"Rate", nullptr, 80, R}};
// The recipe, then the first five ingredients' links, numbers and counts, a line each.
const PrgListingColumn kRecipes[] = {
    {"Number", nullptr, 60, R},
    {"Descriptor", nullptr, 100},
    {"Linked %1", nullptr, 45, RptAlign::Left, 5, 2, nullptr, nullptr, nullptr, nullptr, true},
    {"InvtNum %1", nullptr, 45, R, 5, 2, nullptr, nullptr, nullptr, nullptr, true},
    {"Count %1", nullptr, 45, R, 5, 2, nullptr, nullptr, nullptr, nullptr, true},
};
// The flags print as the grid shows them.
#define TB_FLAG(field, yes, no) {field, nullptr, 88, RptAlign::Left, 1, 0, yes, no}
#define TB_ALLOW(field) TB_FLAG(field, "Allowed", "Disallowed")
#define TB_ENFORCE(field) TB_FLAG(field, "Enforced", "Not Enforced")
#define TB_ENABLE(field) TB_FLAG(field, "Enabled", "Disabled")
const PrgListingColumn kAuthLvls[] = {
    {"Number", nullptr, 80, R},        {"Descriptor", nullptr, 100},      TB_ALLOW("ClockInOutOnly"),
    TB_ENABLE("ClockInManditory"),     TB_ALLOW("ClockOutIfOpnChks"),     TB_ALLOW("SftChkOnly"),
    {"DfltKbLvl", nullptr, 80, R},     TB_ENFORCE("GuestNoEntry"),        TB_ALLOW("VoidSrvcdItms"),
    TB_ALLOW("ClclAftrRcl"),           TB_ENFORCE("SgnOnViaEmpCrd"),      TB_ENFORCE("ClockViaEmpCrd"),
    TB_ALLOW("PymntOfOwnSftChks"),     TB_ALLOW("PymntOfAnySftChks"),     TB_ALLOW("TrnsfrChks"),
    TB_ALLOW("EdtAnySftChks"),         TB_ALLOW("AdjClsdChkTndr"),        TB_ALLOW("DestChng"),
    TB_ALLOW("CmbnOwnSftChks"),        TB_ALLOW("CmbnAnySftChks"),
    {"TblNoTrnsfrInRMode", "TblNoTransfrInRMode", 88, RptAlign::Left, 1, 0, "Allowed", "Disallowed"},
    TB_ALLOW("PluPrcOvrd"),            TB_ALLOW("Mgr"),                   TB_ALLOW("X1"),
    TB_ALLOW("X2"),                    TB_ALLOW("XMode"),                 TB_ALLOW("SetDate"),
    TB_ALLOW("CashDec"),               TB_ALLOW("KbPrcLvl"),              TB_ALLOW("TimClk"),
    TB_ENABLE("DrawrA"),               TB_ALLOW("DrawrAsgn"),             TB_ALLOW("Z1"),
    TB_ALLOW("Z2"),                    TB_ALLOW("PrePoll"),               TB_ALLOW("EJrnl"),
    TB_ALLOW("PluEdt"),                TB_ALLOW("FnctKy"),                TB_ALLOW("EmpFl"),
    TB_ALLOW("JobCodet"),              TB_ALLOW("PayRate"),               TB_ALLOW("EmpOptn"),
    TB_ALLOW("InvtEdtRX"),             TB_ALLOW("InvtEdtP"),              TB_ALLOW("AuthLvl"),
    TB_ALLOW("ForceAuth"),             TB_ALLOW("PrcSchOvrd"),            TB_ENFORCE("SeatEntry"),
    TB_ALLOW("NoSale"),                TB_ENABLE("OprIntrupt"),           TB_ENABLE("Training"),
    TB_ALLOW("ClearCC"),               TB_ALLOW("MnulCC"),                TB_ALLOW("PpClear"),
    TB_ALLOW("PrcEdtOnly"),
};
#undef TB_ENABLE
#undef TB_ENFORCE
#undef TB_ALLOW
#undef TB_FLAG

// The table's values down a column of labels, then its 72 breaks in eight columns of nine,
// each beside its number (1 to 72).
const PrgListingColumn kTaxTable[] = {
    {"Number", nullptr, 70, R},          {"Type", nullptr, 70, R},        {"Tax Calc Second Num", nullptr, 70, R},
    {"Tax Calc First Num", nullptr, 70, R}, {"Max Non-Tax Amt", nullptr, 70, R}, {"Tax Percent", nullptr, 70, R},
    {"First Tax", nullptr, 70, R},       {"Max Non Tax", "Max Non-Tax ", 70, R}, {"Flag", nullptr, 70, R},
    {"Break %1", "%1", 45, R, 72, 2, nullptr, nullptr, nullptr, nullptr, false, 0},
};
// A coupon's fields after their captions, five to a line, so that the links' numbers,
// quantities and types stand in lines of their own; a date prints as the three numbers the
// row holds, a flag as its field shows it.
const PrgListingColumn kCoupon[] = {
    {"Number", nullptr, 60, R},
    {"CLU", nullptr, 60, R},
    {"Descriptor", nullptr, 100},
    {"Price/Halo", nullptr, 70, R},
    {"StartMonth", "Start Month", 40, R},
    {"StartDay", "Start Day", 40, R},
    {"StartYear", "Start Year", 40, R},
    {"EndMonth", "End Month", 40, R},
    {"EndDay", "End Day", 40, R},
    {"EndYear", "End Year", 40, R},
    {"Tax%1", nullptr, 45, RptAlign::Left, 4},
    {"Compulsory CLU", nullptr, 45},
    {"Preset", nullptr, 45},
    {"Manager", nullptr, 45},
    {"Net", nullptr, 45},
    {"Exclusive", nullptr, 45},
    {"Inactive", nullptr, 45},
    {"Replace Price", nullptr, 45},
    {"Display Qty", nullptr, 45},
    {"Repeat", nullptr, 40, R},
    {"AllAny", nullptr, 40, R},
    {"Discount", nullptr, 60, R},
    {"DC%1", nullptr, 60, R, 5},
    {"ReqQty%1", nullptr, 60, R, 5},
    {"PluDc%1", nullptr, 60, R, 5},
};

const PrgListingSpec kListings[] = {
    // Seventeen columns across the landscape page, close together.
    {"TFrmEcrPrgCrs3000CondChainsQr", "Condimant Chains", kCondChains, true, false, PrgListingHeader::PageHeader,
     PrgListingShape::Columns, 2},
    {"TFrmEcrPrgCrs3000DiscCatQr", "Discount Category", kDiscCat},
    {"TFrmEcrPrgCrs3000DrwAsnQr", "Drawer Assignment", kDrwAsn},
    {"TFrmEcrPrgCrs3000InvtItmQr", "Inventory Item", kInvtItm},
    {"TFrmEcrPrgCrs3000KPGDescQr", "KPG Descriptor", kKpgDesc},
    {"TFrmEcrPrgCrs3000ErrMsgQr", "Error Messages", kErrMsg},
    {"TFrmEcrPrgCrs3000AprMsgQr", "Approval Message", kAprMsg, false, true},
    // No title of its own; each descriptor prints as its number and text, captioned.
    {"TfrmEcrPrgCrs3000RptDescQr", "", kRptDesc, false, false, PrgListingHeader::PageHeader, PrgListingShape::Pairs,
     8, 2, 80},
    {"TFrmEcrPrgCrs3000ProductMixQr", "Product Mix", kProductMix},
    {"TFrmEcrPrgCrs3000MajGrpQr", "Major Group", kMajGrp},
    {"TFrmEcrPrgCrs3000SubGrpQr", "Sub Group", kSubGrp},
    {"TFrmEcrPrgCrs3000SpItmStkQr", "Special Item Stock", kSpItmStk},
    {"TFrmEcrPrgCrs3000TareTblQr", "Tare Table", kTareTbl},
    // Twelve columns across the landscape page, a little closer than usual.
    {"TFrmEcrPrgCrs3000TimeActivateQr", "Time Activate", kTimeActivate, true, false, PrgListingHeader::PageHeader,
     PrgListingShape::Columns, 4},
    {"TFrmEcrPrgCrs3000LkupQr", "Lookup", kLkup, true},
    {"TFrmEcrPrgCrs3000MacroQr", "Macro", kMacro, true, false, PrgListingHeader::PageHeader, PrgListingShape::Pairs, 8, 7,
     60},
    // "Break Number" in bold over the breaks, each table in a frame; the title in 20 points.
    {"TFrmEcrPrgCrs3000TaxTableQr", "Tax Tables", kTaxTable, true, false, PrgListingHeader::Title,
     PrgListingShape::PairsDown, 8, 0, 0, 9, kPrgListingFontPt, "Break Number", "Break 01", true, 20},
    // No title of its own.
    {"TfrmEcrPrgCrs3000EmployeeQr", "", kEmployee, false, false, PrgListingHeader::PageHeader,
     PrgListingShape::PairsFlow},
    {"TFrmEcrPrgCrs3000CondTablesQr", "Condiment Tables", kCondTables, true, false, PrgListingHeader::PageHeader,
     PrgListingShape::Columns, 4},
    // The PLU listing has no title of its own; its fields are caption and value pairs in
    // 8-point type, a block for each PLU.
    {"TfrmEcrPrgCrs3000PluQr", "", kPlu, true, false, PrgListingHeader::PageHeader, PrgListingShape::PairsFlow, 8, 0, 0, 1,
     8},
    // Fifteen pairs, four to a line, across the landscape page.
    {"TFrmEcrPrgCrs3000PollingQr", "Polling", kPolling, true, false, PrgListingHeader::PageHeader,
     PrgListingShape::Pairs, 8, 4, 110},
    {"TFrmEcrPrgCrs3000PriceScheduleQr", "Price Schedule", kPriceSchedule, false, false, PrgListingHeader::PageHeader,
     PrgListingShape::Pairs, 8, 3, 95},
    {"TFrmEcrPrgCrs3000PriceTableQr", "Price Table", kPriceTable, true},
    // The title stands over the captions.
    {"TFrmEcrPrgCrs3000TimeRangeQr", "Time Range", kTimeRange, false, false, PrgListingHeader::ColumnHeader,
     PrgListingShape::Lines, 8, 1, 0, kTimeRangeLines},
    {"TFrmEcrPrgCrs3000JobCodesQr", "Job Codes", kJobCodes},
    {"TFrmEcrPrgCrs3000PayRatesQr", "Pay Rates", kPayRates},
    // Grouped by number: a recipe's number and text head its ingredients.
    {"TFrmEcrPrgCrs3000RecipesQr", "Recipes", kRecipes, false, false, PrgListingHeader::Title, PrgListingShape::Pairs, 8,
     5, 82, 1, kPrgListingFontPt, nullptr, nullptr, false, 14, "Number"},
    {"TFrmEcrPrgCrs3000AuthLvlsQr", "Authority Levels", kAuthLvls, true, false, PrgListingHeader::Title,
     PrgListingShape::Pairs, 8, 4, 148},
    // The coupon listing prints its title even for an empty table. Both coupon tables print
    // on it; the fields the 27-byte coupon lacks print nothing.
    {"TFrmEcrPrgCrs3000CouponQr", "Coupon", kCoupon, true, true, PrgListingHeader::Title, PrgListingShape::Pairs, 8, 5,
     95},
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
