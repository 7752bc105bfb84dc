#pragma once
// The texts of a page model wider than their places, as the PDF writer would draw them, the
// texts that the writer would set smaller than a type size to make them fit, and the texts
// whose ink would run into another's.
#include "reports/engine/RptPageModel.h"

#include <string>

// One line per text too wide ("text: width > room", in points); empty when all fit.
std::string RptOverflowing(const RptPageModel& model);
// One line per text drawn under the point size once shrunk to its place ("text: 4.6 pt");
// empty when none is.
std::string RptPrintedUnder(const RptPageModel& model, double pointSize);
// One line per pair of texts of a page whose drawn boxes (the text's width as drawn, aligned
// in its place, and its font's height) overlap ("page 1: a / b"); empty when none do.
std::string RptOverlapping(const RptPageModel& model);
