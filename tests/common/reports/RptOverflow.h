#pragma once
// The texts of a page model wider than their places, as the PDF writer would draw them.
#include "reports/engine/RptPageModel.h"

#include <string>

// One line per text too wide ("text: width > room", in points); empty when all fit.
std::string RptOverflowing(const RptPageModel& model);
