#pragma once
// A limit on a field's value, written as data beside a form's controls: the field, the
// lowest and highest value allowed, the message shown when the value is outside
// ("Max Value is " and the limit unless the form gives its own) and how the value is
// then corrected: clamped to the limit it passed, or set back to a fixed value.
// The limits of a money field are counted in its smallest units (decimals 2: cents), so
// 99999.99 is a limit of its own and not 100000.
// A form checks a rule when its control is left and all its rules again when a record is
// accepted, so a value out of range can never be stored.
#include "model/OddBcdField.h"

#include <QString>
#include <QtGlobal>
#include <limits>

class TField;
class TTable;

struct PrgRangeRule {
  enum class Correction { Clamp, Reset };

  QString field;
  qint64 max = std::numeric_limits<qint64>::max();
  qint64 min = 0;
  Correction correction = Correction::Clamp;
  qint64 resetTo = 0;
  QString message; // empty: "Max Value is " + max ("Min Value is " + min for a value below)
  int decimals = 0; // the limits and resetTo are in units of 10^-decimals
  bool ffff = false; // 65535 is held too: the register's FF FF of a two-byte field
  // The numbers of the field's bytes with a digit nibble above 9 are held too (OddBcdField):
  // a BCD field of that many bytes, signed or not; 0 for none.
  int oddWidth = 0;
  bool oddSigned = false;

  QString Message() const;
  // The message for that value out of range.
  QString MessageFor(qint64 value) const;
  // The corrected value, or the value itself when it is in range.
  qint64 Corrected(qint64 value) const;
  bool InRange(qint64 value) const {
    return (value >= min && value <= max) || (ffff && value == 65535) ||
           (oddWidth > 0 && OddBcdField::Holds(value, oddWidth, oddSigned));
  }
  // The longest text of a value in range ("-99999.99"), in characters.
  int TextLength() const;
  // The field's value in the rule's units. An empty field counts as 0, which is what the
  // register is sent for it.
  qint64 ValueOf(const TField& field) const;
  bool Holds(const TField& field) const { return InRange(ValueOf(field)); }
  // A limit as the user reads it ("99.999", "-5").
  QString LimitText(qint64 limit) const;
};

// Checks the rule on the table's current row: a value out of range is shown through the
// prompter and corrected in the row (which must be in edit or insert mode). Answers
// whether the value was in range.
bool ApplyRangeRule(const PrgRangeRule& rule, TTable& table);
