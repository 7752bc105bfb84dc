/*
 * Looks up a program's listing spec by its print form class and runs it over a cursor of its own
 * on the program's table. The result goes either to the report preview through FormRegistry or
 * into a PDF file. RegisterPrgListings binds PresentPrgListing to every listing class name.
 */
#include "programming/framework/listings/PrgListing.h"

#include "model/EcrForms.h"
#include "model/tEcrPrg.h"
#include "platform/sys/FormRegistry.h"
#include "programming/framework/listings/PrgListings.h"
#include "reports/engine/RptPdfWriter.h"
#include "reports/engine/RptPreviewRequest.h"

PrgListingRun::PrgListingRun(const PrgListingSpec& spec, const QString& database, const QString& table)
    : rows_(database, table), form_(spec) {
  // rows_ is declared before form_, so it is built first and destroyed after the form that reads
  // through it.
  form_.SetTable(&rows_);
}

std::unique_ptr<PrgListingRun> PrgListingOf(tEcrPrg& program) {
  const PrgListingSpec* spec = PrgListingSpecOf(program.GetPrintFormClass());
  if (!spec) return nullptr;
  return std::make_unique<PrgListingRun>(*spec, program.GetDataBaseName(), program.LocalTableName());
}

bool WritePrgListingPdf(tEcrPrg& program, const QString& fileName) {
  const std::unique_ptr<PrgListingRun> run = PrgListingOf(program);
  // No listing and an empty result both end as nullopt, and no file is written.
  const std::optional<RptPageModel> model = run ? run->Generate() : std::nullopt;
  if (!model) return false;
  RptPdfWriter::Write(*model, fileName);
  return true;
}

int PresentPrgListing(PrgListingRequest& request) {
  const std::unique_ptr<PrgListingRun> run = PrgListingOf(request.program);
  // A program without a listing shows nothing and returns 0.
  if (!run) return 0;
  RptPreviewRequest preview{run->Form(), std::nullopt};
  return FormRegistry::Show(preview);
}

void RegisterPrgListings() {
  for (const QString& formClass : PrgListingClassNames())
    FormRegistry::Register<PrgListingRequest>(&PresentPrgListing, formClass);
}
