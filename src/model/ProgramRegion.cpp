/*
 * Applies one locale to both the entry fields' settings and the report texts.
 */
#include "model/ProgramRegion.h"

#include "reports/engine/RptLocale.h"
#include "widgets/core/WdgIntlSup.h"

void LoadProgramRegion(const QLocale& locale) {
  LoadRegionalSettings(locale);
  RptLocale::SetReport(RptLocale::Regional(locale));
}
