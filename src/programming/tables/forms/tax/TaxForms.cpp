/*
 * Registers the tax-table detail window under its class name, with a factory that builds it for an
 * owner.
 */
#include "programming/tables/forms/tax/TaxForms.h"

#include "programming/tables/forms/tax/TFrmEcrPrgCrs3000TaxTableFm.h"

void RegisterTaxForms() {
  TFrmEcrPrgMnt::RegisterClass(QStringLiteral("TFrmEcrPrgCrs3000TaxTableFm"),
                               [](QWidget* owner) -> TFrmEcrPrgMnt* { return new TFrmEcrPrgCrs3000TaxTableFm(owner); });
}
