#pragma once
// A program's listing run over the program's own table (through a cursor of its own, so a
// window's current row stays where it is), and its presentation: the preview that a
// PrgListingRequest asks for under the program's print form class, or a PDF. The
// registrations need no window; the program calls RegisterPrgListings at start.
#include "programming/framework/listings/TFrmEcrPrgMntGrdQr.h"
#include "reports/RptTableRows.h"

#include <memory>
#include <optional>

struct PrgListingRequest;
class tEcrPrg;

class PrgListingRun {
public:
  // Opens the table (the engine's errors go to the caller).
  PrgListingRun(const PrgListingSpec& spec, const QString& database, const QString& table);

  TFrmEcrPrgMntGrdQr& Form() { return form_; }
  // nullopt when the table is empty and the listing prints nothing then.
  std::optional<RptPageModel> Generate() { return form_.Generate(); }

private:
  RptTableRows rows_;
  TFrmEcrPrgMntGrdQr form_;
};

// The listing of the program's table; nullptr when the program names no listing.
std::unique_ptr<PrgListingRun> PrgListingOf(tEcrPrg& program);
// Writes the program's listing as a PDF; false when there is nothing to print.
bool WritePrgListingPdf(tEcrPrg& program, const QString& fileName);
// Shows the listing of the request's program in the preview window.
int PresentPrgListing(PrgListingRequest& request);

void RegisterPrgListings();
