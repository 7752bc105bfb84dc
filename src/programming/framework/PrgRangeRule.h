#pragma once
// A limit on a field's value, written as data beside a form's controls: the field, the
// lowest and highest value allowed, the message shown when the value is outside
// ("Max Value is " and the limit unless the form gives its own) and how the value is
// then corrected: clamped to the limit it passed, or set back to a fixed value.
// A form checks a rule when its control is left and all its rules again when a record is
// accepted, so a value out of range can never be stored.
#include <QString>
#include <QtGlobal>
#include <limits>

class TTable;

struct PrgRangeRule {
  enum class Correction { Clamp, Reset };

  QString field;
  qint64 max = std::numeric_limits<qint64>::max();
  qint64 min = 0;
  Correction correction = Correction::Clamp;
  qint64 resetTo = 0;
  QString message; // empty: "Max Value is " + max

  QString Message() const;
  // The corrected value, or the value itself when it is in range.
  qint64 Corrected(qint64 value) const;
  bool InRange(qint64 value) const { return value >= min && value <= max; }
};

// Checks the rule on the table's current row: a value out of range is shown through the
// prompter and corrected in the row (which must be in edit or insert mode). Answers
// whether the value was in range; a null value is left alone.
bool ApplyRangeRule(const PrgRangeRule& rule, TTable& table);
