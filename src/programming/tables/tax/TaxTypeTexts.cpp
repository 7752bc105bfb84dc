/*
 * Translates between the tax-type texts the editor offers and the stored "Type", whose meaning
 * depends on the table number. Items gives a table's list. TextOf maps a stored type back to the
 * text in that table's list. TypeOf finds the type of any known text through kKnown. UsesBreaks
 * tells when the break list applies.
 */
#include "programming/tables/tax/TaxTypeTexts.h"

namespace {
const char* const kByTable = "Tax By Table";

struct Known {
  const char* text;
  int type;
};
// A text's type is its place in the Items list that holds it. For example, "%-VAT" is 2 as the
// second entry of table 4's list, and "Tax By VAT" is 3 as the third of table 1's.
const Known kKnown[] = {{"Tax By %", 1},
                        {kByTable, 2},
                        {"Tax By VAT", 3},
                        {"Tax By %-GST Tax is Add On", 2},
                        {"Tax By %-GST Tax is VAT", 3},
                        {"%-Add On", 1},
                        {"%-VAT", 2}};

QString S(const char* text) { return QString::fromLatin1(text); }
} // namespace

namespace TaxTypeTexts {
QStringList Items(const QString& numberText) {
  if (numberText == u"1" || numberText == u"2") return {S("Tax By %"), S(kByTable), S("Tax By VAT")};
  if (numberText == u"3") return {S("Tax By %"), S("Tax By %-GST Tax is Add On"), S("Tax By %-GST Tax is VAT")};
  if (numberText == u"4") return {S("%-Add On"), S("%-VAT")};
  return {};
}

QString TextOf(int type, int number) {
  switch (type) {
  case 1: return S(number == 4 ? "%-Add On" : "Tax By %");
  case 2: return S(number == 3 ? "Tax By %-GST Tax is Add On" : number == 4 ? "%-VAT" : kByTable);
  case 3: return S(number == 3 ? "Tax By %-GST Tax is VAT" : "Tax By VAT"); // a table 4 keeps what it holds
  default: return {};
  }
}

std::optional<int> TypeOf(const QString& text) {
  for (const Known& known : kKnown)
    if (text.compare(S(known.text), Qt::CaseInsensitive) == 0) return known.type;
  return std::nullopt;
}

bool UsesBreaks(const QString& text, const QString& numberText) {
  return text == S(kByTable) && (numberText == u"1" || numberText == u"2");
}
} // namespace TaxTypeTexts
