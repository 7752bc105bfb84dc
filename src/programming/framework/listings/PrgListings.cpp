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
const PrgListingColumn kSpItmStk[] = {
    {"Number", nullptr, 60, R}, {"PLU Code", nullptr, 100, R}, {"Stock", nullptr, 100, R}, {"Out", nullptr, 60}};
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
    {"TFrmEcrPrgCrs3000SpItmStkQr", "Special Item Stock", kSpItmStk},
    {"TFrmEcrPrgCrs3000TareTblQr", "Tare Table", kTareTbl},
    // Twelve columns across the landscape page, a little closer than usual.
    {"TFrmEcrPrgCrs3000TimeActivateQr", "Time Activate", kTimeActivate, true, false, PrgListingHeader::PageHeader,
     PrgListingShape::Columns, 4},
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
