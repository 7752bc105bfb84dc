/*
 * Gives the test doubles declared alongside their class records, their program and report names
 * and capability sets, and the entries each driver builds. A static initializer registers three of
 * the program classes and both report classes with the stream form, and registers tSelDriver as
 * streamable, so that a driver and its entries can be copied by streaming. The model's level lists
 * the three ROM classes. Each driver fills its program and report lists in Create, after the base
 * tEcr::Create has run.
 */
#include "SelectionDoubles.h"

#include "model/EcrStreamForm.h"
#include "model/tEcrFnct.h"
#include "model/tEcrPrgCaps.h"
#include "store/streaming/StreamRegistry.h"

// Each double's class record names its parent. The three ROM classes have tSelRom as their parent,
// so each of their instances moves its live count.
TB_DEFINE_CLASS(tSelRom, tEcr)
TB_DEFINE_CLASS(tSelRomZeta, tSelRom)
TB_DEFINE_CLASS(tSelRomAlpha, tSelRom)
TB_DEFINE_CLASS(tSelRomMid, tSelRom)
TB_DEFINE_CLASS(tSelModel, tEcr)
TB_DEFINE_CLASS(tSelMaker, tEcr)
TB_DEFINE_CLASS(tSelRoot, tEcr)
TB_DEFINE_CLASS(tSelPrgSales, tEcrPrg)
TB_DEFINE_CLASS(tSelPrgClerks, tEcrPrg)
TB_DEFINE_CLASS(tSelPrgTaxes, tEcrPrg)
TB_DEFINE_CLASS(tSelPrgTaFiles, tEcrPrg)
TB_DEFINE_CLASS(tSelRptFncl, tEcrRpt)
TB_DEFINE_CLASS(tSelRptPlu, tEcrRpt)
TB_DEFINE_CLASS(tSelDriver, tEcr)
TB_DEFINE_CLASS(tSelManyDriver, tEcr)

namespace {
// The lambda is called at once, during static initialization and so before any test runs. Its
// result is kept only so that the call happens.
[[maybe_unused]] const bool registered = [] {
  for (const TClass* cls : {&tSelPrgSales::StaticClass(), &tSelPrgClerks::StaticClass(), &tSelPrgTaxes::StaticClass()})
    EcrStreamForm::RegisterPrg(*cls);
  for (const TClass* cls : {&tSelRptFncl::StaticClass(), &tSelRptPlu::StaticClass()}) EcrStreamForm::RegisterRpt(*cls);
  // Reading and writing a tSelDriver goes through the stream form's functions.
  RegisterStreamable(tSelDriver::StaticClass(), {&EcrStreamForm::ReadEcr}, {&EcrStreamForm::WriteEcr});
  return true;
}();
using Caps = tEcrPrgCaps;
} // namespace

// The list is given as Zeta, Alpha, Mid. The chooser test expects the entries shown as Alpha, Mid,
// Zeta, so the display order does not follow this one.
QList<const TClass*> tSelModel::GetSubModels() const {
  return {&tSelRomZeta::StaticClass(), &tSelRomAlpha::StaticClass(), &tSelRomMid::StaticClass()};
}

QString tSelPrgSales::GetPrgName() const { return QStringLiteral("Sales"); }
QString tSelPrgClerks::GetPrgName() const { return QStringLiteral("Clerks"); }
QString tSelPrgTaxes::GetPrgName() const { return QStringLiteral("Taxes"); }
QString tSelPrgTaFiles::GetPrgName() const { return QStringLiteral("Time and Attendance Files"); }
tEcrPrgCapSet tSelPrgSales::GetPrgCapSet() const { return {Caps::EcrPrgSend, Caps::EcrPrgReceive, Caps::EcrPrgMaint}; }
tEcrPrgCapSet tSelPrgClerks::GetPrgCapSet() const { return {Caps::EcrPrgSend}; }
tEcrPrgCapSet tSelPrgTaxes::GetPrgCapSet() const { return {Caps::EcrPrgSend, Caps::EcrPrgMaint}; }
tEcrPrgCapSet tSelPrgTaFiles::GetPrgCapSet() const { return {Caps::EcrPrgSend, Caps::EcrPrgReceive, Caps::EcrPrgMaint}; }
QString tSelRptFncl::GetRptName() const { return QStringLiteral("Financial"); }
QString tSelRptPlu::GetRptName() const { return QStringLiteral("PLU"); }

// The programs are added as Sales, Clerks, Taxes and the reports as Financial, PLU. The tests find
// them by these positions: Prg(3) is Taxes and Rpt(2) is PLU.
void tSelDriver::Create(TObject* owner) {
  tEcr::Create(owner);
  AddPrg(tEcrFnct::New<tSelPrgSales>(this));
  AddPrg(tEcrFnct::New<tSelPrgClerks>(this));
  AddPrg(tEcrFnct::New<tSelPrgTaxes>(this));
  AddRpt(tEcrFnct::New<tSelRptFncl>(this));
  AddRpt(tEcrFnct::New<tSelRptPlu>(this));
}

void tSelManyDriver::Create(TObject* owner) {
  tEcr::Create(owner);
  // Starting at 1 adds kPrograms - 1 Taxes programs, here 47. The one added after the loop makes
  // 48 and carries the longest name, so the last row is the widest name.
  for (int i = 1; i < kPrograms; ++i) AddPrg(tEcrFnct::New<tSelPrgTaxes>(this));
  AddPrg(tEcrFnct::New<tSelPrgTaFiles>(this));
}

std::unique_ptr<tEcr> NewSelDriver() { return tEcr::New(tSelDriver::StaticClass()); }
