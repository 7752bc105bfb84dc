/*
 * Builds, once and on first use, a map from pattern number to its editor description. Build calls
 * Make for each declared pattern, and Make turns the pattern's settings into a 25-byte image
 * layout. Make then binds each control to its setting's column by name and gives edits the limits
 * that the layout's fields carry. Find and Declared read the same static map, while UsesFlag1 and
 * UsesParams test where a pattern's columns sit.
 */
#include "programming/tables/forms/FnKeyPatterns.h"

#include "model/EcrErrors.h"
#include "programming/framework/PrgFieldLimits.h"
#include "programming/tables/functionkeys/FunctionKeyPatterns.h"

#include <QMap>
#include <limits>

namespace {
QString S(const char* text) { return QString::fromLatin1(text); }

FnKeyControl Check(const char* name, const char* caption) {
  return {S(name), S(caption), FnKeyControl::Kind::Check, S(caption)};
}

FnKeyControl Edit(const char* name, const char* label, const char* setting, int maxLength = 0) {
  return {S(name), S(label), FnKeyControl::Kind::Edit, S(setting), -1, {}, maxLength};
}

FnKeyControl Radio(const char* name, const char* title, const char* setting, QStringList items) {
  return {S(name), S(title), FnKeyControl::Kind::Radio, S(setting), -1, std::move(items)};
}

// An amount the user may not set above a limit (in units of 10^-decimals): it shows "Max
// Value is" the limit and the edit becomes "0".
FnKeyControl Limited(FnKeyControl control, qint64 max, int decimals) {
  // Only the upper bound counts, since the minimum is set to the lowest qint64. With
  // FixedPercent's 99999 and 2 decimals the limit is 999.99; with the rate's 99999999 and 4
  // decimals it is 9999.9999.
  PrgRangeRule rule{control.column, max};
  rule.min = std::numeric_limits<qint64>::min();
  rule.decimals = decimals;
  rule.correction = PrgRangeRule::Correction::Reset;
  control.rules.append(rule);
  return control;
}

QList<FnKeyControl> Taxes() {
  return {Check("cbxTax1", "Tax 1"), Check("cbxTax2", "Tax 2"), Check("cbxTax3", "Tax 3"), Check("cbxTax4", "Tax 4")};
}

FnKeyControl FixedPercent() { return Limited(Edit("edtFixedPerc", "Fixed Percent:", "Fixed Percent"), 99999, 2); }

// The settings of a pattern as columns of the image.
std::vector<EcrColumn> Columns(const FunctionKeyPattern& settings) {
  std::vector<EcrColumn> columns;
  for (const FunctionKeyFlag& flag : settings.flags)
    columns.push_back({flag.name, TFieldType::Logical, 0, EcrCoding::Bit, {{0, 1}}, 1, flag.bit});
  for (const FunctionKeyParamBit& bit : settings.paramBits)
    columns.push_back({bit.name, TFieldType::Logical, 0, EcrCoding::Bit, {{1 + bit.offset, 1}}, 1, bit.bit});
  for (const FunctionKeyField& field : settings.fields)
    columns.push_back({field.name, TFieldType::Number, 0,
                       field.isSigned ? EcrCoding::SignedBcd : EcrCoding::Bcd, {{1 + field.offset, field.width}},
                       field.scale});
  return columns;
}

// An edit typed within what its field's bytes carry: its typing limit (where it has none
// of its own), its decimals and its rule after the window's own.
void HoldToField(FnKeyControl& control, const PrgFieldLimits& limits) {
  // Check boxes and radio groups keep their settings as given; only edits take the field's limits.
  if (control.kind != FnKeyControl::Kind::Edit) return;
  // The field's rules are appended, so they are checked after the window's own. An edit given an
  // explicit width keeps that width.
  control.rules += limits.RulesOf(control.column);
  if (control.maxLength == 0) control.maxLength = limits.TextLength(control.column);
  control.decimals = limits.Decimals(control.column);
}

FnKeyPattern Make(int number, QList<FnKeyControl> controls, bool manager = true) {
  FnKeyPattern pattern;
  pattern.pattern = number;
  pattern.manager = manager;
  const std::vector<EcrColumn> columns = Columns(*FunctionKeyPatterns::ByNumber(number));
  pattern.image = std::make_shared<const EcrLayout>(std::vector<int>{FnKeyPatterns::kImageSize}, columns);
  const PrgFieldLimits limits(*pattern.image, PrgFieldLimits::Scope::Typed);
  for (FnKeyControl& control : controls) {
    // The search runs through every column without stopping, so the last column with a matching
    // name is taken.
    for (size_t i = 0; i < columns.size(); ++i)
      if (S(columns[i].name) == control.column) control.columnIndex = int(i);
    // A control still at -1 names a setting the pattern lacks, and building stops with the
    // exception. Because Patterns builds inside a static's initializer, the next call tries the
    // whole build again.
    if (control.columnIndex < 0)
      throw EAssertionFailed(QStringLiteral("Pattern %1 has no setting \"%2\"").arg(number).arg(control.column));
    HoldToField(control, limits);
  }
  pattern.controls = std::move(controls);
  return pattern;
}

QMap<int, FnKeyPattern> Build() {
  QMap<int, FnKeyPattern> patterns;
  const auto add = [&](FnKeyPattern pattern) { patterns.insert(pattern.pattern, std::move(pattern)); };
  // The same HALO edit is copied into patterns 3 and 8.
  const FnKeyControl halo = Edit("edtHalo", "HALO:", "HALO");
  // Pattern 1 is the only pattern built without the manager box.
  add(Make(1, {}, false));
  add(Make(2, {}));
  add(Make(3, QList<FnKeyControl>{halo, Radio("rgpHALO", "", "Total HALO", {S("Overtender Limit"), S("Total HALO")})} +
                  Taxes()));
  add(Make(5, Taxes()));
  add(Make(6, QList<FnKeyControl>{FixedPercent(), Check("cbxOverable", "Overridable")} + Taxes()));
  add(Make(7, {Limited(Edit("edtRate", "Rate:", "Rate"), 99999999, 4),
               Check("cbxChange", "Change In Foreign Currency")}));
  add(Make(8, QList<FnKeyControl>{halo, Edit("edtChrgTip", "Charge Tip %:", "Charge Tip %"),
                                  Edit("edtCardType", "Card Type:", "Card Type", 2),
                                  Edit("edtMediaType", "Media Type:", "Media Type", 2),
                                  Check("cbxAccountNum", "Account Number"), Check("cbxAuthority", "Authority"),
                                  Check("cbxDate", "Date"), Check("cbxOpenDrwr", "Open Drawer"),
                                  Check("cbxAllowTend", "Allow Tender"), Check("cbxTipEntry", "Tip Entry")} +
                  Taxes()));
  add(Make(9, QList<FnKeyControl>{FixedPercent(), Check("cbxOverable", "Overridable"),
                                  Check("cbxSubttl", "Subtotal On Discount Only")} +
                  Taxes()));
  add(Make(12, {Radio("rgpRound", "Round Digit", "Round Digit", {S("0"), S("1"), S("2")}),
                Edit("edtRound", "Round Down Point:", "Round Down Point", 2), Edit("edtFrom", "Range From:", "Range From", 2),
                Edit("edtTo", "Range To:", "Range To", 2)}));
  add(Make(13, QList<FnKeyControl>{Check("cbxChange", "Allow Change")} + Taxes()));
  add(Make(14, {Check("cbxOpen1", "Open Track Report 1"), Check("cbxOpen2", "Open Track Report 2"),
                Check("cbxOpen3", "Open Track Report 3"), Check("cbxX1", "IRC X1"), Check("cbxZ1", "IRC Z1"),
                Check("cbxClock", "Clock Out Auto")}));
  // The map holds patterns 1, 2, 3, 5, 6, 7, 8, 9, 12, 13 and 14. A later insert of the same
  // number would replace the earlier entry.
  return patterns;
}

const QMap<int, FnKeyPattern>& Patterns() {
  static const QMap<int, FnKeyPattern> patterns = Build();
  return patterns;
}

bool AnyColumn(const FnKeyPattern& pattern, bool inFlag1) {
  for (const EcrColumn& column : pattern.image->Columns())
    if ((column.places[0].offset == 0) == inFlag1) return true;
  return false;
}
} // namespace

bool FnKeyPattern::UsesFlag1() const { return AnyColumn(*this, true); }
bool FnKeyPattern::UsesParams() const { return AnyColumn(*this, false); }

const FnKeyPattern* FnKeyPatterns::Find(int pattern) {
  const auto found = Patterns().constFind(pattern);
  // The pointer refers into the static map, which lives until the program ends.
  return found == Patterns().constEnd() ? nullptr : &*found;
}

// QMap returns its keys in ascending order.
QList<int> FnKeyPatterns::Declared() { return Patterns().keys(); }
