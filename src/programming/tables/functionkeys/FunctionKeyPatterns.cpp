#include "programming/tables/functionkeys/FunctionKeyPatterns.h"

namespace {
// The four tax flags sit on the same bits wherever a pattern has them.
QList<FunctionKeyFlag> Taxes(QList<FunctionKeyFlag> others = {}) {
  return QList<FunctionKeyFlag>{{"Tax 1", 3}, {"Tax 2", 2}, {"Tax 3", 1}, {"Tax 4", 0}} + others;
}

constexpr FunctionKeyField kHalo{"HALO", 0, 5, true, 100};
constexpr FunctionKeyField kFixedPercent{"Fixed Percent", 0, 5, true, 100};

// A table look-up key's seven entries: a PLU number of six digits, or, when "PLU Key" is
// clear, 0xFF and the function code in two bytes (four digits).
QList<FunctionKeyField> LookUpEntries() {
  static const char* const names[] = {"Entry 1", "Entry 2", "Entry 3", "Entry 4", "Entry 5", "Entry 6", "Entry 7"};
  QList<FunctionKeyField> entries;
  for (int i = 0; i < 7; ++i) entries.append({names[i], 3 * i, 3, false, 1});
  return entries;
}

QList<FunctionKeyPattern> Build() {
  return {
      {1, {}, {}, {}},
      {2, {}, {}, {}},
      {3, Taxes({{"Total HALO", 4}}), {}, {kHalo}},
      {4, {}, {}, {}},
      {5, Taxes(), {}, {}},
      {6, Taxes({{"Overridable", 4}}), {}, {kFixedPercent}},
      {7, {{"Change In Foreign Currency", 0}}, {}, {{"Rate", 0, 5, true, 10000}}},
      {8,
       Taxes({{"Account Number", 4}, {"Authority", 5}}),
       {{"Tip Entry", 5, 0}, {"Allow Tender", 5, 1}, {"Open Drawer", 5, 2}, {"Date", 5, 3}},
       {kHalo, {"Charge Tip %", 6, 4, true, 10000}, {"Card Type", 10, 1, false, 1}, {"Media Type", 11, 1, false, 1}}},
      {9, Taxes({{"Overridable", 4}, {"Subtotal On Discount Only", 5}}), {}, {kFixedPercent}},
      {10, {}, {}, {}},
      {11, {{"PLU Key", 7}}, {}, LookUpEntries()},
      {12,
       {},
       {},
       {{"Round Digit", 0, 1, false, 1},
        {"Round Down Point", 1, 1, false, 1},
        {"Range From", 2, 1, false, 1},
        {"Range To", 3, 1, false, 1}}},
      {13, Taxes({{"Allow Change", 4}}), {}, {}},
      {14,
       {{"Open Track Report 1", 0},
        {"Open Track Report 2", 1},
        {"Open Track Report 3", 2},
        {"IRC X1", 3},
        {"IRC Z1", 4},
        {"Clock Out Auto", 5}},
       {},
       {}},
  };
}
} // namespace

namespace FunctionKeyPatterns {
const QList<FunctionKeyPattern>& All() {
  static const QList<FunctionKeyPattern> patterns = Build();
  return patterns;
}

const FunctionKeyPattern* ByNumber(int pattern) {
  return pattern >= 1 && pattern <= All().size() ? &All()[pattern - 1] : nullptr;
}
} // namespace FunctionKeyPatterns
