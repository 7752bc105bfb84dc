#pragma once
// What each field of a program table can hold. A number holds what its place in the
// register's record carries (its digits and sign, a two-byte field also the register's
// FF FF, 65535; the widest of its places where each record says its own form), narrowed by
// the program's own rules where the register keeps less (a key on one of the keyboard's 5
// levels); a text holds the characters of its place. A field the record does not carry
// has only its table field's own limits. A limit that hangs on another field of the row (a
// look-up's choice by its type) is the program's row check.
//
// Two scopes. The register's limits are what the record's bytes cannot carry: the send
// refuses a row beyond them, and an import refuses the line, so that what came from the
// register (or from the program's own export) always comes in again and goes back as the
// same values. The typed limits add the windows' own (a "Gift" up to 3, a job code of the
// 20 the job table names, a function key of the catalogue): a grid cell and a detail
// window hold what the user types to them, and check only the values the user changed.
// A BCD field the register left with a digit nibble above 9 (OddBcdField) is held in the
// register's scope, not typed: a typed number keeps its field's digits.
//
// A number field carries the decimals of its place's scale (a price at a scale of 100
// two, a count none): a value with more is one the send would round, so a grid or a
// window takes no more typed, and an import refuses it. A number of the program's own that
// no record carries takes the decimals the program gives it typed (TypedDecimals), and any
// imported.
//
// A rule's message is what the detail window shows ("Max Value is 99.999", or the
// program's own text); the number limits are PrgRangeRules, so a window checks them as
// its own.
#include "programming/framework/PrgRangeRule.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

class EcrLayout;
class TField;
class TTable;
class tEcrPrg;

class PrgFieldLimits {
public:
  enum class Scope {
    Register, // what the register holds: the send's and an import's limits
    Typed,    // and the windows' own beyond it: a grid's and a detail window's
  };

  PrgFieldLimits() = default;
  // The limits of the program's fields (none for a program without a record layout).
  PrgFieldLimits(const tEcrPrg& program, Scope scope);
  // The limits of the fields of a record layout's first variant alone (an image the window
  // lays over bytes of a field, as a function key's parameters).
  PrgFieldLimits(const EcrLayout& layout, Scope scope);

  // Every number rule, the program's own before its record's.
  const QList<PrgRangeRule>& Rules() const { return rules_; }
  // The number rules of one field (names without regard to case).
  QList<PrgRangeRule> RulesOf(const QString& field) const;
  // The characters a text field's place holds; 0 for a field without one.
  int TextWidth(const QString& field) const;
  // The most characters a value of the field takes as text: a text's place, or the
  // longest number its rules let through ("-99999.99"); 0 when nothing limits it.
  int TextLength(const QString& field) const;
  // Why the field's value cannot be held ("Max Value is 3"), empty when it can. An empty
  // value is held: it goes to the register as 0 or blanks.
  QString Refusal(const TField& field) const;
  // The decimals a number field's place carries (2 for a scale of 100, 0 for a whole
  // number); -1 for a field without such a place (a text, a field the record does not
  // carry).
  int Decimals(const QString& field) const;
  // The decimals a box typed into for the field takes: its place's, else none for a whole
  // number of the program's own (a row's number, a code the computer keeps), else -1 (a
  // text, a fraction no place limits).
  int EditDecimals(const TField& field) const;
  // Why a number field's value has more decimals than its place carries ("2.239 has 3
  // decimals; the field takes 2", the number written with the user's decimal separator),
  // empty when it has not.
  QString DecimalsRefusal(const TField& field) const;
  // The same for the text the field is given, before it is stored (an import's piece): a
  // text longer than its place is refused rather than cut.
  QString TextRefusal(const QString& field, const QString& text) const;
  // Why the table's current row cannot be held as a whole (the program's row check,
  // which needs the program alive); empty when it can.
  QString RowRefusal(TTable& table) const;

private:
  static QString Key(const QString& field) { return field.toLower(); }
  void AddPlaceLimits(const EcrLayout& layout, int variant, bool byRecord, Scope scope);

  QList<PrgRangeRule> rules_;
  QHash<QString, QList<PrgRangeRule>> rulesByField_; // the rules by Key of their field, in rules_'s order
  QHash<QString, int> textWidths_;
  QHash<QString, int> decimals_; // by Key of a number field with a place
  std::function<QString(TTable&)> rowCheck_;
};
