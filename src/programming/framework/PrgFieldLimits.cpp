/*
 * Builds per-field limits for a program table from two sources: the program's own rules, when it
 * is a tEcrPrgCrs3000Table, and the ranges its record layout's places can carry. The constructors
 * fill rules_, textWidths_ and decimals_, then index rules_ by lowercased field name in
 * rulesByField_, which the queries read. The Typed scope adds the program's typing rules, its
 * typed decimals, and a row check that runs the typed check only after the register check passes.
 * Refusal tries the range rules first, then a width check for text fields.
 */
#include "programming/framework/PrgFieldLimits.h"

#include "model/EcrLayout.h"
#include "model/tEcrPrg.h"
#include "platform/engine/TField.h"
#include "programming/framework/PrgNumberText.h"
#include "programming/framework/tEcrPrgCrs3000Table.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace {
// Called here with at most 18 digits, since BCD places wider than 9 bytes are skipped; 10^18 still
// fits in qint64.
qint64 TenToThe(int digits) {
  qint64 value = 1;
  for (int i = 0; i < digits; ++i) value *= 10;
  return value;
}

// Counts the factors of ten in the scale: 100 gives 2 and 1 gives 0, while a non-power such as 50
// gives 1.
int DecimalsOfScale(int scale) {
  int decimals = 0;
  for (int s = scale; s >= 10; s /= 10) ++decimals;
  return decimals;
}

// What the column's place carries, for a number coded as the register codes it. Bytes with a
// digit nibble above 9 that a BCD field came with are held as the register's, not typed.
std::optional<PrgRangeRule> PlaceLimitRule(const EcrColumn& column, const EcrPlace& place, PrgFieldLimits::Scope scope) {
  PrgRangeRule rule{QString::fromLatin1(column.name)};
  const bool bcd = column.coding == EcrCoding::Bcd || column.coding == EcrCoding::SignedBcd ||
                   column.coding == EcrCoding::Totaliser;
  // Each BCD byte holds two digits, so 9 bytes give 18 digits.
  if (bcd && place.width > 9) return std::nullopt; // more digits than a whole number of 64 bits
  switch (column.coding) {
  case EcrCoding::Bcd:
    // In unsigned BCD every nibble is a digit; a 3-byte place gives 10^6 - 1 = 999999.
    rule.max = TenToThe(2 * place.width) - 1;
    rule.min = 0;
    break;
  case EcrCoding::SignedBcd:
  case EcrCoding::Totaliser:
    // One nibble holds the sign, so a 3-byte place keeps 5 digits: -99999 to 99999.
    rule.max = TenToThe(2 * place.width - 1) - 1;
    rule.min = -rule.max;
    rule.oddSigned = true;
    break;
  case EcrCoding::Byte:
    rule.max = 255;
    rule.min = 0;
    // A plain byte returns before decimals and the width flags are set, so those apply only to
    // BCD.
    return rule;
  default: return std::nullopt;
  }
  rule.decimals = DecimalsOfScale(column.scale);
  rule.ffff = place.width == 2;
  // The width is given only in the register scope, where a BCD field with a digit nibble above 9
  // is held as the register's rather than typed.
  if (scope == PrgFieldLimits::Scope::Register) rule.oddWidth = place.width;
  return rule;
}

bool IsTextColumn(const EcrColumn& column) {
  return column.coding == EcrCoding::Text || column.coding == EcrCoding::TermText;
}

// A number the register codes as a number, into a number field.
bool IsNumberColumn(const EcrColumn& column) {
  // Both the table field type and the register coding must be numeric; any other column gets no
  // decimals entry.
  switch (column.type) {
  case TFieldType::Short:
  case TFieldType::Long:
  case TFieldType::Money:
  case TFieldType::Number: break;
  default: return false;
  }
  switch (column.coding) {
  case EcrCoding::Bcd:
  case EcrCoding::SignedBcd:
  case EcrCoding::Totaliser:
  case EcrCoding::Byte: return true;
  default: return false;
  }
}

// The column's place in the variant; for a program that chooses its variant per record,
// its widest place in any (the row's other fields say which it takes).
EcrPlace PlaceOf(const EcrColumn& column, int variant, bool byRecord) {
  // A variant beyond the column's places reads as not present.
  if (!byRecord) return variant < int(column.places.size()) ? column.places[size_t(variant)] : kNotInVariant;
  // The widest present place wins, and on a tie the earlier place is kept.
  EcrPlace widest = kNotInVariant;
  for (const EcrPlace& place : column.places)
    if (place.Present() && place.width > widest.width) widest = place;
  return widest;
}
} // namespace

PrgFieldLimits::PrgFieldLimits(const tEcrPrg& program, Scope scope) {
  if (const auto* table = dynamic_cast<const tEcrPrgCrs3000Table*>(&program)) {
    // The program's own rules go in first, so they precede the record's in rules_ and in each
    // field's list.
    rules_ = table->FieldRules();
    if (scope == Scope::Register) {
      // The lambda keeps only the program pointer, so the row check works only while that program
      // exists.
      rowCheck_ = [table](TTable& rows) { return table->RowRefusal(rows); };
    } else {
      rules_ += table->TypingRules();
      const QHash<QString, int> typed = table->TypedDecimals();
      // Typed decimals go in before the place limits, so for a field with a record place
      // AddPlaceLimits replaces them with the place's decimals.
      for (auto field = typed.cbegin(); field != typed.cend(); ++field) decimals_.insert(Key(field.key()), field.value());
      rowCheck_ = [table](TTable& rows) {
        const QString refusal = table->RowRefusal(rows);
        // The register check runs first, and its message wins; the typed check runs only on a row
        // that passes it.
        return refusal.isEmpty() ? table->TypedRowRefusal(rows) : refusal;
      };
    }
  }
  if (const EcrLayout* layout = program.RecordLayout())
    AddPlaceLimits(*layout, program.LayoutVariant(), program.VariantByRecord(), scope);
  // Indexing happens after every rule is appended, so each field's list keeps rules_'s order.
  for (const PrgRangeRule& rule : rules_) rulesByField_[Key(rule.field)].append(rule);
}

PrgFieldLimits::PrgFieldLimits(const EcrLayout& layout, Scope scope) {
  // Uses only variant 0, never a per-record choice, and sets no program rules and no row check.
  AddPlaceLimits(layout, 0, false, scope);
  for (const PrgRangeRule& rule : rules_) rulesByField_[Key(rule.field)].append(rule);
}

void PrgFieldLimits::AddPlaceLimits(const EcrLayout& layout, int variant, bool byRecord, Scope scope) {
  for (const EcrColumn& column : layout.Columns()) {
    // An unnamed column has no field to hold limits for.
    if (!column.name) continue;
    const EcrPlace place = PlaceOf(column, variant, byRecord);
    if (!place.Present()) continue;
    const QString name = QString::fromLatin1(column.name);
    if (IsTextColumn(column)) {
      // A text column gets only a width: no range rule and no decimals.
      textWidths_.insert(Key(name), place.width);
      continue;
    }
    if (IsNumberColumn(column)) decimals_.insert(Key(name), DecimalsOfScale(column.scale));
    if (std::optional<PrgRangeRule> rule = PlaceLimitRule(column, place, scope)) rules_.append(*rule);
  }
}

QList<PrgRangeRule> PrgFieldLimits::RulesOf(const QString& field) const { return rulesByField_.value(Key(field)); }

int PrgFieldLimits::TextWidth(const QString& field) const { return textWidths_.value(Key(field), 0); }

int PrgFieldLimits::TextLength(const QString& field) const {
  if (const int width = TextWidth(field); width > 0) return width;
  // The narrowest rule that bounds the field both ways.
  int length = 0;
  for (const PrgRangeRule& rule : RulesOf(field)) {
    // A rule open at either end cannot bound the length and is skipped; with none left the result
    // is 0.
    if (rule.min == std::numeric_limits<qint64>::min() || rule.max == std::numeric_limits<qint64>::max()) continue;
    length = length == 0 ? rule.TextLength() : std::min(length, rule.TextLength());
  }
  return length;
}

QString PrgFieldLimits::Refusal(const TField& field) const {
  // An empty value passes every check.
  if (field.IsNull()) return QString();
  const auto rules = rulesByField_.constFind(Key(field.FieldName()));
  if (rules != rulesByField_.cend())
    for (const PrgRangeRule& rule : *rules)
      if (const qint64 value = rule.ValueOf(field); !rule.InRange(value)) return rule.MessageFor(value);
  if (field.DataType() == TFieldType::Alpha) return TextRefusal(field.FieldName(), field.AsString());
  return QString();
}

int PrgFieldLimits::Decimals(const QString& field) const { return decimals_.value(Key(field), -1); }

int PrgFieldLimits::EditDecimals(const TField& field) const {
  if (const int decimals = Decimals(field.FieldName()); decimals >= 0) return decimals;
  switch (field.DataType()) {
  case TFieldType::Short:
  case TFieldType::Long:
  case TFieldType::AutoInc: return 0;
  default: return -1;
  }
}

QString PrgFieldLimits::DecimalsRefusal(const TField& field) const {
  // Only Money and Number fields can hold fractions. A field without a place gets -1 from
  // Decimals, which is passed on as it is.
  if (field.IsNull() || (field.DataType() != TFieldType::Money && field.DataType() != TFieldType::Number)) return QString();
  return PrgNumberText::DecimalsRefusal(field.AsFloat(), Decimals(field.FieldName()));
}

// Without a program row check, every row passes.
QString PrgFieldLimits::RowRefusal(TTable& table) const { return rowCheck_ ? rowCheck_(table) : QString(); }

QString PrgFieldLimits::TextRefusal(const QString& field, const QString& text) const {
  const int width = TextWidth(field);
  // A field without a text place (width 0) takes any length; otherwise a 7-character text for a
  // width of 6 is refused.
  if (width <= 0 || text.size() <= width) return QString();
  return QStringLiteral("\"%1\" holds %2 characters; field \"%3\" takes %4").arg(text).arg(text.size()).arg(field).arg(width);
}
