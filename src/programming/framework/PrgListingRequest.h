#pragma once
// A program table's printed listing, asked from the form registry under the program's
// listing form name (GetPrintFormClass); the table is the grid's, open while it shows.
class TTable;
class tEcrPrg;

struct PrgListingRequest {
  static constexpr const char* kForm = "program listing form";
  tEcrPrg& program;
  TTable& table;
};
