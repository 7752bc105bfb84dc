#pragma once
// The texts of a page model wider than their places, as the PDF writer would draw them, and
// the texts that the writer would set smaller than a type size to make them fit.
#include "reports/engine/RptPageModel.h"

#include <string>

// One line per text too wide ("text: width > room", in points); empty when all fit.
std::string RptOverflowing(const RptPageModel& model);
// One line per text drawn under the point size once shrunk to its place ("text: 4.6 pt");
// empty when none is.
std::string RptPrintedUnder(const RptPageModel& model, double pointSize);
