#pragma once
// The parameter editors of the function keys written as data: for each pattern (the key
// type its editor stamps) whether it has the manager box, and its own
// controls, each shown from and stored into one setting of the pattern
// (FunctionKeyPatterns) by the setting's name.
//
// The settings become one record layout over an image of the key: its flag byte followed
// by its 24 parameter bytes ("Flag1" at byte 0, "Params" byte n at byte n + 1). So a
// check box is a bit of either, an amount or number a packed BCD field with its sign and
// scale, a radio group a field or bit that holds the chosen item's index; the layout's
// codecs scale exactly (half to even) and refuse a value wider than its field, so no
// digit is ever cut off. An edit takes typing up to what its field's bytes carry (the
// longest text of a value in range, or the edit's own width; the field's decimals), and
// its value is checked against the window's own limit and then those bytes' when the edit
// is left and on OK.
#include "model/EcrLayout.h"
#include "programming/framework/PrgRangeRule.h"
#include "programming/tables/functionkeys/FunctionKeyPatterns.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

struct FnKeyControl {
  enum class Kind { Check, Edit, Radio };

  QString name;   // the control's object name
  QString label;  // caption (an edit's label, a radio group's title)
  Kind kind = Kind::Check;
  QString column; // the name of its setting
  int columnIndex = -1; // that setting's column in the pattern's image
  QStringList items; // a radio group's items; the chosen index is the column's value
  int maxLength = 0; // an edit's most characters typed
  int decimals = -1;  // an edit's most decimals typed: its field's; -1 for no limit
  // An edit's limits, checked when it is left and on OK: the window's own, then what the
  // field's bytes carry.
  QList<PrgRangeRule> rules;
};

struct FnKeyPattern {
  int pattern = 0;
  bool manager = true;
  QList<FnKeyControl> controls;
  std::shared_ptr<const EcrLayout> image; // over FnKeyPatterns::kImageSize bytes

  // Whether a column lies in the flag byte, in the parameter bytes.
  bool UsesFlag1() const;
  bool UsesParams() const;
};

namespace FnKeyPatterns {
inline constexpr int kImageSize = 25;
inline constexpr int kParamsSize = FunctionKeyPatterns::kParamsSize;

// The patterns whose editor is declared here (all but 4, 10 and 11); nullptr for others.
// Building them raises EAssertionFailed for a control whose setting the pattern lacks.
const FnKeyPattern* Find(int pattern);
QList<int> Declared();
} // namespace FnKeyPatterns
